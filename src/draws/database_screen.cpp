/*
 * Runs the window where draws are set up, entered, corrected, deleted, imported and exported. It
 * has two layouts: the classic one shows DrawTable in a grid with a box for each number, the game
 * one shows GameDb in a table view with one box for the main and one for the bonus numbers;
 * isGameDatabase decides between them. The handlers pass the entry row to free functions that
 * check and store it, then repaint draws, counts and next date from shared state. Controls are
 * built first, then wired, then filled, since the layout code uses them all.
 */
#include "draws/database_screen.h"

#include "draws/correction.h"
#include "draws/distribution.h"
#include "draws/draws_import.h"
#include "draws/entry_keys.h"
#include "draws/game_draws_model.h"
#include "draws/game_entry.h"
#include "draws/import_dialog.h"
#include "draws/record_entry.h"
#include "draws/record_number_dialog.h"
#include "games/game_database.h"
#include "games/game_draws_file.h"
#include "games/game_draws.h"
#include "games/game_presets.h"
#include "games/own_games.h"
#include "platform/dates.h"
#include "platform/grid.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "draws/draw_cell_text.h"
#include "shell/field_entry.h"
#include "shell/file_chooser.h"
#include "shell/key_event.h"
#include "shell/navigator.h"
#include "shell/setup_box.h"
#include "shell/shared_state.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <exception>

