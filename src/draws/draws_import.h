#pragma once

#include "draws/results_file.h"
#include "platform/file_save.h"

#include <QDate>
#include <QList>
#include <QString>

namespace nb {

class DateService;
struct SharedState;

// The title an import gives a database that has none: the results file's name, this long
// at most.
inline constexpr int ImportedTitleLength = 40;

// What an import would do to the database, worked out before anything changes.
struct ImportPlan {
    ResultsTable table;     // the results file as read
    bool replace = false;   // the imported draws replace the database instead of joining it
    int added = 0;          // new dates that are in the database afterwards
    int present = 0;        // same date and numbers as a draw already there
    int conflicts = 0;      // same date, other numbers: not added
    int leftOut = 0;        // oldest draws dropped to stay within the database's limit
    int pushedOut = 0;      // of them, draws the database held before: the user is asked
    QList<RejectedRow> conflictRows; // each conflict, with its line
    int numbers = 0;        // the database's shape afterwards
    int highest = 0;

    // The database afterwards, oldest first: a draw kept from the database (its row) or
    // one from the file.
    struct Entry {
        QDate date;
        int oldRow = 0;      // > 0: this row of the database in memory
        QList<int> numbers;  // a draw from the file
    };
    QList<Entry> merged;

    bool importable() const { return table.status.ok(); }
    // Whether OK would change the database at all.
    bool changes() const { return importable() && added > 0; }
};

// The date order the user's locale reads figures in (dd/mm or mm/dd).
DateOrder localeDateOrder(const DateService& dates);

// Reads `bytes` and merges the draws with the database in memory (or, with `replace`,
// into an empty one). With records in the database (and not replacing), the numbers per
// draw and the highest number are the database's and `options` cannot change them.
ImportPlan planImport(const SharedState& state, const DateService& dates, const QByteArray& bytes,
                      ResultsOptions options, bool replace);
// The merge alone, over a file already read with the database's shape.
ImportPlan planMerge(const SharedState& state, const DateService& dates, ResultsTable table, bool replace);

// Carries out a plan that changes(): the merged draws, each date once, oldest first and
// renumbered; the automatic date advance follows the last draws; an empty title becomes
// the results file's name; DbDirty = 1. Replacing also forgets the draws file's name.
void applyImport(SharedState& state, const ImportPlan& plan, const QString& resultsPath);

// The step pattern of the last draws: every 7 days (0 + 7), or alternating a and 7 - a
// days. False when the last draws follow neither.
struct DateSteps {
    qint16 add = 0;
    qint16 days = 7;
    qint16 next = 7; // the step that dates the draw after the last one
};
bool stepsOfLastDraws(const QList<QDate>& datesOldestFirst, DateSteps& steps);

// The database as a comma-separated table "Date,1,2,...,K" with ISO dates, one draw a
// line, oldest first, after a line "# shape: K/N" naming the game, which the reader takes
// back. When the file could not be written, an old file stays whole and the
// result says why.
SaveResult writeResultsTable(const SharedState& state, const DateService& dates, const QString& path);

} // namespace nb
