#pragma once

#include <QStringList>

namespace nb {

class Platform;
class PrintDevice;

// The frame every printout shares.

// "Continue with Printout." and, on Yes, the print dialog. True when the printout is to go
// ahead; No and the dialog's Cancel both print nothing.
bool confirmPrintout(Platform& platform);

// Ends the page in progress and the job (every printout but the graph's image ends so).
void finishPrinting(PrintDevice& printer);

// A report of any length: `title` and its rule on every page, the lines from column 5,
// `pageLines` to a page, each page numbered at its foot, then finishPrinting.
void printReport(PrintDevice& printer, const QString& title, const QStringList& lines, int pageLines);

} // namespace nb
