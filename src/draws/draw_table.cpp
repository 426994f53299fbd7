/*
 * Creates the empty draw table and decides which day a date cell means. Text is parsed once, then
 * resolved in both day and month orders.
 */
#include "draws/draw_table.h"

#include "draws/results_dates.h"
#include "platform/dates.h"
#include "shell/cell.h"
#include "shell/shared_state.h"

namespace nb {

void resetDrawTable(SharedState& state)
{
    state.DrawTable.create(Limits::LastDrawColumn, Limits::LastDrawRow);
    state.NumCounts.create(1, Limits::HighestNumber);
}

QDate drawDate(const Cell& cell)
{
    if (cell.isDate()) {
        static const DateService anyLocale(QLocale::c()); // a date cell's date is the locale's in none
        return cell.toDate(anyLocale);
    }
    if (!cell.isText())
        return QDate();
    const QString value = cell.textValue();
    QStringView text = QStringView(value).trimmed();
    // The length test keeps a lone # from counting as both delimiters.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('#')) && text.endsWith(QLatin1Char('#')))
        text = text.mid(1, text.size() - 2);
    const WrittenDate written = readWrittenDate(text);
    const QDate dayFirst = resolveDate(written, DateOrder::DayMonth);
    const QDate monthFirst = resolveDate(written, DateOrder::MonthDay);
    // Two valid readings must agree: 05/05/1997 passes because both orders give the same day.
    if (dayFirst.isValid() && monthFirst.isValid() && dayFirst != monthFirst)
        return QDate();
    return dayFirst.isValid() ? dayFirst : monthFirst;
}

} // namespace nb
