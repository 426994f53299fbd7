#pragma once

namespace nb {

class RandomSource;
struct SharedState;

// PickSource values: where the numbers of a pick come from.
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

// Draws after which a pick run gives up with " No enough Data".
constexpr int MaxRejectedDraws = 5000;

// How a pick run ended.
enum class PickResult {
    Picked,        // every set drawn and sorted
    GaveUp,        // MaxRejectedDraws repeats: the sets stay as far as they were drawn, unsorted
    NoRecords,     // a third was asked for with no draws in memory
    ThirdNotDrawn, // a number of the third was never drawn
    Failed,        // the run broke off (a table missing)
};
// Whether the run picked nothing, so that the screen goes back to the full range.
inline bool pickFailed(PickResult result)
{
    return result != PickResult::Picked && result != PickResult::GaveUp;
}

// Fills PickSets with PickNumLines sets of PickNumChoices - 1 distinct numbers from the
// pool PickSource names, each set sorted ascending, drawing from `random` reseeded before
// every draw. Shows nothing: the caller words the result. Leaves AppMode 0. Expects
// PickSets emptied, PickHighNum >= 1, PickNumLines >= 1 and PickNumChoices >= 2.
PickResult pickNumbers(SharedState& state, RandomSource& random);

} // namespace nb
