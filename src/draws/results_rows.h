#pragma once

#include "draws/results_dates.h"
#include "draws/results_fields.h"
#include "draws/results_file.h"
#include "draws/results_layout.h"

namespace nb {

// One data line read once, before the date order and the shape are decided.
struct ReadRow {
    int line = 0;
    QString dateText; // the date as written
    WrittenDate date;
    QList<int> numbers;
    int missing = 0;   // number fields that are empty or absent
    QString notNumber; // the first field that is no whole number
};

// What the rows say about the file as a whole.
struct RowTallies {
    int limit = ResultsMostHighest; // the largest number a database holds
    int dayFirst = 0;    // ambiguous dates that can only be day/month (a first figure above 12)
    int monthFirst = 0;  // ... only month/day
    int highestSeen = 0; // the largest number up to the limit
    int rowsAbove = 0;   // rows with a number beyond the limit
    int largest = 0;     // the largest number of all
};

// Every line but the header, read at the places `table.format` gives: the header,
// the column count and the first rows for the preview go into `table`, and whether
// any date is written in figures year last.
QList<ReadRow> readRows(const QList<ResultsLine>& lines, ResultsTable& table, RowTallies& tallies);

// Each row becomes a draw of `table.rows` or a rejection with its reason, in file order,
// by the table's decided date order and shape.
void judgeRows(const QList<ReadRow>& rows, ResultsTable& table);

} // namespace nb
