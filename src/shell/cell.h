#pragma once

#include <QDate>
#include <QString>

#include <variant>

namespace nb {

class DateService;

// A variant cell: empty, a 16-bit integer, a double, a date or a text. An empty cell
// compares equal to the empty text and to 0.
class Cell {
public:
    Cell() = default;
    static Cell integer(qint16 v) { return Cell(Value(v)); }
    static Cell number(double v) { return Cell(Value(v)); }
    static Cell date(const QDate& v) { return Cell(Value(v)); }
    static Cell text(const QString& v) { return Cell(Value(v)); }

    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isInteger() const { return std::holds_alternative<qint16>(m_value); }
    bool isDouble() const { return std::holds_alternative<double>(m_value); }
    bool isNumber() const { return isInteger() || isDouble(); }
    bool isDate() const { return std::holds_alternative<QDate>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }

    // A number's value; 0 for empty and for anything else.
    double toNumber() const;
    // A date cell's date, or a text parsed as a date; invalid otherwise.
    QDate toDate(const DateService& dates) const;
    // A text's text; a number in plain digits; a date in the user's format; empty: "".
    QString toText(const DateService& dates) const;
    QString textValue() const; // the text of a text cell, else ""

    bool operator==(const Cell& other) const = default;

private:
    using Value = std::variant<std::monostate, qint16, double, QDate, QString>;
    explicit Cell(Value v) : m_value(std::move(v)) {}
    Value m_value;
};

} // namespace nb
