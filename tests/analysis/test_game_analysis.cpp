/*
 * Hand-made draws and typed tickets go through the game analysis code, and the results are
 * compared with figures worked out separately. gameOf builds the database, parseGameTicket turns
 * text into a ticket, and checkGameTicket counts that ticket's tiers over a list of draw indexes.
 * The same shape has to serve the database and the ticket, since it decides which numbers are
 * legal and which tiers exist. The _data functions fill the tables that Qt Test feeds to the tests
 * of the same name. Draw indexes start at 0, while the record numbers in reports and statistics
 * start at 1.
 */
#include "analysis/game_check.h"
#include "analysis/pool_stats.h"
#include "analysis/stats_report.h"
#include "support/fake_platform.h"

#include <QtTest>

using namespace nb;
using nb::test::FakePlatform;

namespace {

// A game database of the given draws (main numbers, bonus numbers), dated weekly.
GameDraws gameOf(const GameShape& shape, const QList<QPair<QList<int>, QList<int>>>& draws)
{
    // The first draw falls on 3 January 2024 and the second on 10 January; the date expected in
    // the report test rests on this. Numbers are narrowed to quint8 without a check, so a test
    // must keep them within 0 to 255 and give no more than a GameDraw has room for.
    GameDraws db;
    db.game.name = QStringLiteral("Test");
    db.game.shape = shape;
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
    return db;
}

// One row of a hand-worked tier table. The fraction ways / outOf need not be in lowest terms,
// because the test compares by cross-multiplying.
struct ExpectedTier {
    QString label;
    qint64 ways; // of `outOf` tickets, worked out by hand
    qint64 outOf;
    // How many of the row's draws land in this tier and in no better one.
    qint64 draws;
};

} // namespace

// A test table stores its cells as QVariant, which needs these types known to the meta-type
// system. The macro specialises a global template, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(GameShape)
Q_DECLARE_METATYPE(ExpectedTier)

