#pragma once

#include <QString>

namespace nb {

class Platform;
struct SharedState;

// Start-up without windows: the program directory made current, PageLines measured from
// the printer (50 when that fails), the shared tables created, Personal.Lot read and
// repaired, and the database shaped from the settings. Returns ReadSettings' result
// (true when the name label may show).
bool startUp(SharedState& state, Platform& platform);

// PageLines from the height of "abc" in twips: 15,840 / h - 7 rounded half to even;
// 50 when h is not positive or the result leaves the 16-bit range.
int pageLinesFor(int textHeightTwips);

// Visual Basic's rounding: to the nearest integer, halves to the even neighbour.
double roundHalfEven(double value);

} // namespace nb
