#pragma once

#include <QString>

namespace nb {

class Platform;
struct SharedState;

// Start-up without windows: the shared tables created, Personal.Lot read from the program
// directory and repaired, and the database shaped from the settings. PageLines is left to
// pageLinesAtPrintout() (50 at once when the program directory cannot be entered).
// Returns readSettings' result (true when the name label may show).
bool startUp(SharedState& state, Platform& platform);

// PageLines, measured from the printer's "abc" the first time a printout asks (50 when
// the printer cannot tell) and kept from then on. Building the printer costs more than
// the whole menu, so start-up leaves it to the first printout; the value is the same.
int pageLinesAtPrintout(SharedState& state, Platform& platform);

// PageLines from the height of "abc" in twips: 15,840 / h - 7 rounded half to even;
// 50 when h is not positive or the result leaves the 16-bit range.
int pageLinesFor(int textHeightTwips);

} // namespace nb
