/*
 * Drives the investment ledger screen by mouse, keyboard and buttons on a fake platform. Each key
 * changes both a grid cell and the ledger table in the shared state, and lights a notice that
 * lasts until the ledger is calculated. Calculating drops empty rows, works out the sub-totals and
 * puts the Total three rows below the last entry; saving, printing and inserting bring pending
 * edits in first. Whether leaving asks about unsaved work depends on the changes since the last
 * save or load. Dialogs are answered while the click is handled, so answers and file paths have to
 * be queued before it.
 */
#include "ledger/insert_line_dialog.h"
#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "ledger/investment_screen.h"
#include "platform/grid.h"
#include "shell/shared_state.h"
#include "support/file_size_limit.h"
#include "support/layout_check.h"
#include "support/screen_fixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

#include <cmath>
#include <memory>
#include <optional>

using namespace nb;

namespace {

// The leading space lets a file name stand directly in front, as in "MINE.INV file in memory".
// With no name the message starts with that space, and the tests compare it exactly.
const QString ExitQuestion = QStringLiteral(" file in memory will be erased. Do you want to go back and save it to Disk?.");

// A file that cannot be opened gives an empty array, so the comparison in the test fails instead
// of the helper.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One tracker screen on a fake platform, loaded as the navigator loads it.
struct Tracker : test::ScreenFixture<InvestmentScreen> {
    Tracker()
    {
        // The tracker's variables are reset here once and not by load(), so a test can load the
        // screen again and see what carried over from the first time.
        resetTrackerVars(state);
        load();
    }

    TrackerVars& vars() { return trackerVars(state); }
    Grid* grid() { return screen->grid(); }
    // isHidden looks at the label's own flag, so this works while the window has not been shown;
    // isVisible would be false then whatever the label's state.
    bool noticeShown() { return !child<QLabel>("NetInfo")->isHidden(); }

    // Selects by a real mouse click, which also restarts the entry in that cell. Grid row 0 is the
    // heading and has no row in the model, so grid row 2 is model row 1; columns are the same in
    // both.
    void select(int row, int col)
    {
        Grid* g = grid();
        const QModelIndex index = g->model()->index(row - 1, col);
        // The cell has to be scrolled into the viewport before its rectangle is taken, or the
        // click on a far row such as 106 would miss it.
        g->scrollTo(index);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    }
    // Sends one key per character through Latin-1, so characters outside it cannot be typed this
    // way; keysTheFileCannotHold sends those as events with their own text.
    void type(const QString& keys)
    {
        for (QChar c : keys)
            QTest::keyClick(grid(), c.toLatin1());
    }
    void key(Qt::Key k) { QTest::keyClick(grid(), k); }
    QString cell(int row, int col) { return grid()->cell(row, col); }

    // Rows typed into the grid, one Enter after each cell, then Calculate.
    void enter(const QList<std::pair<QString, QString>>& rows, int firstRow = 1)
    {
        // Each cell is clicked and then typed into. Nothing here calculates, so a test that needs
        // totals calls calculate() afterwards, and one that needs a pending edit leaves it out.
        for (int i = 0; i < rows.size(); ++i) {
            select(firstRow + i, 0);
            type(rows[i].first);
            // An empty amount is skipped, which leaves the amount cell untouched instead of
            // selected and blank.
            if (!rows[i].second.isEmpty()) {
                select(firstRow + i, 1);
                type(rows[i].second);
            }
        }
    }
    void calculate() { button("Calc7")->click(); }
    QString savePath(const char* name) { return platform.dir.filePath(QLatin1String(name)); }
};

// Answers the dialog: types `entry` into CurVal and presses OK, or Cancel when `ok` is false.
std::function<int(QDialog&)> answerDialog(const QString& entry, bool ok, QString* prompt = nullptr)
{
    // The values are captured by copy because the script runs later, inside the button's click.
    // The prompt is captured as a pointer, so the caller's string has to live until then.
    return [=](QDialog& dialog) {
        // The cast is unchecked: this script may be set just where the next modal dialog is the
        // insert dialog.
        auto& d = static_cast<InsertLineDialog&>(dialog);
        if (prompt)
            *prompt = d.prompt()->text();
        // The text is set directly, as a paste would do, so entries such as "1e2" get past the
        // filter on typed keys.
        d.curVal()->setText(entry);
        test::child<QPushButton>(d, ok ? "Accept" : "NoAccept")->click();
        return d.result();
    };
}

} // namespace

// Each test builds its own state and fake platform, so none depends on what an earlier one left in
// them.
class TestLedgerScreen : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void layoutAsSeen();
    void emptyLedgerOnLoad();
    void amountKeys_data();
    void amountKeys();
    void descriptionKeys();
    void keysTheFileCannotHold();
    void enterMovesDownAndRowLimit();
    void deleteKey();
    void calculateAndHelpPanel();
    void insertBlankLine_data();
    void insertBlankLine();
    void insertDialogKeys();
    void exitToMenu_data();
    void exitToMenu();
    void openFile();
    void saveFile_data();
    void saveFile();
    void saveOverALedgerChangedOnDiskAsks();
    void printStatementButton();
    void editingCellCarriesOver();
    void clickOnCurrentCellRestartsIt();
    void typingStartsAfresh_data();
    void typingStartsAfresh();
    void controlKeysStayOutOfDescriptions();
    void totalInViewOnOpening();
    void totalInViewAndLongDescriptionTip();
    void windowCloseIsExitToMenu();
};

void TestLedgerScreen::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("points");

    QTest::newRow("InsertAss") << "InsertAss" << "&Insert blank line" << 8.25;
    QTest::newRow("Exit1") << "Exit1" << "E&xit to Menu" << 9.75;
    QTest::newRow("Printr") << "Printr" << "To &Printer" << 9.75;
    QTest::newRow("Help9") << "Help9" << "&Help" << 9.75;
    QTest::newRow("Loadnet") << "Loadnet" << "&Open File" << 9.75;
    QTest::newRow("SaveNet") << "SaveNet" << "&Save File" << 9.75;
    QTest::newRow("Calc7") << "Calc7" << "&Calculate" << 9.75;
    QTest::newRow("NetInfo") << "NetInfo" << "Changes made, Calculate" << 8.25;
    // The help box and the grid are neither buttons nor labels, so their empty caption is not
    // compared; just the font is.
    QTest::newRow("HlpTxt") << "HlpTxt" << "" << 8.25;
    QTest::newRow("Grid6") << "Grid6" << "" << 8.25;
}

