#pragma once

#include <QByteArray>
#include <QDate>
#include <QSaveFile>
#include <QString>

#include <memory>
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
// none; `error`, when given, then says why.
std::optional<QByteArray> readFileBytes(const QString& path, QString* error = nullptr);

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

private:
    TextItem readItem();
    void skipSeparator();

    QByteArray m_data;
    qsizetype m_pos = 0;
    bool m_afterComma = false; // a comma was the last thing read: one more (empty) item follows
    bool m_tooLong = false;    // an item beyond the longest text: nothing more is read
};

// Writes comma-separated lines ending in CR LF through QSaveFile, so a failed write
// leaves any old file whole. Items on one line are separated by a comma.
class TextWriter {
public:
    explicit TextWriter(const QString& path);
    ~TextWriter();

    bool open();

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
    QString errorString() const;

    // The text as the file holds it once `text()` wrote it and it is read back.
    static QString storedText(const QString& value);
    // The text form `number()` writes, for reuse.
    static QString formatNumber(double value);

private:
    void separator();
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_buffer;
    bool m_lineOpen = false;
    bool m_failed = false;
};

// The file-name part of a path.
QString fileNamePart(const QString& path);

} // namespace nb
