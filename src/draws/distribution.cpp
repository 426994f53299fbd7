/*
 * Turns the draw table into a frequency ranking kept in the shared state: NumCounts takes the
 * tallies, SortedCounts a ranked copy, and display lines or thirds are read off that copy. Sorting
 * does not recount, so rankTopNumbers reflects whatever NumCounts already holds, while
 * numbersOfThird counts first. AppMode steers the sort and must be set before it runs.
 */
#include "draws/distribution.h"

#include "shell/rounding.h"
#include "shell/shared_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nb {

namespace {

void swapEntries(Table<qint16>& sorted, int a, int b)
{
    std::swap(sorted.at(0, a), sorted.at(0, b));
    std::swap(sorted.at(1, a), sorted.at(1, b));
}

} // namespace

void countNumbers(SharedState& state)
{
    state.NumCounts.create(1, Limits::HighestNumber);
    if (!state.DrawTable.isAllocated())
        return;
    const int lastRow = std::min<int>(state.RecCount, state.DrawTable.maxSecond());
    const int lastCol = std::min(Limits::LastDrawColumn, state.DrawTable.maxFirst());
    for (int r = 1; r <= lastRow; ++r) {
        for (int c = 2; c <= lastCol; ++c) {
            const Cell& cell = state.DrawTable.at(c, r);
            if (!cell.isNumber())
                continue;
            const double v = cell.toNumber();
            // Tested before the cast because n becomes an index into NumCounts; a fraction such as
            // 7.5 is skipped, not rounded.
            if (v < 1 || v > Limits::HighestNumber || v != std::floor(v))
                continue;
            const int n = static_cast<int>(v);
            ++state.NumCounts.at(1, n);
            state.NumCounts.at(0, n) = static_cast<qint16>(n);
        }
    }
}

void sortCounts(SharedState& state)
{
    if (!state.NumCounts.isAllocated())
        state.NumCounts.create(1, Limits::HighestNumber);
    Table<qint16>& s = state.SortedCounts;
    s.create(1, Limits::HighestNumber);
    const int n = highestNumber(state);
    for (int k = 1; k <= n; ++k) {
        s.at(0, k) = static_cast<qint16>(k);
        s.at(1, k) = state.NumCounts.at(1, k);
    }
    if (state.AppMode == Mode::NumberOrder)
        return;

    // The gap halves down to 1: for n = 49 it runs 24, 12, 6, 3, 1. Equal counts stop the inner
    // loop, so they are not swapped here.
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap; i <= n - 1; ++i) {
            for (int b = i - gap + 1; b >= 1; b -= gap) {
                if (s.at(1, b) >= s.at(1, b + gap))
                    break;
                swapEntries(s, b, b + gap);
            }
        }
    }
    // A pass moves a low number forward by one place at most, so 1 standing behind six larger
    // numbers of equal count ends second, not first.
    for (int pass = 0; pass < 5; ++pass) {
        for (int j = 1; j <= n - 1; ++j) {
            if (s.at(1, j) == s.at(1, j + 1) && s.at(0, j) > s.at(0, j + 1))
                swapEntries(s, j, j + 1);
        }
    }
}

QString rankTopNumbers(SharedState& state)
{
    sortCounts(state);
    // When ranked by count, the first entry has the largest count, so zero there means nothing was
    // drawn.
    if (state.SortedCounts.at(1, 1) <= 0)
        return {};
    const int perDraw = numbersPerDraw(state);
    QString line = QStringLiteral("Distribution of numbers in database.  Top ") + QString::number(perDraw)
                   + QStringLiteral(" =  ");
    for (int j = 1; j <= perDraw; ++j)
        line += QString::number(state.SortedCounts.at(0, j)) + QStringLiteral("  ");
    if (!state.TextCellsC.isAllocated())
        state.TextCellsC.create(1);
    state.TextCellsC.at(1) = line;
    return line;
}

RankRange thirdRanks(int source, int n)
{
    // For n = 49 the cuts are 16.33 and 32.34, giving ranks 1-16, 17-32 and 33-49. For n = 1 the
    // top third is 1..0, which is empty.
    const double third = static_cast<double>(n) / 3.0;
    const double twoThirds = static_cast<double>(n) * 0.66;
    switch (source) {
    case Source::TopThird:
        return {1, static_cast<int>(roundHalfEven(third))};
    case Source::MiddleThird:
        return {static_cast<int>(roundHalfEven(third + 1.0)), static_cast<int>(roundHalfEven(twoThirds))};
    case Source::BottomThird:
        return {static_cast<int>(roundHalfEven(twoThirds + 1.0)), n};
    default:
        return {};
    }
}

std::vector<int> numbersOfThird(SharedState& state, int source)
{
    countNumbers(state);
    // Set before sorting, since a leftover NumberOrder would make sortCounts return unranked
    // numbers.
    state.AppMode = Mode::RankByCount;
    sortCounts(state);
    state.AppMode = Mode::Idle;
    std::vector<int> numbers;
    const RankRange ranks = thirdRanks(source, highestNumber(state));
    for (int p = ranks.first; p <= ranks.last; ++p)
        numbers.push_back(state.SortedCounts.at(0, p));
    return numbers;
}

} // namespace nb