void TestLedgerScreen::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(double, points);

    Tracker t;
    QWidget* w = t.child<QWidget>(qPrintable(name));
    QCOMPARE(w->font().pointSizeF(), points);
    QVERIFY(w->font().bold());
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        QCOMPARE(b->text(), caption);
        // In a dialog an auto-default button can be pressed by Enter, a key that this screen uses
        // to move down a row in the grid.
        QVERIFY(!b->autoDefault());
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        QCOMPARE(l->text(), caption);
    }
}

// The ledger above, Insert under it, the buttons in a row at the foot as users know them;
// nothing cut or overlapping, with the "Changes made" notice shown too.
void TestLedgerScreen::layoutAsSeen()
{
    Tracker t;
    // The last string joins six buttons with bars, which puts them all in one row below the Insert
    // button.
    QCOMPARE(test::readingOrder(*t.screen, {"Grid6", "InsertAss", "Exit1", "Printr", "Help9", "Loadnet", "SaveNet", "Calc7"}),
             (QStringList{"Grid6", "InsertAss", "Exit1 | Printr | Help9 | Loadnet | SaveNet | Calc7"}));
    QCOMPARE(test::layoutFaults(*t.screen), QStringList());
    t.child<QLabel>("NetInfo")->show();
    QCOMPARE(test::layoutFaults(*t.screen), QStringList());
}

void TestLedgerScreen::emptyLedgerOnLoad()
{
    Tracker t;
    QCOMPARE(t.screen->windowTitle(), QStringLiteral("Investment Tracker"));
    QCOMPARE(t.screen->size(), ui::mainScreenGeometry().size());
    QCOMPARE(t.screen->palette().color(QPalette::Window), ui::colors::LightGrey);
    QVERIFY(t.child<QLabel>("NetInfo")->isHidden());
    QVERIFY(t.child<QTextEdit>("HlpTxt")->isHidden());
    QCOMPARE(t.child<QLabel>("NetInfo")->palette().color(QPalette::Window), ui::colors::Cyan);
    QCOMPARE(t.state.AppMode, Mode::Idle);

    Grid* g = t.grid();
    // The 110 rows include the heading, so the last row that can be filled is 109.
    QCOMPARE(g->rows(), 110);
    QCOMPARE(g->cols(), 2);
    QCOMPARE(t.cell(0, 0), QStringLiteral("Description"));
    QCOMPARE(t.cell(0, 1), QStringLiteral("              Amount"));
    // The Total stands at the number of ledger rows plus 3. An empty ledger gives row 3, and the
    // full one of 105 rows below gives row 108, which still fits in the grid.
    QCOMPARE(t.cell(3, 0), QStringLiteral("Total"));
    QCOMPARE(t.cell(3, 1), QStringLiteral("$0.00"));
    for (int r : {1, 2, 4, 109})
        QCOMPARE(t.cell(r, 0) + t.cell(r, 1), QString());
    // The description column is 2,490 twips wider, and both fit beside the scroll bar.
    QCOMPARE(g->colWidth(0) - g->colWidth(1), 2490);
    // The widths are in twips and are turned into pixels before the scroll bar and both frame
    // edges are added. Wider columns would need scrolling sideways.
    QVERIFY(ui::px(g->colWidth(0) + g->colWidth(1)) + g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth()
            <= g->width());

    // A ledger of 105 rows puts the Total in the grid's row 108.
    for (int r = 1; r <= 105; ++r)
        t.state.LedgerTable(0, r) = Cell::text(QStringLiteral("R%1").arg(r));
    // The rows were put straight into the table, so the grid does not show them until the ledger
    // is calculated.
    t.screen->calcLedger();
    QCOMPARE(t.cell(105, 0), QStringLiteral("R105"));
    QCOMPARE(t.cell(108, 0), QStringLiteral("Total"));
    QCOMPARE(t.cell(109, 0), QString());
}

void TestLedgerScreen::amountKeys_data()
{
    QTest::addColumn<QString>("keys"); // "\b" is Backspace
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<double>("amount"); // NaN: the cell is empty

    // One shown value stands for each key. The period alone changes nothing, "12.3" is filled up
    // to 12.30, and the third decimal is dropped without a beep.
    QTest::newRow("two decimals at most") << "12.345" << QStringList{"1.00", "12.00", "12.00", "12.30", "12.34", "12.34"}
                                          << 0 << 12.34;
    // A lone minus counts as zero, and zero is shown as ".00" without a leading digit. The same
    // goes for a lone period in the last row.
    QTest::newRow("minus first") << "-5" << QStringList{".00", "-5.00"} << 0 << -5.0;
    QTest::newRow("letters beep") << "7a+" << QStringList{"7.00", "7.00", "7.00"} << 2 << 7.0;
    // Backspace in an amount clears the whole entry, unlike in a description, where it takes off
    // one character.
    QTest::newRow("backspace clears all") << "25.5\b" << QStringList{"2.00", "25.00", "25.00", "25.50", ""} << 0
                                          << qQNaN();
    // The digit after a second period does not count: the amount stays 1.00 instead of becoming
    // 1.50, and there is no beep.
    QTest::newRow("second period") << "1..5" << QStringList{"1.00", "1.00", "1.00", "1.00"} << 0 << 1.0;
    QTest::newRow("period first") << ".5" << QStringList{".00", ".50"} << 0 << 0.5;
}

void TestLedgerScreen::amountKeys()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, shown);
    QFETCH(int, beeps);
    QFETCH(double, amount);

    Tracker t;
    t.select(2, 1);
    QStringList seen;
    for (QChar c : keys) {
        if (c == QLatin1Char('\b'))
            t.key(Qt::Key_Backspace);
        else
            t.type(c);
        seen << t.cell(2, 1);
    }
    QCOMPARE(seen, shown);
    QCOMPARE(t.platform.beeps, beeps);
    // The table is indexed column first: (1, 2) is the amount of row 2, which the grid calls
    // cell(2, 1).
    const Cell& stored = t.state.LedgerTable(1, 2);
    // NaN is not equal to itself, so it cannot be compared and serves as the mark for an empty
    // cell.
    if (qIsNaN(amount))
        QVERIFY(stored.isEmpty());
    else
        QCOMPARE(stored, Cell::number(amount));
    // Clearing the cell with Backspace counts as a change just as typing does.
    QVERIFY(t.noticeShown());
}

