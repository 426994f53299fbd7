/*
 * Checks pickNumbers, which fills sets of numbers in a SharedState from a random source, and
 * thirdRanks, which splits n ranks into a top, middle and bottom third. Engine tests build a state
 * with pickState, add counts through setCounts when a third is to be ranked, run the engine and
 * read the sets back with setOf. Scripted random values fix the exact draws; tests that only check
 * properties of the sets leave the script empty. Qt Test runs a slot whose name ends in _data
 * first and then repeats the matching slot once per row.
 */
#include "picks/pick_engine.h"
#include "platform/random_source.h"
#include "shell/shared_state.h"
#include "support/fake_platform.h"

#include <QtTest>

#include <algorithm>
#include <set>

using namespace nb;
using nb::test::FakePlatform;

namespace {

// A state ready for the engine: PickSets emptied, the counts table present.
SharedState pickState(int source, int highNum, int perSet, int sets)
{
    SharedState s;
    s.NumCounts.create(1, 60);
    s.PickSets.create(10, 10);
    s.PickSource = static_cast<qint16>(source);
    s.PickHighNum = static_cast<qint16>(highNum);
    // One more than the numbers in a set, because positions run from 1 while k < PickNumChoices:
    // six numbers per set store 7.
    s.PickNumChoices = static_cast<qint16>(perSet + 1);
    s.PickNumLines = static_cast<qint16>(sets);
    // Both high numbers are set alike, so no result here depends on which of the two the engine
    // reads.
    s.DbHighNum = static_cast<qint16>(highNum);
    return s;
}

// A database whose counts are given per number (index 0 is number 1).
void setCounts(SharedState& s, const QList<int>& counts)
{
    // One record is enough to get past the NoRecords result. A test that needs another value must
    // set RecCount after this call, not before.
    s.RecCount = 1;
    for (int n = 1; n <= counts.size(); ++n)
        s.NumCounts.at(1, n) = static_cast<qint16>(counts.at(n - 1));
}

// Reads the positions of set j in stored order without sorting them, so the result also shows
// whether the engine sorted the set. Positions that were not filled come out as 0.
QList<int> setOf(const SharedState& s, int j)
{
    QList<int> out;
    for (int k = 1; k < s.PickNumChoices; ++k)
        out << s.PickSets.at(k, j);
    return out;
}

// The value in [0, 1) that the engine scales onto candidate v of a pool of `count`.
double valueFor(int v, int count)
{
    // The middle of the v-th of `count` equal slots, so rounding noise cannot tip it into a
    // neighbour. Candidate 30 of 49 gives 29.5 / 49, about 0.602, and scaling by 49 leads back to
    // 29.5, well inside the 30th slot.
    return (v - 0.5) / count;
}

// Rounds num / den to the nearest whole number without fractions; an exact half goes to the even
// neighbour. Doubling the remainder compares it with half of den: 1650 / 100 gives q 16 and twice
// 100, a tie, and stays 16, while 1750 / 100 gives the odd q 17 and becomes 18. Needs num >= 0 and
// den > 0.
int roundHalfEvenRatio(int num, int den)
{
    const int q = num / den;
    const int twice = 2 * (num % den);
    if (twice > den || (twice == den && q % 2 == 1))
        return q + 1;
    return q;
}

} // namespace

