/*
 * Runs a two-column ledger typed straight into a grid that has no editor of its own. Each accepted
 * character goes through typeInto, which extends EditBuf and writes the whole buffer to both the
 * grid cell and LedgerTable, so the two stay in step until a calculation tidies the table and
 * redraws the grid from it. The ledger, the editing cell and NetChanged live in the shared state
 * and outlive the screen, while m_editedSinceCalc belongs to the screen and marks edits not yet
 * calculated. Saving and printing calculate those first, and leaving asks before changed rows are
 * dropped.
 */
#include "ledger/investment_screen.h"

#include "ledger/insert_line_dialog.h"
#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "ledger/statement.h"
#include "platform/grid.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "shell/changed_on_disk.h"
#include "shell/field_entry.h"
#include "shell/file_chooser.h"
#include "shell/navigator.h"
#include "shell/setup_box.h"
#include "shell/shared_state.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace nb {

namespace {

constexpr int LastTypedRow = LedgerRows; // keys below this grid row are refused
constexpr int Description = DescriptionColumn;
constexpr int Amount = AmountColumn;

} // namespace

// The order matters in two places: the grid gets its geometry before layoutLedgerGrid measures it,
// and the table is created before calcLedger draws from it.
InvestmentScreen::InvestmentScreen(SharedState& state, Platform& platform, Navigator& nav, QWidget* parent)
    : ui::ScreenWindow(QStringLiteral("Investment Tracker"), ui::mainScreenGeometry(), ui::colors::LightGrey, parent),
      m_state(state), m_platform(platform), m_nav(nav), m_vars(trackerVars(state))
{
    setObjectName(QStringLiteral("LInvTrack"));
    setHelpSection(*this, QStringLiteral("ledger"));
    setFont(ui::sansFont(9.75));

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid6"));
    m_grid->setAccessibleName(QStringLiteral("Ledger"));
    m_grid->setGeometry(ui::tw(1890, 30, 5910, 5550));
    m_grid->setFont(ui::sansFont(8.25));
    // Row 0 is the heading, so grid row r and LedgerTable row r are the same number.
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    m_grid->setScrollBars(false, true);
    m_grid->setUserSelectable(true);

    m_insert = ui::button(this, "InsertAss", QStringLiteral("&Insert blank line"), ui::tw(1890, 5580, 5685, 330),
                          ui::sansFont(8.25));
    m_netInfo = ui::label(this, "NetInfo", QStringLiteral("Changes made, Calculate"), ui::tw(7920, 5370, 1500, 465),
                          ui::colors::Cyan, true, Qt::AlignCenter);
    m_netInfo->setWordWrap(true);
    m_netInfo->hide();

    // The strip behind the bottom row of buttons.
    ui::label(this, "Label1", QString(), ui::tw(0, 5940, 9480, 420), ui::colors::LightGrey);
    m_exit = ui::button(this, "Exit1", QStringLiteral("E&xit to Menu"), ui::tw(180, 6000, 1455, 325));
    m_print = ui::button(this, "Printr", QStringLiteral("To &Printer"), ui::tw(1890, 6000, 1230, 325));
    m_help = ui::button(this, "Help9", QStringLiteral("&Help"), ui::tw(3465, 6000, 1320, 325));
    m_open = ui::button(this, "Loadnet", QStringLiteral("&Open File"), ui::tw(5085, 6000, 1230, 325));
    m_save = ui::button(this, "SaveNet", QStringLiteral("&Save File"), ui::tw(6525, 6000, 1230, 325));
    m_calc = ui::button(this, "Calc7", QStringLiteral("&Calculate"), ui::tw(8010, 6000, 1230, 325));

    m_helpText = ui::helpBox(this, "HlpTxt", ui::tw(0, 1050, 9480, 4890), false, [this] { m_platform.beep(); });
    m_helpPanel = new HelpPanel(m_help, m_helpText, &InvestmentScreen::helpText, true);

    connect(m_grid, &Grid::gotFocus, this, &InvestmentScreen::gridGotFocus);
    // Each cell entered is recorded in EditRow and EditCol. The key handlers work from those two,
    // not from the grid's own current cell.
    connect(m_grid, &Grid::cellEntered, this, &InvestmentScreen::cellSelected);
    connect(m_grid, &Grid::keyDown, this, &InvestmentScreen::gridKeyDown);
    connect(m_grid, &Grid::keyPressed, this, &InvestmentScreen::gridKeyPressed);
    connect(m_calc, &QPushButton::clicked, this, &InvestmentScreen::calculate);
    connect(m_insert, &QPushButton::clicked, this, &InvestmentScreen::insertLine);
    connect(m_help, &QPushButton::clicked, this, &InvestmentScreen::toggleHelp);
    connect(m_exit, &QPushButton::clicked, this, &InvestmentScreen::exitToMenu);
    connect(m_open, &QPushButton::clicked, this, &InvestmentScreen::openFile);
    connect(m_save, &QPushButton::clicked, this, &InvestmentScreen::saveFile);
    connect(m_print, &QPushButton::clicked, this, &InvestmentScreen::printStatement);
    // Closing the window takes the same path as the Exit button, so the question about unsaved
    // changes is asked either way.
    setCloseRequestHandler([this] { exitToMenu(); });

    // Every visit starts with an empty ledger, and keys typed on an earlier visit do not
    // join the next entry.
    m_state.LedgerTable.create(1, LedgerSlots);
    m_vars.EditBuf.clear();
    layoutLedgerGrid();
    // On the empty table this sets the row count and the total back to 0, which may still hold
    // values from an earlier visit, and draws the headings and a Total of 0.00.
    calcLedger();
    m_state.AppMode = Mode::Idle;
    m_platform.setBusy(false);
}

