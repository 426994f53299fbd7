#pragma once

namespace nb {

class Platform;
class PrintDevice;

// The frame every printout shares.

// "Continue with Printout." and, on Yes, the print dialog. True when the printout is to go
// ahead; No and the dialog's Cancel both print nothing.
bool confirmPrintout(Platform& platform);

// Ends the page in progress and the job (every printout but the graph's image ends so).
void finishPrinting(PrintDevice& printer);

} // namespace nb
