/*
 * Checks the calculations behind number checking and draw statistics without opening a window:
 * parsing typed sets, counting matches, hypergeometric odds, gaps per number, the chi-square fit
 * and breaks in the draw calendar. Draws come either from a file, read into a SharedState and
 * turned into a DrawList, or from small lists built in memory whose results can be worked out by
 * hand. No test leaves draws behind for another, so their order does not matter. Table-driven
 * tests take their rows from the slot of the same name ending in _data.
 */
#include "analysis/check_report.h"
#include "analysis/chi_square.h"
#include "analysis/draw_calendar.h"
#include "analysis/number_set.h"
#include "analysis/number_stats.h"
#include "analysis/stats_report.h"
#include "draws/draws_file.h"
#include "shell/shared_state.h"
#include "support/fake_platform.h"
#include "support/started_state.h"

#include <QtTest>

#include <cmath>

using namespace nb;
using nb::test::FakePlatform;

namespace {

// NB_TEST_DATA has to be a string literal macro: it is joined to the path at compile time, and
// QStringLiteral takes nothing but a literal.
const QString Fixture = QStringLiteral(NB_TEST_DATA "/analysis/breaks.lto");

// The fixture: nine Wednesday/Saturday draws of 6/49 with a repeated date, one and then
// three missing draws, and a last record earlier than the one before it.
DrawList fixtureDraws(const FakePlatform& platform)
{
    // Reading needs a started state to fill; the file's text becomes dated draws in drawListOf,
    // which takes the platform's date format.
    SharedState s = nb::test::startedState();
    // The QtTest check macros leave a void function with a plain return, so a helper that returns
    // a value stops the run with qFatal instead.
    if (!readDrawsFile(s, Fixture))
        qFatal("fixture not readable");
    return drawListOf(s, platform.dates());
}

// A hand-made list: each draw's numbers, dated weekly from 5 March 1997.
DrawList listOf(int k, int high, const QList<QList<int>>& draws)
{
    // Precondition: each inner list holds k numbers from 1 to high. Nothing here checks that, and
    // the statistics take k and high as given when they work out what to expect.
    DrawList l;
    l.numbersPerDraw = k;
    l.highest = high;
    QDate date(1997, 3, 5);
    int record = 0;
    for (const QList<int>& numbers : draws) {
        Draw d;
        // Records count from 1 while positions in l.draws count from 0, so record 5 is l.draws[4].
        d.record = ++record;
        d.date = date;
        date = date.addDays(7);
        for (int i = 0; i < numbers.size(); ++i) {
            d.numbers[i] = numbers[i];
            // The same numbers are stored twice: the array keeps the order drawn, the mask is a
            // set without order. Both must be filled, or code reading one would disagree with code
            // reading the other.
            d.mask |= bitOf(numbers[i]);
        }
        l.draws.append(d);
    }
    return l;
}

// Builds draws whose dates alone matter: every draw is the single number 1 out of 10, and the
// weekly dates from listOf are then overwritten. An invalid QDate is allowed and stands for a
// record without a date.
DrawList datedList(const QList<QDate>& dates)
{
    DrawList l = listOf(1, 10, QList<QList<int>>(dates.size(), {1}));
    for (int i = 0; i < dates.size(); ++i)
        l.draws[i].date = dates[i];
    return l;
}

// Chosen to fit the fixture: all six numbers are in record 1, five in record 6 and three in record
// 3, so one ticket gives hits of different sizes.
const QList<int> Ticket{3, 11, 19, 27, 38, 45};

} // namespace

