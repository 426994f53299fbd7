/*
 * Checks how drawn numbers are counted into NumCounts, ranked into SortedCounts, and turned into
 * the top-numbers line and the thirds of the ranking. The tests build a state in memory, write
 * cells straight into DrawTable, run the functions and read the tables back. In both tables index
 * 0 holds the number and index 1 its count. Counting has to come before sortCounts and
 * rankTopNumbers, which work on the counts left in the state, while numbersOfThird does its own
 * counting.
 */
#include "draws/distribution.h"
#include "shell/shared_state.h"
#include "support/started_state.h"

#include <QtTest>

using namespace nb;

namespace {

// The column count includes the record number and the date, so two are taken off for the numbers
// per draw: 8 columns give 6 numbers.
SharedState emptyDatabase(int colCount = 8, int highNum = 49)
{
    return nb::test::startedState(colCount - 2, highNum);
}

// Rows start at 1, so RecCount is raised first and then names the new row. Column 1, the date,
// stays empty, and the numbers go in from column 2.
void addRecord(SharedState& s, std::initializer_list<double> numbers)
{
    ++s.RecCount;
    s.DrawTable.at(0, s.RecCount) = Cell::integer(s.RecCount);
    int c = 2;
    for (double n : numbers)
        s.DrawTable.at(c++, s.RecCount) = Cell::number(n);
}

QList<int> rankedNumbers(const SharedState& s)
{
    QList<int> out;
    for (int k = 1; k <= s.DbHighNum; ++k)
        out << s.SortedCounts.at(0, k);
    return out;
}

} // namespace

class TestDistribution : public QObject {
    Q_OBJECT
private slots:
    void rankingKeepsTheOrderOfItsSteps()
    {
        SharedState s = emptyDatabase();
        addRecord(s, {10, 20, 30, 40});
        countNumbers(s);
        s.AppMode = Mode::OpenDraws; // what the pick engine passes
        sortCounts(s);
        // The four drawn numbers lead with a count of 1. The other 45 tie at 0, and their order is
        // part of the contract: 4 follows 9, 8 follows 13, 6 follows 24. A stable sort would give
        // 1, 2, 3, 4, 5 there and fail.
        const QList<int> expected{10, 20, 30, 40, 1,  2,  3,  5,  7,  9,  4,  11, 12, 13, 8,  14, 15,
                                  17, 18, 19, 21, 22, 23, 24, 6,  25, 26, 27, 28, 29, 31, 32, 33, 34,
                                  16, 35, 36, 37, 38, 39, 41, 42, 43, 44, 45, 46, 47, 48, 49};
        QCOMPARE(rankedNumbers(s), expected);
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(s.SortedCounts.at(1, k), qint16(1));
        QCOMPARE(s.SortedCounts.at(1, 5), qint16(0));
        QCOMPARE(s.SortedCounts.at(0, 50), qint16(0));
    }

    void rankingOrdersCountsDescending()
    {
        SharedState s = emptyDatabase(8, 10);
        addRecord(s, {7, 7, 7, 3, 3, 9});
        addRecord(s, {9, 9, 2, 3, 1, 1});
        countNumbers(s);
        sortCounts(s);
        // counts: 3 -> 3, 7 -> 3, 9 -> 3, 1 -> 2, 2 -> 1, the rest 0
        QCOMPARE(rankedNumbers(s).mid(0, 5), (QList<int>{3, 7, 9, 1, 2}));
        QCOMPARE(s.SortedCounts.at(1, 1), qint16(3));
        QCOMPARE(s.SortedCounts.at(1, 4), qint16(2));
        // Five different numbers were drawn, so rank 6 is the first with a count of 0.
        QCOMPARE(s.SortedCounts.at(1, 6), qint16(0));
    }

