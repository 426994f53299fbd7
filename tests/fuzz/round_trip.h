#pragma once

#include <QByteArray>
#include <QString>

namespace nb::test {

// What every file kind promises: whatever its reader accepts, its writer saves, the saved
// file reads back as the same cells, and saving that again gives the same bytes. "The
// same" allows for what the format cannot hold: a double quote inside a text becomes an
// apostrophe, a line break a blank, a number keeps 15 significant digits, and a draw
// column without a number is saved as 0.
//
// Each check takes the bytes of a file and returns an empty text when the promise holds
// (or the reader refused the file), else what went wrong.
QString checkTextItems(const QByteArray& bytes);
QString checkDrawsFile(const QByteArray& bytes);
QString checkLedgerFile(const QByteArray& bytes);
QString checkSettingsFile(const QByteArray& bytes);
QString checkGameDrawsFile(const QByteArray& bytes);
// The results reader, which has no writer of its own: see checkResultsFile in the source.
QString checkResultsFile(const QByteArray& bytes);

} // namespace nb::test