class TestGameAnalysis : public QObject {
    Q_OBJECT
private slots:
    // The tiers a ticket reaches, counted over a few draws, beside the exact chance of each
    // tier worked out by hand:
    //   3 of 1..10 + 1 of 1..4: P(i, j) = C(3,i) C(7,3-i) / 120 * (j ? 1 : 3) / 4
    //   4 of 1..10 + 1 supplementary: P(i, j) = C(4,i) C(1,j) C(5,4-i-j) / 210
    //   5 of 1..20, a ticket of 2: P(i) = C(5,i) C(15,2-i) / 190
    void tiersAgainstHandWorkedChances_data()
    {
        // Each row below must stream its values in this order and with exactly these types, or Qt
        // Test stops the run.
        QTest::addColumn<GameShape>("shape");
        QTest::addColumn<QString>("ticket");
        QTest::addColumn<QList<QPair<QList<int>, QList<int>>>>("draws");
        QTest::addColumn<QList<ExpectedTier>>("tiers");
        QTest::addColumn<QString>("line");

        using Draws = QList<QPair<QList<int>, QList<int>>>;
        // The six draws land in 3+1, 3+0, 2+1, 1+0, 0+1 and 0+0. The second lists its numbers
        // backwards, as order must not matter. The last has bonus 3, which is on the ticket only
        // as a main number, so it counts for nothing. For 2+1 the chance is 3 * 7 / 120 * 1 / 4 =
        // 21/480, written as 7/160.
        QTest::newRow("separate pool")
            << GameShape::withPool(3, 10, 1, 1, 4) << "1 2 3 + 4"
            << Draws{{{1, 2, 3}, {4}}, {{3, 2, 1}, {1}}, {{1, 2, 9}, {4}}, {{1, 8, 9}, {2}}, {{10, 8, 9}, {4}},
                     {{10, 8, 9}, {3}}}
            << QList<ExpectedTier>{{"3+1", 1, 480, 1},   {"3+0", 1, 160, 1},  {"2+1", 7, 160, 1},
                                   {"2+0", 21, 160, 0},  {"1+1", 21, 160, 0}, {"1+0", 63, 160, 1},
                                   {"0+1", 7, 96, 1},    {"0+0", 7, 32, 1}}
            << "3+1:1 3+0:1 2+1:1 2+0:0 1+1:0 1+0:1 0+1:1 0+0:1";
        // The supplementary meets the ticket's numbers the main draw missed.
        QTest::newRow("supplementary")
            << GameShape::withSupplementaries(4, 10, 1) << "1 2 3 4"
            << Draws{{{1, 2, 3, 4}, {5}}, {{1, 2, 3, 9}, {4}}, {{1, 2, 3, 9}, {10}}, {{5, 6, 7, 8}, {1}}}
            << QList<ExpectedTier>{{"4+0", 1, 210, 1},  {"3+1", 4, 210, 1},  {"3+0", 20, 210, 1},
                                   {"2+1", 30, 210, 0}, {"2+0", 60, 210, 0}, {"1+1", 40, 210, 0},
                                   {"1+0", 40, 210, 0}, {"0+1", 10, 210, 1}, {"0+0", 5, 210, 0}}
            << "4+0:1 3+1:1 3+0:1 2+1:0 2+0:0 1+1:0 1+0:0 0+1:1 0+0:0";
        // Keno: by the matches of the ticket's own count.
        QTest::newRow("keno ticket of 2")
            << GameShape::keno(5, 20, 2, 3) << "7 20"
            << Draws{{{1, 2, 3, 7, 20}, {}}, {{7, 1, 2, 3, 4}, {}}, {{1, 2, 3, 4, 5}, {}}}
            << QList<ExpectedTier>{{"2 of 2", 10, 190, 1}, {"1 of 2", 75, 190, 1}, {"0 of 2", 105, 190, 1}}
            << "2:1 1:1 0:1";
    }
    void tiersAgainstHandWorkedChances()
    {
        QFETCH(GameShape, shape);
        QFETCH(QString, ticket);
        QFETCH(QList<ExpectedTier>, tiers);
        QFETCH(QString, line);
        using Draws = QList<QPair<QList<int>, QList<int>>>;
        QFETCH(Draws, draws);
        const GameDraws db = gameOf(shape, draws);
        QString why;
        const std::optional<GameTicket> t = parseGameTicket(ticket, shape, why);
        // A failure returns from the test here, so t is not dereferenced when it is empty.
        QVERIFY2(t, qPrintable(why));
        // The default range takes in the whole database. The 0 asks for hits from no main matches
        // up, and the 100 caps the list well above the draws used here.
        const GameTicketCheck check = checkGameTicket(db, gameDrawsInRange(db, {}), *t, 0, 100);

        // Compared first, because the loop indexes check.tiers by the expected list. Tiers no draw
        // reached are listed too, but impossible ones are not: the supplementary row has no 4+1,
        // since four main matches leave no ticket number for the supplementary.
        QCOMPARE(check.tiers.size(), tiers.size());
        for (qsizetype i = 0; i < tiers.size(); ++i) {
            const GameTicketCheck::Tier& got = check.tiers[i];
            const ExpectedTier& want = tiers[i];
            QCOMPARE(gameTierText(shape, got.tier, int(t->main.size())), want.label);
            // The same fraction (the chance is kept in lowest terms).
            QCOMPARE(qint64(got.tier.chance.ways) * want.outOf, want.ways * qint64(got.tier.chance.outOf));
            QCOMPARE(got.draws, want.draws);
            // The expectation is draws times chance: six draws at 1/480 give 0.0125 for the 3+1
            // tier.
            QCOMPARE(got.expected, double(draws.size()) * double(want.ways) / double(want.outOf));
        }
        QCOMPARE(tierCountsText(shape, check), line);
        // The best tier is the first reached, the newest draw reaching it.
        QCOMPARE(check.best, 0);
        // In every row of the table the first draw alone reaches the top tier, so both indexes are
        // 0.
        QCOMPARE(check.bestDraw, 0);
        QCOMPARE(check.hits.size(), draws.size());
    }