// Joins the paragraphs with an empty line after each. toggleHelp finds those empty lines and
// shrinks them, so a change of the separator affects the height of the text there.
QString InvestmentScreen::helpText()
{
    static const char* const paragraphs[] = {
        "Load Sample.INV to try out the various features. Click the Open File button to load it from disk.",
        "To start new file, click on the spreadsheet, choose cell by clicking on it or use arrow keys. Selected "
        "Cell will show dotted line around it, type in your data. Delete an entry with the Backspace key.",
        "Type a description in the first column and values in the second column. I use a negative amount for "
        "tickets bought and a positive amount for Winnings. If Total shows a positive amount it means I am ahead.",
        "Enter the exact words Sub Total in first column, nothing in second column, at the end of each group where "
        "you want it to appear. The Sub Total amount will the sum of all amounts between the previous Sub Total if "
        "one exists.",
        "Empty rows are not allowed, for a blank row enter a space in column one. (It's no longer empty). To remove "
        "a row, delete all entries in that row then Calculate.",
        "Column two will only accept figures, the minus sign and the period key as the decimal separator. "
        "Description or Values can be changed at any time.",
        "To insert a row, click the row where it is required then the Insert Blank Line button, type in the row "
        "number shown in the Dialog box then OK.",
        "You must Calculate after any changes, to reformat the spreadsheet and update the Total.",
        "To save the file to disk, click Save File button and give the file a name.",
    };
    QString text;
    for (const char* p : paragraphs)
        text += QLatin1String(p) + QStringLiteral("\r\n\r\n");
    return text + QString(70, QLatin1Char(' ')) + QStringLiteral("End");
}

void InvestmentScreen::layoutLedgerGrid()
{
    m_grid->setCols(2);
    m_grid->setRows(2);
    m_grid->setRow(0);
    // The two columns grow from the grid's standard width. That width is narrowed first
    // when the grown columns would not fit beside the vertical scroll bar, so the amounts
    // are never cut off at the right.
    const int frame = ui::twips(2 * m_grid->frameWidth());
    const int scrollBar = ui::twips(m_grid->verticalScrollBar()->sizeHint().width());
    const int room = ui::twips(m_grid->width()) - frame - scrollBar;
    // 3490 and 1000 are what the two columns gain below, so this is the widest equal start that
    // still fits. With a room of 5600 twips it is (5600 - 4490) / 2 = 555, and the columns end at
    // 4045 and 1555, together 5600. A result of 0 or less is not used as a width.
    const int fitting = (room - 3490 - 1000) / 2;
    for (int c = 0; c <= 1; ++c)
        if (m_grid->colWidth(c) > fitting && fitting > 0)
            m_grid->setColWidth(c, fitting);
    m_grid->setColWidth(0, m_grid->colWidth(0) + 3490);
    m_grid->setColWidth(1, m_grid->colWidth(1) + 1000);
}

void InvestmentScreen::calcLedger()
{
    // The nb:: is needed: without it the name finds this member, which takes no arguments. The
    // tidying must come before the drawing, as showLedger reads the row count and the total it
    // sets.
    nb::calcLedger(m_state, m_vars, m_platform);
    showLedger();
}

