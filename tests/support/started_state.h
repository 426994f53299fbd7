#pragma once

#include "shell/shared_state.h"

namespace nb::test {

// A shared state as start-up leaves it with these settings and no settings file problems:
// tables created, the database shaped from the settings, page length of a 240-twip font.
inline SharedState startedState(int numbersPerDraw = 6, int highNum = 49, int forms = 1)
{
    SharedState s;
    s.NumCounts.create(1, 60);
    s.DrawTable.create(Limits::LastDrawColumn, Limits::LastDrawRow);
    s.TextCellsC.create(1);
    s.SetNumChoices = static_cast<qint16>(numbersPerDraw);
    s.SetHighNum = static_cast<qint16>(highNum);
    s.SetNumLines = static_cast<qint16>(forms);
    s.SetCurSym = QStringLiteral("$");
    s.DbColCount = static_cast<qint16>(numbersPerDraw + 2);
    s.DbHighNum = static_cast<qint16>(highNum);
    s.AutoDateAdd = 0;
    s.AutoDateDays = 7;
    s.PageLines = 59;
    return s;
}

} // namespace nb::test
