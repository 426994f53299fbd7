#pragma once

namespace nb {

class Platform;
struct SharedState;

// "To &Printer": the sets in PickSets, one line of numbers per set at print columns
// 5, 10, 15, ..., each set underlined by a rule of five underscores per position.
// Positions follow PickNumChoices as it stands now, not as it was at Calculate.
void printPicks(SharedState& state, Platform& platform);

} // namespace nb
