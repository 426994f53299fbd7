#pragma once

#include "draws/results_dates.h"
#include "draws/results_fields.h"
#include "draws/results_file.h"
#include "draws/results_layout.h"

#include <QHash>

#include <vector>

namespace nb {

// One data line, read at the places the format gives. It views the line it was read
// from, which must outlive it.
struct ReadRow {
    int line = 0;
    QString refusal;      // why the whole line is refused (too long, too many fields)
    QStringView dateText; // the date as written
    QString joinedDate;   // a date spread over fields, joined again (dateText views it)
    WrittenDate date;
    QList<int> numbers;
    int missing = 0;       // number fields that are empty or absent
    QStringView notNumber; // the first field that is no whole number
};

// What the rows say about the file as a whole.
struct RowTallies {
    int limit = ResultsMostHighest; // the largest number a database holds
    int dayFirst = 0;    // ambiguous dates that can only be day/month (a first figure above 12)
    int monthFirst = 0;  // ... only month/day
    int highestSeen = 0; // the largest number up to the limit
    int rowsAbove = 0;   // rows with a number beyond the limit
    int largest = 0;     // the largest number of all
    int poolHighest = 0;    // the highest number of the game or the database (0: none)
    int rowsBeyondPool = 0; // rows with a number beyond it
    qsizetype rows = 0;  // data lines
};

// The rows read whose fate waits for the date order and the highest number: they stand
// in the table's rows, this beside each.
struct PendingRows {
    struct Row {
        qsizetype lineStart = 0; // to read its date's text again, should it be no date
        qint16 year = 0;         // a date in figures year last: a/b/year
        quint8 a = 0;
        quint8 b = 0;
        bool ambiguous = false;
        bool shortYear = false;  // the year in two figures
    };
    std::vector<Row> rows;
    QHash<int, QString> faults;  // a row with an ambiguous date and a fault shown once it reads
    QList<RejectedRow> rejected; // the first of the lines judged while reading
    int rejectedCount = 0;
};

// The first lines of a file whose layout was not recognised, as `separator` splits them
// (one field a line when it is null), into the table's preview rows.
void previewLines(const QList<ResultsLine>& lines, QChar separator, ResultsTable& table);

// Every line but the header, read once at the places `table.format` gives: the header,
// the column count and the first rows for the preview go into `table`, whether any date is
// written in figures year last, and `tallies` what the rows say about the file. A line
// whose fate does not wait for the date order or the highest number is judged at once;
// the others go into `table.rows`, with `pending` beside them.
void readRows(ResultsLines& lines, ResultsTable& table, RowTallies& tallies, PendingRows& pending);

// The rows that waited, judged by the table's decided date order and shape: they stay
// draws of `table.rows` or become rejections, which join the others in file order.
void judgeRows(ResultsLines& lines, ResultsTable& table, PendingRows& pending);

} // namespace nb
