#pragma once

#include "draws/draw_table.h"
#include "shell/shared_state.h"

#include <QDate>

#include <initializer_list>

namespace nb::test {

// A state as start-up leaves it, shaped for a 6/49 lottery unless told otherwise.
inline SharedState startedState(int numbersPerDraw = 6, int highNum = 49)
{
    SharedState s;
    ResetDrawTable(s);
    s.TextCellsC.create(1);
    s.SetNumChoices = static_cast<qint16>(numbersPerDraw);
    s.SetHighNum = static_cast<qint16>(highNum);
    s.SetNumLines = 1;
    s.SetCurSym = QStringLiteral("$");
    s.DbColCount = static_cast<qint16>(numbersPerDraw + 2);
    s.DbHighNum = static_cast<qint16>(highNum);
    s.AutoDateAdd = 0;
    s.AutoDateDays = 7;
    s.PageLines = 59;
    return s;
}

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