namespace nb {

namespace {

const QString HelpTitle = QStringLiteral("Help");
const QString NotWhileRecords = QStringLiteral(" Cannot change while records exist in a database. 'Delete All' first.");
// Left edges in twips for the normal column width; layoutDrawGrid works out other places when it
// has to narrow the columns.
constexpr int NumberBoxLefts[Limits::NumbersPerDraw] = {2485, 3090, 3690, 4290, 4890, 5490, 6090, 6690, 7290, 7890};
constexpr int TitleMaxLength = 40;
// The distribution: three grids of 20 numbers, one under the other.
constexpr int CountGridTops[] = {4380, 4890, 5400};
constexpr int CountGrids = int(std::size(CountGridTops));
constexpr int CountGridColumns = 20;
static_assert(CountGrids * CountGridColumns >= Limits::HighestNumber, "the count grids show every number");
// A game database's columns: record, date, then each number narrower than the classic 580.
// The column of side buttons right of the grid: its right edge, its least width, and the
// space that keeps it off the grid.
constexpr int SideButtonsRight = 9480 - 90;
constexpr int SideButtonWidth = 1815;
constexpr int SideButtonGap = 120;
constexpr int GameRecordWidth = 900;
constexpr int GameDateWidth = 1320;
constexpr int GameNumberWidth = 480;
constexpr int GameCountWidth = 520; // a count of up to 99,999 draws

// The first number of count grid g.
int countGridBase(int g)
{
    // The grids start at 1, 21 and 41.
    return 1 + g * CountGridColumns;
}

bool ignoredFocusLoss(const QFocusEvent* focus)
{
    // Switching to another window, or a menu popping up, is no loss of focus in the screen.
    return focus->reason() == Qt::ActiveWindowFocusReason || focus->reason() == Qt::PopupFocusReason;
}

} // namespace

DatabaseScreen::DatabaseScreen(SharedState& state, Platform& platform, Navigator& nav, QWidget* parent)
    : ui::ScreenWindow(QStringLiteral("Database"), ui::mainScreenGeometry(), ui::colors::Blue, parent),
      m_state(state), m_platform(platform), m_nav(nav)
{
    setObjectName(QStringLiteral("LDbase"));
    setHelpSection(*this, QStringLiteral("database"));
    buildControls();
    wireSetupBoxes();
    wireEntryRow();
    // Closing the window takes the same way out as the Exit button, so a pending correction ends
    // here too.
    setCloseRequestHandler([this] { exitToMenu(); });

    // The load. A title read from a file is shown whole, even beyond what can be typed.
    m_title->setMaxLength(qMax(TitleMaxLength, int(m_state.DbTitle.size())));
    m_title->setText(m_state.DbTitle);
    m_numCol->setText(QString::number(m_state.SetNumChoices));
    m_highNum->setText(QString::number(m_state.SetHighNum));
    m_ada1->setText(QString::number(m_state.AutoDateAdd));
    m_ada2->setText(QString::number(m_state.AutoDateDays));

    // The two parts of the week are made to add up to 7 again: an advance of 3 leaves 4 days for
    // the other step.
    m_state.AutoDateAdd = static_cast<qint16>(leadingNumber(m_ada1->text()));
    m_state.AutoDateDays = static_cast<qint16>(7 - m_state.AutoDateAdd);
    // Only 0 is filled in; another value is kept, so opening the screen again does not restart the
    // alternation of the dates.
    if (m_state.AutoDateNext == 0)
        m_state.AutoDateNext = static_cast<qint16>(7 - m_state.AutoDateAdd);

    // This may create GameDb, so it has to run before the test that picks the layout.
    startWithChosenGame();
    if (isGameDatabase(m_state)) {
        refreshGameScreen();
        firstEntryBox()->setFocus(Qt::OtherFocusReason);
        m_platform.setBusy(false);
        return;
    }
    if (m_state.RecCount > 0) {
        refreshDbScreen();
        m_ada1->setText(QString::number(m_state.AutoDateAdd));
        m_ada2->setText(QString::number(m_state.AutoDateDays));
    }
    layoutDrawGrid();
    layoutDistGrids();
    // With records, refreshDbScreen has already put the next date in the box; a further step here
    // would upset the alternation.
    if (m_state.RecCount == 0)
        nextDrawDate();
    // Offers the row as it stands to the append; the screen changes only when a draw was really
    // appended.
    addDrawRecord();
    m_inNum.first()->setFocus(Qt::OtherFocusReason);
    m_platform.setBusy(false);
}

void DatabaseScreen::buildControls()
{
    setFont(ui::sansFont(9.75));
    buildSetupFrame();
    buildEntryRow();
    buildGrids();
    buildToolButtons();
    buildGameControls();
    // Qt stacks later children above earlier ones, so the help box is made after the grids, tool
    // buttons and game controls it has to cover. The button row follows because its HelpPanel
    // needs both the Help button and this box.
    m_helpBox = ui::helpBox(this, "HelpBoxD", ui::tw(6180, 1080, 3300, 4815), true, [this] { m_platform.beep(); });
    buildButtonRow();
}

void DatabaseScreen::buildSetupFrame()
{
    auto* frame = new QGroupBox(QStringLiteral(" Database setup "), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(ui::tw(0, 0, 9470, 975));
    frame->setFont(ui::sansFont(8.25));
    ui::setBackground(frame, ui::colors::LightGrey);
    ui::setForeground(frame, ui::colors::Black);

    // The frame's children are placed in the frame, which stands at the window's corner.
    ui::label(frame, "Label5", QStringLiteral(" Total number of choices in the lottery"), ui::tw(225, 270, 3525, 285));
    m_numCol = ui::inputBox(frame, "NumCol", ui::tw(3750, 270, 330, 285), 2);
    m_numCol->setAccessibleName(QStringLiteral("Total number of choices in the lottery"));
    ui::label(frame, "Label6", QStringLiteral(" Numbers in the lottery range from 1 to"), ui::tw(225, 585, 3525, 285));
    m_highNum = ui::inputBox(frame, "HighNum", ui::tw(3750, 585, 330, 285), 2);
    m_highNum->setAccessibleName(QStringLiteral("Numbers in the lottery range from 1 to"));
    ui::label(frame, "Label1", QStringLiteral(" Title"), ui::tw(5400, 240, 555, 285));
    m_title = ui::inputBox(frame, "InFileName", ui::tw(4260, 570, 2835, 285), TitleMaxLength, Qt::AlignCenter);
    m_title->setAccessibleName(QStringLiteral("Title"));
    ui::label(frame, "Label2", QStringLiteral(" Auto Date Advanced"), ui::tw(7260, 240, 2025, 285));
    m_ada1 = ui::inputBox(frame, "ADA1", ui::tw(7260, 570, 225, 285), 1);
    m_ada1->setAccessibleName(QStringLiteral("Auto Date Advanced"));
    ui::label(frame, "Label7", QStringLiteral(" +"), ui::tw(7500, 570, 285, 285));
    // A label and not an input box, because its figure is derived: 7 minus the advance typed on
    // the left.
    m_ada2 = ui::label(frame, "ADA2", QStringLiteral("7"), ui::tw(7800, 570, 225, 285), ui::colors::Cyan, true,
                       Qt::AlignCenter);
    ui::label(frame, "Label8", QStringLiteral(" days weekly"), ui::tw(8040, 570, 1245, 285));
}

void DatabaseScreen::buildEntryRow()
{
    m_inNew = ui::label(this, "InNew", QStringLiteral("New"), ui::tw(240, 1095, 900, 285), ui::colors::LightGrey, true,
                        Qt::AlignCenter);
    m_inDate = ui::inputBox(this, "InDate", ui::tw(1140, 1095, 1350, 285), 10, Qt::AlignCenter);
    m_inDate->setAccessibleName(QStringLiteral("Date"));
    // Boxes for the largest draw are made once; layoutDrawGrid then shows as many as the draw has
    // numbers.
    for (int i = 0; i < Limits::NumbersPerDraw; ++i) {
        const QByteArray name = "InNum" + QByteArray::number(i);
        m_inNum.append(ui::inputBox(this, name.constData(), ui::tw(NumberBoxLefts[i], 1095, 600, 285), 2,
                                    Qt::AlignCenter));
        m_inNum.last()->setAccessibleName(QStringLiteral("Number %1").arg(i + 1));
    }
}

void DatabaseScreen::buildGrids()
{
    const QFont small = ui::sansFont(8.25);
    m_grid1 = new Grid(this);
    m_grid1->setObjectName(QStringLiteral("Grid1"));
    m_grid1->setAccessibleName(QStringLiteral("Draws"));
    m_grid1->setGeometry(ui::tw(225, 1380, 8340, 2670));
    m_grid1->setFont(small);
    m_grid1->setFixedRows(1);
    m_grid1->setFixedCols(1);
    m_grid1->setScrollBars(false, true);

    m_label4 = ui::label(this, "Label4", QStringLiteral("Distribution of numbers in the database"),
                         ui::tw(225, 4080, 9015, 285), ui::colors::Cyan, true, Qt::AlignCenter);
    for (int g = 0; g < CountGrids; ++g) {
        auto* grid = new Grid(this);
        grid->setObjectName(QStringLiteral("Grid%1").arg(g + 2));
        grid->setAccessibleName(
            QStringLiteral("Distribution %1 to %2").arg(countGridBase(g)).arg(countGridBase(g) + CountGridColumns - 1));
        grid->setGeometry(ui::tw(225, CountGridTops[g], 9015, 525));
        grid->setFont(small);
        // Row 0 holds the numbers and row 1 their counts. The classic layout needs no fixed
        // column; layoutGameDistribution adds one for the pool's name, and restoreClassicLayout
        // takes it away again.
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        grid->setScrollBars(false, false);
        grid->setFocusPolicy(Qt::NoFocus);
        m_countGrids.append(grid);
    }
}

void DatabaseScreen::buildToolButtons()
{
    // The tools beyond the original screen, in the free column right of the records; made
    // before the help box, which covers them while it is open.
    m_importResults = ui::button(this, "ImportResults", QStringLiteral("&Import Results..."), QRect());
    m_exportTable = ui::button(this, "ExportTable", QStringLiteral("&Export..."), QRect());
    connect(m_importResults, &QPushButton::clicked, this, &DatabaseScreen::importResults);
    connect(m_exportTable, &QPushButton::clicked, this, &DatabaseScreen::exportTable);
    m_checkNumbers = ui::button(this, "CheckNumbers", QStringLiteral("Check &Numbers..."), QRect());
    m_statistics = ui::button(this, "Statistics", QStringLiteral("S&tatistics..."), QRect());
    connect(m_checkNumbers, &QPushButton::clicked, this, [this] { m_nav.showCheckNumbers({}); });
    connect(m_statistics, &QPushButton::clicked, this, [this] { m_nav.showStatistics(); });
}

void DatabaseScreen::buildButtonRow()
{
    ui::label(this, "Label3", QString(), ui::tw(0, 5940, 9480, 420), ui::colors::LightGrey);
    QPushButton* exitButton = ui::button(this, "ExitDbase", QStringLiteral("E&xit to Menu"), ui::tw(135, 6000, 1455, 325));
    QPushButton* graph = ui::button(this, "ShowGrp", QStringLiteral("&Show Graph"), ui::tw(1755, 6000, 1455, 325));
    QPushButton* del = ui::button(this, "delDbase", QStringLiteral("&Delete All"), ui::tw(3330, 6000, 1230, 325));
    QPushButton* correct = ui::button(this, "CorrectRec", QStringLiteral("Correct &Record"), ui::tw(4680, 6000, 1770, 325));
    m_help = ui::button(this, "Help3But", QStringLiteral("&Help"), ui::tw(6525, 6000, 1320, 325));
    m_calc = ui::button(this, "Calc", QStringLiteral("&Add Record"), ui::tw(7965, 6000, 1455, 325));

    connect(exitButton, &QPushButton::clicked, this, &DatabaseScreen::exitToMenu);
    connect(graph, &QPushButton::clicked, this, &DatabaseScreen::showGraph);
    connect(del, &QPushButton::clicked, this, &DatabaseScreen::deleteAll);
    connect(correct, &QPushButton::clicked, this, &DatabaseScreen::correctRecord);
    connect(m_help, &QPushButton::clicked, this, &DatabaseScreen::toggleHelp);
    connect(m_calc, &QPushButton::clicked, this, &DatabaseScreen::addRecord);

    m_helpPanel = new HelpPanel(m_help, m_helpBox, &DatabaseScreen::helpText, true);
}

void DatabaseScreen::wireSetupBoxes()
{
    m_numColBox = new SetupBox(m_numCol, m_state, m_platform, SetupBox::Accepts::Digits);
    m_numColBox->range(Limits::NumbersPerDraw)
        .next(m_highNum)
        .onLostFocus([this] { shapeBoxLostFocus(m_numCol, m_numColBox, false); });

    m_highNumBox = new SetupBox(m_highNum, m_state, m_platform, SetupBox::Accepts::Digits);
    m_highNumBox->range(Limits::HighestNumber)
        .next(m_inNum.first())
        .onLostFocus([this] { shapeBoxLostFocus(m_highNum, m_highNumBox, true); });

    auto* title = new SetupBox(m_title, m_state, m_platform, SetupBox::Accepts::Anything);
    // The file keeps the title between double quotes with no escape.
    title->onClick(SetupBox::Click::EditOnly)
        .refuse(QStringLiteral("\""))
        .next(m_inNum.first())
        .onLostFocus([this] { titleLostFocus(); });

    auto* ada1 = new SetupBox(m_ada1, m_state, m_platform, SetupBox::Accepts::Digits);
    // No range is given to this box, so autoDateLostFocus checks the limits itself.
    ada1->next(m_inNum.first()).onLostFocus([this] { autoDateLostFocus(); });
}

void DatabaseScreen::wireEntryRow()
{
    m_inDate->installEventFilter(this);
    for (QLineEdit* box : m_inNum)
        box->installEventFilter(this);
}

// Takes over an edited setup box or puts the old value back. A new shape is accepted only while
// there are no records, since stored records already have theirs. For example, 75 in the highest
// number box is over the limit: the message appears and the box returns to DbHighNum.
void DatabaseScreen::shapeBoxLostFocus(QLineEdit* box, SetupBox* setup, bool isHighNum)
{
    if (m_state.EditFlag == 0)
        return;
    const int v = leadingNumber(box->text());
    box->setText(rightJustify(v == 0 ? QString() : QString::number(v), 2));
    // Cleared before a message box can take the focus, so that another loss of focus returns at
    // the top instead of asking twice.
    m_state.EditFlag = 0;

    if (v < 1 || v > setup->max()) {
        m_platform.message(setup->message(), HelpTitle);
    } else if (m_state.RecCount == 0) {
        // The accepted value is not stored here: layoutDrawGrid reads the box and sets DbColCount
        // and DbHighNum from it. Only the highest number changes the distribution grids.
        layoutDrawGrid();
        if (isHighNum) {
            layoutDistGrids();
            showDistribution();
        }
        return;
    } else {
        m_platform.message(NotWhileRecords, HelpTitle);
    }
    const int current = isHighNum ? m_state.DbHighNum : numbersPerDraw(m_state);
    box->setText(rightJustify(QString::number(current), 2));
    m_state.EditFlag = 0;
}

void DatabaseScreen::titleLostFocus()
{
    QString text = m_title->text();
    // A line break would split the title; a CR and LF pair becomes two blanks. The box is
    // rewritten so that it shows what DbTitle holds.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_title->setText(text);
    }
    m_state.DbTitle = text;
}

// Accepts 0 to 6 days and derives the rest of the week: 3 gives 3 + 4 for two draws a week, 0
// gives 0 + 7 for one. A refused value is replaced by the last accepted one.
void DatabaseScreen::autoDateLostFocus()
{
    if (m_state.EditFlag == 0)
        return;
    m_state.EditFlag = 0;
    const int v = leadingNumber(m_ada1->text());
    if (v > 6 || v < 0) {
        m_platform.message(QStringLiteral(" Must be from 1 to 6"), HelpTitle);
        m_ada1->setText(QString::number(m_state.AutoDateAdd));
        m_state.EditFlag = 0;
        return;
    }
    m_state.AutoDateAdd = static_cast<qint16>(v);
    m_state.AutoDateDays = static_cast<qint16>(7 - v);
    m_ada2->setText(QString::number(m_state.AutoDateDays));
}

// Checks the date when its box loses the focus and rewrites a good one in the short date format.
// m_inDateCheck keeps the handler from running inside itself when the message box moves the focus.
void DatabaseScreen::dateLostFocus()
{
    if (m_inDateCheck)
        return;
    m_inDateCheck = true;
    const QDate d = m_platform.dates().parse(m_inDate->text());
    // Read before the message box takes the focus. When the focus went to Add Record, the click
    // may still reach addRecord; this flag makes it send the user back to the date instead of
    // storing the row.
    m_dateRefusedForCalc = !d.isValid() && QApplication::focusWidget() == m_calc;
    if (d.isValid()) {
        m_inDate->setText(m_platform.dates().format(d));
    } else {
        m_platform.message(QStringLiteral("Not a proper date, try again. "), QStringLiteral("Entry error"));
        // The message box took the focus; give it back once this handler has returned.
        QTimer::singleShot(0, this, [this] { m_inDate->setFocus(Qt::OtherFocusReason); });
    }
    m_inDateCheck = false;
}

// Carries out what the key rules decided for a box. True swallows the key, false leaves it to the
// box. index is the number box that got the key, or -1 for the date box; ToNextNumber needs a box
// at index + 1.
bool DatabaseScreen::applyEntryKey(EntryKey action, int index)
{
    switch (action) {
    case EntryKey::Pass:
        return false;
    case EntryKey::Refuse:
        m_platform.beep();
        break;
    case EntryKey::ToFirstNumber:
        firstEntryBox()->setFocus(Qt::TabFocusReason);
        break;
    case EntryKey::ToNextNumber:
        m_inNum.at(index + 1)->setFocus(Qt::TabFocusReason);
        break;
    case EntryKey::ToAddRecord:
        m_calc->setFocus(Qt::TabFocusReason);
        break;
    }
    return true;
}

// Sees the keys and focus changes of the entry boxes before the boxes do. A loss of focus is only
// observed and still passed on, because the line edit has its own work to do with it.
bool DatabaseScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_inDate) {
        if (event->type() == QEvent::KeyPress)
            return applyEntryKey(dateBoxKey(keyPressOf(*static_cast<QKeyEvent*>(event))), -1);
        if (event->type() == QEvent::FocusOut && !ignoredFocusLoss(static_cast<QFocusEvent*>(event)))
            dateLostFocus();
        return false;
    }
    if ((watched == m_inMain || watched == m_inBonus) && event->type() == QEvent::KeyPress) {
        if (!isEnter(keyPressOf(*static_cast<QKeyEvent*>(event))))
            return false;
        // Enter goes from the main box to the bonus box when the game has one, otherwise straight
        // to Add Record.
        QWidget* next = watched == m_inMain && m_inBonus->isVisible() ? static_cast<QWidget*>(m_inBonus) : m_calc;
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    // For an object that is no line edit the cast gives null, which is not in the list, so the
    // index is -1 and the base class handles the event.
    const int index = m_inNum.indexOf(qobject_cast<QLineEdit*>(watched));
    if (index >= 0 && event->type() == QEvent::KeyPress)
        return applyEntryKey(
            numberBoxKey(keyPressOf(*static_cast<QKeyEvent*>(event)), index, visibleNumberBoxes()), index);
    return ui::ScreenWindow::eventFilter(watched, event);
}

