#pragma once

#include "draws/distribution.h"

namespace nb {

class RandomSource;
struct SharedState;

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