// Redraws the whole grid from LedgerTable. The rows are all blanked first, because a ledger that
// became shorter would otherwise leave old rows and an old Total below the new one.
void InvestmentScreen::showLedger()
{
    const int rows = int(m_state.LedgerRowCount);
    m_grid->beginUpdate();
    // The grid is larger than the ledger to leave room for the Total: a full ledger of 105 rows
    // puts it on row 108, and the last grid row is 109.
    m_grid->setRows(LedgerGridRows);
    for (int r = 1; r < LedgerGridRows; ++r) {
        m_grid->setCell(r, Description, QString());
        m_grid->setCell(r, Amount, QString());
    }
    m_grid->setColAlignment(Amount, Grid::Alignment::Right);
    m_grid->setCell(0, Description, QStringLiteral("Description"));
    m_grid->setCell(0, Amount, QStringLiteral("              Amount"));
    for (int r = 1; r <= rows; ++r) {
        m_grid->setCell(r, Description, m_state.LedgerTable(Description, r).toText(m_platform.dates()));
        m_grid->setCell(r, Amount, formatRowAmount(m_state.LedgerTable(Amount, r)));
    }
    // Two empty rows separate the Total from the ledger: with 4 rows, rows 5 and 6 stay empty and
    // the Total is on row 7.
    m_grid->setCell(rows + 3, Description, QStringLiteral("Total"));
    m_grid->setCell(rows + 3, Amount, m_state.SetCurSym + formatTotal(m_vars.NetTotal));
    m_grid->endUpdate();
}

void InvestmentScreen::cellSelected(int row, int col)
{
    m_vars.EditRow = qint16(row);
    m_vars.EditCol = float(col);
    // With an empty buffer the first character typed replaces what the cell held instead of being
    // added to it.
    m_vars.EditBuf.clear();
}

void InvestmentScreen::gridGotFocus()
{
    makeEditingCellCurrent();
}

// The grid's text() and setText() work on its current cell, so this must run before either is used
// for the cell being edited.
void InvestmentScreen::makeEditingCellCurrent()
{
    m_grid->setRow(m_vars.EditRow);
    m_grid->setCol(int(m_vars.EditCol));
}

// The flag and the notice are set together here and cleared together in calculate, so the notice
// tells the user what the exit question will go by.
void InvestmentScreen::showChanges()
{
    m_editedSinceCalc = true;
    m_netInfo->show();
}

void InvestmentScreen::gridKeyDown(int key)
{
    if (key != Qt::Key_Delete || !m_state.LedgerTable.isAllocated())
        return;
    const int row = m_vars.EditRow;
    const int col = int(m_vars.EditCol);
    makeEditingCellCurrent();
    m_grid->setText(QString());
    // The cell in the grid need not have a place in the table, so the row and the column are
    // checked before the table is touched.
    if (row >= 0 && row <= m_state.LedgerTable.maxSecond() && col >= 0 && col <= 1)
        m_state.LedgerTable(col, row) = Cell();
    // The next key starts a new entry. A buffer left as it was would bring the deleted text back
    // with one more character.
    m_vars.EditBuf.clear();
    showChanges();
}

void InvestmentScreen::gridKeyPressed(int* keyAscii)
{
    const int k = *keyAscii;
    *keyAscii = 0; // the grid has no editor: every key is handled here
    if (m_state.LedgerTable.isAllocated()) // released on the way out to the menu
        typeInto(k);
}

// Writes the grid and the table together. The caller has made the editing cell current and checked
// that its row lies in the table, as typeInto does.
void InvestmentScreen::writeDescription(const QString& text)
{
    m_grid->setText(text);
    m_state.LedgerTable(Description, m_vars.EditRow) = Cell::text(text);
}

void InvestmentScreen::writeAmount(const QString& buffer)
{
    Cell& amount = m_state.LedgerTable(Amount, m_vars.EditRow);
    // The table gets the number, the grid its formatted form, and only EditBuf keeps the
    // characters as typed. Typing 1, 2, period, 5 shows 1.00, 12.00, 12.00 and 12.50 in turn; a
    // minus sign alone shows .00.
    amount = buffer.isEmpty() ? Cell() : Cell::number(leadingDecimal(buffer));
    m_grid->setText(formatRowAmount(amount));
}

