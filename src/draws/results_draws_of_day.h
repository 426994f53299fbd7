#pragma once

#include "draws/results_fields.h"
#include "draws/results_layout.h"

#include <QList>
#include <QString>

#include <optional>

namespace nb {

struct ResultsOptions;
struct ResultsTable;

// Results of games drawn more than once a day: two groups of numbers on each row (a first
// and a second draw, a midday and an evening one), or rows that share a date and say in a
// column of their own which draw of the day they are ("Midday", "Tirage 2", 1..n).

// Which draw of the day to read.
struct DrawChoice {
    enum class Kind { Main, Second, Number, All };
    Kind kind = Kind::Main; // Main: the evening draw, else the first of the day
    int number = 0;         // Kind::Number: 1-based, in the order of the day

    bool operator==(const DrawChoice&) const = default;
};

// "midday draw", "second draw": a draw's name as a noun.
QString drawNoun(const QString& name);

// "main", "second", "all" or a draw's number 1..99; none for anything else.
std::optional<DrawChoice> parseDrawChoice(const QString& text);

struct DayDraw {
    QString name;       // "evening", "midday", "second draw", "draw 3", or the file's label
    QString label;      // the value of the draw-of-the-day column
    QList<int> columns; // a group's number columns, its bonus among them (in file order)
    QList<int> main;    // of them, the draw's numbers (one column of lists when listCount > 0)
    QList<int> bonus;   // and the bonus
    int listCount = 0;  // the numbers a list column usually holds
};

struct DrawsOfDay {
    enum class Kind { None, Groups, Labels };
    Kind kind = Kind::None;
    int labelColumn = -1; // Labels: the column naming the draw of the day
    QList<DayDraw> draws; // in the order of the day
    int mainDraw = 0;     // read unless another is chosen
    int chosen = 0;       // the draw read, or -1 for every one
    int leftOut = 0;      // rows of the other draws, not read
    QString leftOutNames; // "midday", or "draw 2, draw 3"

    bool found() const { return kind != Kind::None; }
};

// Several draws a day in the first lines of a file whose layout is known: groups of
// numbers whose headings start their numbering again, several columns of number lists of
// one count, or a column that names the draw of the day. A column that names the draw of the day is found by its values: within a date no two rows share
// one, and they are a few words or the numbers 1..n.
DrawsOfDay findDrawsOfDay(const QList<ResultsLine>& sample, const ResultsLayout& layout, int highest);

// The draw a choice reads: an index of `days.draws`, -1 for every one, none when the file
// has no such draw.
std::optional<int> chosenDraw(const DrawsOfDay& days, const DrawChoice& choice);

// Why a choice finds no draw: "The file holds 2 draws a day (midday, evening); there is no draw 3."
QString noSuchDrawText(const DrawsOfDay& days, const DrawChoice& choice);

// The layout that reads draw `index` alone: a group's columns as the draw's numbers, and
// never the column that names the draw.
ResultsLayout layoutOfDraw(const ResultsLayout& layout, const DrawsOfDay& days, int index);

// The lines where a group other than `index` holds any number, for the count left out.
int linesOfOtherGroups(ResultsLines& lines, bool hasHeader, QChar separator, const DrawsOfDay& days, int index);

// Once the rows of draw `index` (-1: of every draw) are read: a labelled file's rows of
// other draws become draws left out (with every draw, each row takes its draw of the
// day), and the table keeps `days` with the count left out. A highest number taken from
// the file is then the largest of the draws read.
void settleDrawsOfDay(ResultsLines& lines, ResultsTable& table, DrawsOfDay days, int index, bool highestFromFile);

// Every group of a row read as a draw of its own, one group after another, the draws of a
// line in the order of the day.
ResultsTable readEveryGroup(const QByteArray& bytes, const ResultsOptions& options, const DrawsOfDay& days);

// Names of the draws other than `index`, joined: "midday", "draw 2, draw 3".
QString otherDrawNames(const DrawsOfDay& days, int index);

// "7 left out as other draws of the day (midday)", or empty when none were.
QString leftOutDrawsText(const DrawsOfDay& days);

// A column's role in the "columns:" line when it belongs to a draw of the day that is not
// read ("midday draw") or names the draw ("draw of the day"); empty otherwise.
QString drawOfDayRole(const DrawsOfDay& days, int column);

} // namespace nb
