#pragma once

namespace nb {

class Platform;
struct SharedState;

// "Print Current Database": title, rule, one line per record, page feet every
// PageLines, then the distribution block.
void printDatabase(SharedState& state, Platform& platform);

} // namespace nb