void TestLedgerScreen::descriptionKeys()
{
    Tracker t;
    t.select(1, 0);
    t.type(QStringLiteral("Tickets"));
    QCOMPARE(t.cell(1, 0), QStringLiteral("Tickets"));
    QCOMPARE(t.state.LedgerTable(0, 1), Cell::text(QStringLiteral("Tickets")));
    QVERIFY(t.noticeShown());

    // Backspace right after selecting works on the text that is there.
    t.select(2, 0);
    // Selecting another cell and coming back makes this a new selection, which is the condition
    // under test.
    t.select(1, 0);
    t.key(Qt::Key_Backspace);
    QCOMPARE(t.cell(1, 0), QStringLiteral("Ticket"));
    // Backspace has turned the selection into an edit of the existing text, so the next letter is
    // added to "Ticket" instead of replacing it.
    t.type(QStringLiteral("s"));
    QCOMPARE(t.cell(1, 0), QStringLiteral("Tickets"));
    // Any other key right after selecting starts the cell afresh.
    t.select(2, 0);
    t.select(1, 0);
    t.type(QStringLiteral("W"));
    QCOMPARE(t.state.LedgerTable(0, 1), Cell::text(QStringLiteral("W")));

    // 46 characters at most; a double quote is refused with a beep.
    t.select(3, 0);
    t.type(QStringLiteral("Say \"hi\""));
    QCOMPARE(t.cell(3, 0), QStringLiteral("Say hi"));
    // One beep for each of the two quotes; the letters around them are kept.
    QCOMPARE(t.platform.beeps, 2);
    t.select(4, 0);
    t.type(QString(47, QLatin1Char('x')));
    QCOMPARE(t.cell(4, 0), QString(46, QLatin1Char('x')));
    // The count has not moved: the 47th character is dropped silently, unlike a refused one.
    QCOMPARE(t.platform.beeps, 2);
    // Backspace on an empty description leaves it empty.
    t.select(5, 0);
    t.key(Qt::Key_Backspace);
    QCOMPARE(t.state.LedgerTable(0, 5), Cell::text(QString()));
}

void TestLedgerScreen::keysTheFileCannotHold()
{
    Tracker t;
    // The file holds Windows-1252: the euro sign and the dash are taken, a character
    // outside the code page is refused like the double quote.
    const auto typeChar = [&t](const QString& c) {
        // The character travels as the event's text with an unknown key code, because it may have
        // no key of its own or lie outside Latin-1.
        QTest::sendKeyEvent(QTest::Click, t.grid(), Qt::Key_unknown, c, Qt::NoModifier);
    };
    t.select(1, 0);
    t.type(QStringLiteral("Lotto "));
    typeChar(QStringLiteral("\u03a9"));
    typeChar(QStringLiteral("\U0001F600"));
    typeChar(QStringLiteral("\u20ac"));
    typeChar(QStringLiteral("\u2013"));
    t.type(QStringLiteral("5"));
    QCOMPARE(t.cell(1, 0), QStringLiteral("Lotto \u20ac\u20135"));
    // The omega and the emoji are refused with one beep each, although the emoji takes two UTF-16
    // units: it arrives in a single key event.
    QCOMPARE(t.platform.beeps, 2);
    t.calculate();
    const QString path = t.savePath("EURO.INV");
    t.platform.filePaths.push_back(path);
    t.button("SaveNet")->click();
    // In Windows-1252 the euro sign is byte 80 and the dash is byte 96, both in hex. The literal
    // is split before the 5 because that digit would otherwise be read as part of the hex escape.
    // A row without an amount ends right after its comma.
    QVERIFY(readAll(path).startsWith("1\r\n\"Lotto \x80\x96" "5\",\r\n"));
    t.platform.filePaths.push_back(path);
    t.button("Loadnet")->click();
    QCOMPARE(t.cell(1, 0), QStringLiteral("Lotto \u20ac\u20135"));

    // An amount with more digits than a number can hold stops at the last one that fits.
    t.select(1, 1);
    t.type(QString(308, QLatin1Char('9')));
    // The count is still 2 from the refused characters above, so all 308 digits were taken.
    QCOMPARE(t.platform.beeps, 2);
    // A double reaches about 1.8 × 10^308. A number of 308 nines is just below 10^308 and fits; a
    // 309th nine would make it infinite, so that key beeps and is left out of the buffer.
    t.type(QStringLiteral("9"));
    QCOMPARE(t.platform.beeps, 3);
    QCOMPARE(t.vars().EditBuf.size(), 308);
    QVERIFY(std::isfinite(t.state.LedgerTable(1, 1).toNumber()));
}

void TestLedgerScreen::enterMovesDownAndRowLimit()
{
    Tracker t;
    // The editing cell starts on row 1: keys typed before any selection land there.
    t.type(QStringLiteral("A"));
    QCOMPARE(t.cell(1, 0), QStringLiteral("A"));
    // The heading row is not touched by keys typed before a cell was chosen.
    QCOMPARE(t.cell(0, 0), QStringLiteral("Description"));

    t.select(4, 1);
    t.key(Qt::Key_Return);
    // The tracker's own editing cell and the grid's current row have to move together: keys go to
    // the first, while the user sees the second.
    QCOMPARE(t.vars().EditRow, qint16(5));
    QCOMPARE(t.vars().EditCol, 1.0f);
    QCOMPARE(t.grid()->row(), 5);
    t.type(QStringLiteral("3"));
    QCOMPARE(t.cell(5, 1), QStringLiteral("3.00"));
    QCOMPARE(t.cell(4, 1), QString());

    // Below the ledger's 105 rows every key shows the limit, Delete still clears.
    t.select(106, 0);
    t.type(QStringLiteral("x"));
    t.key(Qt::Key_Return);
    QCOMPARE(t.platform.messageTexts(), (QStringList{"105 Row limit.", "105 Row limit."}));
    QCOMPARE(t.platform.messages[0].title, QStringLiteral("Help"));
    QCOMPARE(t.cell(106, 0), QString());
    // Enter is refused below the limit like any other key, so the editing cell stays where it is.
    QCOMPARE(t.vars().EditRow, qint16(106));
    // The text is written directly into the grid, since typing on this row is refused and would
    // leave nothing to delete.
    t.grid()->setCell(106, 0, QStringLiteral("left over"));
    t.key(Qt::Key_Delete);
    QCOMPARE(t.cell(106, 0), QString());
    QCOMPARE(t.platform.messages.size(), 2);
}