    void ticketsAsTyped_data()
    {
        // An empty error column means that the text must parse.
        QTest::addColumn<GameShape>("shape");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        const GameShape pb = GameShape::withPool(5, 69, 1, 1, 26);
        const GameShape superzahl = GameShape::withPool(6, 49, 1, 0, 9);
        // Commas, semicolons and spaces all separate numbers, and the '+' may touch the number
        // after it.
        QTest::newRow("powerball") << pb << "3, 11 19;27 38 +7" << "";
        // Here 0 is a real bonus number and must not be taken for a missing one.
        QTest::newRow("superzahl 0") << superzahl << "1 2 3 4 5 6 + 0" << "";
        // The two pools are separate, so 3 may stand on both sides of the '+'.
        QTest::newRow("bonus repeats a main number") << pb << "3 11 19 27 38 + 3" << "";
        QTest::newRow("no bonus") << pb << "3 11 19 27 38" << "a ticket has 1 bonus number(s) after a '+'";
        // 27 would do as a main number; the bonus is held to its own pool of 1 to 26.
        QTest::newRow("bonus outside") << pb << "3 11 19 27 38 + 27" << "bonus number 27 is outside 1..26";
        QTest::newRow("main outside") << pb << "3 11 19 27 70 + 1" << "70 is not within 1 to 69";
        QTest::newRow("twice") << pb << "3 11 11 27 38 + 1" << "11 is there twice";
        // Only the numbers before the '+' are counted, hence 2 and not 3.
        QTest::newRow("short") << pb << "3 11 + 1" << "2 numbers where a ticket has 5";
        QTest::newRow("supplementaries take no bonus")
            << GameShape::withSupplementaries(6, 59, 1) << "1 2 3 4 5 6 + 7"
            << "the supplementaries are drawn from the main pool: a ticket has no bonus numbers";
        QTest::newRow("keno range") << GameShape::keno(20, 80, 1, 10) << "1 2 3 4 5 6 7 8 9 10 11"
                                    << "11 numbers where a ticket has 1 to 10";
        QTest::newRow("not a number") << pb << "3 11 x 27 38 + 1" << "'x' is not a whole number";
    }
    void ticketsAsTyped()
    {
        QFETCH(GameShape, shape);
        QFETCH(QString, text);
        QFETCH(QString, error);
        QString why;
        const std::optional<GameTicket> t = parseGameTicket(text, shape, why);
        // Checked for good tickets as well: the reason has to stay empty when parsing succeeds.
        QCOMPARE(why, error);
        QCOMPARE(t.has_value(), error.isEmpty());
    }

    // The report of one ticket: each tier with its draws, expectation and exact odds, the best
    // match; the hits mark the ticket's numbers in both pools.
    void reportAndHitsOfATicket()
    {
        FakePlatform platform;
        const GameShape shape = GameShape::withPool(5, 69, 1, 1, 26);
        const GameDraws db = gameOf(shape, {{{3, 11, 19, 27, 38}, {7}}, {{1, 11, 19, 27, 60}, {7}}, {{1, 2, 4, 5, 6}, {26}}});
        QString why;
        const GameTicket ticket = *parseGameTicket(QStringLiteral("3 11 19 27 60 + 7"), shape, why);
        // The last two of three draws are indexes 1 and 2. Draw 0 also matches 4+1, so leaving it
        // out is what makes the 4+1 count below 1 and not 2.
        const QList<int> range = gameDrawsInRange(db, {DrawRange::Kind::Last, 2, {}, {}});
        QCOMPARE(range, (QList<int>{1, 2}));
        const GameTicketCheck check = checkGameTicket(db, range, ticket, 3, 100);
        const QStringList lines = gameSetReportLines(db, 2, ticket, check, range.size(), platform.dates());
        QCOMPARE(lines[0], QStringLiteral("Set 2:  3 11 19 27 60 + 7"));
        QCOMPARE(lines[1], QStringLiteral("    Tier    Draws    Expected              Odds  (a random ticket)"));
        // C(69,5) * 26 = 11238513 * 26 = 292201338 equally likely draws, one of which gives 5+1.
        // Two draws in range make the expectation 2 / 292201338, about 6.8e-09.
        QCOMPARE(lines[2], QStringLiteral("     5+1        0     6.8e-09    1 in 292201338"));
        // 5 * 64 = 320 of those draws match four main numbers and the bonus, and 292201338 / 320
        // is about 913129.
        QCOMPARE(lines[4], QStringLiteral("     4+1        1     2.2e-06       1 in 913129"));
        QCOMPARE(lines[11], QStringLiteral("     1+0        0        0.54         1 in 3.68"));
        QCOMPARE(lines[13], QStringLiteral("     0+0        1        1.30         1 in 1.53"));
        // The title and the heading, then 6 * 2 tiers for 0 to 5 main matches with and without the
        // bonus, then the best match.
        QCOMPARE(lines.size(), 2 + 12 + 1);
        QCOMPARE(lines.last(), QStringLiteral("Best match: 4+1 on %1 (record 2)").arg(platform.dates().format(QDate(2024, 1, 10))));

        // The check asked for at least 3 main matches: record 2 has four and record 3 has none.
        QCOMPARE(check.hits.size(), 1);
        const GameHitRow row = gameHitRow(db, 2, ticket, check.hits[0]);
        QCOMPARE(row.record, 2);
        // The row shows the draw's numbers, not the ticket's. Brackets mark those on the ticket,
        // and the unmatched 1 gets spaces of the same width so that the columns stay aligned.
        QCOMPARE(row.numbers, QStringLiteral("  1  [11] [19] [27] [60]"));
        QCOMPARE(row.bonus, QStringLiteral(" [7]"));
        QCOMPARE(row.tier, QStringLiteral("4+1"));
        QCOMPARE(gameHitHeadings(shape).join(','), QStringLiteral("Set,Record,Date,Numbers,Bonus,Matched"));
        // A keno shape has no bonus numbers, so its headings drop that column.
        QCOMPARE(gameHitHeadings(GameShape::keno(20, 80, 1, 10)).join(','),
                 QStringLiteral("Set,Record,Date,Numbers,Matched"));

        // No more hits than asked for; the rest are counted.
        const GameTicketCheck capped = checkGameTicket(db, gameDrawsInRange(db, {}), ticket, 0, 1);
        QCOMPARE(capped.hits.size(), 1);
        // With a minimum of 0 all three draws qualify; one is listed and two are only counted.
        QCOMPARE(capped.hitsLeftOut, 2);
    }

