#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <optional>

namespace nb {

// The text of a results file cut into lines and fields, and the numbers in a field.

// The longest line a results table holds, and the most fields a line may have. Tables
// of published results stay far below both; a longer line is refused with its number
// and never cut into fields, so that a hostile file costs no more than a real one.
inline constexpr qsizetype ResultsLongestLine = 16 * 1024;
inline constexpr int ResultsMostFields = 256;

// One line that holds more than blanks.
struct ResultsLine {
    int number = 0;       // 1-based line of the file
    qsizetype start = 0;  // where it starts in the file's bytes
    QString text;         // empty for a line too long
    bool tooLong = false; // longer than ResultsLongestLine
};

// The lines of a results file from its bytes, one at a time: a line is decoded only when
// it is reached (the whole file is never held as text) and a line too long not at all.
// CR LF, LF and a lone CR all end a line. The text is UTF-8 (with or without a byte-order
// mark) when the bytes are valid UTF-8, else Windows-1252. The bytes must outlive it.
// Lines "# key: value" before the table (an export's "# shape: 6/49", a draws file's
// header) say what the table holds and are no lines of it.
class ResultsLines {
public:
    explicit ResultsLines(const QByteArray& bytes);

    QString encoding() const;
    // The separator a "sep=" first line names, or none.
    QChar declaredSeparator() const { return m_separator; }
    // The value of a "# key: value" line before the table (key in lower case), or empty.
    QString declared(QStringView key) const;
    // The next line that holds more than blanks; false after the last.
    bool next(ResultsLine& line);
    // Back to the first line.
    void rewind();
    // An upper bound of the draws the lines can make, to reserve room for them once: the
    // count of lines, but no more than a draw's shortest line ("1/2/24,5") fits.
    qsizetype mostDraws() const;
    // The line that starts at `start`, as next() gave it, numbered `number`.
    bool readAt(qsizetype start, int number, ResultsLine& line);

private:
    const QByteArray& m_bytes;
    qsizetype m_first = 0; // after a byte-order mark and a "sep=" line
    int m_firstNumber = 0; // the number of the line before the first
    QChar m_separator;
    QList<QPair<QString, QString>> m_declared; // key, value
    qsizetype m_pos = 0;
    int m_number = 0;
    bool m_utf8 = true;
};

// A blank or a tab.
bool isBlankOrTab(QChar c);

// The fields of a line as views into it, without a copy of each; a quoted field with a
// doubled quote inside is unquoted into a text of its own. Quoted fields may hold the
// separator; "" inside quotes is a quote. With ' ' as the separator any run of blanks
// separates. The line must outlive the fields.
class LineFields {
public:
    // False, with no fields, when the line has more than ResultsMostFields.
    bool split(QStringView line, QChar sep);
    qsizetype size() const { return m_fields.size(); }
    QStringView operator[](qsizetype i) const { return m_fields[i]; }
    // The field, or an empty one past the end.
    QStringView value(qsizetype i) const { return i < m_fields.size() ? m_fields[i] : QStringView(); }
    QStringList toList() const;

private:
    QVarLengthArray<QStringView, 32> m_fields;
    QList<QString> m_unquoted; // the texts some fields view (a QString's text stays put when the list grows)
};

// The fields of a line as texts; none when it has more than ResultsMostFields.
QStringList splitFields(QStringView line, QChar sep);

// `count` fields from `first` joined again by `sep`; empty when the line is shorter.
QString joinFields(const QStringList& fields, int first, int count, QChar sep);
QString joinFields(const LineFields& fields, int first, int count, QChar sep);

// Digits only (at most 9), or none.
std::optional<int> wholeNumber(QStringView s);

// Integers separated by blanks, dashes or commas (8,12,31,39,43,45); false when anything
// else is there.
bool numberList(QStringView s, QList<int>& out);

} // namespace nb