void TestLedgerScreen::deleteKey()
{
    Tracker t;
    t.enter({{QStringLiteral("Tickets"), QStringLiteral("-10")}, {QStringLiteral("Winnings"), QStringLiteral("4")}});
    t.calculate();
    // Two rows put the Total in row 5: -10 + 4 = -6, with the dollar sign in front of the minus.
    QCOMPARE(t.cell(5, 1), QStringLiteral("$-6.00"));

    t.select(1, 1);
    t.key(Qt::Key_Delete);
    QCOMPARE(t.cell(1, 1), QString());
    QVERIFY(t.state.LedgerTable(1, 1).isEmpty());
    QVERIFY(t.noticeShown());
    t.type(QStringLiteral("2"));
    QCOMPARE(t.cell(1, 1), QStringLiteral("2.00")); // the buffer started afresh
    t.key(Qt::Key_Delete);
    t.calculate();
    // Row 1 has lost its amount but still has a description, so it stays in the ledger and the
    // total is 4.
    QCOMPARE(t.state.LedgerRowCount, 2.0f);
    QCOMPARE(t.cell(5, 1), QStringLiteral("$4.00"));

    // Deleting a description and calculating removes the row.
    t.select(1, 0);
    t.key(Qt::Key_Delete);
    t.calculate();
    // Row 1 is now empty in both columns, so calculating takes it out and Winnings moves up to row
    // 1.
    QCOMPARE(t.state.LedgerRowCount, 1.0f);
    QCOMPARE(t.cell(1, 0), QStringLiteral("Winnings"));
}

void TestLedgerScreen::calculateAndHelpPanel()
{
    Tracker t;
    // The 99 typed on a Sub Total row is to be replaced by the sum of the rows above it. The
    // second sub-total is written in small letters, because the case of the words must not matter.
    t.enter({{QStringLiteral("A"), QStringLiteral("-5")},
             {QStringLiteral("B"), QStringLiteral("-5")},
             {QStringLiteral("Sub Total"), QStringLiteral("99")},
             {QStringLiteral("C"), QStringLiteral("20")},
             {QStringLiteral("sub total"), QString()},
             {QStringLiteral("D"), QStringLiteral("3")}});
    QVERIFY(t.noticeShown());

    QPushButton* help = t.button("Help9");
    auto* box = t.child<QTextEdit>("HlpTxt");
    help->click();
    QCOMPARE(help->text(), QStringLiteral("Close &Help"));
    QVERIFY(!box->isHidden());
    // The text box gives back plain line feeds where the source text has carriage returns as well,
    // so those are removed from both sides before comparing.
    QCOMPARE(box->toPlainText().remove(QLatin1Char('\r')), InvestmentScreen::helpText().remove(QLatin1Char('\r')));
    // The help text refuses typing with a beep, and the check below sees that it still starts the
    // same.
    QTest::keyClick(box, 'x');
    QCOMPARE(t.platform.beeps, 1);
    QVERIFY(box->toPlainText().startsWith(QLatin1String("Load Sample.INV")));
    // The box has no scroll bar: its last line, "End", shows whole.
    t.screen->show();
    // The position of the last line depends on the box's real size and font, which are settled
    // once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(t.screen.get()));
    const QTextDocument* doc = box->document();
    const QRectF end = doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    QCOMPARE(doc->lastBlock().text().trimmed(), QStringLiteral("End"));
    QVERIFY2(end.bottom() <= box->viewport()->height(),
             qPrintable(QStringLiteral("End reaches %1 of %2 px").arg(end.bottom()).arg(box->viewport()->height())));
    help->click();
    QCOMPARE(help->text(), QStringLiteral("&Help"));
    QVERIFY(box->isHidden());
    // The panel is opened again so that the next step can show Calculate closing it.
    help->click();

    t.calculate();
    QCOMPARE(help->text(), QStringLiteral("&Help"));
    QVERIFY(box->isHidden());
    QVERIFY(!t.noticeShown());
    // Calculating clears the notice but marks the ledger as changed since its last save; that mark
    // is what Exit asks about.
    QCOMPARE(t.vars().NetChanged, qint16(1));
    QCOMPARE(t.cell(3, 1), QStringLiteral("-10.00"));
    // A sub-total starts after the one before it, so this is C's 20 and not 10. The Total counts
    // just the ordinary rows: -5 - 5 + 20 + 3 = 13.
    QCOMPARE(t.cell(5, 1), QStringLiteral("20.00"));
    QCOMPARE(t.cell(9, 0), QStringLiteral("Total"));
    QCOMPARE(t.cell(9, 1), QStringLiteral("$13.00"));

    const QString text = InvestmentScreen::helpText();
    QVERIFY(text.endsWith(QString(70, QLatin1Char(' ')) + QStringLiteral("End")));
    QCOMPARE(text.count(QStringLiteral("\r\n\r\n")), 9);
    QVERIFY(text.contains(QStringLiteral("The Sub Total amount will the sum of all amounts")));
}

void TestLedgerScreen::insertBlankLine_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");

    QTest::newRow("line 3") << "3" << true << "A B BlankLine C D E";
    // A line past the last entry puts the blank one directly after it, in row 6, without a gap.
    QTest::newRow("beyond the end") << "50" << true << "A B C D E BlankLine";
    QTest::newRow("cancel") << "3" << false << "A B C D E";
    QTest::newRow("empty") << "" << true << "A B C D E";
    QTest::newRow("zero") << "0" << true << "A B C D E";
    // 105 is the last line a ledger can have and is refused as 0 is, so the five rows stay as they
    // were.
    QTest::newRow("105") << "105" << true << "A B C D E";
    // This number is beyond the range of a 32-bit integer. It has to be dropped without an
    // overflow turning it into some valid line.
    QTest::newRow("too long for an integer") << "99999999999" << true << "A B C D E";
    QTest::newRow("pasted exponent is line 1") << "1e2" << true << "BlankLine A B C D E";
}

void TestLedgerScreen::insertBlankLine()
{
    QFETCH(QString, entry);
    QFETCH(bool, ok);
    QFETCH(QString, result);

    Tracker t;
    t.enter({{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}, {"E", "5"}});
    t.calculate();
    t.select(3, 1);
    t.type(QStringLiteral("7")); // an edit not yet calculated: the notice stays on

    QString prompt;
    t.platform.modalScript = answerDialog(entry, ok, &prompt);
    t.button("InsertAss")->click();

    QCOMPARE(t.platform.modalRuns, 1);
    QCOMPARE(prompt, QStringLiteral("   Insert a blank line       at line number 3 ?"));
    // The line number is handed to the dialog through the shared state, and the dialog sets it
    // back to 0 once it has read it.
    QCOMPARE(t.state.InvDlgLine, qint16(0));
    // The entry comes back through the shared state too; Cancel leaves an empty string there,
    // which inserts nothing.
    QCOMPARE(t.state.InvDlgValue, ok ? entry : QString());
    QCOMPARE(t.state.AppMode, Mode::Idle);
    QVERIFY(t.noticeShown());
    QCOMPARE(t.vars().NetChanged, qint16(1));
    QStringList rows;
    for (int r = 1; r <= int(t.state.LedgerRowCount); ++r)
        rows << t.cell(r, 0);
    QCOMPARE(rows.join(QLatin1Char(' ')), result);
    if (result.contains(QLatin1String("BlankLine"))) {
        // The list starts at 0 and the grid's ledger rows at 1.
        const int blank = int(rows.indexOf(QStringLiteral("BlankLine"))) + 1;
        QCOMPARE(t.cell(blank, 1), QString());
        // C's amount was changed from 3 to 7 just before the insert, so the total is 1 + 2 + 7 + 4
        // + 5 = 19. Seeing 15 would mean that the pending edit was lost.
        QCOMPARE(t.cell(int(t.state.LedgerRowCount) + 3, 1), QStringLiteral("$19.00"));
    }
}

