#pragma once

#include "draws/draw_list.h"

#include <QDate>
#include <QList>
#include <QString>

namespace nb {

class DateService;

// A place where the dates break the database's own pattern.
struct CalendarBreak {
    enum class Kind {
        NoDate,    // the record holds no readable date
        Repeated,  // same date as the record before it
        OutOfOrder, // earlier than the record before it
        Missing,   // the auto-date rule expects draws between this record and the one before
    };
    Kind kind = Kind::Missing;
    int record = 0;
    QDate date;
    QDate previous;     // date of the dated record before it
    int missing = 0;    // Missing: how many draws
    QDate firstMissing; // Missing: the first and last date expected
    QDate lastMissing;
};

// Walks the dated records in table order. Draws fall weekly (autoDateAdd 0) or on two
// weekdays, autoDateAdd and 7 - autoDateAdd days apart; which of the two steps comes next
// follows from the dates themselves where they tell, else from the step before.
QList<CalendarBreak> drawCalendar(const DrawList& list, int autoDateAdd);

// "Record 12 (02/05/2022): 2 draws missing after 01/26/2022 (01/29/2022 to 02/02/2022)"
QString calendarBreakText(const CalendarBreak& b, const DateService& dates);

} // namespace nb
