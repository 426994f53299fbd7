#pragma once

namespace nb {

class Platform;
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

// Fills PickSets with PickNumLines sets of PickNumChoices - 1 distinct numbers from the
// pool PickSource names, each set sorted ascending. On failure sets PickAbort = 1 after
// its message; after " No enough Data" the sets stay as far as they were drawn. Leaves
// AppMode 0. Expects PickSets emptied, PickHighNum >= 1, PickNumLines >= 1 and
// PickNumChoices >= 2.
void pickNumbers(SharedState& state, Platform& platform);

} // namespace nb
