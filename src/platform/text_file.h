#pragma once

#include "platform/file_save.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace nb {

// One item of a comma-separated text file.
struct TextItem {
    enum class Kind {
        Empty,  // nothing between the separators
        Number, // an unquoted decimal number (finite)
        Text,   // a quoted text, quotes removed
        Date,   // #yyyy-mm-dd#; `date` is invalid when the text is not a real day
        Word,   // any other unquoted text (a number out of range, letters, junk)
    };
    Kind kind = Kind::Empty;
    double number = 0;
    QString text; // the text of Text and Word, the raw digits of Number, the inside of Date
    QDate date;

    // The value as a 16-bit integer, when the item is a whole number that fits.
    std::optional<qint16> toInt16() const;
};

// The whole of a regular file of at most 64 MiB (a device or a pipe could be endless), or
// none; `error`, when given, then says why. `version`, when given, receives the version
// read, or one that does not exist when there is no file at the path.
std::optional<QByteArray> readFileBytes(const QString& path, QString* error = nullptr,
                                        FileVersion* version = nullptr);

// Reads the items of a file one by one: commas and line ends (CR LF, CR or LF) both
// separate items, so items may be spread over lines in any way. Blanks before an item
// are skipped. A quoted text runs to the next double quote; what follows it up to the
// next separator is ignored. The file is read whole on open (files here are small) as
// Windows-1252 text. An item longer than 64 KiB ends the reading as if the file ended
// before it: no file of ours holds such a text, and showing one would stall the screens.
class TextReader {
public:
    // False when the file cannot be opened or read.
    bool open(const QString& path);
    // For tests and in-memory use.
    void setData(const QByteArray& bytes);

    // The next item, or nullopt at the end of the file.
    std::optional<TextItem> next();
    bool atEnd() const;
    // The line (from 1) on which the item last returned began, or where the file ended.
    int line() const;

private:
    TextItem readItem();
    void skipSeparator();

    QByteArray m_data;
    qsizetype m_pos = 0;
    qsizetype m_itemStart = 0;           // where the item last returned began
    mutable qsizetype m_linesCountedTo = 0; // line() counts line ends up to here ...
    mutable int m_line = 1;                 // ... and found this line there
    bool m_afterComma = false; // a comma was the last thing read: one more (empty) item follows
    bool m_tooLong = false;    // an item beyond the longest text: nothing more is read
};

// Writes comma-separated lines ending in CR LF, held in memory until commit() saves them
// whole through saveFileBytes(), so a failed write leaves any old file whole. Items on one
// line are separated by a comma.
class TextWriter {
public:
    explicit TextWriter(const QString& path);

    // The checks that can fail before anything is written (a missing folder, a target that
    // is no regular file or is read-only); false, with errorString(), when one fails.
    bool open();
    // The file must still be this version when it is replaced (nobody saved over it).
    void expectVersion(const FileVersion& version) { m_expected = version; }

    // A whole number, or a number with at most 15 significant digits and no exponent
    // where one can be avoided; no decimal point for whole values. A value that is not
    // finite cannot be written: commit() then fails.
    void number(double value);
    void integer(qint64 value);
    // Between double quotes, in Windows-1252: a double quote inside becomes an apostrophe
    // (the format has no escape for it), a line break a blank, a character the code page
    // cannot hold '?'.
    void text(const QString& value);
    // #yyyy-mm-dd#. An invalid date cannot be written: commit() then fails.
    void date(const QDate& value);
    // Nothing between the separators.
    void empty();
    // An unquoted item as it stands, in UTF-8 (a table's column names, an ISO date).
    void word(const QString& value);
    void endLine();

    // Writes the file for real. False when anything failed; the old file is then intact.
    bool commit();
    // Why open() or commit() failed.
    QString errorString() const;
    // What the last commit() did: the version written, a notice (the owner changed).
    const SaveResult& result() const { return m_result; }

    // The text as the file holds it once `text()` wrote it and it is read back.
    static QString storedText(const QString& value);
    // The text form `number()` writes, for reuse.
    static QString formatNumber(double value);

private:
    void separator();
    QString m_path;
    std::optional<FileVersion> m_expected;
    SaveResult m_result;
    QByteArray m_buffer;
    bool m_lineOpen = false;
    bool m_failed = false;
};

// The file-name part of a path.
QString fileNamePart(const QString& path);

} // namespace nb