    // Each pool counted on its own: a separate pool from 0 (the Superzahl), and the
    // supplementaries among 1..N with the test's assumption said.
    void statisticsPerPool()
    {
        const GameShape superzahl = GameShape::withPool(6, 49, 1, 0, 9);
        const GameDraws db = gameOf(superzahl, {{{1, 2, 3, 4, 5, 6}, {0}}, {{1, 7, 8, 9, 10, 11}, {0}}, {{2, 3, 4, 5, 6, 7}, {9}}});
        const NumberStatistics main = poolStatistics(db, GamePool::Main);
        QCOMPARE(main.numbers.size(), 49);
        QCOMPARE(main.numbers[0].drawn, 2);
        // Three draws of 6 numbers out of 49, about 0.37 for each number.
        QCOMPARE(main.numbers[0].expected, 3.0 * 6 / 49);
        const NumberStatistics bonus = poolStatistics(db, GamePool::Bonus);
        // The pool 0 to 9 has ten numbers, so in this list the index equals the number; in the
        // main list number 1 is at index 0.
        QCOMPARE(bonus.numbers.size(), 10);
        QCOMPARE(bonus.numbers.first().number, 0);
        QCOMPARE(bonus.numbers.first().drawn, 2);
        QCOMPARE(bonus.numbers.first().lastRecord, 2);
        QCOMPARE(bonus.numbers.last().number, 9);
        QCOMPARE(bonus.numbers.last().drawn, 1);
        // The number 1 never came as a bonus, so the count covers all three draws.
        QCOMPARE(bonus.numbers[1].drawsSince, 3);
        QCOMPARE(bonus.numbers.first().expected, 0.3);
        QVERIFY(poolTestAssumption(superzahl, GamePool::Bonus).isEmpty());
        // The command line's bonus lines start at 0 too.
        QVERIFY(statsLines(bonus).first().startsWith(QStringLiteral("0\t2\t0.30\t")));

        const GameShape uk = GameShape::withSupplementaries(6, 59, 1);
        const GameDraws ukDb = gameOf(uk, {{{1, 2, 3, 4, 5, 6}, {59}}, {{1, 2, 3, 4, 5, 7}, {59}}});
        const NumberStatistics sup = poolStatistics(ukDb, GamePool::Bonus);
        QCOMPARE(sup.numbers.size(), 59);
        QCOMPARE(sup.numbers.last().drawn, 2);
        QCOMPARE(sup.numbers.first().drawn, 0);
        // Any one number escapes the main draw with chance 53/59 and is then picked with chance
        // 1/53, which makes 1/59 a draw and 2/59 over two draws.
        QCOMPARE(sup.numbers.first().expected, 2.0 / 59);
        QCOMPARE(poolTestAssumption(uk, GamePool::Bonus),
                 QStringLiteral("The supplementaries are drawn without replacement from the 53 numbers the main "
                                "draw leaves, so a number is never both in one draw; each number is still a "
                                "supplementary in 1 of 59 draws, and the test takes the supplementaries as drawn on "
                                "their own from 1 to 59."));
    }
};

// No widgets are used, so a core application without a display is enough. The .moc include after
// it is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestGameAnalysis)
#include "test_game_analysis.moc"
