/*
 * Drives the number-checking and statistics windows as a user would, over game databases held in
 * memory, and reads back what they show and print. gameState puts a database into a started
 * SharedState, and each window is built on that state and a FakePlatform, which stands in for
 * dialogs and the printer. Both are declared before the window so that they outlive it. Input goes
 * into child widgets found by object name, a button is clicked, and then the report lines, table
 * models and captured printer lines are compared. Many report lines are compared by position, so
 * an added or removed line shifts the expectations.
 */
#include "analysis/check_numbers_window.h"
#include "analysis/statistics_window.h"
#include "analysis/table_model.h"
#include "games/game_database.h"
#include "shell/shared_state.h"
#include "support/fake_platform.h"
#include "support/started_state.h"
#include "support/widget_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

using namespace nb;
using nb::test::child;
using nb::test::click;
using nb::test::FakePlatform;

namespace {

// A game database in memory: each draw's main and bonus numbers, dated weekly.
SharedState gameState(const QString& name, const GameShape& shape, const QList<QPair<QList<int>, QList<int>>>& draws)
{
    // The game is added to a state that has already been started, so the windows find the rest of
    // what they share in place.
    SharedState s = nb::test::startedState();
    GameDraws db;
    db.game.name = name;
    db.game.shape = shape;
    // The title is what the printouts name, as in "Numbers checked against Powerball draws".
    db.title = name + QStringLiteral(" draws");
    QDate date(2024, 1, 3);
    for (const auto& [main, bonus] : draws) {
        GameDraw d;
        d.date = date;
        date = date.addDays(7);
        for (qsizetype i = 0; i < main.size(); ++i)
            d.main[size_t(i)] = quint8(main[i]);
        for (qsizetype i = 0; i < bonus.size(); ++i)
            d.bonus[size_t(i)] = quint8(bonus[i]);
        db.draws.push_back(d);
    }
    // The database is moved into the state, so db must not be read after this call.
    takeGameDatabase(s, std::move(db), name + QStringLiteral(".draws"));
    return s;
}

// Against the ticket 3 11 19 27 60 + 7 these draws give 4+1, 4+1, 0+0 and 3+0 in turn. The counts,
// the hits and the best match in the first test all follow from that.
SharedState powerball()
{
    return gameState(QStringLiteral("Powerball"), GameShape::withPool(5, 69, 1, 1, 26),
                     {{{3, 11, 19, 27, 38}, {7}}, {{1, 11, 19, 27, 60}, {7}}, {{1, 2, 4, 5, 6}, {26}},
                      {{3, 11, 19, 40, 50}, {9}}});
}

// Reads the display text from the view's model, row by row in model order, so cells keep the
// padding and brackets that the user sees.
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

} // namespace

