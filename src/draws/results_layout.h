#pragma once

#include "draws/results_fields.h"
#include "shell/limits.h"

#include <QChar>
#include <QList>

#include <array>
#include <optional>

namespace nb {

// What a database holds: the reader refuses shapes beyond it.
inline constexpr int ResultsMostNumbers = Limits::NumbersPerDraw;
inline constexpr int ResultsMostHighest = Limits::HighestNumber;

// Where the dates and the draw's numbers stand in a results table, as recognised from
// its first lines.
struct ResultsLayout {
    QChar separator;
    bool header = false;    // the first line names the columns
    int dateColumn = -1;
    int dateFields = 1;     // fields the date spans
    int headerGap = 0;      // the header's date is one field of these: the fields after it stand this many to the left
    bool oneColumn = false; // the numbers stand together in one column
    QList<int> run;         // the adjacent number columns (or the one column)
    QList<int> bonus;       // named bonus columns, and number columns right after the one column
    int countInColumn = 0;  // the usual count in the one column

    bool operator==(const ResultsLayout&) const = default;
};

// A heading as compared: lower case, accents gone, blanks, dots and underscores one blank.
QString plainHeading(const QString& header);
// A heading that names a bonus column ("Lucky Star 1", "PB", "Zusatzzahl").
bool namesBonus(const QString& header);
// A heading of a column among the numbers that is none of them ("Ball Set", "Cycle").
bool namesNoNumber(const QString& header);

// A date in three fields whose headings name its parts ("Month", "Day", "Year", or as
// French, German, Spanish, Italian and Polish files name them): where its year, month and
// day stand among the three. None unless each part is named once.
std::optional<std::array<int, 3>> namedDateParts(const QStringList& headings);

// What the first lines show when recogniseLayout() finds no layout: the separator that
// shows the most (a date column, else numbers, else the most columns; null when none
// divides the lines) and, for the user, what was found and what is missing: "found a
// date column (2) but no run of numbers, in 5 columns separated by ','".
struct UnrecognisedLayout {
    QChar separator;
    QString found;
};
UnrecognisedLayout describeUnrecognised(const QList<ResultsLine>& lines, int highest = ResultsMostHighest,
                                        QChar declared = QChar());

// The lines at the top of a file the layout is recognised from.
inline constexpr int ResultsSampleLines = 200;

// Tries the separators from the most to the least specific on the first lines: the
// first that gives a column of dates followed by the draw's numbers (each within
// 1..`highest`); only the `declared` one when the file names it. None when no separator
// does.
std::optional<ResultsLayout> recogniseLayout(const QList<ResultsLine>& lines, int highest = ResultsMostHighest,
                                             QChar declared = QChar());

} // namespace nb