int DatabaseScreen::visibleNumberBoxes() const
{
    return numbersPerDraw(m_state);
}

EntryRow DatabaseScreen::currentRow() const
{
    EntryRow row;
    row.date = m_inDate->text();
    // Only the boxes in use are read, so text left in a hidden box cannot become part of a draw.
    for (int i = 0; i < visibleNumberBoxes(); ++i)
        row.numbers.append(m_inNum.at(i)->text());
    return row;
}

void DatabaseScreen::clearNumberBoxes()
{
    for (int i = 0; i < visibleNumberBoxes(); ++i)
        m_inNum.at(i)->clear();
}

// Sizes the classic grid, the entry boxes and the side buttons from the two setup boxes, and
// stores the shape in DbColCount and DbHighNum. The setup boxes must therefore hold the right
// values before the call. It writes headings only; fillDrawGrid fills in the records.
void DatabaseScreen::layoutDrawGrid()
{
    // The heading row and 23 spare rows: 100 records give 124 rows. At 120 records addRecord finds
    // RecCount + 4 equal to RecIdx and the next layout makes 144.
    m_state.RecIdx = static_cast<qint16>(m_state.RecCount + 24);

    // Record and date take two columns, so six numbers give 8. The lower limits keep one number
    // column and the number 1 when a box reads as 0.
    m_state.DbColCount = static_cast<qint16>(qMax(3, readSetupBox(m_numCol, Limits::NumbersPerDraw) + 2));
    m_state.DbHighNum = static_cast<qint16>(qMax(1, readSetupBox(m_highNum, Limits::HighestNumber)));

    const int n = m_state.DbColCount;
    // The grid's columns and the room for its scroll bar and frame.
    const auto gridWidth = [n](int numberWidth) { return 900 + 1320 + (n - 2) * numberWidth + 20 * n + 260; };
    // Nine or ten numbers narrow their columns, to whole pixels, so that the side buttons
    // stand beside the grid instead of over its last columns.
    int numberWidth = 580;
    // The grid may be at most 7230 twips wide: 225 + 7230 + 120 = 7575, the left edge of the
    // narrowest buttons. Ten numbers need 2720 + 10 * 580 = 8520, so the width drops in steps of
    // 15 to 445, which makes 7170. Eight numbers stop at 565, and seven keep 580.
    while (numberWidth > 420 && 225 + gridWidth(numberWidth) + SideButtonGap > SideButtonsRight - SideButtonWidth)
        numberWidth -= 15;
    // The New row's boxes stand over their columns, a grid line apart.
    for (int i = 0; i < Limits::NumbersPerDraw; ++i) {
        QLineEdit* box = m_inNum.at(i);
        // At the normal width the boxes keep their fixed places. Narrowed columns put them
        // numberWidth + 20 apart: at 445 the second box starts at 2485 + 465 = 2950.
        box->setGeometry(numberWidth == 580 ? ui::tw(NumberBoxLefts[i], 1095, 600, 285)
                                            : ui::tw(NumberBoxLefts[0] + i * (numberWidth + 20), 1095,
                                                     numberWidth + 20, 285));
        box->setVisible(i < numbersPerDraw(m_state));
    }
    m_grid1->setCols(n);
    m_grid1->setRows(m_state.RecIdx);
    m_grid1->setWidthTwips(gridWidth(numberWidth));
    placeSideButtons(225 + gridWidth(numberWidth));
    m_grid1->beginUpdate();
    for (int c = 0; c < n; ++c) {
        m_grid1->setColWidth(c, c == 0 ? 900 : c == 1 ? 1320 : numberWidth);
        m_grid1->setFixedAlignment(c, Grid::Alignment::Centre);
        if (c >= 1)
            m_grid1->setColAlignment(c, Grid::Alignment::Centre);
        m_grid1->setCell(0, c, c == 0 ? QStringLiteral("Record") : c == 1 ? QStringLiteral("Date")
                                                                         : QLatin1Char(' ') + QString::number(c - 1));
    }
    m_grid1->endUpdate();
}