class TestGameWindows : public QObject {
    Q_OBJECT
private slots:
    // A ticket of the game is checked by tier, its bonus after a '+'; the hits carry the bonus
    // column and the printout too.
    void checkNumbersByTier()
    {
        SharedState s = powerball();
        FakePlatform platform;
        CheckNumbersWindow w(s, platform, {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The limit counts main numbers only; the bonus does not raise it to 6.
        QCOMPARE(child<QSpinBox>(w, "AtLeast")->maximum(), 5);
        child<QLineEdit>(w, "Set1")->setText(QStringLiteral("3 11 19 27 60 + 7"));
        // Left without its bonus on purpose: a faulty set gets a message of its own and must not
        // stop Set 1 from being checked.
        child<QLineEdit>(w, "Set2")->setText(QStringLiteral("3 11 19 27 60"));
        click(w, "CheckButton");
        const QStringList report = w.reportLines();
        QCOMPARE(report[0], QStringLiteral("All 4 draws. 4 in the check."));
        QCOMPARE(report[2], QStringLiteral("Set 2 is not checked: a ticket has 1 bonus number(s) after a '+'."));
        QCOMPARE(report[4], QStringLiteral("Set 1:  3 11 19 27 60 + 7"));
        QVERIFY(report[5].startsWith(QStringLiteral("    Tier    Draws")));
        QVERIFY(report[6].startsWith(QStringLiteral("     5+1        0")));
        // Tiers run 5+1, 5+0, 4+1 from index 6, so 4+1 is at 8. Draws 1 and 2 both reach it.
        QVERIFY(report[8].startsWith(QStringLiteral("     4+1        2")));
        // Of the two draws that reach 4+1, the later one is named.
        QVERIFY(report.contains(QStringLiteral("Best match: 4+1 on 01/10/2024 (record 2)")));

        auto* hits = child<CopyTableView>(w, "Hits");
        QCOMPARE(hits->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Bonus"));
        const QList<QStringList> rows = shownRows(hits);
        QCOMPARE(rows.size(), 3); // at least 3 main numbers: draws 1, 2 and 4
        QCOMPARE(rows[0], (QStringList{"1", "1", "01/03/2024", " [3] [11] [19] [27]  38 ", " [7]", "4+1"}));
        // Draw 4 shares 3, 11 and 19 with the ticket, but its bonus is 9 and not 7.
        QCOMPARE(rows[2][5], QStringLiteral("3+0"));

        // The answer has to be waiting before the click, as the printed lines are read as soon as
        // the click returns.
        platform.answers = {Answer::Yes};
        click(w, "PrintButton");
        const QStringList lines = platform.printerDevice.allLines();
        QCOMPARE(lines[0], QStringLiteral("    Numbers checked against Powerball draws"));
        const int table = lines.indexOf(QStringLiteral("    Set  Record  Date        Numbers                   Bonus  Matched"));
        // indexOf gives -1 when the heading is missing; stopping here keeps the next line from
        // reading the wrong row.
        QVERIFY(table > 0);
        QCOMPARE(lines[table + 1], QStringLiteral("      1       1  01/03/2024   [3] [11] [19] [27]  38    [7]      4+1"));
    }

    // Picks handed over as whole tickets fill the boxes with their '+'; keno takes a ticket
    // of any count in its range.
    void handedOverTicketsAndKeno()
    {
        SharedState s = powerball();
        FakePlatform platform;
        // A whole ticket is handed over as one flat list, the main numbers first and the bonus
        // last. The shape's five main numbers tell the window where the '+' goes.
        CheckNumbersWindow w(s, platform, {{3, 11, 19, 27, 38, 7}});
        QCOMPARE(child<QLineEdit>(w, "Set1")->text(), QStringLiteral("3 11 19 27 38 + 7"));
        // No button was clicked: sets handed to the constructor are checked at once.
        QVERIFY(w.reportLines().contains(QStringLiteral("Best match: 5+1 on 01/03/2024 (record 1)")));

        // The multiples of 4 from 4 to 80, twenty in all. The ticket below holds 4, 8, 12 and 16
        // and six numbers that are not multiples of 4, so it matches 4 of 10.
        QList<int> drawn;
        for (int n = 1; n <= 20; ++n)
            drawn << n * 4;
        SharedState k = gameState(QStringLiteral("Pick 10"), GameShape::keno(20, 80, 10, 10), {{drawn, {}}});
        CheckNumbersWindow keno(k, platform, {});
        child<QLineEdit>(keno, "Set1")->setText(QStringLiteral("4 8 12 16 1 2 3 5 6 7"));
        click(keno, "CheckButton");
        const QStringList report = keno.reportLines();
        // The heading is at 3 here and at 5 in the Powerball test, where the message about the
        // skipped set comes first.
        QVERIFY(report[3].startsWith(QStringLiteral(" Matched    Draws")));
        QVERIFY(report[4].startsWith(QStringLiteral("10 of 10        0")));
        QVERIFY(report.contains(QStringLiteral("Best match: 4 of 10 on 01/03/2024 (record 1)")));
        auto* hits = child<CopyTableView>(keno, "Hits");
        QCOMPARE(hits->model()->columnCount(), 5); // no bonus column
    }

    // One table and one sentence a pool; the supplementaries say what their test assumes;
    // the printout carries both tables.
    void statisticsPerPool()
    {
        SharedState s = gameState(QStringLiteral("UK Lotto"), GameShape::withSupplementaries(6, 59, 1),
                                  {{{1, 2, 3, 4, 5, 6}, {59}}, {{1, 2, 3, 4, 5, 7}, {59}}});
        FakePlatform platform;
        StatisticsWindow w(s, platform);
        // The main pool's table comes first, then the supplementaries'; the sentences follow the
        // same order.
        QCOMPARE(w.tables().size(), 2);
        QCOMPARE(w.tables()[0]->model()->rowCount(), 59);
        // Any number from 1 to 59 can be a supplementary over time, so the table has all 59 rows,
        // although one draw leaves only 53 to pick from.
        QCOMPARE(w.tables()[1]->model()->rowCount(), 59);
        QCOMPARE(shownRows(w.tables()[1]).last().mid(0, 2), (QStringList{"59", "2"}));
        QCOMPARE(shownRows(w.tables()[0]).first().mid(0, 2), (QStringList{"1", "2"}));
        const QStringList sentences = w.sentences();
        QVERIFY(sentences[0].startsWith(QStringLiteral("Too few draws for the test")));
        QVERIFY(!sentences[0].contains(QStringLiteral("supplementaries")));
        QVERIFY(sentences[1].contains(QStringLiteral("The supplementaries are drawn without replacement")));

        platform.answers = {Answer::Yes};
        click(w, "PrintButton");
        const QStringList lines = platform.printerDevice.allLines();
        QCOMPARE(lines[0], QStringLiteral("    Statistics of UK Lotto draws"));
        const int second = lines.indexOf(QStringLiteral("    The supplementaries, 1 a draw from the numbers the main "
                                                        "draw leaves of 1 to 59:"));
        QVERIFY(second > 0);
        // The sentences break to the page's width.
        QCOMPARE(lines[second + 1], QStringLiteral("    Too few draws for the test: a fair draw gives each number 0.03 "
                                                   "times in 2 draws, and the test"));
        // The page takes 100 characters a line, and the limit holds for table rows as well as for
        // sentences.
        for (const QString& line : lines)
            QVERIFY2(line.size() <= 100, qPrintable(line));
        // The supplementary 59 came in both draws: 2 / 59 is about 0.03 expected, and 2 less that
        // is 1.97.
        QVERIFY(lines.contains(QStringLiteral("        59       2      0.03        1.97  01/10/2024       2  "
                                              "          0            0          0.0")));
        // The same number in the main table never came: 2 * 6 / 59 is about 0.20 expected, its
        // last date stays blank, and the waits cover both draws.
        QVERIFY(lines.contains(QStringLiteral("        59       0      0.20       -0.20                    "
                                              "            2            2             ")));

        // A separate pool from 0: its own table from 0 to 9.
        SharedState z = gameState(QStringLiteral("Lotto 6 aus 49"), GameShape::withPool(6, 49, 1, 0, 9),
                                  {{{1, 2, 3, 4, 5, 6}, {0}}});
        StatisticsWindow zw(z, platform);
        QCOMPARE(zw.tables()[1]->model()->rowCount(), 10);
        QCOMPARE(shownRows(zw.tables()[1]).first().mid(0, 2), (QStringList{"0", "1"}));
    }
};

// The windows are widgets, so this test needs a full QApplication, not the guiless main.
QTEST_MAIN(TestGameWindows)
#include "test_game_windows.moc"