class TestAnalysisLogic : public QObject {
    Q_OBJECT
private slots:
    void setsAreCheckedAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("error");
        // An empty error means the set was accepted. In the rows with an error the numbers are
        // expected to be empty, so a refused set never comes back half filled.
        QTest::newRow("blanks") << "3 11 19 27 38 45" << QList<int>{3, 11, 19, 27, 38, 45} << "";
        // The result keeps the order typed, 45 before 3, and is not sorted.
        QTest::newRow("commas, leading zero") << " 45,03, 11;19  27 38 " << QList<int>{45, 3, 11, 19, 27, 38} << "";
        QTest::newRow("empty") << "   " << QList<int>{} << "no numbers";
        QTest::newRow("letter") << "3 11 x 27 38 45" << QList<int>{} << "\"x\" is not a whole number";
        QTest::newRow("decimal") << "3 11 19.5 27 38 45" << QList<int>{} << "\"19.5\" is not a whole number";
        QTest::newRow("zero") << "0 11 19 27 38 45" << QList<int>{} << "0 is not within 1 to 49";
        QTest::newRow("above") << "3 11 19 27 38 50" << QList<int>{} << "50 is not within 1 to 49";
        QTest::newRow("negative") << "3 -11 19 27 38 45" << QList<int>{} << "-11 is not within 1 to 49";
        // Too large for an int, yet still a whole number, so the complaint must be about the range
        // and must quote the digits as typed.
        QTest::newRow("huge") << "3 99999999999999 19 27 38 45" << QList<int>{}
                              << "99999999999999 is not within 1 to 49";
        QTest::newRow("repeat") << "3 11 19 27 11 45" << QList<int>{} << "11 is there twice";
        // The count is compared with the draw size, so five good numbers are refused just like
        // seven.
        QTest::newRow("too few") << "3 11 19 27 38" << QList<int>{} << "5 numbers where a draw has 6";
        QTest::newRow("too many") << "3 11 19 27 38 45 46" << QList<int>{} << "7 numbers where a draw has 6";
    }
    void setsAreCheckedAsTyped()
    {
        QFETCH(QString, text);
        // Both limits are passed in: six numbers to a draw, from 1 to 49. QTEST then compares each
        // field with the column of that name.
        const NumberSet set = parseNumberSet(text, 6, 49);
        QTEST(set.numbers, "numbers");
        QTEST(set.error, "error");
    }

    void matchCountsOnTheFixture()
    {
        FakePlatform platform;
        const DrawList list = fixtureDraws(platform);
        QCOMPARE(list.draws.size(), 9);
        // Each set carries the line it was typed on, and the empty range takes in all nine draws.
        // The final 3 is the fewest matches that make a draw a hit.
        const CheckResult r = checkSets(list, {{1, Ticket}, {2, {1, 2, 13, 14, 15, 16}}}, {}, 3);
        // Indexed by how many numbers matched: three draws matched none, two matched one, and so
        // on up to one draw with all six. The entries add up to the 9 draws.
        QCOMPARE(r.sets[0].matches.byCount, (QList<int>{3, 2, 1, 1, 0, 1, 1}));
        QCOMPARE(r.sets[0].matches.best, 6);
        // bestDraw is a position in list.draws, not a record number, so it has to go through the
        // list to be compared with a record.
        QCOMPARE(list.draws[r.sets[0].matches.bestDraw].record, 1);
        QList<int> hitRecords;
        for (const SetMatches::Hit& h : r.sets[0].matches.hits)
            hitRecords << list.draws[h.draw].record;
        // Hits come in draw order, not best first: 6, 3 and 5 matches. The draw that matched only
        // two numbers stays out.
        QCOMPARE(hitRecords, (QList<int>{1, 3, 6}));
        // The second set is record 5 itself.
        QCOMPARE(r.sets[1].matches.best, 6);
        QCOMPARE(list.draws[r.sets[1].matches.bestDraw].record, 5);
        QCOMPARE(r.sets[1].line, 2);

        // The line runs from the highest match count down to 0, the reverse of byCount.
        QCOMPARE(checkLine(QStringLiteral("3 11 19 27 38 45"), r.sets[0].matches, 6),
                 QStringLiteral("3 11 19 27 38 45  6:1 5:1 4:0 3:1 2:1 1:2 0:3"));
    }

    void rangesSelectTheDraws_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("last");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<int>>("records");
        QTest::newRow("all") << int(DrawRange::Kind::All) << 0 << QDate() << QDate()
                             << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        // The last draws are taken by position in the file, so record 9 belongs to them although
        // record 8 has a later date.
        QTest::newRow("last 3") << int(DrawRange::Kind::Last) << 3 << QDate() << QDate() << QList<int>{7, 8, 9};
        QTest::newRow("last more than there are") << int(DrawRange::Kind::Last) << 50 << QDate() << QDate()
                                                  << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("last 0") << int(DrawRange::Kind::Last) << 0 << QDate() << QDate() << QList<int>{};
        // Both ends count; the out-of-order last record is found by its date.
        QTest::newRow("dates") << int(DrawRange::Kind::Dates) << 0 << QDate(1997, 1, 25) << QDate(1997, 2, 12)
                               << QList<int>{4, 5, 6, 7, 9};
        // A first date after the second selects nothing; the ends are not swapped.
        QTest::newRow("dates backwards") << int(DrawRange::Kind::Dates) << 0 << QDate(1997, 2, 12)
                                         << QDate(1997, 1, 25) << QList<int>{};
    }
    void rangesSelectTheDraws()
    {
        QFETCH(int, kind);
        QFETCH(int, last);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        FakePlatform platform;
        const DrawList list = fixtureDraws(platform);
        QList<int> records;
        // drawsInRange returns positions, which are turned into record numbers so that the rows
        // above can be read against the fixture.
        for (int i : drawsInRange(list, {DrawRange::Kind(kind), last, from, to}))
            records << list.draws[i].record;
        QTEST(records, "records");
    }

    void expectedMatchesAreHypergeometric_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("high");
        QTest::addColumn<double>("ways"); // sets matching exactly k
        QTest::addColumn<double>("all");
        QTest::newRow("6/49, 6") << 6 << 6 << 49 << 1.0 << 13983816.0;
        QTest::newRow("6/49, 5") << 5 << 6 << 49 << 258.0 << 13983816.0;
        QTest::newRow("6/49, 4") << 4 << 6 << 49 << 13545.0 << 13983816.0;
        // Three of the set's six numbers and three of the other 43: C(6,3) · C(43,3) = 20 · 12341
        // = 246820 ways out of C(49,6) = 13983816.
        QTest::newRow("6/49, 3") << 3 << 6 << 49 << 246820.0 << 13983816.0;
        QTest::newRow("6/49, 0") << 0 << 6 << 49 << 6096454.0 << 13983816.0;
        QTest::newRow("5/39, 2") << 2 << 5 << 39 << 59840.0 << 575757.0;
        QTest::newRow("10/60, 5") << 5 << 10 << 60 << 252.0 * 2118760.0 << 75394027566.0;
        // The edge where a draw takes every number: with no number left outside the set, matching
        // 0 must come out as probability 0 for the sum below to reach 1.
        QTest::newRow("1/1, 1") << 1 << 1 << 1 << 1.0 << 1.0;
    }
    void expectedMatchesAreHypergeometric()
    {
        QFETCH(int, k);
        QFETCH(int, size);
        QFETCH(int, high);
        QFETCH(double, ways);
        QFETCH(double, all);
        // The first size is that of the set and the second that of the draw; they are equal here
        // because a checked set has as many numbers as a draw.
        QCOMPARE(matchProbability(k, size, size, high), ways / all);
        double total = 0;
        for (int m = 0; m <= size; ++m)
            total += matchProbability(m, size, size, high);
        // The cases from 0 to size matches cover every possible draw, so their probabilities must
        // add up to 1 apart from rounding.
        QVERIFY(std::abs(total - 1.0) < 1e-12);
    }

    void setReportShowsExpectedBesideEachCount()
    {
        FakePlatform platform;
        const DrawList list = fixtureDraws(platform);
        // Only records 8 and 9 are checked, and one match is enough for a hit, so each of them
        // gives a row.
        const CheckResult r = checkSets(list, {{4, Ticket}}, {DrawRange::Kind::Last, 2, {}, {}}, 1);
        const QStringList lines = setReportLines(list, r, r.sets[0], platform.dates());
        QCOMPARE(lines.first(), QStringLiteral("Set 4:  3 11 19 27 38 45"));
        // In two draws a random set is expected to match 3 numbers 2 × 246820 / 13983816 times.
        QCOMPARE(lines[5], QStringLiteral("  3 of 6        0        0.04"));
        // One match can happen in 6 · C(43,5) = 5775588 ways, so two draws are expected to give 2
        // · 0.413 = 0.83.
        QCOMPARE(lines[7], QStringLiteral("  1 of 6        2        0.83"));
        // Two draws matched one number: the best is the newer.
        QCOMPARE(lines.last(), QStringLiteral("Best match: 1 of 6 on 02/12/1997 (record 9)"));

        const QList<HitRow> hits = hitRows(list, r);
        QCOMPARE(hits.size(), 2);
        // Matched numbers stand in brackets and the others are padded to the same width, so
        // columns line up. The order is the one in the record, here descending.
        QCOMPARE(hits[0].numbers, QStringLiteral("[45]  44   43   42   41   40 "));
        QCOMPARE(hits[1].numbers, QStringLiteral("  1    2   [3]   4    5    6 "));
    }

    void gapsPerNumber()
    {
        FakePlatform platform;
        const NumberStatistics s = numberStatistics(fixtureDraws(platform));
        QCOMPARE(s.draws, 9);
        QCOMPARE(s.numbers.size(), 49);
        // since counts the draws after the last one with the number; average covers only gaps
        // between two drawings and is -1 when there are fewer than two. For 3 the gaps are 1, 0, 1
        // and 2 draws, so the longest is 2 and the average 4 / 4 = 1.
        struct Want {
            int number, drawn, lastRecord, since, longest;
            double average;
        };
        // 3: draws 1, 3, 4, 6, 9; 45: 1 and 8; 49: 2 only; 17: never.
        const Want wants[] = {{3, 5, 9, 0, 2, 1.0}, {45, 2, 8, 1, 6, 6.0}, {49, 1, 2, 7, 7, -1},
                              {17, 0, 0, 9, 9, -1}};
        for (const Want& w : wants) {
            // The statistics hold one entry per number in ascending order, so number n is at index
            // n - 1.
            const NumberStat& n = s.numbers[w.number - 1];
            QCOMPARE(n.number, w.number);
            QCOMPARE(n.drawn, w.drawn);
            QCOMPARE(n.lastRecord, w.lastRecord);
            QCOMPARE(n.drawsSince, w.since);
            // The run still open at the end counts too: 49 was drawn in record 2 only, and the
            // seven draws since are its longest gap.
            QCOMPARE(n.longestGap, w.longest);
            QCOMPARE(n.averageGap, w.average);
            // Nine draws of six numbers spread evenly over 49 give each number 54 / 49 = 1.10
            // drawings.
            QCOMPARE(n.expected, 9.0 * 6 / 49);
        }
        QCOMPARE(s.numbers[2].lastDate, QDate(1997, 2, 12));
        // A number never drawn has record 0 and an invalid date, which the text line shows as an
        // empty field.
        QVERIFY(!s.numbers[16].lastDate.isValid());

        const QStringList lines = statsLines(s);
        // One line for each of the 49 numbers, then the chi2 line.
        QCOMPARE(lines.size(), 50);
        QCOMPARE(lines[2], QStringLiteral("3\t5\t1.10\t1997-02-12\t0\t2"));
        QCOMPARE(lines[16], QStringLiteral("17\t0\t1.10\t\t9\t9"));
        // As in the window: 1.10 expected per number is too few for the test.
        QCOMPARE(lines.last(), QStringLiteral("chi2\t\t\t\ttoo few draws: 1.10 expected per number, the test needs 5"));
    }

    void pValuesMatchChiSquareTables_data()
    {
        QTest::addColumn<double>("x2");
        QTest::addColumn<int>("df");
        QTest::addColumn<double>("p");
        // Degrees of freedom are one less than the numbers to draw from: 48 for 49 numbers, 59 for
        // 60.
        QTest::newRow("df 48, 5 %") << 65.171 << 48 << 0.05;
        QTest::newRow("df 48, 1 %") << 73.683 << 48 << 0.01;
        QTest::newRow("df 48, 95 %") << 33.098 << 48 << 0.95;
        QTest::newRow("df 1, 5 %") << 3.841 << 1 << 0.05;
        QTest::newRow("df 10, 1 %") << 23.209 << 10 << 0.01;
        QTest::newRow("df 59, 5 %") << 77.931 << 59 << 0.05;
        // With two degrees of freedom the tail has a closed form, which gives a check that does
        // not depend on rounded table values.
        QTest::newRow("df 2 is exp(-x/2)") << 4.0 << 2 << std::exp(-2.0);
        QTest::newRow("zero") << 0.0 << 48 << 1.0;
        QTest::newRow("far out") << 400.0 << 48 << 0.0;
    }
    void pValuesMatchChiSquareTables()
    {
        QFETCH(double, x2);
        QFETCH(int, df);
        QFETCH(double, p);
        // The table's critical values have three decimals, so p can agree only to about that
        // precision. On failure the message prints p with ten digits.
        QVERIFY2(std::abs(chiSquarePValue(x2, df) - p) < 5e-5,
                 qPrintable(QString::number(chiSquarePValue(x2, df), 'g', 10)));
    }

    void fitScalesForDistinctNumbers()
    {
        // Counts 3, 2, 2, 1 of four draws of 2 from 1..4: Σ (o − e)² / e = 1, scaled by 3 / 2.
        const NumberStatistics s = numberStatistics(listOf(2, 4, {{1, 2}, {1, 2}, {3, 4}, {1, 3}}));
        // Two separate conditions: the statistic exists, but each number is expected only 4 · 2 /
        // 4 = 2 times, below the 5 the test needs. p is still worked out, and the sentence holds
        // it back.
        QVERIFY(s.fit.computable);
        QVERIFY(!s.fit.enoughDraws);
        QCOMPARE(s.fit.x2, 1.5);
        QCOMPARE(s.fit.df, 3);
        // χ² with 3 degrees of freedom: Q = erfc(√(x/2)) + √(2x/π)·e^(−x/2).
        const double x = 1.5;
        QVERIFY(std::abs(s.fit.p - (std::erfc(std::sqrt(x / 2)) + std::sqrt(2 * x / M_PI) * std::exp(-x / 2))) < 1e-12);
        QCOMPARE(fitSentence(s), QStringLiteral("Too few draws for the test: a fair draw gives each number 2.00 times "
                                                "in 4 draws, and the test needs at least 5."));
    }

    void fitSentences_data()
    {
        QTest::addColumn<int>("repeats");  // of the draws {1, 2}, {3, 4}, {1, 3}, {2, 4}
        QTest::addColumn<bool>("lopsided"); // add {1, 2} draws that favour 1 and 2
        QTest::addColumn<QString>("sentence");
        // Each round of the four draws has every number twice, so 40 draws give 20 of each, X² is
        // 0 and p is 1.
        QTest::newRow("even counts") << 10 << false
                                     << "The counts differ from a fair draw about as much as chance makes them "
                                        "differ in more than 99 of 100 databases of this size.";
        // Twenty more {1, 2} draws give counts 40, 40, 20 and 20 where 30 are expected: 400 / 30 ·
        // 3/2 = 20 with 3 degrees of freedom, p about 0.0002.
        QTest::newRow("lopsided counts") << 10 << true
                                         << "The counts differ from a fair draw about as much as chance makes them "
                                            "differ in fewer than 1 of 100 databases of this size.";
        // Having no draws is its own case, worded differently from having too few.
        QTest::newRow("no draws") << 0 << false << "There are no draws to test.";
    }
    void fitSentences()
    {
        QFETCH(int, repeats);
        QFETCH(bool, lopsided);
        QList<QList<int>> draws;
        for (int i = 0; i < repeats; ++i)
            draws << QList<int>{1, 2} << QList<int>{3, 4} << QList<int>{1, 3} << QList<int>{2, 4};
        if (lopsided)
            draws << QList<QList<int>>(20, {1, 2});
        QTEST(fitSentence(numberStatistics(listOf(2, 4, draws))), "sentence");
    }

    void fitSentenceGivesTheShare()
    {
        // Counts 12, 10, 10, 8 in 20 draws of 2 from 1..4: X² = 0.8 · 3/2 = 1.2, p = 0.753.
        QList<QList<int>> draws;
        // The pairs give each number 8 drawings; the four draws after the loop add 4 to number 1
        // and 2 each to numbers 2 and 3, while 4 stays at 8.
        for (int i = 0; i < 8; ++i)
            draws << QList<int>{1, 2} << QList<int>{3, 4};
        draws << QList<int>{1, 3} << QList<int>{1, 3} << QList<int>{1, 2} << QList<int>{1, 2};
        const NumberStatistics s = numberStatistics(listOf(2, 4, draws));
        QCOMPARE(s.numbers[0].drawn, 12);
        QCOMPARE(s.numbers[3].drawn, 8);
        QVERIFY(s.fit.enoughDraws);
        QCOMPARE(fitSentence(s), QStringLiteral("The counts differ from a fair draw about as much as chance makes them "
                                                "differ in 75 of 100 databases of this size."));
        // When the test applies, the last line carries X², degrees of freedom and p in separate
        // fields instead of a reason.
        QCOMPARE(statsLines(s).last(), QStringLiteral("chi2\t1.2000\t3\t0.7530"));
    }

    void everyNumberInEveryDrawHasNoTest()
    {
        // All three numbers are in every draw, so the counts cannot differ and there is nothing to
        // test. The order within a draw makes no difference.
        const NumberStatistics s = numberStatistics(listOf(3, 3, {{1, 2, 3}, {3, 2, 1}}));
        QVERIFY(!s.fit.computable);
        QCOMPARE(statsLines(s).last(), QStringLiteral("chi2\t\t\t"));
    }

    // Cells far beyond an int's range are no record number and no drawn number, and are
    // never converted (clang's UBSan and gcc's float-cast-overflow see it).
    void hugeCellsInTheDrawList()
    {
        FakePlatform p;
        SharedState s = nb::test::startedState();
        QVERIFY(readDrawsFile(s, QStringLiteral(NB_TEST_DATA "/draws/huge_cells.lto")));
        const DrawList list = drawListOf(s, p.dates());
        QCOMPARE(list.draws.size(), 2);
        QCOMPARE(list.draws[0].record, 1);
        QCOMPARE(list.draws[1].record, 2);
        // A cell out of range becomes 0 and the draw is kept: the 11 beside it is still read.
        QCOMPARE(list.draws[0].numbers[0], 0);
        QCOMPARE(list.draws[0].numbers[1], 11);
        QCOMPARE(list.draws[1].numbers[1], 0);
    }

    void calendarOfTheFixture()
    {
        FakePlatform platform;
        // The 3 is the step in days from the first weekly draw to the second, Wednesday to
        // Saturday; the step back to Wednesday is then 4 days.
        const QList<CalendarBreak> breaks = drawCalendar(fixtureDraws(platform), 3);
        QStringList texts;
        for (const CalendarBreak& b : breaks)
            texts << calendarBreakText(b, platform.dates());
        // Each record is compared with the one just before it. That is why 02/12/1997 counts among
        // the three draws missing at record 8, although record 9 has that very date.
        QCOMPARE(texts, (QStringList{
                            QStringLiteral("Record 5 (01/25/1997): same date as the record before it"),
                            QStringLiteral("Record 6 (02/01/1997): 1 draw missing after 01/25/1997 (01/29/1997)"),
                            QStringLiteral("Record 8 (02/19/1997): 3 draws missing after 02/05/1997 (02/08/1997 "
                                           "to 02/15/1997)"),
                            QStringLiteral("Record 9 (02/12/1997): earlier than the record before it (02/19/1997)"),
                        }));
    }

    void calendarCases_data()
    {
        // 0 means one draw a week; 3 means two, the second coming 3 days after the first.
        QTest::addColumn<int>("autoDateAdd");
        QTest::addColumn<QList<QDate>>("dates");
        QTest::addColumn<QList<int>>("missing"); // per break: record, then how many (0: not a gap)
        const QDate wed(1997, 1, 15);
        QTest::newRow("weekly, none missing") << 0 << QList<QDate>{wed, wed.addDays(7), wed.addDays(14)}
                                              << QList<int>{};
        // From day 0 to day 21 the draws of days 7 and 14 are missing; day 21 is the record itself
        // and does not count.
        QTest::newRow("weekly, two missing") << 0 << QList<QDate>{wed, wed.addDays(21)} << QList<int>{2, 2};
        // Ten days on, only day 7 was passed over; the odd weekday is not a break of its own.
        QTest::newRow("weekly, off day") << 0 << QList<QDate>{wed, wed.addDays(10)} << QList<int>{2, 1};
        QTest::newRow("weekly, a short step") << 0 << QList<QDate>{wed, wed.addDays(3)} << QList<int>{};
        // Saturday to the next Saturday, when the step before was Wednesday to Saturday.
        QTest::newRow("twice weekly, week jump")
            << 3 << QList<QDate>{wed, wed.addDays(3), wed.addDays(10)} << QList<int>{3, 1};
        // Starting on Saturday: the 4-day step is found from the dates themselves.
        QTest::newRow("twice weekly, starts on the second day")
            << 3 << QList<QDate>{wed.addDays(3), wed.addDays(7), wed.addDays(10), wed.addDays(14)} << QList<int>{};
        // The draws of days 3, 7, 10, 14, 17, 21 and 24 are missing, seven in all.
        QTest::newRow("twice weekly, four weeks gone")
            << 3 << QList<QDate>{wed, wed.addDays(28)} << QList<int>{2, 7};
        // The undated record is reported with 0 missing draws, and the dated one after it causes
        // no further break.
        QTest::newRow("no date") << 0 << QList<QDate>{wed, QDate(), wed.addDays(7)} << QList<int>{2, 0};
        QTest::newRow("a date centuries on") << 0 << QList<QDate>{wed, QDate(9999, 12, 31)}
                                             << QList<int>{2, int((wed.daysTo(QDate(9999, 12, 31)) - 1) / 7)};
    }
    void calendarCases()
    {
        QFETCH(int, autoDateAdd);
        QFETCH(QList<QDate>, dates);
        QList<int> got;
        // Each break adds two entries, record and count, so the flat list also shows how many
        // breaks there were.
        for (const CalendarBreak& b : drawCalendar(datedList(dates), autoDateAdd))
            got << b.record << b.missing;
        QTEST(got, "missing");
    }

    // The span Check Numbers offers: the earliest and latest dates, wherever they stand.
    void datedSpanOfTheDraws()
    {
        FakePlatform platform;
        const DateSpan fixture = datedSpan(fixtureDraws(platform));
        QCOMPARE(fixture.first, QDate(1997, 1, 15));
        QCOMPARE(fixture.last, QDate(1997, 2, 19)); // record 8; the last record is earlier
        const QDate wed(1997, 1, 15);
        // The dates stand out of order with undated records between them, so neither the first nor
        // the last record can be taken for an end of the span.
        const DateSpan gappy = datedSpan(datedList({QDate(), wed.addDays(7), QDate(), wed}));
        QCOMPARE(gappy.first, wed);
        QCOMPARE(gappy.last, wed.addDays(7));
        const DateSpan none = datedSpan(datedList({QDate(), QDate()}));
        QVERIFY(!none.first.isValid() && !none.last.isValid());
    }

    void statsTableAndClipboardText()
    {
        FakePlatform platform;
        const NumberStatistics s = numberStatistics(fixtureDraws(platform));
        const QList<TableRow> rows = statsRows(s, platform.dates());
        // The cells are texts for display: the difference is 5 - 1.10 = 3.90, and the date follows
        // the platform's format, unlike the ISO date of statsLines.
        QCOMPARE(rows[2].cells, (QStringList{"3", "5", "1.10", "3.90", "02/12/1997", "9", "0", "2", "1.0"}));
        QCOMPARE(rows[16].cells, (QStringList{"17", "0", "1.10", "-1.10", "", "", "9", "9", ""}));
        // An empty cell still takes its place; a row shorter than the headings would shift the
        // columns.
        QCOMPARE(rows[16].cells.size(), statsHeadings().size());
        // Never drawn sorts below any date; no average sorts above any.
        QVERIFY(rows[16].keys[4].toLongLong() < rows[2].keys[4].toLongLong());
        QVERIFY(rows[16].keys[8].toDouble() > rows[2].keys[8].toDouble());
        // Each row ends in a line feed, the last one too, and an empty cell keeps its tab.
        QCOMPARE(tabSeparated({{"a", "b"}, {"", "c"}}), QStringLiteral("a\tb\n\tc\n"));
    }
};

// Nothing here needs a screen, so the program runs without a GUI application. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAnalysisLogic)
#include "test_analysis_logic.moc"
