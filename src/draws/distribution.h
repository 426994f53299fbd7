#pragma once

#include <QString>

#include <vector>

namespace nb {

struct SharedState;

// Recounts NumCounts from the draw table: [1, n] = how often n (1..Limits::HighestNumber)
// occurs in the number columns of records 1..RecCount; [0, n] = n when it occurs at all.
// Empty cells, zeros, texts and numbers outside that range count for nothing.
void countNumbers(SharedState& state);

// Fills SortedCounts [0..1, 0..Limits::HighestNumber] for the numbers 1..DbHighNum: row 0 the number, row 1
// its count. AppMode 10 leaves them in number order; any other value ranks them by count,
// largest first, with a Shell sort followed by exactly five adjacent tie passes. The
// order among equal counts is that of those steps, which the pick thirds and the sorted
// graph depend on, so it must not be "improved" into a full sort.
void sortCounts(SharedState& state);

// The ranking step of the distribution display: sortCounts, then, when any number was
// drawn, the top-numbers line ("Distribution of numbers in database.  Top 6 =  23  7 ...")
// is kept in TextCellsC(1) and returned. With nothing drawn it returns an empty string
// and TextCellsC(1) keeps its old line.
QString rankTopNumbers(SharedState& state);

// Where numbers are taken from: the whole range, or a third of the numbers ranked by how
// often they were drawn (the values of PickSource).
namespace Source {
constexpr int FullRange = 1;
constexpr int TopThird = 2;
constexpr int MiddleThird = 3;
constexpr int BottomThird = 4;
} // namespace Source

// Ranks [first, last] of the frequency ranking that make up a third of n numbers
// (source 2, 3 or 4). first > last means the third is empty.
struct RankRange {
    int first = 1;
    int last = 0;
};
RankRange thirdRanks(int source, int n);

// The numbers of a third (source 2, 3 or 4) of the ranking of 1..DbHighNum by count, in
// ranking order: the draws counted afresh, ranked by count, then the ranks of thirdRanks.
// Leaves AppMode 0.
std::vector<int> numbersOfThird(SharedState& state, int source);

} // namespace nb