// Fits the column of buttons between the grid's right edge and SideButtonsRight, from 1815 to 2700
// twips wide. A six-number grid ends at 6345, so the buttons start at 6690 with the full 2700; a
// ten-number grid ends at 7395, so they start at 7515 and are 1875 wide.
void DatabaseScreen::placeSideButtons(int gridRight)
{
    // Import and export at the top of the column, the analysis below, never narrower than
    // their captions.
    const int left = std::min(std::max(gridRight + SideButtonGap, SideButtonsRight - 2700),
                              SideButtonsRight - SideButtonWidth);
    const int width = SideButtonsRight - left;
    m_importResults->setGeometry(ui::tw(left, 1380, width, 325));
    m_exportTable->setGeometry(ui::tw(left, 1800, width, 325));
    m_checkNumbers->setGeometry(ui::tw(left, 2220, width, 325));
    m_statistics->setGeometry(ui::tw(left, 2640, width, 325));
    m_gameLabel->setGeometry(ui::tw(left, 3090, width, 285));
    m_gameChoice->setGeometry(ui::tw(left, 3375, width, 325));
    // A grid wider than the buttons' least width leaves no free space for it.
    const bool room = gridRight + SideButtonGap <= left;
    m_gameLabel->setVisible(room);
    m_gameChoice->setVisible(room);
}

// Labels the count grids from DbHighNum, so layoutDrawGrid, which sets it, has to run first. The
// columns stay when the range is shorter: with 49 numbers the third grid shows 41 to 49 and eleven
// blank headings.
void DatabaseScreen::layoutDistGrids()
{
    for (int g = 0; g < CountGrids; ++g) {
        Grid* grid = m_countGrids.at(g);
        grid->setCols(CountGridColumns);
        grid->setRows(2);
        grid->beginUpdate();
        for (int c = 0; c < CountGridColumns; ++c) {
            grid->setColWidth(c, 440);
            grid->setFixedAlignment(c, Grid::Alignment::Centre);
            grid->setColAlignment(c, Grid::Alignment::Centre);
            const int number = countGridBase(g) + c;
            grid->setCell(0, c, number <= m_state.DbHighNum ? QLatin1Char(' ') + QString::number(number) : QString());
        }
        grid->endUpdate();
    }
}

void DatabaseScreen::fillDrawGrid()
{
    const DateService& dates = m_platform.dates();
    const int n = 2 + numbersPerDraw(m_state);
    m_grid1->beginUpdate();
    for (int r = 1; r <= m_state.RecCount; ++r) {
        // The newest record comes first: with 100 records, row 1 shows record 100 and row 100
        // shows record 1.
        const int record = m_state.RecCount - r + 1;
        m_grid1->setCell(r, 0, recordNumberText(m_state.DrawTable.at(0, record), dates));
        m_grid1->setCell(r, 1, drawDateText(m_state.DrawTable.at(1, record), dates));
        for (int k = 2; k < n; ++k)
            m_grid1->setCell(r, k, drawNumberText(m_state.DrawTable.at(k, record)));
    }
    m_grid1->endUpdate();
}

