/*
 * Drives the number checking and statistics windows as a user would, with clicks, keys and typed
 * text, and reads back their reports, tables, printouts and clipboard text. Draws come from a file
 * loaded into a SharedState, and a fake platform records messages and print jobs and gives the
 * scripted answers. Buttons on the two screens that lead to these windows are tested first against
 * a fake navigator that only notes the calls, then through the real one. Sort order carries over
 * from one step to the next within a test, so the steps of a test cannot be rearranged freely.
 */
#include "analysis/check_numbers_window.h"
#include "analysis/statistics_window.h"
#include "analysis/table_model.h"
#include "app/app_navigator.h"
#include "draws/database_screen.h"
#include "draws/draws_file.h"
#include "picks/pick_a_winner_screen.h"
#include "platform/grid.h"
#include "shell/shared_state.h"
#include "support/fake_navigator.h"
#include "support/fake_platform.h"
#include "support/started_state.h"
#include "support/widget_helpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace nb;
using nb::test::child;
using nb::test::click;
using nb::test::FakeNavigator;
using nb::test::FakePlatform;

namespace {

const QString Fixture = QStringLiteral(NB_TEST_DATA "/analysis/breaks.lto");

SharedState fixtureState()
{
    SharedState s = nb::test::startedState();
    if (!readDrawsFile(s, Fixture))
        qFatal("fixture not readable");
    return s;
}

// Reads through the view's own model, so rows come in the order shown after sorting, and as
// display text rather than sort keys.
QList<QStringList> shownRows(CopyTableView* view)
{
    QList<QStringList> rows;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            cells << view->model()->index(r, c).data().toString();
        rows << cells;
    }
    return rows;
}

QStringList column(CopyTableView* view, int c)
{
    QStringList out;
    for (const QStringList& row : shownRows(view))
        out << row[c];
    return out;
}

// A click on a heading sorts by that column, the other way round on a second click.
void clickHeading(CopyTableView* view, int section, Qt::SortOrder order)
{
    QHeaderView* h = view->horizontalHeader();
    // Two clicks are enough: the first may choose the column and the second turns the order. The
    // loop stops as soon as the indicator is right, so a heading already sorted as wanted gets no
    // click.
    for (int i = 0; i < 2 && (h->sortIndicatorSection() != section || h->sortIndicatorOrder() != order); ++i)
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2));
    // A failed comparison here leaves only this helper; the calling test is marked as failed but
    // goes on.
    QCOMPARE(h->sortIndicatorSection(), section);
    QCOMPARE(h->sortIndicatorOrder(), order);
}

} // namespace

// QtTest runs the private slots one after another; each test builds its own state, platform and
// window.
class TestAnalysisWindows : public QObject {
    Q_OBJECT
private slots:
    void picksAreCheckedAtOnce()
    {
        SharedState s = fixtureState();
        FakePlatform platform;
        // Sets handed to the constructor are checked without a click. The second has three
        // numbers, which must be reported without stopping the other two.
        CheckNumbersWindow w(s, platform, {{3, 11, 19, 27, 38, 45}, {1, 2, 3}, {45, 44, 43, 42, 41, 40}});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList report = w.reportLines();
        QCOMPARE(report[0], QStringLiteral("All 9 draws. 9 in the check."));
        QVERIFY(report.contains(QStringLiteral("Set 2 is not checked: 3 numbers where a draw has 6.")));
        QVERIFY(report.contains(QStringLiteral("Set 1:  3 11 19 27 38 45")));
        QVERIFY(report.contains(QStringLiteral("Set 3:  45 44 43 42 41 40")));
        QVERIFY(!report.contains(QStringLiteral("Set 2:  1 2 3")));
        // The report on screen and reportLines() must be the same text, since the other tests read
        // only the latter.
        QCOMPARE(child<QPlainTextEdit>(w, "Report")->toPlainText(), report.join(QLatin1Char('\n')));

        // Set 1 matched records 1, 3 and 6; set 3 is record 8 itself.
        auto* hits = child<CopyTableView>(w, "Hits");
        // Column 1 is the record. Rows start out by set and then by draw, with 3 matches as the
        // least for a hit.
        QCOMPARE(column(hits, 1), (QStringList{"1", "3", "6", "8"}));
        clickHeading(hits, 4, Qt::AscendingOrder); // Matched
        QCOMPARE(column(hits, 4), (QStringList{"3", "5", "6", "6"}));
        clickHeading(hits, 4, Qt::DescendingOrder);
        QCOMPARE(column(hits, 4), (QStringList{"6", "6", "5", "3"}));
        clickHeading(hits, 2, Qt::AscendingOrder); // Date, by the day and not the text
        QCOMPARE(column(hits, 2), (QStringList{"01/15/1997", "01/22/1997", "02/01/1997", "02/19/1997"}));
        // Sorted by date, row 1 is record 3. Its matched numbers are in brackets, the others
        // padded to the same width.
        QCOMPARE(shownRows(hits)[1][3], QStringLiteral(" [3] [11] [19]   2    4    6 "));
    }

