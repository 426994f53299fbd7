#pragma once

#include "draws/results_file.h"

#include <QDate>
#include <QStringView>

namespace nb {

// Dates as results files write them: 2024-12-16, 16.12.2024, 16/12/24, 12/16/2024,
// 16 Dec 2024, December 16, 2024, Monday, 16-Dec-24 ...

enum class DateShape {
    None,      // not written as a date
    Bad,       // written as a date that does not exist
    Ok,        // a date
    Ambiguous, // figures with the year last: day and month order to be decided
};

struct WrittenDate {
    DateShape shape = DateShape::None;
    QDate date;                 // Ok: the date
    int a = 0, b = 0, year = 0; // Ambiguous: a/b/year, the year made four-digit
    bool shortYear = false;     // ... from two figures, which may be the day (year first)
};

// A year of two figures as the four it means: 30..99 are 1930..1999, 00..29 2000..2029.
int fullYear(int year, int digits);

// What the text of a date field says.
WrittenDate readWrittenDate(QStringView text);

// The date meant, reading an ambiguous one in `order`; invalid for None and Bad, and for
// an ambiguous date that does not exist in that order.
QDate resolveDate(const WrittenDate& written, DateOrder order);

} // namespace nb
