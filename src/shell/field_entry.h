#pragma once

#include <QString>

namespace nb {

class Platform;

// Pads `text` on the left with spaces to exactly `width` characters; of a longer text
// keeps the leftmost `width`.
QString rightJustify(const QString& text, int width);

// Backspace (8) and the digits (48..57) pass unchanged; any other code becomes 0 and the
// beep sounds. The result is also stored back into `keyAscii`.
int digitKeyFilter(int& keyAscii, Platform& platform);

// The leading number of a box's text: blanks skipped, then an optional sign, digits and
// a decimal part, rounded half to even. Empty or no leading digits gives 0. Clamped to
// the 16-bit range so huge pasted numbers stay out of range instead of wrapping.
int leadingNumber(const QString& text);

} // namespace nb
