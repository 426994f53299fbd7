#pragma once

namespace nb {

class Platform;
struct SharedState;

// With added records not yet saved, asks whether to go back and save them first (the
// question of Exit Program, also asked before another file replaces them). True when the
// user answers Yes; false when nothing would be lost or the user answers No.
bool goBackToSaveDraws(const SharedState& state, Platform& platform);

} // namespace nb
