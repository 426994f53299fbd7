/*
 * Helpers for entry boxes: padding text to a width, filtering typed keys and reading a number from
 * whatever text a box holds.
 */
#include "shell/field_entry.h"

#include "platform/platform.h"
#include "shell/rounding.h"

#include <cmath>
#include <limits>

namespace nb {

QString rightJustify(const QString& text, int width)
{
    if (width <= 0)
        return {};
    if (text.size() >= width)
        return text.left(width);
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

int digitKeyFilter(int& keyAscii, Platform& platform)
{
    if (keyAscii != 8 && (keyAscii < '0' || keyAscii > '9')) {
        keyAscii = 0;
        platform.beep();
    }
    return keyAscii;
}

// Marks off the longest numeric start by hand and converts only that, so "12abc" gives 12 and
// "1e5" gives 1.
int leadingNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool digits = false;
    // isDigit also accepts the digits of other scripts; the limit of 128 keeps to 0..9.
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // A sign or a point alone is no number: "-." gives 0, while ".7" goes on and gives 1.
    if (!digits)
        return 0;
    bool ok = false;
    double v = text.mid(start, i - start).toDouble(&ok);
    // A digit run too long for a double comes back as an infinity with its sign, which picks the
    // end of the range.
    if (!ok || !std::isfinite(v))
        return v < 0 ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint16>::max();
    v = roundHalfEven(v);
    // Clamped before the cast, since converting a double outside int's range is undefined.
    if (v > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (v < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return static_cast<int>(v);
}

} // namespace nb
