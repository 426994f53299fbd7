#pragma once

#include "shell/shared_state.h"
#include "support/started_state.h"

#include <QDate>

#include <initializer_list>

namespace nb::test {

// Appends a record the way the screen stores one.
inline void appendRecord(SharedState& s, const QDate& date, std::initializer_list<double> numbers)
{
    ++s.RecCount;
    s.DrawTable.at(0, s.RecCount) = Cell::integer(s.RecCount);
    s.DrawTable.at(1, s.RecCount) = Cell::date(date);
    int c = 2;
    for (double n : numbers)
        s.DrawTable.at(c++, s.RecCount) = Cell::number(n);
}

} // namespace nb::test