    void typedSetsRangeAndThreshold()
    {
        SharedState s = fixtureState();
        FakePlatform platform;
        CheckNumbersWindow w(s, platform, {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // With no sets passed in, nothing is checked on opening.
        QVERIFY(w.reportLines().isEmpty());
        click(w, "CheckButton");
        QCOMPARE(platform.messageTexts(), QStringList{QStringLiteral("Type the numbers of a set first.")});

        // Boxes 1 to 3 stay empty: they are skipped without a complaint, and the set keeps the
        // number of its box in the report.
        child<QLineEdit>(w, "Set4")->setText(QStringLiteral("3, 11, 19, 27, 38, 45"));
        child<QRadioButton>(w, "DateRange")->setChecked(true);
        // A short form with a two-digit year is accepted; the report shows it in full as
        // 01/20/1997.
        child<QLineEdit>(w, "FromDate")->setText(QStringLiteral("1/20/97"));
        child<QLineEdit>(w, "ToDate")->setText(QStringLiteral("02/05/1997"));
        // Lowering the threshold to 2 adds record 4, which matches two numbers, to records 3 and
        // 6.
        child<QSpinBox>(w, "AtLeast")->setValue(2);
        QTest::keyClick(child<QLineEdit>(w, "Set4"), Qt::Key_Return);
        const QStringList report = w.reportLines();
        // The five draws are records 3 to 7; records 4 and 5 share a date and both count.
        QCOMPARE(report[0], QStringLiteral("The draws from 01/20/1997 to 02/05/1997. 5 in the check."));
        QCOMPARE(report[2], QStringLiteral("Set 4:  3 11 19 27 38 45"));
        QCOMPARE(column(child<CopyTableView>(w, "Hits"), 1), (QStringList{"3", "4", "6"}));

        // A date that is no date leaves the last results standing.
        child<QLineEdit>(w, "ToDate")->setText(QStringLiteral("31/31/97"));
        click(w, "CheckButton");
        QCOMPARE(platform.messageTexts().last(), QStringLiteral("\"31/31/97\" is not a date. Type it as 01/18/1997."));
        QCOMPARE(w.reportLines(), report);

        // The first date is still 1/20/97, so this second date lies before it.
        child<QLineEdit>(w, "ToDate")->setText(QStringLiteral("1/1/97"));
        click(w, "CheckButton");
        QCOMPARE(platform.messageTexts().last(), QStringLiteral("The first date is after the second."));

        child<QRadioButton>(w, "LastDraws")->setChecked(true);
        // The last four draws are records 6 to 9. The threshold is still 2, so of these only
        // record 6, with five matches, is a hit.
        child<QSpinBox>(w, "LastCount")->setValue(4);
        click(w, "CheckButton");
        QCOMPARE(w.reportLines()[0], QStringLiteral("The last 4 of 9 draws. 4 in the check."));
        QVERIFY(w.isVisible()); // Enter in a set box checked and closed nothing
        QCOMPARE(column(child<CopyTableView>(w, "Hits"), 1), (QStringList{"6"}));
    }

    void printoutFollowsTheTableOrder()
    {
        SharedState s = fixtureState();
        s.PageLines = 0; // not measured yet: the first printout measures it
        FakePlatform platform;
        CheckNumbersWindow w(s, platform, {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Before any check there is nothing to print, so the click brings a message and no
        // question.
        click(w, "PrintButton");
        QCOMPARE(platform.messageTexts(), QStringList{QStringLiteral("Nothing to print yet: click Check first.")});

        child<QLineEdit>(w, "Set1")->setText(QStringLiteral("3 11 19 27 38 45"));
        // Number 99 spoils this set only; its error belongs in the printout beside the results of
        // set 1.
        child<QLineEdit>(w, "Set2")->setText(QStringLiteral("3 11 19 27 38 99"));
        click(w, "CheckButton");
        auto* hits = child<CopyTableView>(w, "Hits");
        clickHeading(hits, 4, Qt::DescendingOrder); // most matched first

        // The printout asks first: No must leave the printer untouched, Yes below starts one job.
        platform.answers = {Answer::No};
        click(w, "PrintButton");
        QVERIFY(platform.printerDevice.jobs.isEmpty());

        platform.answers = {Answer::Yes};
        click(w, "PrintButton");
        QCOMPARE(platform.printerDevice.jobs.size(), 1);
        // A job is a list of pages, so this counts pages and not lines.
        QCOMPARE(platform.printerDevice.jobs[0].size(), 1); // 59 lines to a page hold it all
        // The measured page length is written back to the shared state, where it was 0 before.
        QCOMPARE(s.PageLines, qint16(59));
        const QStringList lines = platform.printerDevice.allLines();
        QCOMPARE(lines[0], QStringLiteral("    Numbers checked against Check Fixture"));
        QVERIFY(lines.contains(QStringLiteral("    Set 2 is not checked: 99 is not within 1 to 49.")));
        const int table = lines.indexOf(QStringLiteral("    Set  Record  Date        Numbers                        Matched"));
        QVERIFY(table > 0);
        // By record the rows would be 1, 3, 6; sorted by matches they are 1, 6, 3 with 6, 5 and 3
        // matches, and the paper must follow the screen.
        QCOMPARE(lines.mid(table + 1, 3),
                 (QStringList{QStringLiteral("      1       1  01/15/1997   [3] [11] [19] [27] [38] [45]        6"),
                              QStringLiteral("      1       6  02/01/1997   [3] [11] [19] [27] [38]  44         5"),
                              QStringLiteral("      1       3  01/22/1997   [3] [11] [19]   2    4    6         3")}));
        QVERIFY(lines.last().trimmed().startsWith(QStringLiteral("Page ")));
        // The busy state must be off again once printing is done.
        QVERIFY(!platform.busyState);
    }

    void statisticsTableSortsAndCopies()
    {
        SharedState s = fixtureState();
        FakePlatform platform;
        StatisticsWindow w(s, platform);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.sentence(), QStringLiteral("Too few draws for the test: a fair draw gives each number 1.10 times "
                                              "in 9 draws, and the test needs at least 5."));
        // One line for each break: records 5, 6, 8 and 9.
        QCOMPARE(w.calendarText().split(QLatin1Char('\n')).size(), 4);
        QVERIFY(w.calendarText().startsWith(QStringLiteral("Record 5 (01/25/1997): same date")));

        CopyTableView* table = w.table();
        QCOMPARE(table->model()->rowCount(), 49);
        // Numbers 3 and 11 lead by count; the tie between 2 and 19 shows that sorting must be
        // stable.
        clickHeading(table, 1, Qt::DescendingOrder); // Drawn
        // Equal counts keep the order of the sort before (number order): 2 before 19.
        QCOMPARE(column(table, 0).mid(0, 4), (QStringList{"3", "11", "2", "19"}));
        clickHeading(table, 4, Qt::AscendingOrder); // Last drawn: never-drawn numbers first, then by day
        const QStringList last = column(table, 4);
        QVERIFY(last.first().isEmpty());
        // Pairs whose earlier cell is empty are skipped, since a number never drawn has no date to
        // parse. The others are compared as dates, not as text.
        for (int i = 1; i < last.size(); ++i)
            if (!last[i - 1].isEmpty())
                QVERIFY(platform.dates().parse(last[i - 1]) <= platform.dates().parse(last[i]));
        QCOMPARE(last.last(), QStringLiteral("02/19/1997"));

        // Cleared first, so that text left from before cannot pass for the copy.
        QGuiApplication::clipboard()->clear();
        // The key goes to the table, which needs the focus for Ctrl+C to copy. No rows are
        // selected here, yet the whole table is expected.
        table->setFocus();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(copied.size(), 51); // headings, 49 numbers, the last line feed
        QCOMPARE(copied[0], QStringLiteral("Number\tDrawn\tExpected\tDifference\tLast drawn\tRecord\tDraws "
                                           "since\tLongest gap\tAverage gap"));
        const QList<QStringList> rows = shownRows(table);
        // Row 0 of the copy is the headings, hence r + 1. The table is still sorted by last
        // drawing, so this also proves that the copy follows the order shown.
        for (int r = 0; r < rows.size(); ++r)
            QCOMPARE(copied[r + 1], rows[r].join(QLatin1Char('\t')));
        QVERIFY(copied.contains(QStringLiteral("3\t5\t1.10\t3.90\t02/12/1997\t9\t0\t2\t1.0")));
        QVERIFY(copied.last().isEmpty());
    }

    // Without draws the table still lists all 49 numbers, because its rows come from the range of
    // the lottery and not from what was drawn. The window need not be shown for its texts to be
    // ready.
    void statisticsOfAnEmptyDatabase()
    {
        SharedState s = nb::test::startedState();
        FakePlatform platform;
        StatisticsWindow w(s, platform);
        QCOMPARE(w.sentence(), QStringLiteral("There are no draws to test."));
        QCOMPARE(w.calendarText(), QStringLiteral("No gaps"));
        QCOMPARE(w.table()->model()->rowCount(), 49);
    }

    void databaseScreenButtons_data()
    {
        // How many numbers a draw has affects the layout, so the buttons must find room with 8 as
        // well as with 6.
        QTest::addColumn<int>("numbers");
        QTest::newRow("6 numbers") << 6;
        QTest::newRow("8 numbers") << 8;
    }
    void databaseScreenButtons()
    {
        QFETCH(int, numbers);
        SharedState s = nb::test::startedState(numbers, 49);
        FakePlatform platform;
        FakeNavigator nav;
        DatabaseScreen screen(s, platform, nav);
        auto* check = child<QPushButton>(screen, "CheckNumbers");
        auto* stats = child<QPushButton>(screen, "Statistics");
        QCOMPARE(check->text(), QStringLiteral("Check &Numbers..."));
        QCOMPARE(stats->text(), QStringLiteral("S&tatistics..."));
        // In the free column: right of the records, clear of the count grids, inside the window.
        const QRect grid = child<Grid>(screen, "Grid1")->geometry();
        for (QPushButton* b : {check, stats}) {
            QVERIFY(b->geometry().left() > grid.right());
            QVERIFY(b->geometry().bottom() < child<QLabel>(screen, "Label4")->geometry().top());
            QVERIFY(screen.rect().contains(b->geometry()));
            // The ampersand marks the accelerator and is not drawn, so it is removed before
            // measuring; 8 pixels are left for the button's edges.
            QVERIFY(b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) + 8 <= b->width());
        }
        QVERIFY(check->geometry().bottom() < stats->geometry().top());
        QTest::mouseClick(check, Qt::LeftButton);
        QTest::mouseClick(stats, Qt::LeftButton);
        // The text after the colon holds the sets handed over, and this screen passes none.
        QCOMPARE(nav.summary(), (QStringList{"check:", "stats"}));
        // Their accelerators, from a box of the New row.
        screen.show();
        screen.activateWindow();
        // Shortcuts reach only the active window, so the keys below would be lost without this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QLineEdit* box = child<QLineEdit>(screen, "InNum0");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
        QTest::keyClick(box, Qt::Key_T, Qt::AltModifier);
        // The navigator keeps adding to its list, so the two mouse clicks stand before the two key
        // presses.
        QCOMPARE(nav.summary(), (QStringList{"check:", "stats", "check:", "stats"}));
    }

    void pickAWinnerHandsOverItsSets()
    {
        // Three sets of six numbers from 1 to 49; the loop below relies on the 3 and the 6.
        SharedState s = nb::test::startedState(6, 49, 3);
        FakePlatform platform;
        FakeNavigator nav;
        PickAWinnerScreen screen(s, platform, nav);
        auto* checkPicks = child<QPushButton>(screen, "CheckPicks");
        QCOMPARE(checkPicks->text(), QStringLiteral("Check &These Picks..."));
        QVERIFY(checkPicks->geometry().left() > child<Grid>(screen, "Grid1")->geometry().left()
                                                    + child<Grid>(screen, "Grid1")->width());
        QVERIFY(checkPicks->fontMetrics().horizontalAdvance(QString(checkPicks->text()).remove(QLatin1Char('&'))) + 8
                <= checkPicks->width());
        // The picks have to exist before the accelerator is pressed, since they are what the
        // button hands over.
        screen.calculate();
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QTest::keyClick(&screen, Qt::Key_T, Qt::AltModifier); // its accelerator
        QCOMPARE(nav.calls.size(), 1);
        QStringList expected;
        // Both indexes of PickSets start at 1, number first and set second. The expected text is
        // read from the state after calculate(), so no fixed picks are assumed.
        for (int set = 1; set <= 3; ++set) {
            QStringList numbers;
            for (int k = 1; k <= 6; ++k)
                numbers << QString::number(s.PickSets.at(k, set));
            expected << numbers.join(QLatin1Char(' '));
        }
        QCOMPARE(nav.calls[0].what, QStringLiteral("check"));
        // Numbers of a set are separated by blanks and sets by bars, so three sets give two bars.
        QCOMPARE(nav.calls[0].text, expected.join(QLatin1Char('|')));
    }

    // Through the program's navigator: each button opens its window over its screen.
    void windowsReachedFromBothScreens()
    {
        FakePlatform platform;
        SharedState state;
        AppNavigator nav(state, platform);
        nav.start();
        loadDrawsAndShow(state, platform, nav, platform.dataFile(QStringLiteral("Sample.LTO")));
        // Makes sure the sample draws were really loaded before any window is opened on them.
        QVERIFY(state.RecCount > 100);

        QStringList opened;
        // Stands in for the user while a dialog is open: it is called with the dialog, notes its
        // name and its parent's, and returns the dialog's result. It writes to opened by
        // reference, so the test can look at the list after each click.
        platform.modalScript = [&](QDialog& d) {
            opened << d.objectName() + QLatin1Char('/') + (d.parentWidget() ? d.parentWidget()->objectName() : QString());
            // A check window adds a second entry, the first box's text and the number of report
            // lines; the statistics window adds only one.
            if (auto* check = qobject_cast<CheckNumbersWindow*>(&d))
                opened << child<QLineEdit>(d, "Set1")->text() + QLatin1Char('/')
                              + QString::number(check->reportLines().size());
            return 0;
        };
        click(*nav.screen(Screen::Database), "CheckNumbers");
        click(*nav.screen(Screen::Database), "Statistics");
        // The entry "/0" means an empty first box and no report: coming from the database screen,
        // the window waits for the user.
        QCOMPARE(opened, (QStringList{"CheckNumbers/LDbase", "/0", "Statistics/LDbase"}));

        nav.unload(Screen::Database);
        nav.show(Screen::PickAWinner);
        QWidget* lottery = nav.screen(Screen::PickAWinner);
        click(*lottery, "CalcRandNo");
        // The picks are not known beforehand, so the start of the first set is read from the grid
        // to be found again in the window.
        const QString firstSet = QStringList{child<Grid>(*lottery, "Grid1")->cell(1, 1).trimmed()}.join(QString());
        opened.clear();
        click(*lottery, "CheckPicks");
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0], QStringLiteral("CheckNumbers/Lottery"));
        // The blank after the text keeps a short number from matching the start of a longer one:
        // "4 " does not fit "45 3".
        QVERIFY2(opened[1].startsWith(firstSet + QLatin1Char(' ')), qPrintable(opened[1]));
        // The slash belongs to the test: a report of 10 lines ends in 0 too, but not in "/0".
        QVERIFY(!opened[1].endsWith(QStringLiteral("/0"))); // checked at once
    }
};

// These tests need real widgets, focus and a clipboard, so a full application object is created,
// unlike in the logic tests.
QTEST_MAIN(TestAnalysisWindows)
#include "test_analysis_windows.moc"
