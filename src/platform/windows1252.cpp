/*
 * Converts text between QString and the one-byte form of Windows-1252. Both directions share one
 * 32-entry table: reading indexes it by byte, writing searches it by character, so a byte read and
 * written again comes back unchanged.
 */
#include "platform/windows1252.h"

namespace nb {

namespace {

// Bytes 0x80..0x9F; the unassigned ones keep their own number.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

// The byte of `c`, or -1 when it has none.
int byteOf(char16_t c)
{
    // U+0080..U+009F must go on to the table: U+0081 is found there, U+0080 is not and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (High[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

bool isWindows1252(QChar c)
{
    return byteOf(c.unicode()) >= 0;
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        // A plain char may be signed, and 0x80 would then be negative and miss the range test
        // below.
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u >= 0x80 && u <= 0x9F ? High[u - 0x80] : char16_t(u));
    }
    return text;
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int b = byteOf(c.unicode());
        bytes += b >= 0 ? char(b) : '?';
        // The high half has already given the '?', so its low half is skipped; a lone surrogate
        // gives a '?' of its own.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    return bytes;
}

} // namespace nb