// Shows the counts as NumCounts holds them, without counting; whoever changed the draws must have
// brought the counts up to date. A failing access ends in the message instead of leaving the event
// handler.
void DatabaseScreen::showDistribution()
{
    try {
        for (int g = 0; g < CountGrids; ++g) {
            Grid* grid = m_countGrids.at(g);
            grid->beginUpdate();
            for (int c = 0; c < CountGridColumns; ++c) {
                const int number = countGridBase(g) + c;
                // The grids may have more cells than there are numbers, so a number above the
                // limit is never looked up.
                const qint16 count = number <= Limits::HighestNumber ? m_state.NumCounts.at(1, number) : 0;
                grid->setCell(1, c, count == 0 ? QString() : QString::number(count));
            }
            grid->endUpdate();
        }
        // An empty line leaves the caption as it is.
        const QString line = rankTopNumbers(m_state);
        if (!line.isEmpty())
            m_label4->setText(line);
    } catch (const std::exception&) {
        m_platform.message(QStringLiteral("Unknown error5."), HelpTitle);
    }
}

// Asking for the date also moves the alternation on, so the number of calls matters: one after an
// added draw, two when the date is only shown again.
void DatabaseScreen::nextDrawDate()
{
    NewDate = nb::nextDrawDate(m_state, m_platform.dates());
    m_inDate->setText(m_platform.dates().format(NewDate));
}

void DatabaseScreen::showPendingDrawDate()
{
    // Two steps leave the alternation of the date advance where it was, so showing the
    // screen again offers the same date; only an added draw moves it on.
    nextDrawDate();
    nextDrawDate();
}

// Rebuilds the classic screen from shared state after a load, an import or a correction. The order
// counts: the setup boxes come first because layoutDrawGrid reads the shape back from them, the
// grid gets its rows before fillDrawGrid writes to them, and the numbers are counted before the
// distribution is shown.
void DatabaseScreen::refreshDbScreen()
{
    try {
        m_numCol->setText(rightJustify(QString::number(numbersPerDraw(m_state)), 2));
        m_highNum->setText(rightJustify(QString::number(m_state.DbHighNum), 2));
        layoutDrawGrid();
        layoutDistGrids();
        // Together with the call after fillDrawGrid this makes two steps, which leave the
        // alternation where it was, as in showPendingDrawDate.
        nextDrawDate();
        fillDrawGrid();
        nextDrawDate();
        m_inNew->setText(QStringLiteral("New"));
        clearNumberBoxes();
        countNumbers(m_state);
        showDistribution();
    } catch (const std::exception&) {
        m_platform.message(QStringLiteral("Unknown error6."), HelpTitle);
    }
}

void DatabaseScreen::addDrawRecord()
{
    if (nb::addDrawRecord(m_state, m_platform, currentRow()) == EntryResult::Appended)
        appendDone();
}

// Shows an appended classic draw. Unlike refreshDbScreen it neither lays out the grid nor
// recounts; it takes NumCounts as the append left it. The single step of the date offers the next
// draw.
void DatabaseScreen::appendDone()
{
    fillDrawGrid();
    nextDrawDate();
    clearNumberBoxes();
    showDistribution();
    m_inNum.first()->setFocus(Qt::OtherFocusReason);
    m_platform.setBusy(false);
}

