#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace nb {

// The text of a results file cut into lines and fields, and the numbers in a field.

// One line that holds more than blanks.
struct ResultsLine {
    int number = 0; // 1-based line of the file
    QString text;
};

// UTF-8 (with or without a byte-order mark) when the bytes are valid UTF-8, else
// Windows-1252; `encoding` names which.
QString decodeResults(const QByteArray& bytes, QString& encoding);

// Non-blank lines; CR LF, LF and a lone CR all end a line.
QList<ResultsLine> splitResultsLines(const QString& text);

// A blank or a tab.
bool isBlankOrTab(QChar c);

// Fields of a line. Quoted fields may hold the separator; "" inside quotes is a quote.
// With ' ' as the separator any run of blanks separates.
QStringList splitFields(QStringView line, QChar sep);

// `count` fields from `first` joined again by `sep`; empty when the line is shorter.
QString joinFields(const QStringList& fields, int first, int count, QChar sep);

// Digits only (at most 9), or none.
std::optional<int> wholeNumber(QStringView s);

// Integers separated by blanks or dashes; false when anything else is there.
bool numberList(QStringView s, QList<int>& out);

} // namespace nb