void TestLedgerScreen::insertDialogKeys()
{
    SharedState state;
    test::FakePlatform platform;
    // The line has to be set before the dialog is constructed, since the constructor builds the
    // prompt from it and then clears it.
    state.InvDlgLine = 12;
    InsertLineDialog dialog(state, platform);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Input "));
    QCOMPARE(dialog.size(), ui::tw(0, 0, 2430, 2070).size());
    QCOMPARE(dialog.prompt()->text(), QStringLiteral("   Insert a blank line       at line number 12 ?"));
    QCOMPARE(state.InvDlgLine, qint16(0));
    for (const char* name : {"Accept", "NoAccept"}) {
        auto* b = test::child<QPushButton>(dialog, name);
        QCOMPARE(b->palette().color(QPalette::Button), ui::colors::Cyan);
        QCOMPARE(b->font().pointSizeF(), 9.75);
    }
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Focus moves are checked below, so the window has to be shown and activated first and the
    // entry field given the focus.
    dialog.activateWindow();
    dialog.curVal()->setFocus();

    QTest::keyClicks(dialog.curVal(), QStringLiteral("4x2."));
    QCOMPARE(dialog.curVal()->text(), QStringLiteral("42"));
    // The letter and the period are refused, one beep each; line numbers are whole.
    QCOMPARE(platform.beeps, 2);
    QTest::keyClick(dialog.curVal(), Qt::Key_Backspace);
    QCOMPARE(dialog.curVal()->text(), QStringLiteral("4"));
    // Enter moves on to OK without pressing it; Enter on OK then accepts.
    QTest::keyClick(dialog.curVal(), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    auto* accept = test::child<QPushButton>(dialog, "Accept");
    QCOMPARE(dialog.focusWidget(), accept);
    QTest::keyClick(accept, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(state.InvDlgValue, QStringLiteral("4"));

    // Escape counts as Cancel.
    InsertLineDialog again(state, platform);
    again.show();
    QTest::keyClick(&again, Qt::Key_Escape);
    // The "4" accepted by the first dialog must not remain here, or a cancelled dialog would
    // insert a line.
    QCOMPARE(state.InvDlgValue, QString());
}

void TestLedgerScreen::exitToMenu_data()
{
    QTest::addColumn<QString>("steps"); // r: type rows, c: Calculate, s: save, f: failed save, o: open MINE.INV
    QTest::addColumn<QString>("question"); // "" when none is asked
    QTest::addColumn<QString>("answer");

    // The question offers to go back and save, so No leaves and discards the ledger, while Yes
    // stays on the screen.
    QTest::newRow("calculated rows ask") << "rc" << ExitQuestion << "No";
    QTest::newRow("Yes stays") << "rc" << ExitQuestion << "Yes";
    // The save gives the ledger its name and clears the mark of changes; the second Calculate sets
    // the mark again, so the question is asked with the name in front.
    QTest::newRow("question names the file") << "rcsc" << "MINE.INV" + ExitQuestion << "No";
    QTest::newRow("saved since the calculation") << "rcs" << "" << "";
    // A save that fails must leave the ledger marked as changed, otherwise the work would be lost
    // on exit without a question.
    QTest::newRow("failed save still asks") << "rcf" << ExitQuestion << "No";
    // Straight back to the menu: nothing is reset.
    QTest::newRow("calculated empty ledger") << "c" << "" << "keep";
    QTest::newRow("nothing done") << "" << "" << "";
    QTest::newRow("typed, never calculated") << "r" << ExitQuestion << "No";
    QTest::newRow("typed after a save") << "rcsr" << "MINE.INV" + ExitQuestion << "No";
    // Opening a file does not count as a change, even though its sub-totals are worked out afresh.
    QTest::newRow("opened, not calculated") << "o" << "" << "";
}

void TestLedgerScreen::exitToMenu()
{
    QFETCH(QString, steps);
    QFETCH(QString, question);
    QFETCH(QString, answer);

    Tracker t;
    const QString mine = t.savePath("MINE.INV");
    {
        // A second, separate state writes the file that step 'o' opens, so the tracker under test
        // keeps its own empty ledger.
        SharedState other;
        other.LedgerTable.create(1, 111);
        other.LedgerTable(0, 1) = Cell::text(QStringLiteral("On disk"));
        other.LedgerRowCount = 1;
        QVERIFY(writeLedgerFile(other, mine));
    }
    int row = 1;
    for (QChar step : steps) {
        switch (step.unicode()) {
        case 'r':
            // Each 'r' types on the next row, so in "rcsr" the last step adds row 2 to a saved
            // ledger of one row.
            t.enter({{QStringLiteral("Row"), QStringLiteral("1")}}, row++);
            break;
        case 'c':
            t.calculate();
            break;
        case 's':
            t.platform.filePaths.push_back(mine);
            t.button("SaveNet")->click();
            break;
        case 'f':
            t.platform.filePaths.push_back(t.platform.dir.path()); // a folder cannot be written
            t.button("SaveNet")->click();
            break;
        case 'o':
            t.platform.filePaths.push_back(mine);
            t.button("Loadnet")->click();
            break;
        }
    }
    // The steps may have shown messages and hidden and shown the screen again. Both records are
    // emptied so that what follows belongs to the exit alone.
    t.platform.messages.clear();
    t.nav.calls.clear();
    // Assigning replaces whatever answers were left over. Where no question is expected the queued
    // No goes unused.
    t.platform.answers = {answer == QLatin1String("Yes") ? Answer::Yes : Answer::No};

    t.button("Exit1")->click();

    if (question.isEmpty()) {
        QVERIFY(t.platform.messages.isEmpty());
    } else {
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text, question);
        QCOMPARE(t.platform.messages[0].title, QStringLiteral("Changed File in Memory"));
        QCOMPARE(t.platform.messages[0].buttons, Buttons::YesNo);
    }
    if (answer == QLatin1String("Yes")) {
        QVERIFY(t.nav.calls.isEmpty());
        QVERIFY(t.state.LedgerTable.isAllocated());
        QVERIFY(t.state.LedgerRowCount > 0);
        return;
    }
    QCOMPARE(t.nav.summary(), (QStringList{"show:MainMenu", "unload:Investment"}));
    if (answer == QLatin1String("keep")) {
        // The mark set by Calculate is still there, which shows that this way out resets nothing.
        QCOMPARE(t.vars().NetChanged, qint16(1));
        return;
    }
    // Leaving in the other cases releases the table and clears the file name, so the ledger cannot
    // be used again until the screen has been loaded anew.
    QVERIFY(!t.state.LedgerTable.isAllocated());
    QCOMPARE(t.state.LedgerRowCount, 0.0f);
    QCOMPARE(t.state.LedgerFileName, QString());
    QCOMPARE(t.vars().NetChanged, qint16(0));
    QCOMPARE(t.state.AppMode, Mode::Idle);
}

void TestLedgerScreen::openFile()
{
    Tracker t;
    t.enter({{QStringLiteral("Typed"), QStringLiteral("2")}});

    // Cancel keeps what is in memory but takes in the typed rows.
    t.button("Loadnet")->click();
    // No path was queued for the file chooser, which stands for the user pressing Cancel.
    QCOMPARE(t.platform.fileRequests.size(), 1);
    QCOMPARE(t.platform.fileRequests[0].kind, FileDialogKind::Open);
    QCOMPARE(t.platform.fileRequests[0].filter, QStringLiteral("Investment Tracker Databases (*.inv)|*.inv"));
    QCOMPARE(t.state.LedgerRowCount, 1.0f);
    QCOMPARE(t.cell(4, 1), QStringLiteral("$2.00"));
    QVERIFY(t.noticeShown()); // Open File leaves the notice alone
    // The screen is hidden while the file chooser is open and shown again afterwards, also when
    // the user cancels.
    QCOMPARE(t.nav.summary(), (QStringList{"hide:Investment", "show:Investment"}));
    QCOMPARE(t.state.AppMode, Mode::Idle);
    QCOMPARE(t.state.FilePath, QString());

    // The shipped sample opens with its sub-totals worked out afresh.
    const QString sample = QStringLiteral(NB_SOURCE_DATA "/Sample.INV");
    t.platform.filePaths.push_back(sample);
    t.button("Loadnet")->click();
    QCOMPARE(t.state.LedgerFileName, QStringLiteral("Sample.INV"));
    QCOMPARE(t.state.LedgerRowCount, 17.0f);
    QCOMPARE(t.cell(1, 0), QStringLiteral("Tickets 6/49, draws of Jan 3 and 7"));
    QCOMPARE(t.cell(6, 1), QStringLiteral("-13.00"));
    QCOMPARE(t.cell(20, 0), QStringLiteral("Total"));
    QCOMPARE(t.cell(20, 1), QStringLiteral("$18.15"));
    // The freshly worked out sub-totals do not mark the ledger as changed, so leaving straight
    // after opening asks nothing.
    QCOMPARE(t.vars().NetChanged, qint16(0));
    QVERIFY(t.platform.messages.isEmpty());

    // The next chooser proposes the name in memory; a bad file leaves an empty ledger.
    const QString junk = t.savePath("JUNK.INV");
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a ledger\r\n");
    f.close();
    t.platform.filePaths.push_back(junk);
    t.button("Loadnet")->click();
    QCOMPARE(t.platform.fileRequests.last().presetName, QStringLiteral("Sample.INV"));
    QCOMPARE(t.platform.messageTexts(), QStringList{"File not found or wrong format. Check Filename and/or Directory."});
    QCOMPARE(t.platform.messages[0].title, QStringLiteral("Loading Error"));
    // The failed load also drops the old name, so a later save does not propose Sample.INV for a
    // ledger that is no longer in memory.
    QCOMPARE(t.state.LedgerFileName, QString());
    QCOMPARE(t.state.LedgerRowCount, 0.0f);
    QCOMPARE(t.cell(1, 0), QString());
    QCOMPARE(t.cell(3, 1), QStringLiteral("$0.00"));
    QCOMPARE(t.state.AppMode, Mode::Idle);
}

void TestLedgerScreen::saveFile_data()
{
    QTest::addColumn<QString>("ledger"); // "calculated", "typed" (never calculated), "empty"
    QTest::addColumn<QString>("path");   // "" cancels, "<dir>" fails
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("netChanged");

    QTest::newRow("written") << "calculated" << "MINE.INV" << "" << 0;
    QTest::newRow("cancelled") << "calculated" << "" << "" << 1;
    QTest::newRow("cannot be written") << "calculated" << "<dir>" << " Bad Filename. Must be in the form MYFILE.INV"
                                       << 1;
    QTest::newRow("disk full") << "calculated" << "<full>" << " Bad Filename. Must be in the form MYFILE.INV" << 1;
    QTest::newRow("never calculated") << "typed" << "MINE.INV" << "" << 0;
    // With no rows the save stops at a message before the file chooser comes up, which is why the
    // path given here is not used.
    QTest::newRow("nothing typed") << "empty" << "MINE.INV" << "No Records to Save" << 0;
}

void TestLedgerScreen::saveFile()
{
    QFETCH(QString, ledger);
    QFETCH(QString, path);
    QFETCH(QString, message);
    QFETCH(int, netChanged);

    Tracker t;
    // Sets a name known in advance, so the test can see it proposed in the chooser and tell
    // whether the save replaced it.
    t.state.LedgerFileName = QStringLiteral("BEFORE.INV");
    if (ledger != QLatin1String("empty")) {
        t.enter({{QStringLiteral("Tickets"), QStringLiteral("-10")}, {QStringLiteral("Winnings"), QStringLiteral("25.5")}});
        if (ledger == QLatin1String("calculated"))
            t.calculate();
        // An edit not yet calculated is calculated first: the file holds what the screen shows.
        t.enter({{QStringLiteral("Later"), QStringLiteral("1")}}, 3);
    }

    const bool diskFull = path == QLatin1String("<full>");
    // The two marks in angle brackets stand for situations, not names: a folder in place of a
    // file, and a file that cannot grow. An empty path means that the chooser is cancelled.
    const QString full = path == QLatin1String("<dir>") ? t.platform.dir.path()
                         : diskFull                    ? t.savePath("FULL.INV")
                         : path.isEmpty()              ? QString()
                                                       : t.savePath(qPrintable(path));
    const QByteArray old = "1\r\n\"Old\",5\r\n";
    if (diskFull) {
        // The target already holds an older ledger, so the test can show that a write that fails
        // leaves it whole.
        QFile f(full);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    t.platform.filePaths.push_back(full);
    {
        // The limit lives just inside this block, around the click. Once it ends files can be
        // written again, and the old content is read back without it.
        std::optional<test::FileSizeLimit> limit;
        if (diskFull) {
            limit.emplace(0);
            // Without this check the disk would not be full on a system where the limit had no
            // effect, and the case would test an ordinary save.
            QVERIFY(limit->active());
        }
        t.button("SaveNet")->click();
    }
    if (diskFull)
        QCOMPARE(readAll(full), old);

    QCOMPARE(t.platform.messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(t.platform.messages[0].title,
                 ledger == QLatin1String("empty") ? QStringLiteral("Help") : QStringLiteral("Saving Error"));
    QCOMPARE(t.vars().NetChanged, qint16(netChanged));
    QCOMPARE(t.nav.summary(), (QStringList{"hide:Investment", "show:Investment"}));
    QCOMPARE(t.state.AppMode, Mode::Idle);
    QCOMPARE(t.state.FilePath, QString());
    if (ledger == QLatin1String("empty")) {
        QVERIFY(t.platform.fileRequests.isEmpty());
        return;
    }
    QVERIFY(!t.noticeShown());
    // The third row was typed after any Calculate, yet it is in the total: -10 + 25.5 + 1 = 16.50,
    // in row 3 + 3 = 6.
    QCOMPARE(t.cell(6, 1), QStringLiteral("$16.50"));
    QCOMPARE(t.platform.fileRequests[0].kind, FileDialogKind::Save);
    QCOMPARE(t.platform.fileRequests[0].presetName, QStringLiteral("BEFORE.INV"));
    if (path == QLatin1String("MINE.INV")) {
        QCOMPARE(t.state.LedgerFileName, QStringLiteral("MINE.INV"));
        // The first line is the number of rows. Unused slots follow the entries as a bare comma
        // each, and the name kept in memory is the file's name without its folder.
        QVERIFY(readAll(full).startsWith("3\r\n\"Tickets\",-10\r\n\"Winnings\",25.5\r\n\"Later\",1\r\n,\r\n"));
    } else {
        QCOMPARE(t.state.LedgerFileName, QStringLiteral("BEFORE.INV"));
    }
}

void TestLedgerScreen::saveOverALedgerChangedOnDiskAsks()
{
    Tracker t;
    const QString path = t.savePath("MINE.INV");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(readAll(QStringLiteral(NB_SOURCE_DATA "/Sample.INV")));
    f.close();
    t.platform.filePaths.push_back(path);
    t.button("Loadnet")->click();
    QCOMPARE(t.state.LedgerFileName, QStringLiteral("MINE.INV"));

    // Another program saves over it; the user keeps theirs, then saves over it after all.
    const QByteArray theirs = "1\r\n\"Theirs\",5\r\n";
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(theirs);
    f.close();
    // The same save is tried twice. After No the file still differs from the one that was opened,
    // so the question has to come again before Yes can be given.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        t.platform.messages.clear();
        t.platform.answers.push_back(answer);
        t.platform.filePaths.push_back(path);
        t.button("SaveNet")->click();
        QCOMPARE(t.platform.messageTexts(), QStringList{"MINE.INV was changed on disk by another program after it "
                                                        "was opened. Do you want to save over it and lose those changes?"});
        QCOMPARE(t.platform.messages[0].title, QStringLiteral("Changed File on Disk"));
        // The other program's text has to be intact after No and gone after Yes.
        QCOMPARE(readAll(path) == theirs, answer == Answer::No);
    }
    // The 17 rows of the sample stayed in memory all along and are now back in the file.
    QVERIFY(readAll(path).startsWith("17\r\n"));
    // Its own save is no other program's.
    t.platform.messages.clear();
    t.platform.filePaths.push_back(path);
    t.button("SaveNet")->click();
    // The save made above has to be remembered as the file's known state, or the screen would ask
    // about its own work.
    QCOMPARE(t.platform.messageTexts(), QStringList{});
}

void TestLedgerScreen::printStatementButton()
{
    Tracker t;
    t.enter({{QStringLiteral("Tickets"), QStringLiteral("-10")}, {QStringLiteral("Winnings"), QStringLiteral("25.5")}});
    t.calculate();
    t.platform.answers = {Answer::Yes};
    t.button("Printr")->click();
    const QStringList lines = t.platform.printerDevice.allLines();
    QCOMPARE(lines.size(), 16);
    // A margin of 7, the description padded to 48 (7 letters and 41 spaces) and the amount
    // right-aligned in 12 make a line of 67 characters, the same length as the Total line below.
    QCOMPARE(lines[10], QStringLiteral("       Tickets") + QString(41, QLatin1Char(' ')) + QStringLiteral("      -10.00"));
    QVERIFY(lines[15].endsWith(QLatin1String("$15.50")));
    QCOMPARE(lines[15].size(), 67);

    // An edit not yet calculated is calculated before printing: the statement's rows and
    // Total agree with each other and with the screen.
    t.select(2, 1);
    t.type(QStringLiteral("30"));
    t.platform.answers = {Answer::Yes};
    t.button("Printr")->click();
    const QStringList again = t.platform.printerDevice.allLines();
    // It is 16 lines again and not 32, so just the second statement is looked at.
    QCOMPARE(again.size(), 16);
    QVERIFY(again[11].endsWith(QLatin1String("30.00")));
    // The amount went from 25.5 to 30, so the total is -10 + 30 = 20.
    QVERIFY(again[15].endsWith(QLatin1String("$20.00")));
    QVERIFY(!t.noticeShown());
    QCOMPARE(t.cell(5, 1), QStringLiteral("$20.00"));
}

void TestLedgerScreen::editingCellCarriesOver()
{
    Tracker t;
    t.select(7, 1);
    // Stands for Calculate having been pressed on an empty ledger, the one case in which Exit
    // leaves the tracker's variables as they are.
    t.vars().NetChanged = 1;
    t.button("Exit1")->click(); // empty calculated ledger: straight back to the menu
    QCOMPARE(t.nav.summary(), (QStringList{"show:MainMenu", "unload:Investment"}));

    t.load();
    QCOMPARE(t.state.LedgerRowCount, 0.0f);
    QCOMPARE(t.cell(3, 0), QStringLiteral("Total"));
    // No cell is clicked after the reload, so the key has to go to the row and column that were
    // kept from before.
    t.type(QStringLiteral("5"));
    QCOMPARE(t.cell(7, 1), QStringLiteral("5.00"));
}

void TestLedgerScreen::clickOnCurrentCellRestartsIt()
{
    Tracker t;
    t.select(1, 1);
    t.type(QStringLiteral("12.34"));
    // The cell is already the current one, so no change of cell tells the screen to start again;
    // the click itself has to. Otherwise the 5 would be a third decimal and the cell would stay at
    // 12.34.
    t.select(1, 1);
    t.type(QStringLiteral("5"));
    QCOMPARE(t.cell(1, 1), QStringLiteral("5.00"));

    // Also when the grid gets the focus with that click.
    t.select(2, 0);
    t.type(QStringLiteral("Tickets"));
    t.button("Calc7")->setFocus();
    t.select(1, 0); // the row moved up with Calculate
    t.type(QStringLiteral("W"));
    QCOMPARE(t.cell(1, 0), QStringLiteral("W"));
}

void TestLedgerScreen::typingStartsAfresh_data()
{
    QTest::addColumn<QString>("between");
    // The value is the step done between two keys: "exit" leaves and reloads the screen, and any
    // other is the name of the button to press.
    QTest::newRow("leave and come back") << "exit";
    QTest::newRow("Calculate") << "Calc7";
    QTest::newRow("Open File cancelled") << "Loadnet";
    QTest::newRow("Insert blank line cancelled") << "InsertAss";
}

void TestLedgerScreen::typingStartsAfresh()
{
    QFETCH(QString, between);
    Tracker t;
    t.select(7, 1);
    t.type(QStringLiteral("5"));
    if (between == QLatin1String("exit")) {
        t.button("Exit1")->click();
        t.load();
    } else {
        // Neither a file path nor a script for the dialog has been queued, so Open File and Insert
        // both end as cancelled.
        t.button(qPrintable(between))->click();
    }
    t.type(QStringLiteral("3"));
    // If the entry had not been started anew, the 3 would be added to the 5 and give 53.00.
    QCOMPARE(t.cell(7, 1), QStringLiteral("3.00"));
}

void TestLedgerScreen::controlKeysStayOutOfDescriptions()
{
    Tracker t;
    t.select(1, 0);
    t.type(QStringLiteral("Sub Total"));
    t.key(Qt::Key_Escape);
    // Ctrl+Z carries a control character as its text, so looking at printable keys by key code
    // alone would let it in.
    QTest::sendKeyEvent(QTest::Click, t.grid(), Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, t.grid(), Qt::Key_unknown, QStringLiteral("\u0081"), Qt::NoModifier);
    QCOMPARE(t.platform.beeps, 3);
    // An unseen character in the description would stop it from being recognised as a Sub Total,
    // and its amount would then be added to the Total.
    QCOMPARE(t.state.LedgerTable(0, 1), Cell::text(QStringLiteral("Sub Total")));
    t.select(1, 1);
    t.type(QStringLiteral("7"));
    t.calculate();
    QCOMPARE(t.cell(1, 1), QStringLiteral(".00")); // still a Sub Total row: the 7 is dropped
    // One row puts the Total in row 4, and with no ordinary rows above the sub-total it is 0.
    QCOMPARE(t.cell(4, 1), QStringLiteral("$0.00"));
}

// Opening a ledger longer than the grid shows its Total, as Calculate does.
void TestLedgerScreen::totalInViewOnOpening()
{
    Tracker t;
    // The window is shown first because scrolling the Total into view needs a viewport with its
    // real size.
    t.screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.screen.get()));
    // The file starts with the number of used rows, which has to match the 40 entries written
    // next.
    QByteArray ledger = "40\r\n";
    for (int r = 1; r <= 40; ++r)
        ledger += "\"Tickets, week " + QByteArray::number(r) + "\",-2\r\n";
    for (int r = 41; r <= 111; ++r) // the file holds every slot
        ledger += ",\r\n";
    const QString path = t.savePath("LONG.INV");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(ledger) == ledger.size());
    f.close();
    t.platform.filePaths.push_back(path);
    t.button("Loadnet")->click();
    QCOMPARE(t.state.LedgerRowCount, 40.0f);
    QCOMPARE(t.cell(43, 0), QStringLiteral("Total"));
    Grid* g = t.grid();
    // Grid row 43 is model row 42, since the heading is not part of the model.
    const QRect total = g->visualRect(g->model()->index(42, 1));
    QVERIFY(g->viewport()->rect().contains(total));
}

