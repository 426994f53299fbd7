#pragma once

#include <QList>
#include <QString>

namespace nb {

// A set of numbers typed by the user (or handed over from the picks), checked against
// the database's shape: K different whole numbers within 1..highest.
struct NumberSet {
    QList<int> numbers; // in the order typed
    QString error;      // why the set cannot be checked; empty when it can
    bool isValid() const { return error.isEmpty(); }
};

// Numbers are separated by blanks, commas or semicolons. The first fault found is named:
// something that is not a whole number, a number out of range, a repeat, then the count.
NumberSet parseNumberSet(const QString& text, int numbersPerDraw, int highest);

// "3 11 19 27 38 45"
QString numberSetText(const QList<int>& numbers);

} // namespace nb
