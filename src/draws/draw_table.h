#pragma once

namespace nb {

struct SharedState;

inline constexpr int DrawTableLastCol = 11;

// Re-creates DrawTable [0..11, 0..2002] with every cell empty and zeroes NumCounts.
void resetDrawTable(SharedState& state);

} // namespace nb
