#pragma once

#include "draws/results_draws_of_day.h"
#include "games/game.h"
#include "platform/read_result.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nb {

// Published results: the text tables lotteries and results sites offer for download.
// Recognising one finds its separator, header, date column and the draw's numbers; reading
// it turns every line into a draw or a rejection with its reason.

// How a date written in figures with the year last is meant: 16/12/2024 or 12/16/2024;
// or, for two figures last (24-12-16), year first: 16 December 2024.
enum class DateOrder { DayMonth, MonthDay, YearMonthDay };

// What a column is taken as. Main and bonus numbers are numbered in column order; a Draw
// column holds the whole draw (the main numbers, then a game's bonus) as one list, and a
// lone Main column of a draw of several numbers holds them as one list too.
enum class ColumnRole { LeftOut, Date, Main, Bonus, Draw };

struct ResultsOptions {
    int numbers = 0; // numbers per draw; 0: as the file has them
    int highest = 0; // highest number; 0: the largest the file holds
    std::optional<DateOrder> order; // none: decided by the values, else by `localeOrder`
    DateOrder localeOrder = DateOrder::DayMonth;
    // Read for this game instead: numbers up to its pools' highest, the K main numbers
    // and (with a bonus) B bonus numbers from the columns after them, each checked against
    // its pool. `numbers` and `highest` are then not read.
    std::optional<GameShape> game;
    // `numbers` and `highest` are a database's own: a file of draws of another count, or
    // whose numbers pass `highest` in most rows, is refused whole.
    bool shapeFixed = false;
    // Each column's role (0-based; columns past the list are left out), used instead of
    // what recognition found. Refused when it names no date, a date in columns apart, or
    // another count of main or bonus numbers than the game's.
    std::optional<QList<ColumnRole>> columns;
    DrawChoice draw; // which draw of the day, in a file of several a day
};

struct ResultsFormat {
    QString encoding;         // "UTF-8", "Windows-1252" or "UTF-16"
    QChar separator;          // ',', ';', '\t', or ' ' for runs of blanks
    bool hasHeader = false;
    QStringList header;       // the header line's fields, aligned with the rows' (see headerGap)
    int headerGap = 0;        // empty headings put after the header's date, which the rows write in more fields
    int dateColumn = -1;      // the date's first field (0-based)
    int dateFields = 1;       // fields it spans: an unquoted "Dec 16, 2024" in a comma table
    bool numericDates = false; // some dates put day and month in figures before the year
    DateOrder order = DateOrder::DayMonth;
    bool orderFromValues = false; // a day above 12 decided the order (not the locale or user)
    bool oneColumn = false;       // the numbers stand together in one column
    QList<int> numberColumns;     // the draw's numbers (one column when `oneColumn`)
    QList<int> bonusColumns;      // numbers beside the draw's that are left out
    int numbers = 0;              // numbers per draw
    int fileNumbers = 0;          // numbers a draw of the file holds, as its columns show
    int fileBonus = 0;            // of them, in columns headed as a bonus (read for a game)
    int highest = 0;              // highest number
    std::optional<GameShape> game; // the game the rows are read for (ResultsOptions::game)
    // The game the file says it holds, on "# shape: K/N" and "# game: NAME" lines before
    // the table (as the program's exports write). Read without a game, numbers or highest
    // of its own, the file is read for that shape's main numbers; a database's or a game's
    // own shape must be that one.
    std::optional<GameShape> declaredShape;
    QString declaredName;
};

struct ResultRow {
    int line = 0; // 1-based line of the file
    QDate date;
    QList<int> numbers; // as the file lists them
    QList<int> bonus;   // read for a game with a bonus: its B bonus numbers
    int drawOfDay = 0;  // read with every draw of the day: its index in the table's drawsOfDay (-1: past the most)
};

struct RejectedRow {
    int line = 0;
    QString reason;
};

struct ResultsTable {
    // Whether the file can be imported as it stands: not when it is not recognised
    // (NotThisKind) or its shape is beyond what a database holds (BeyondLimits); the
    // reason then says what was found.
    ReadResult status;
    ResultsFormat format;
    int columnCount = 0;           // the most fields a line has
    QList<QStringList> firstRows;  // the first data lines as read, split into fields
    QList<int> firstRowLines;
    QList<ResultRow> rows;         // every line that makes a draw, in file order
    QList<RejectedRow> rejected;   // the first ResultsMostRejections lines that make none
    int rejectedCount = 0;         // every line that makes none
    DrawsOfDay drawsOfDay;         // the draws of a day when a file has several
};

// Rejections kept with their reasons: a file of a million bad lines is told by its first
// thousand, and its count.
inline constexpr int ResultsMostRejections = 1000;

ResultsTable readResults(const QByteArray& bytes, const ResultsOptions& options = {});

// The game a results file says it holds (see ResultsFormat::declaredShape): the preset of
// its name and shape, else its shape and name (the shape as text when it names none); none
// when it says none or its shape line cannot be read, which readResults() then refuses.
std::optional<Game> declaredGame(const QByteArray& bytes);

// Which columns were taken as what, counted from 1, for the line the command line prints
// before its summary: "columns: 1 date, 2-6 main numbers, 7 bonus, 8 left out", and the
// order of day and month when the values did not decide it ("; dates read day first").
QString describeColumns(const ResultsTable& table);

// Each column's role as the table was read (the roles describeColumns() writes).
QList<ColumnRole> columnRoles(const ResultsTable& table);

// Roles as describeColumns() writes them, so its line can be given back ("columns:" and a
// "; dates read ..." tail may stay), or tersely: "1=date,3-7=main,8=bonus". A column is
// its number from 1 or a range a-b; the roles are date, main (main numbers), bonus, the
// draw (draw), left out (skip). Columns not named are left out. None, with `why`, for a
// text that names no column, an unknown role, a column beyond what a database holds or a
// column given twice.
std::optional<QList<ColumnRole>> parseColumnRoles(const QString& text, QString* why = nullptr);

// A name that the file chooser's results filter offers (.csv, .txt, .tsv).
bool isResultsFileName(const QString& path);

} // namespace nb