void TestLedgerScreen::totalInViewAndLongDescriptionTip()
{
    Tracker t;
    // This is the longest description that can be typed, made of a very wide letter, so it cannot
    // fit in the column.
    const QString longText(46, QLatin1Char('W'));
    for (int r = 1; r <= 60; ++r)
        t.state.LedgerTable(0, r) = Cell::text(r == 1 ? longText : QStringLiteral("Row %1").arg(r));
    t.screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.screen.get()));
    t.calculate();
    QCOMPARE(t.cell(63, 0), QStringLiteral("Total"));
    Grid* g = t.grid();
    const QRect total = g->visualRect(g->model()->index(62, 1));
    QVERIFY(g->viewport()->rect().contains(total));

    // A description cut off at the column's edge shows whole in a tool tip; one that fits
    // shows none.
    g->scrollToTop();
    // The help event is sent directly to the viewport, as hovering over the cell would do but
    // without waiting for the delay.
    const auto tipAt = [g](int row) {
        const QRect cell = g->visualRect(g->model()->index(row - 1, 0));
        QHelpEvent help(QEvent::ToolTip, cell.center(), g->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(g->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The short description is asked about first, while no tip is up. In the other order the tip
    // of row 1 could still be showing and be taken for this one.
    QCOMPARE(tipAt(2), QString());
    QCOMPARE(tipAt(1), longText);
}

void TestLedgerScreen::windowCloseIsExitToMenu()
{
    Tracker t;
    t.enter({{QStringLiteral("Tickets"), QStringLiteral("-10")}});
    t.calculate();
    t.platform.answers = {Answer::Yes};
    // close() returns false when the window refuses the close event, so this sees the screen stay
    // open and not just the question being asked.
    QVERIFY(!t.screen->close()); // the question was answered Yes: the screen stays
    QCOMPARE(t.platform.messages.last().title, QStringLiteral("Changed File in Memory"));
    QVERIFY(t.nav.calls.isEmpty());
    // The first answer has been used up, so the second close needs a new one, and this time No
    // lets the screen go.
    t.platform.answers = {Answer::No};
    t.screen->close();
    QCOMPARE(t.nav.summary(), (QStringList{"show:MainMenu", "unload:Investment"}));
}

// The moc code included below needs the full class declaration above it.
QTEST_MAIN(TestLedgerScreen)
#include "test_investment_screen.moc"