void DatabaseScreen::addRecord()
{
    // Used up at once, so only the click that came with the refused date is ignored and the next
    // one works again.
    if (m_dateRefusedForCalc) {
        m_dateRefusedForCalc = false;
        m_inDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (isGameDatabase(m_state)) {
        addGameRecord();
        return;
    }
    const EntryResult result = nb::addRecord(m_state, m_platform, currentRow(), [this] {
        m_platform.setBusy(true);
        // Grow the grid by 20 rows when only 3 empty ones are left.
        if (m_state.RecIdx == m_state.RecCount + 4)
            layoutDrawGrid();
    });
    switch (result) {
    case EntryResult::Appended:
        appendDone();
        break;
    // Overwriting a record changes the counts, and the entry row has to go back to "New", so
    // everything is refreshed. Corrected also arrives when the write failed; the refresh then
    // shows the record as it stands.
    case EntryResult::Corrected:
        m_platform.setBusy(true);
        refreshDbScreen();
        m_platform.setBusy(false);
        break;
    // The row and a pending correction are kept, so the user only has to mend the date and click
    // again.
    case EntryResult::BadDate:
        m_inDate->setFocus(Qt::OtherFocusReason);
        break;
    case EntryResult::Nothing:
        m_platform.setBusy(false);
        break;
    }
}

void DatabaseScreen::correctRecord()
{
    if (!canCorrectRecord(m_state, m_platform))
        return;
    // The dialog's result is not looked at; beginCorrection judges the number it left in
    // CorrectRecNo.
    RecordNumberDialog dialog(m_state, m_platform, this);
    m_platform.runModal(dialog);
    if (!beginCorrection(m_state, m_platform))
        return;
    if (isGameDatabase(m_state)) {
        const GameCorrectionView view = gameCorrectionView(m_state, m_platform.dates(), m_state.CorrectRecNo);
        m_inNew->setText(view.caption);
        m_inDate->setText(view.row.date);
        m_inMain->setText(view.row.main);
        m_inBonus->setText(view.row.bonus);
        m_inMain->setFocus(Qt::OtherFocusReason);
        return;
    }
    const CorrectionView view = correctionView(m_state, m_platform.dates(), m_state.CorrectRecNo);
    m_inNew->setText(view.caption);
    m_inDate->setText(view.row.date);
    // QList::value gives an empty text for a position past the end, so a shorter list of numbers
    // leaves the remaining boxes blank.
    for (int i = 0; i < visibleNumberBoxes(); ++i)
        m_inNum.at(i)->setText(view.row.numbers.value(i));
}

void DatabaseScreen::deleteAll()
{
    if (!deleteAllDraws(m_state, m_platform))
        return;
    m_title->clear();
    // A long title from a file may have raised the limit; with the title gone, typing is held to
    // 40 characters again.
    m_title->setMaxLength(TitleMaxLength);
    if (isGameDatabase(m_state)) {
        refreshGameScreen();
        return;
    }
    m_label4->clear();
    m_inNew->setText(QStringLiteral("New"));
    layoutDrawGrid();
    m_grid1->beginUpdate();
    // fillDrawGrid writes only as many rows as there are records, so with none left the old texts
    // have to be blanked here. Row 0 keeps the headings that layoutDrawGrid has just written.
    for (int r = 1; r < m_grid1->rows(); ++r)
        for (int c = 0; c < m_grid1->cols(); ++c)
            m_grid1->setCell(r, c, QString());
    m_grid1->endUpdate();
    for (Grid* grid : m_countGrids) {
        grid->beginUpdate();
        for (int c = 0; c < CountGridColumns; ++c)
            grid->setCell(1, c, QString());
        grid->endUpdate();
    }
}

void DatabaseScreen::showGraph()
{
    m_state.GraphCaller = GraphOpener::Database;
    m_nav.hide(Screen::Database);
    m_nav.show(Screen::Graphs);
}

void DatabaseScreen::exitToMenu()
{
    // The correction mode lives in shared state and would outlast this window: the next Add Record
    // would then overwrite a draw instead of appending one.
    endCorrection(m_state);
    m_nav.setMenuInfo(m_state.DbTitle.isEmpty() ? QString()
                                                : QStringLiteral(" File in Memory \r\n  ") + m_state.DbTitle
                                                      + QStringLiteral("  "));
    m_nav.unload(Screen::Database);
    m_nav.show(Screen::MainMenu);
}

void DatabaseScreen::importResults()
{
    // Results tables and exports start where the draws files are.
    const QString path = m_platform.fileDialog(FileDialogKind::Open, QLatin1String(ResultsFilter), QString(),
                                               m_platform.lastFolder(FileKind::Draws));
    if (!path.isEmpty())
        importResultsFrom(path, false);
}

void DatabaseScreen::importResultsFrom(const QString& path, bool replace)
{
    // False means that nothing was taken over, so the screen and a pending correction stay as they
    // are.
    if (!importResultsFile(m_state, m_platform, path, replace, this))
        return;
    // The records are renumbered: a pending correction would store into another draw.
    endCorrection(m_state);
    // The limit goes up before the text is set, because a QLineEdit cuts a text longer than its
    // maximum length.
    m_title->setMaxLength(qMax(TitleMaxLength, int(m_state.DbTitle.size())));
    m_title->setText(m_state.DbTitle);
    m_ada1->setText(QString::number(m_state.AutoDateAdd));
    m_ada2->setText(QString::number(m_state.AutoDateDays));
    if (isGameDatabase(m_state)) {
        refreshGameScreen();
        firstEntryBox()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The import may have turned a game database into a classic one. The classic controls must be
    // back before refreshDbScreen, which sizes and fills them.
    restoreClassicLayout();
    refreshDbScreen();
    m_inNum.first()->setFocus(Qt::OtherFocusReason);
}

void DatabaseScreen::exportTable()
{
    if (drawCount(m_state) <= 0) {
        m_platform.message(QStringLiteral("No Records to Save"), HelpTitle);
        return;
    }
    // Only the last suffix is dropped: Sample.LTO offers Sample.csv, and a.b.lto offers a.b.csv.
    const QString preset = m_state.DbFileName.isEmpty()
                               ? QString()
                               : QFileInfo(m_state.DbFileName).completeBaseName() + QStringLiteral(".csv");
    QString path = m_platform.fileDialog(FileDialogKind::Save, QStringLiteral("Comma-separated table (*.csv)|*.csv"),
                                         preset, m_platform.lastFolder(FileKind::Draws));
    if (path.isEmpty())
        return;
    // A name typed with a suffix keeps it, so table.txt stays table.txt while table becomes
    // table.csv.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    if (isGameDatabase(m_state)) {
        // The draws with their bonus columns, as the .draws file's table holds them.
        QString why;
        if (!writeGameDrawsTable(*m_state.GameDb, path, &why))
            m_platform.message(QStringLiteral("The table could not be written to %1: %2.").arg(path, why),
                               QStringLiteral("Saving Error"));
        return;
    }
    if (!writeResultsTable(m_state, m_platform.dates(), path))
        m_platform.message(QStringLiteral("The table could not be written to ") + path, QStringLiteral("Saving Error"));
}

void DatabaseScreen::toggleHelp()
{
    m_helpPanel->toggle();
}

void DatabaseScreen::buildGameControls()
{
    const QFont small = ui::sansFont(8.25);
    m_gameLabel = ui::label(this, "GameLabel", QStringLiteral(" Game"), QRect(), ui::colors::LightGrey);
    m_gameChoice = new QComboBox(this);
    m_gameChoice->setObjectName(QStringLiteral("GameChoice"));
    m_gameChoice->setAccessibleName(QStringLiteral("Game"));
    m_gameChoice->setFont(small);
    // Filled before the signal is connected, so this first filling cannot reach chooseGame; later
    // ones are held off by m_fillingChoice.
    fillGameChoice();
    connect(m_gameChoice, &QComboBox::currentIndexChanged, this, &DatabaseScreen::chooseGame);

    m_gameModel = new GameDrawsModel(m_platform.dates(), this);
    m_gameView = new QTableView(this);
    m_gameView->setObjectName(QStringLiteral("GameDraws"));
    m_gameView->setAccessibleName(QStringLiteral("Draws"));
    m_gameView->setFont(small);
    // The grid's colours, not the blue of the screen.
    QPalette colours = m_gameView->palette();
    colours.setColor(QPalette::Base, ui::colors::White);
    colours.setColor(QPalette::Text, ui::colors::Black);
    colours.setColor(QPalette::Button, ui::colors::LightGrey);
    colours.setColor(QPalette::ButtonText, ui::colors::Black);
    colours.setColor(QPalette::Window, ui::colors::LightGrey);
    m_gameView->setPalette(colours);
    m_gameView->setModel(m_gameModel);
    m_gameView->verticalHeader()->hide();
    // Fixed row heights: the view never measures 100,000 rows.
    m_gameView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_gameView->verticalHeader()->setDefaultSectionSize(ui::px(240));
    m_gameView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_gameView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gameView->setSelectionMode(QAbstractItemView::NoSelection);
    m_gameView->setFocusPolicy(Qt::NoFocus);
    // The game controls are made for every database but stay hidden until refreshGameScreen shows
    // them, so switching layouts creates nothing.
    m_gameView->hide();

    // Twenty numbers of two digits with single blanks between take 59 characters, well within the
    // 80 allowed.
    m_inMain = ui::inputBox(this, "InMain", QRect(), 80, Qt::AlignCenter);
    m_inMain->setAccessibleName(QStringLiteral("Main numbers"));
    m_bonusPlus = ui::label(this, "BonusPlus", QStringLiteral("+"), ui::tw(NumberBoxLefts[0], 1095, 300, 285), ui::colors::LightGrey, true, Qt::AlignCenter);
    m_inBonus = ui::inputBox(this, "InBonus", QRect(), 20, Qt::AlignCenter);
    m_inBonus->setAccessibleName(QStringLiteral("Bonus numbers"));
    for (QWidget* w : {static_cast<QWidget*>(m_inMain), static_cast<QWidget*>(m_bonusPlus), static_cast<QWidget*>(m_inBonus)})
        w->hide();
    m_inMain->installEventFilter(this);
    m_inBonus->installEventFilter(this);
}

// Rebuilds the list of games and selects the one in use. Entry i of the box and m_choiceGames[i]
// must be the same game, because chooseGame turns the index straight into a game; each addition is
// therefore made to both.
void DatabaseScreen::fillGameChoice()
{
    // Clearing, adding and selecting change the current index and so signal chooseGame, which
    // would take it for a choice of the user.
    m_fillingChoice = true;
    m_gameChoice->clear();
    // Index 0 stands for the classic database; the empty Game only keeps the two lists in step.
    m_choiceGames = {Game{}};
    m_gameChoice->addItem(QLatin1String(ClassicGameChoice));
    const QList<Game> own = readOwnGames(m_platform.programStateFile()).games;
    for (const QList<Game>* list : {&presetGames(), &own})
        for (const Game& g : *list) {
            m_choiceGames.append(g);
            m_gameChoice->addItem(g.name);
        }
    int current = 0;
    if (m_state.GameDb) {
        const Game& game = m_state.GameDb->game;
        // indexOf compares whole games and gives -1 when none is equal. With 13 entries, 0 to 12,
        // the database's own game is then added as entry 13 and selected.
        current = int(m_choiceGames.indexOf(game));
        if (current < 0) {
            // A file's own game (or a preset's older rules) is offered as the file names it.
            m_choiceGames.append(game);
            m_gameChoice->addItem(game.name.isEmpty() ? formatShape(game.shape) : game.name);
            current = int(m_choiceGames.size()) - 1;
        }
    }
    m_gameChoice->setCurrentIndex(current);
    m_fillingChoice = false;
}

void DatabaseScreen::startWithChosenGame()
{
    // The remembered choice is only for an empty start; draws already in memory keep the kind they
    // have.
    if (m_state.GameDb || m_state.RecCount != 0)
        return;
    const QString path = m_platform.programStateFile();
    const QString choice = readChosenGame(path);
    if (choice == QLatin1String(ClassicGameChoice))
        return;
    // A chosen game since removed leaves the database classic.
    if (const std::optional<Game> game = gameFromText(choice, readOwnGames(path).games))
        m_state.GameDb = std::make_shared<GameDraws>(GameDraws{*game, {}, {}, {}});
    // The list was filled before GameDb was set, so it has to be rebuilt to show the game.
    fillGameChoice();
}

// Switches an empty database to the chosen game or back to classic, and remembers the choice for
// startWithChosenGame.
void DatabaseScreen::chooseGame(int index)
{
    if (m_fillingChoice || index < 0 || index >= m_choiceGames.size())
        return;
    const bool classic = index == 0;
    // Choosing what is already in use does nothing: no message about records and no write to the
    // state file.
    if (classic ? !isGameDatabase(m_state) : isGameDatabase(m_state) && m_state.GameDb->game == m_choiceGames[index])
        return;
    if (drawCount(m_state) > 0) {
        m_platform.message(NotWhileRecords, HelpTitle);
        // The box already shows the refused choice; filling it again brings back the game in use.
        fillGameChoice();
        return;
    }
    // A copy, because the layout functions called below rebuild m_choiceGames.
    const Game game = m_choiceGames[index];
    QString error;
    // A failed write costs only the memory of the choice: after the message the game is opened all
    // the same.
    if (!writeChosenGame(m_platform.programStateFile(), classic ? QString::fromLatin1(ClassicGameChoice) : game.name, &error))
        m_platform.message(QStringLiteral("The game for new databases was not kept: ") + error, HelpTitle);
    if (classic) {
        dropGameDatabase(m_state);
        // While a game is open these boxes show its shape. The classic defaults must be back in
        // them before layoutDrawGrid reads the new shape from there.
        m_numCol->setText(QString::number(m_state.SetNumChoices));
        m_highNum->setText(QString::number(m_state.SetHighNum));
        restoreClassicLayout();
        layoutDrawGrid();
        layoutDistGrids();
        showDistribution();
        m_inNum.first()->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_state.GameDb = std::make_shared<GameDraws>(GameDraws{game, {}, {}, {}});
    refreshGameScreen();
    firstEntryBox()->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the screen for the game in GameDb, which must not be null. It serves a first start, a
// chosen game, an import and Delete All, and hands the model the current GameDb each time, because
// those steps may have put a new object there.
void DatabaseScreen::refreshGameScreen()
{
    const GameShape& shape = m_state.GameDb->game.shape;
    m_numCol->setText(rightJustify(QString::number(shape.mainCount), 2));
    m_highNum->setText(rightJustify(QString::number(shape.mainHighest), 2));
    // The game fixes the shape; the boxes only show it.
    m_numCol->setEnabled(false);
    m_highNum->setEnabled(false);
    // The classic fields stay within the classic limits whatever the game: a draw of 20 numbers
    // gives 10 + 2 = 12 columns here, while the view below shows all its numbers.
    m_state.DbColCount = qint16(std::min(shape.mainCount, Limits::NumbersPerDraw) + 2);
    m_state.DbHighNum = qint16(std::min(shape.mainHighest, Limits::HighestNumber));

    m_grid1->hide();
    m_gameModel->setDraws(m_state.GameDb);
    const int numbers = shape.mainCount + shape.bonusCount;
    // Set after setDraws, because the view can only size columns that its model already has.
    for (int c = 0; c < 2 + numbers; ++c)
        m_gameView->setColumnWidth(c, ui::px(c == 0 ? GameRecordWidth : c == 1 ? GameDateWidth : GameNumberWidth));
    // As wide as its columns, but never into the column of buttons: a keno draw scrolls.
    const int needed = GameRecordWidth + GameDateWidth + numbers * GameNumberWidth + 330;
    // Five main numbers and one bonus number need 900 + 1320 + 6 * 480 + 330 = 5430 twips. Twenty
    // numbers would need 12150 and are held to 7230, so that 225 + 7230 + 120 ends just where the
    // narrowest buttons begin.
    const int width = std::min(needed, SideButtonsRight - SideButtonWidth - SideButtonGap - 225);
    m_gameView->setGeometry(ui::tw(225, 1380, width, 2670));
    m_gameView->show();
    placeSideButtons(225 + width);
    fillGameChoice();

    for (QLineEdit* box : m_inNum)
        box->hide();
    const int right = NumberBoxLefts[Limits::NumbersPerDraw - 1] + 600;
    // The entry row ends at 7890 + 600 = 8490, as in the classic layout. Without bonus numbers the
    // main box takes all 6005 twips; otherwise it gives up 1800, 300 for the plus sign and 1500
    // for the bonus box.
    const int mainWidth = shape.hasBonus() ? right - NumberBoxLefts[0] - 1800 : right - NumberBoxLefts[0];
    m_inMain->setGeometry(ui::tw(NumberBoxLefts[0], 1095, mainWidth, 285));
    m_bonusPlus->setGeometry(ui::tw(NumberBoxLefts[0] + mainWidth, 1095, 300, 285));
    m_inBonus->setGeometry(ui::tw(NumberBoxLefts[0] + mainWidth + 300, 1095, 1500, 285));
    m_inMain->setToolTip(drawRangesText(shape));
    m_inMain->show();
    m_bonusPlus->setVisible(shape.hasBonus());
    m_inBonus->setVisible(shape.hasBonus());
    m_inMain->clear();
    m_inBonus->clear();
    m_inNew->setText(QStringLiteral("New"));

    // The layout comes first, because showGameDistribution takes the number of columns to fill
    // from the grids.
    layoutGameDistribution();
    showGameDistribution();
    showPendingDrawDate();
}

void DatabaseScreen::layoutGameDistribution()
{
    const GameShape& shape = m_state.GameDb->game.shape;
    // Tells restoreClassicLayout that the count grids were changed and have to be set back.
    m_gameLayout = true;
    const bool supplementary = shape.bonusKind == BonusKind::Supplementary;
    // Supplementaries are drawn from the main numbers, so their grid covers 1 to the highest main
    // number; a separate pool brings its own limits.
    const int lowest[] = {1, supplementary ? 1 : shape.bonusLowest};
    const int highest[] = {shape.mainHighest, supplementary ? shape.mainHighest : shape.bonusHighest};
    const QString headings[] = {QStringLiteral("Main"), supplementary ? QStringLiteral("Suppl.") : QStringLiteral("Bonus")};
    for (int g = 0; g < CountGrids; ++g) {
        Grid* grid = m_countGrids.at(g);
        const bool shown = g == 0 || (g == 1 && shape.hasBonus());
        grid->setVisible(shown);
        if (!shown)
            continue;
        // The grids are taller than the classic ones because a wide pool scrolls sideways. The
        // first ends at 4380 + 750 = 5130, above the second at 5160.
        grid->setGeometry(ui::tw(225, g == 0 ? 4380 : 5160, 9015, 750));
        grid->setFixedCols(1);
        grid->setScrollBars(true, false);
        // Both ends count: a bonus pool from 0 to 9 has 10 numbers and makes 11 columns with the
        // heading, and column 1 shows 0.
        const int numbers = highest[g] - lowest[g] + 1;
        grid->setCols(numbers + 1);
        grid->setRows(2);
        grid->beginUpdate();
        grid->setColWidth(0, 700);
        grid->setCell(0, 0, QString());
        grid->setCell(1, 0, headings[g]);
        for (int c = 1; c <= numbers; ++c) {
            grid->setColWidth(c, GameCountWidth);
            grid->setFixedAlignment(c, Grid::Alignment::Centre);
            grid->setColAlignment(c, Grid::Alignment::Centre);
            grid->setCell(0, c, QString::number(lowest[g] + c - 1));
        }
        grid->endUpdate();
    }
    m_label4->setText(shape.hasBonus() ? QStringLiteral("Distribution of the main numbers and of the bonus numbers")
                                       : QStringLiteral("Distribution of numbers in the database"));
}

void DatabaseScreen::showGameDistribution()
{
    const GameShape& shape = m_state.GameDb->game.shape;
    // Counted afresh from all draws on each call, so a corrected draw needs no subtraction of its
    // old numbers.
    const PoolCounts counts = countPools(*m_state.GameDb);
    const bool supplementary = shape.bonusKind == BonusKind::Supplementary;
    const std::vector<int>* pools[] = {&counts.main, &counts.bonus};
    const int lowest[] = {1, supplementary ? 1 : shape.bonusLowest};
    for (int g = 0; g < (shape.hasBonus() ? 2 : 1); ++g) {
        Grid* grid = m_countGrids.at(g);
        grid->beginUpdate();
        for (int c = 1; c < grid->cols(); ++c) {
            // The counts are indexed by the number itself: with a pool from 0, column 1 reads
            // entry 0. A number past the end of the vector shows as a blank.
            const size_t n = size_t(lowest[g] + c - 1);
            const int count = n < pools[g]->size() ? (*pools[g])[n] : 0;
            grid->setCell(1, c, count == 0 ? QString() : QString::number(count));
        }
        grid->endUpdate();
    }
}

// Undoes what refreshGameScreen and layoutGameDistribution did to the controls. The number boxes
// stay hidden here; layoutDrawGrid, which the callers reach next, shows as many as are needed.
void DatabaseScreen::restoreClassicLayout()
{
    m_gameView->hide();
    m_gameModel->setDraws(nullptr);
    m_grid1->show();
    for (QWidget* w : {static_cast<QWidget*>(m_inMain), static_cast<QWidget*>(m_bonusPlus), static_cast<QWidget*>(m_inBonus)})
        w->hide();
    m_numCol->setEnabled(true);
    m_highNum->setEnabled(true);
    fillGameChoice();
    // An import into a classic database comes through here as well; its count grids and their
    // caption were never changed.
    if (!m_gameLayout)
        return;
    m_gameLayout = false;
    m_label4->setText(QStringLiteral("Distribution of numbers in the database"));
    for (int g = 0; g < CountGrids; ++g) {
        Grid* grid = m_countGrids.at(g);
        grid->setGeometry(ui::tw(225, CountGridTops[g], 9015, 525));
        grid->setFixedCols(0);
        grid->setScrollBars(false, false);
        grid->show();
    }
}

// Add Record for a game database: replaces the chosen draw in correction mode, otherwise adds a
// new one. After a refusal the typed row stays, and the focus goes to the date box if the date
// does not parse, else to the main numbers.
void DatabaseScreen::addGameRecord()
{
    const GameEntryRow row{m_inDate->text(), m_inMain->text(), m_inBonus->text()};
    if (row.main.trimmed().isEmpty() && row.bonus.trimmed().isEmpty()) {
        m_platform.message(QStringLiteral(" No record to add to database."), HelpTitle);
        return;
    }
    if (m_state.AppMode == Mode::Correction) {
        if (storeGameCorrection(m_state, m_platform, row) != EntryResult::Corrected) {
            (m_platform.dates().parse(row.date).isValid() ? m_inMain : m_inDate)->setFocus(Qt::OtherFocusReason);
            return;
        }
        // A correction may touch a row anywhere, or find that the draws have changed, so the model
        // gets the draws again. An added draw is only announced with drawAppended.
        m_gameModel->setDraws(m_state.GameDb);
        showGameDistribution();
        m_inNew->setText(QStringLiteral("New"));
        // The correction put the old draw's date in the box. Two steps bring back the date that
        // was on offer before, whereas an added draw moves on by one.
        showPendingDrawDate();
        m_inMain->clear();
        m_inBonus->clear();
        m_inMain->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!addGameDraw(m_state, m_platform, row)) {
        (m_platform.dates().parse(row.date).isValid() ? m_inMain : m_inDate)->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_gameModel->drawAppended();
    showGameDistribution();
    nextDrawDate();
    m_inMain->clear();
    m_inBonus->clear();
    m_inMain->setFocus(Qt::OtherFocusReason);
}

QWidget* DatabaseScreen::firstEntryBox() const
{
    return isGameDatabase(m_state) ? static_cast<QWidget*>(m_inMain) : m_inNum.first();
}

QString DatabaseScreen::helpText()
{
    static const char* const lines[] = {
        "  Start a new File  (more..PgDn)",
        "",
        "Input boxes are yellow.",
        "",
        "In Title box type the lottery name.",
        "",
        "Type over the pre-programmed 6 and 49 numbers with those of your lottery if it is different.",
        "",
        "Input of records in the Database takes place in row beside 'New'.",
        "",
        "Type in starting date, press <Enter> to move to next column. Type in numbers until all are filled.",
        "",
        "Click 'Add Record' button, record will be moved to the Database and numbers counted.",
        "",
        "New Auto Date Advanced (0 + 7) 7 days after previous record date.",
        "",
        "If two draws weekly, change Auto Date Advanced box by number of days to next draw from date shown in 'New'.",
        "Date will then be automatically chosen for the same two days each week.",
        "",
        "Click 'Show Graph' for charts with numbers sorted and normal.",
        "",
        "Click 'Delete All' to delete database file from memory.",
        "",
        "Click 'Correct Record', enter the record number, will be shown in 'New', change, click Add Record'.",
        "",
        ("How many times a number appears in Database will show under its number in 'Distribution of Numbers in "
         "Database' grid."),
        "",
        "To save your database file return to main menu and click on 'Save File to Disk'.",
        "",
        "Load the Sample.LTO file with 'Open a File from Disk' and try out all the features.",
        "",
        "For more detailed information press F1.",
        "                 End",
    };
    QStringList out;
    for (const char* line : lines)
        out << QString::fromLatin1(line);
    return out.join(QStringLiteral("\r\n"));
}

} // namespace nb
