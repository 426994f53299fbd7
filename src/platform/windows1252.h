#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace nb {

// The texts of the draws, ledger and settings files are Windows-1252, the code page of
// the systems these files come from: bytes 0x80..0x9F are its letters and signs (the
// euro sign, curly quotes, dashes, ...), 0xA0..0xFF are Latin-1. The five bytes the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control codes of the
// same number, so that they survive being read and written again.

// True when `c` has a byte in Windows-1252. A surrogate never has.
bool isWindows1252(QChar c);

QString fromWindows1252(QByteArrayView bytes);

// A character without a byte becomes '?'; a surrogate pair counts as one character.
QByteArray toWindows1252(QStringView text);

} // namespace nb