// Handles one character code for the editing cell: Enter, Backspace or a character to add. The row
// limit is tested first, so below row 105 Enter and Backspace give the message too.
void InvestmentScreen::typeInto(int k)
{
    if (m_vars.EditRow > LastTypedRow) {
        m_platform.message(QStringLiteral("105 Row limit."), QStringLiteral("Help"));
        return;
    }
    if (m_vars.EditRow < 0)
        return;
    if (k == 13) {
        // Enter moves one row down in the same column, as the Down arrow does.
        makeEditingCellCurrent();
        const int row = std::min(m_vars.EditRow + 1, m_grid->rows() - 1);
        m_grid->setRow(row);
        // The model does not count the heading row, so grid row 7 is model row 6.
        m_grid->scrollTo(m_grid->model()->index(row - 1, m_grid->col()));
        if (row != m_vars.EditRow)
            cellSelected(row, m_grid->col());
        return;
    }
    const bool amountColumn = int(m_vars.EditCol) == Amount;
    if (k == 8) {
        makeEditingCellCurrent();
        if (amountColumn) {
            // Backspace removes the whole amount, not one digit: the grid shows the formatted
            // number, which is not what was typed.
            m_vars.EditBuf.clear();
            writeAmount(m_vars.EditBuf);
        } else {
            // The text is taken from the grid because the buffer is empty when the cell has just
            // been selected. "Tickets" becomes "Ticket", and the next character is added to that.
            // On an empty cell chop does nothing.
            m_vars.EditBuf = m_grid->text();
            m_vars.EditBuf.chop(1);
            writeDescription(m_vars.EditBuf);
        }
        showChanges();
        return;
    }

    const QChar c{char16_t(k)};
    // The key is judged before it joins the buffer, so a refused or ignored one changes neither
    // the buffer, the cell nor the notice.
    switch (acceptLedgerKey(m_vars.EditBuf, c, int(m_vars.EditCol))) {
    case LedgerKey::Refused:
        m_platform.beep();
        return;
    case LedgerKey::Ignored:
        return;
    case LedgerKey::Taken:
        break;
    }
    m_vars.EditBuf += c;
    makeEditingCellCurrent();
    if (amountColumn)
        writeAmount(m_vars.EditBuf);
    else
        writeDescription(m_vars.EditBuf);
    showChanges();
}

void InvestmentScreen::calculate()
{
    m_helpPanel->close();
    calcLedger();
    // Set here and not in calcLedger, which also runs when the screen opens and after a file is
    // read: those alone must not count as changes to save.
    m_vars.NetChanged = 1;
    m_editedSinceCalc = false;
    m_netInfo->hide();
    // Rows may have moved up, so the editing cell may now hold another row's text, and the old
    // buffer must not be written into it.
    m_vars.EditBuf.clear();
    scrollToTotal();
}

void InvestmentScreen::scrollToTotal()
{
    // The same place showLedger gives the Total, so the count must come from the calculation that
    // was last drawn.
    const int totalRow = int(m_state.LedgerRowCount) + 3;
    m_grid->scrollTo(m_grid->model()->index(totalRow - 1, Amount));
}

void InvestmentScreen::calculatePendingEdits()
{
    if (m_editedSinceCalc)
        calculate();
}

void InvestmentScreen::insertLine()
{
    m_state.AppMode = Mode::InsertLine;
    // The dialog gets the row of the editing cell through the shared state, and its answer is read
    // from InvDlgValue once it has closed.
    m_state.InvDlgLine = m_vars.EditRow;
    {
        InsertLineDialog dialog(m_state, m_platform, this);
        m_platform.runModal(dialog);
    }
    // The line number is the whole number the entry starts with; a pasted "1e2" is line 1.
    const int line = leadingNumber(m_state.InvDlgValue);
    const bool inserted = insertBlankLine(m_state, line);
    m_vars.EditBuf.clear();
    // Whatever the answer, the request is over: a stale 1 would make the database
    // screen's Add Record act as a correction.
    m_state.AppMode = Mode::Idle;
    // insertBlankLine only moves rows. The calculation sets the row count and the Sub Totals anew
    // and redraws the grid.
    if (inserted)
        calcLedger();
}

void InvestmentScreen::toggleHelp()
{
    m_helpPanel->toggle();
    if (!m_helpPanel->isOpen())
        return;
    // The box has no scroll bar, and the text is a little taller than the box: the empty
    // lines between the paragraphs are drawn at half height, so that "End" shows whole.
    QTextCursor cursor(m_helpText->document());
    for (QTextBlock b = m_helpText->document()->begin(); b.isValid(); b = b.next()) {
        if (!b.text().trimmed().isEmpty())
            continue;
        // Starting from the block's own format keeps its other settings, since setBlockFormat
        // replaces the whole format.
        QTextBlockFormat format = b.blockFormat();
        format.setLineHeight(50, QTextBlockFormat::ProportionalHeight);
        cursor.setPosition(b.position());
        cursor.setBlockFormat(format);
    }
}

