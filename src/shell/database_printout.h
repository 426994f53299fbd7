#pragma once

namespace nb {

class Platform;
class PrintDevice;
struct SharedState;

// "Print Current Database": title, rule, one line per record, page feet every
// PageLines, then the distribution block.
void printDatabase(SharedState& state, Platform& platform);

// Ends the page in progress and the job (every printout but the graph's image ends so).
void FinishPrinting(PrintDevice& printer);

} // namespace nb