// Each slot makes its own state and platform, so the tests do not depend on the order in which
// they run.
class TestPickEngine : public QObject {
    Q_OBJECT
private slots:
    void thirdRanges_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("ranks"); // top first..last, middle, bottom
        // The bounds before rounding are 16.33 for the top, 17.33 and 32.34 for the middle, and
        // 33.34 for the start of the bottom.
        QTest::newRow("49") << 49 << QList<int>{1, 16, 17, 32, 33, 49};
        QTest::newRow("60") << 60 << QList<int>{1, 20, 21, 40, 41, 60};
        QTest::newRow("50") << 50 << QList<int>{1, 17, 18, 33, 34, 50};
        QTest::newRow("40") << 40 << QList<int>{1, 13, 14, 26, 27, 40};
        // At 25 the end of the middle is 16.5 and the start of the bottom 17.5. To even they
        // become 16 and 18, so rank 17 belongs to no third.
        QTest::newRow("25 halves to even") << 25 << QList<int>{1, 8, 9, 16, 18, 25};
        QTest::newRow("10") << 10 << QList<int>{1, 3, 4, 7, 8, 10};
        QTest::newRow("6") << 6 << QList<int>{1, 2, 3, 4, 5, 6};
        // A third of 1 rounds to 0, so the top runs 1..0, and 1.66 rounds to 2, so the bottom runs
        // 2..1. A last below first means that the range holds no rank.
        QTest::newRow("1: top and bottom empty") << 1 << QList<int>{1, 0, 1, 1, 2, 1};
    }
    void thirdRanges()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, ranks);
        const RankRange top = thirdRanks(Source::TopThird, n);
        const RankRange middle = thirdRanks(Source::MiddleThird, n);
        const RankRange bottom = thirdRanks(Source::BottomThird, n);
        QCOMPARE((QList<int>{top.first, top.last, middle.first, middle.last, bottom.first, bottom.last}), ranks);
    }

    // Every n against the same rule worked out in whole numbers (n / 3 and 66 n / 100,
    // halves to even), so the double constant 0.66 must not push a half up.
    void thirdRangesForEveryLotterySize()
    {
        for (int n = 1; n <= 60; ++n) {
            const RankRange top = thirdRanks(Source::TopThird, n);
            const RankRange middle = thirdRanks(Source::MiddleThird, n);
            const RankRange bottom = thirdRanks(Source::BottomThird, n);
            // Only n = 25 gives an exact half in this range (66 * 25 = 1650), and n / 3 never
            // does, so that single n is where the rounding rule shows.
            const int twoThirds = roundHalfEvenRatio(66 * n, 100);
            QCOMPARE(top.first, 1);
            QCOMPARE(top.last, roundHalfEvenRatio(n, 3));
            // This is n / 3 + 1 written as one ratio, and bottom.first is built the same way. The
            // 1 must be added before rounding: at 25 the bottom starts at 17.5, which goes to 18,
            // while 16 + 1 would give 17.
            QCOMPARE(middle.first, roundHalfEvenRatio(n + 3, 3));
            QCOMPARE(middle.last, twoThirds);
            QCOMPARE(bottom.first, roundHalfEvenRatio(66 * n + 100, 100));
            QCOMPARE(bottom.last, n);
        }
    }

    void fullRangeDrawsInScriptOrderAndSorts()
    {
        SharedState s = pickState(Source::FullRange, 49, 6, 2);
        FakePlatform p;
        // Set 1 draws 30, 5, 30 (a repeat, drawn again), 49, 1, 17, 2; set 2 may repeat
        // numbers of set 1.
        for (int v : {30, 5, 30, 49, 1, 17, 2, 5, 6, 7, 8, 9, 10})
            p.rng.script.push_back(valueFor(v, 49));
        // Seven draws for set 1 and six for set 2 use up the 13 scripted values.
        QCOMPARE(pickNumbers(s, p.random()), PickResult::Picked);
        QCOMPARE(setOf(s, 1), (QList<int>{1, 2, 5, 17, 30, 49}));
        QCOMPARE(setOf(s, 2), (QList<int>{5, 6, 7, 8, 9, 10}));
        QCOMPARE(p.rng.reseeds, 13); // a fresh seed before every draw, rejected ones too
        QCOMPARE(s.AppMode, qint16(0));
        QCOMPARE(s.PickPool.at(0, 60), qint16(60)); // the whole table, whatever PickHighNum
    }

    void valuesNearOneStayInThePool()
    {
        SharedState s = pickState(Source::FullRange, 60, 2, 1);
        FakePlatform p;
        // The two ends of the value range must give 60 and 1. In single precision 0.99999999 would
        // round to 1.0 and scale to a candidate 61, just outside the pool.
        p.rng.script = {0.99999999, 0.0};
        QCOMPARE(pickNumbers(s, p.random()), PickResult::Picked);
        QCOMPARE(setOf(s, 1), (QList<int>{1, 60}));
    }

    void seededSetsAreSortedDistinctAndInRange()
    {
        FakePlatform p;
        std::set<int> seen;
        for (int run = 0; run < 200; ++run) {
            // Ten out of twelve forces many repeats: for the last number of a set nine candidates
            // are already taken, so about three draws in four are rejected.
            SharedState s = pickState(Source::FullRange, 12, 10, 10);
            QCOMPARE(pickNumbers(s, p.random()), PickResult::Picked);
            for (int j = 1; j <= 10; ++j) {
                const QList<int> set = setOf(s, j);
                QVERIFY(std::is_sorted(set.begin(), set.end()));
                // A std::set drops duplicates, so a size of 10 proves ten distinct numbers.
                QCOMPARE(std::set<int>(set.begin(), set.end()).size(), size_t(10));
                for (int v : set) {
                    QVERIFY(v >= 1 && v <= 12);
                    seen.insert(v);
                }
            }
        }
        // Among 20000 picked numbers each of the twelve must turn up, the ends 1 and 12 included.
        QCOMPARE(seen.size(), size_t(12));
    }

    // The program's own generator, reseeded from the clock before every draw: many draws
    // within one clock tick must still differ, or sets of ten from twelve would run into
    // the rejection limit; and single numbers from 1..49 come up evenly.
    void timerGeneratorThroughTheEngine()
    {
        // Only the random source is swapped. The generator is a member of p, so the same one
        // serves all the runs below.
        struct TimerPlatform : FakePlatform {
            RandomSource& random() override { return real; }
            TimerRandom real;
        } p;
        for (int run = 0; run < 100; ++run) {
            SharedState s = pickState(Source::FullRange, 12, 10, 10);
            QCOMPARE(pickNumbers(s, p.random()), PickResult::Picked);
            for (int j = 1; j <= 10; ++j) {
                const QList<int> set = setOf(s, j);
                // Looks for a neighbour pair where the left number is greater than or equal to the
                // right one. Finding none proves the set both sorted and free of repeats, and
                // makes first and last its smallest and largest numbers.
                QVERIFY(std::adjacent_find(set.begin(), set.end(), std::greater_equal<int>()) == set.end());
                QVERIFY(set.first() >= 1 && set.last() <= 12);
            }
        }

        // Indexed by the number itself, so slot 0 stays unused.
        QList<int> counts(50, 0);
        constexpr int Runs = 2000; // ten single numbers each
        for (int run = 0; run < Runs; ++run) {
            SharedState s = pickState(Source::FullRange, 49, 1, 10);
            QCOMPARE(pickNumbers(s, p.random()), PickResult::Picked);
            for (int j = 1; j <= 10; ++j) {
                const int v = s.PickSets.at(1, j);
                QVERIFY(v >= 1 && v <= 49);
                ++counts[v];
            }
        }
        // 20000 numbers over 49 values is about 408 each. The sum below weighs each squared
        // distance against that: a number that comes up 41 times too often adds about 4.
        const double expected = Runs * 10.0 / 49;
        double chi2 = 0;
        for (int n = 1; n <= 49; ++n) {
            QVERIFY2(counts[n] > 0, qPrintable(QString::number(n)));
            chi2 += (counts[n] - expected) * (counts[n] - expected) / expected;
        }
        // 48 degrees of freedom: 0.1 % of even draws go beyond 84.
        QVERIFY2(chi2 < 90, qPrintable(QString::number(chi2)));
    }

    // A pool of one number: one number per set works, every set holding it.
    void poolOfOneNumber()
    {
        SharedState s = pickState(Source::FullRange, 1, 1, 10);
        FakePlatform p;
        QCOMPARE(pickNumbers(s, p.random()), PickResult::Picked);
        for (int j = 1; j <= 10; ++j)
            QCOMPARE(setOf(s, j), QList<int>{1});
    }

    // Five candidates cannot fill six positions: after the fifth accepted number every draw is a
    // repeat, until the limit ends the run. Set 1 keeps its numbers in drawing order, as an
    // unfinished set is not sorted, and set 2 stays empty. Accepted and rejected draws both
    // reseed, hence 5 + MaxRejectedDraws.
    void poolSmallerThanSetGivesUpUnsorted()
    {
        SharedState s = pickState(Source::FullRange, 5, 6, 3);
        FakePlatform p;
        for (int v : {4, 2, 5, 1, 3})
            p.rng.script.push_back(valueFor(v, 5));
        QCOMPARE(pickNumbers(s, p.random()), PickResult::GaveUp);
        QCOMPARE(setOf(s, 1), (QList<int>{4, 2, 5, 1, 3, 0}));
        QCOMPARE(setOf(s, 2), (QList<int>{0, 0, 0, 0, 0, 0}));
        QCOMPARE(p.rng.reseeds, 5 + MaxRejectedDraws);
        QCOMPARE(s.AppMode, qint16(0));
    }

    // The rejection count runs over the whole run, not per set.
    void rejectionsAddUpAcrossSets()
    {
        SharedState s = pickState(Source::FullRange, 6, 6, 2);
        FakePlatform p;
        const double one = valueFor(1, 6);
        p.rng.script.push_back(one);
        for (int i = 0; i < 2500; ++i)
            p.rng.script.push_back(one);
        for (int v : {2, 3, 4, 5, 6})
            p.rng.script.push_back(valueFor(v, 6));
        p.rng.script.push_back(one);
        for (int i = 0; i < 2500; ++i)
            p.rng.script.push_back(one);
        // Set 1 sits through 2500 repeats and still completes; set 2 then meets 2500 more after
        // its first number. With a count that started afresh for each set, the run would go on
        // drawing instead of giving up here.
        QCOMPARE(pickNumbers(s, p.random()), PickResult::GaveUp);
        QCOMPARE(setOf(s, 1), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(setOf(s, 2), (QList<int>{1, 0, 0, 0, 0, 0}));
        // An empty script shows that the run lasted through the last scripted repeat, so the limit
        // was not reached any sooner.
        QVERIFY(p.rng.script.empty());
    }

    void unknownSourceRejectsEveryDraw()
    {
        // Source 0 selects neither the full range nor a third, so no candidate qualifies and the
        // run ends at the rejection limit with the set still all 0.
        SharedState s = pickState(0, 49, 6, 1);
        FakePlatform p;
        QCOMPARE(pickNumbers(s, p.random()), PickResult::GaveUp);
        QCOMPARE(setOf(s, 1), (QList<int>{0, 0, 0, 0, 0, 0}));
    }

    // Number n drawn n times ranks 12, 11, ..., 1; a set as large as its third must be
    // exactly that third.
    void thirdsPickFromTheirRanks_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QList<int>>("third");
        // Rank 1 is the number with the highest count. The top third of twelve is ranks 1..4, here
        // 12, 11, 10 and 9, which read back in ascending order because a finished set is sorted.
        QTest::newRow("top") << int(Source::TopThird) << QList<int>{9, 10, 11, 12};
        QTest::newRow("middle") << int(Source::MiddleThird) << QList<int>{5, 6, 7, 8};
        QTest::newRow("bottom") << int(Source::BottomThird) << QList<int>{1, 2, 3, 4};
    }
    void thirdsPickFromTheirRanks()
    {
        QFETCH(int, source);
        QFETCH(QList<int>, third);
        SharedState s = pickState(source, 12, 4, 10);
        setCounts(s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        s.AppMode = Mode::NumberOrder; // a stale 10 must not stop the ranking
        FakePlatform p;
        QCOMPARE(pickNumbers(s, p.random()), PickResult::Picked);
        for (int j = 1; j <= 10; ++j)
            QCOMPARE(setOf(s, j), third);
        QCOMPARE(s.AppMode, qint16(0));
    }

    void thirdSmallerThanTheSet()
    {
        SharedState s = pickState(Source::TopThird, 20, 10, 1); // top third: 7 numbers
        QList<int> counts;
        for (int n = 1; n <= 20; ++n)
            counts << n;
        setCounts(s, counts);
        FakePlatform p;
        QCOMPARE(pickNumbers(s, p.random()), PickResult::GaveUp);
        const QList<int> set = setOf(s, 1);
        // Ranks 1..7 are the numbers 20 down to 14. All seven get in, in whatever order they are
        // drawn, and the last three positions stay 0, so the loop checks only the first seven.
        QCOMPARE(set.count(0), 3);
        for (int k = 0; k < 7; ++k)
            QVERIFY(set.at(k) >= 14 && set.at(k) <= 20);
    }

    void emptyThirdsOfASingleNumber_data()
    {
        QTest::addColumn<int>("source");
        QTest::newRow("top") << int(Source::TopThird);
        QTest::newRow("bottom") << int(Source::BottomThird);
    }
    void emptyThirdsOfASingleNumber()
    {
        QFETCH(int, source);
        // With one number the top is ranks 1..0 and the bottom 2..1, so neither can accept it. The
        // record and the count of 3 rule out the other failures, which leaves the rejection limit
        // to end the run.
        SharedState s = pickState(source, 1, 1, 1);
        setCounts(s, {3});
        FakePlatform p;
        QCOMPARE(pickNumbers(s, p.random()), PickResult::GaveUp);
    }

    // Twelve numbers ranked into thirds of four; `drawn` numbers occur, the rest never.
    void thirdFailures_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<PickResult>("result");
        // All twelve counts are above 0 in this row, so only the lack of records can cause the
        // failure.
        QTest::newRow("no records") << int(Source::TopThird) << 0 << 12 << PickResult::NoRecords;
        // Drawn numbers rank ahead of those with a count of 0, so with three drawn, rank 4 is
        // already a number never drawn. The middle fails in the same way through ranks 7 and 8,
        // the bottom through 11 and 12.
        QTest::newRow("top") << int(Source::TopThird) << 1 << 3 << PickResult::ThirdNotDrawn;
        QTest::newRow("middle") << int(Source::MiddleThird) << 1 << 6 << PickResult::ThirdNotDrawn;
        QTest::newRow("bottom") << int(Source::BottomThird) << 1 << 10 << PickResult::ThirdNotDrawn;
    }
    void thirdFailures()
    {
        QFETCH(int, source);
        QFETCH(int, records);
        QFETCH(int, drawn);
        QFETCH(PickResult, result);
        SharedState s = pickState(source, 12, 2, 1);
        QList<int> counts(12, 0);
        for (int n = 0; n < drawn; ++n)
            counts[n] = 5;
        setCounts(s, counts);
        // Has to follow setCounts, which sets RecCount to 1.
        s.RecCount = static_cast<qint16>(records);
        FakePlatform p;
        QCOMPARE(pickNumbers(s, p.random()), result);
        QVERIFY(pickFailed(result));
        QCOMPARE(s.AppMode, qint16(0));
        QCOMPARE(setOf(s, 1), (QList<int>{0, 0}));
        // No reseed means that the failure is found before the first draw.
        QCOMPARE(p.rng.reseeds, 0);
    }

    void bottomFailsWhileTopWorks()
    {
        FakePlatform p;
        QList<int> counts(49, 1);
        counts[30] = 0; // number 31 never drawn
        QList<PickResult> results;
        // Number 31 has the only zero count and so takes rank 49, inside the bottom third of
        // 33..49. The other two thirds hold drawn numbers only and must not be affected.
        for (int source : {int(Source::TopThird), int(Source::MiddleThird), int(Source::BottomThird)}) {
            SharedState s = pickState(source, 49, 6, 1);
            setCounts(s, counts);
            results << pickNumbers(s, p.random());
        }
        QCOMPARE(results, (QList<PickResult>{PickResult::Picked, PickResult::Picked, PickResult::ThirdNotDrawn}));
    }

    void runTimeErrorAborts()
    {
        SharedState s = pickState(Source::FullRange, 49, 6, 1);
        // Without its table the engine cannot store a number. The error must come back as the
        // result Failed instead of reaching the caller, and AppMode must read 0 as after the other
        // runs.
        s.PickSets.release();
        FakePlatform p;
        QCOMPARE(pickNumbers(s, p.random()), PickResult::Failed);
        QCOMPARE(s.AppMode, qint16(0));
    }
};

// Creates a QCoreApplication only, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPickEngine)
#include "test_pick_engine.moc"
