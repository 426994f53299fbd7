#pragma once

#include "analysis/matching.h"
#include "analysis/table_row.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nb {

class DateService;

// Every valid set of a check against the same draws.
struct CheckResult {
    QList<int> draws; // positions in the draw list, table order
    struct Set {
        int line = 0; // 1..10, the entry line it came from
        QList<int> numbers;
        SetMatches matches;
    };
    QList<Set> sets;
    int atLeast = 3;
};

CheckResult checkSets(const DrawList& list, const QList<QPair<int, QList<int>>>& sets, const DrawRange& range,
                      int atLeast);

// The block of one set: a table of k of K with the draws that matched k and what a random
// set would be expected to match in as many draws, then the best match.
QStringList setReportLines(const DrawList& list, const CheckResult& result, const CheckResult::Set& set,
                           const DateService& dates);

// One draw of the hits table: the set's line, record, date, the drawn numbers with the
// matched ones in brackets, and the count.
struct HitRow {
    int line = 0;
    int record = 0;
    QDate date;
    QString numbers;
    int matched = 0;
};
QList<HitRow> hitRows(const DrawList& list, const CheckResult& result);

// The hits as a sortable table: Set, Record, Date, Numbers, Matched.
QStringList hitHeadings();
QList<TableRow> hitTableRows(const QList<HitRow>& hits, const DateService& dates);

// "[ 3]  11 [19]  27  38  45": each number four wide so the columns line up.
QString markedNumbers(const Draw& draw, int numbersPerDraw, std::uint64_t matchedMask);

// Texts padded to fixed columns (fixed-pitch print and the text box). `widths` > 0 pads
// on the right (left-aligned), < 0 on the left (right-aligned); columns are two apart.
QString fixedColumns(const QStringList& cells, const QList<int>& widths);

// The whole printed report: the range, each set's block, then the hits table's cells in
// the order shown.
QStringList checkReportLines(const DrawList& list, const CheckResult& result, const QList<QStringList>& hitCells,
                             const QString& rangeText, const DateService& dates);

// The command line's line for one set: the set as given, two blanks, then k:count for
// k from K down to 0 ("3 11 19 27 38 45  6:0 5:1 4:3 3:41 2:310 1:900 0:745").
QString checkLine(const QString& given, const SetMatches& matches, int numbersPerDraw);

} // namespace nb
