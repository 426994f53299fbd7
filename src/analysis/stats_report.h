#pragma once

#include "analysis/number_stats.h"
#include "analysis/table_row.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nb {

class DateService;

// The statistics table as shown: a heading and one row per number.
QStringList statsHeadings();
QList<TableRow> statsRows(const NumberStatistics& stats, const DateService& dates);

// Rows as tab-separated lines, each ended by a line feed (the clipboard's text).
QString tabSeparated(const QList<QStringList>& rows);

// The command line's --stats output: per number, number, times drawn, expected (two
// decimals), last drawn (yyyy-mm-dd or empty), draws since and longest gap, tab-separated;
// then "chi2", X² (four decimals), the degrees of freedom and the p-value (four
// decimals). The chi2 fields are empty when there is nothing to test.
QStringList statsLines(const NumberStatistics& stats);

} // namespace nb