    void numberOrderModeDoesNotSort()
    {
        SharedState s = emptyDatabase(8, 12);
        addRecord(s, {12, 12, 5});
        countNumbers(s);
        // The mode must be set before sortCounts runs. Rank then equals number, so 12 stays last
        // although it has the highest count.
        s.AppMode = Mode::NumberOrder;
        sortCounts(s);
        QCOMPARE(rankedNumbers(s), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        QCOMPARE(s.SortedCounts.at(1, 12), qint16(2));
        QCOMPARE(s.SortedCounts.at(1, 5), qint16(1));
    }

    void countingTakesWholeNumbersInRangeOnly()
    {
        SharedState s = emptyDatabase(5, 49); // three numbers per draw
        addRecord(s, {5, 5, 12});
        // Columns beyond the lottery's size still count; junk never does.
        s.DrawTable.at(5, 1) = Cell::number(12);
        s.DrawTable.at(6, 1) = Cell::number(0);
        s.DrawTable.at(7, 1) = Cell::number(61);
        s.DrawTable.at(8, 1) = Cell::number(5.5);
        s.DrawTable.at(9, 1) = Cell::text(QStringLiteral("7"));
        // The limit for counting is 60, not the lottery's highest number of 49, so this cell
        // counts while the 61 above does not.
        s.DrawTable.at(10, 1) = Cell::integer(60);
        s.DrawTable.at(11, 1) = Cell::date(QDate(2000, 1, 7));
        // A row above RecCount is not a record.
        s.DrawTable.at(2, 2) = Cell::number(33);
        countNumbers(s);
        QCOMPARE(s.NumCounts.at(1, 5), qint16(2));
        // One 12 comes from the record itself and one from column 5, past the three numbers of a
        // draw.
        QCOMPARE(s.NumCounts.at(1, 12), qint16(2));
        QCOMPARE(s.NumCounts.at(1, 60), qint16(1));
        QCOMPARE(s.NumCounts.at(0, 60), qint16(60));
        QCOMPARE(s.NumCounts.at(0, 6), qint16(0));
        for (int n : {0, 6, 7, 33})
            QCOMPARE(s.NumCounts.at(1, n), qint16(0));
    }

    void countingStartsAfresh()
    {
        SharedState s = emptyDatabase();
        addRecord(s, {1, 2, 3, 4, 5, 6});
        countNumbers(s);
        // Replaces the 1 drawn first. Without a reset the second count would still show a 1.
        s.DrawTable.at(2, 1) = Cell::number(7);
        countNumbers(s);
        QCOMPARE(s.NumCounts.at(1, 1), qint16(0));
        QCOMPARE(s.NumCounts.at(1, 7), qint16(1));
    }

    void topNumbersLine()
    {
        SharedState s = emptyDatabase();
        addRecord(s, {45, 3, 38, 11, 27, 19});
        countNumbers(s);
        // The result is both returned and stored in TextCellsC. The six numbers tie at one draw
        // each, so they appear in ascending order, not as entered.
        const QString line = rankTopNumbers(s);
        QCOMPARE(line, QStringLiteral("Distribution of numbers in database.  Top 6 =  3  11  19  27  38  45  "));
        QCOMPARE(s.TextCellsC.at(1), line);
    }

    void topNumbersLineKeptWhenNothingDrawn()
    {
        SharedState s = emptyDatabase();
        s.TextCellsC.at(1) = QStringLiteral("old line");
        countNumbers(s);
        QVERIFY(rankTopNumbers(s).isEmpty());
        QCOMPARE(s.TextCellsC.at(1), QStringLiteral("old line"));
        QCOMPARE(rankedNumbers(s).first(), 1); // still ranked, for the pick engine
    }

    void highNumberBeyondTheTableIsCapped()
    {
        SharedState s = emptyDatabase(8, 75); // a file's shape, before the screen caps it
        // Both numbers are drawn once, so the tie puts 1 at rank 1 and 60 at rank 2.
        addRecord(s, {60, 1});
        countNumbers(s);
        sortCounts(s);
        QCOMPARE(s.SortedCounts.at(0, 1), qint16(1));
        QCOMPARE(s.SortedCounts.at(0, 2), qint16(60));
    }

    // The thirds count the draws themselves: a table just read has its counts zeroed.
    void thirdsOfTheRankingCountTheDrawsAfresh()
    {
        SharedState s = emptyDatabase(8, 10);
        addRecord(s, {7, 7, 7, 3, 3, 9});
        addRecord(s, {9, 9, 2, 3, 1, 1});
        // Zeroed counts stand for a table just read. If numbersOfThird relied on them, all numbers
        // would tie and the top third could not be 3, 7, 9.
        s.NumCounts.create(1, 60);
        s.AppMode = Mode::OpenDraws;
        // ranking 3 7 9 1 2 4 5 6 8 10; thirds of 10: ranks 1-3, 4-7, 8-10
        QCOMPARE(numbersOfThird(s, Source::TopThird), (std::vector<int>{3, 7, 9}));
        QCOMPARE(numbersOfThird(s, Source::MiddleThird), (std::vector<int>{1, 2, 4, 5}));
        QCOMPARE(numbersOfThird(s, Source::BottomThird), (std::vector<int>{6, 8, 10}));
        QCOMPARE(s.AppMode, qint16(Mode::Idle));
    }
};

QTEST_GUILESS_MAIN(TestDistribution)
#include "test_distribution.moc"