// Looks in the table itself because LedgerRowCount knows only the rows of the last calculation. A
// row with just an amount does not count: the calculation would drop it.
bool InvestmentScreen::editsHoldRows() const
{
    if (!m_state.LedgerTable.isAllocated())
        return false;
    for (int r = 1; r <= LedgerRows && r <= m_state.LedgerTable.maxSecond(); ++r)
        if (hasDescription(m_state.LedgerTable(Description, r)))
            return true;
    return false;
}

void InvestmentScreen::exitToMenu()
{
    // Cells typed since the last Calculate count as changes too.
    const bool uncalculated = m_editedSinceCalc && (m_state.LedgerRowCount > 0 || editsHoldRows());
    if (m_vars.NetChanged == 1 || uncalculated) {
        // A calculated ledger with no rows left has nothing to save, so the question is not asked.
        if (m_vars.NetChanged == 1 && m_state.LedgerRowCount == 0 && !uncalculated) {
            leaveToMenu();
            return;
        }
        const Answer answer = m_platform.message(
            m_state.LedgerFileName
                + QStringLiteral(" file in memory will be erased. Do you want to go back and save it to Disk?."),
            QStringLiteral("Changed File in Memory"), Buttons::YesNo);
        // Yes means going back to save, so the screen stays as it is. With No the ledger is
        // dropped below.
        if (answer == Answer::Yes)
            return;
    }
    m_vars.NetChanged = 0;
    m_state.LedgerFileName.clear();
    m_state.LedgerTable.release();
    m_state.LedgerRowCount = 0;
    m_state.AppMode = Mode::Idle;
    leaveToMenu();
}

void InvestmentScreen::leaveToMenu()
{
    // Unloading may delete this screen: nothing of it is touched afterwards.
    Navigator& nav = m_nav;
    nav.show(Screen::MainMenu);
    nav.unload(Screen::Investment);
}

void InvestmentScreen::openFile()
{
    m_nav.hide(Screen::Investment);
    m_state.AppMode = Mode::OpenLedger;
    fileDirectory(m_state, m_platform);
    // A cancelled choice goes on with an empty path instead of returning here, because
    // openLedgerPath is what shows the hidden screen again.
    openLedgerPath(m_state.AppMode == Mode::Cancelled ? QString() : m_state.FilePath);
}

void InvestmentScreen::openLedgerPath(const QString& path)
{
    // An empty path leaves the present ledger in place. A failed read has already emptied it, so
    // after the error the screen shows an empty ledger.
    if (!path.isEmpty() && !readLedgerFile(m_state, path))
        showLoadingError(m_platform);
    m_state.AppMode = Mode::Idle;
    m_state.FilePath.clear();
    calcLedger();
    m_vars.EditBuf.clear();
    m_nav.show(Screen::Investment);
    scrollToTotal();
}

void InvestmentScreen::saveFile()
{
    // Must come before the count is tested: rows typed into a new ledger are not in LedgerRowCount
    // until they are calculated, and would be reported as no records.
    calculatePendingEdits();
    m_nav.hide(Screen::Investment);
    bool done = false;
    if (m_state.LedgerRowCount == 0) {
        m_platform.message(QStringLiteral("No Records to Save"), QStringLiteral("Help"));
        done = true; // nothing to lose
    } else {
        m_state.AppMode = Mode::SaveLedger;
        fileDirectory(m_state, m_platform);
        std::optional<FileVersion> expected;
        // Writing needs a chosen path and leave to overwrite. If either is lacking, done stays
        // false and the changes still count as unsaved. The version that mayOverwrite puts in
        // expected is handed on to the writer.
        if (m_state.AppMode != Mode::Cancelled && !m_state.FilePath.isEmpty()
            && mayOverwrite(m_state.LedgerFileVersion, m_state.FilePath, m_platform, expected)) {
            const SaveResult saved = writeLedgerFile(m_state, m_state.FilePath, expected);
            done = saved.ok;
            if (!done)
                m_platform.message(QStringLiteral(" Bad Filename. Must be in the form MYFILE.INV"),
                                   QStringLiteral("Saving Error"));
            else if (!saved.notice.isEmpty())
                m_platform.message(saved.notice, QStringLiteral("Help"));
        }
    }
    // Only a ledger really on disk counts as saved; a cancelled or failed save still
    // leaves the exit question to ask.
    if (done)
        m_vars.NetChanged = 0;
    m_nav.show(Screen::Investment);
    m_state.AppMode = Mode::Idle;
    m_state.FilePath.clear();
}

void InvestmentScreen::printStatement()
{
    calculatePendingEdits();
    nb::printStatement(m_state, m_vars, m_platform);
}

} // namespace nb
