#pragma once

namespace nb {

class Platform;
class PrintDevice;
struct SharedState;

// "Print Current Database": title, rule, one line per record, page feet every
// PageLines, then the distribution block.
void printDatabase(SharedState& state, Platform& platform);

// "Continue with Printout." and, on Yes, the print dialog. True when the printout is to go
// ahead; No and the dialog's Cancel both print nothing.
bool ConfirmPrintout(Platform& platform);

// Ends the page in progress and the job (every printout but the graph's image ends so).
void FinishPrinting(PrintDevice& printer);

} // namespace nb
