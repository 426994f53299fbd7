#pragma once

namespace nb {

struct SharedState;

// Re-creates DrawTable [0..Limits::LastDrawColumn, 0..Limits::LastDrawRow] with every
// cell empty and zeroes NumCounts.
void resetDrawTable(SharedState& state);

} // namespace nb
