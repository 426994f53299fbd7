#pragma once

#include "platform/file_save.h"
#include "shell/cell.h"
#include "shell/currency.h"
#include "shell/limits.h"
#include "shell/table.h"

#include <QString>

#include <algorithm>
#include <memory>

namespace nb {

struct GameDraws; // games/game_draws.h: shell holds the game database without knowing games

// The investment tracker screen's own variables. They outlive the screen, which is
// deleted when the user leaves it, so a later visit carries on with them.
struct TrackerVars {
    qint16 EditRow = 1;  // ledger row of the editing cell (starts on the first row)
    float EditCol = 0;   // its column: 0 description, 1 amount
    QString EditBuf;     // what has been typed into the editing cell so far
    qint16 NetChanged = 0; // 1 when rows were edited since the last Calculate
    Currency NetTotal;   // the net result of the last Calculate
};

// Request values of AppMode.
namespace Mode {
constexpr qint16 Idle = 0;
constexpr qint16 OpenDraws = 1;
constexpr qint16 Correction = 1;   // a record correction is pending
constexpr qint16 InsertLine = 1;   // the ledger's insert-line dialog is asked for
constexpr qint16 RankByCount = 1;  // the distribution ranks by count (any value but NumberOrder)
constexpr qint16 SaveDraws = 2;
constexpr qint16 OpenLedger = 3;
constexpr qint16 SaveLedger = 4;
constexpr qint16 Cancelled = 6;
constexpr qint16 NumberOrder = 10;
} // namespace Mode

// The screen that opened the graphs, where their exit returns.
enum class GraphOpener : qint16 { None = 0, MainMenu = 1, Database = 2 };

// The one record every screen shares. Owned by main(), handed to each screen by
// reference. Member names are the program's own variable names.
struct SharedState {
    // Settings (Personal.Lot)
    qint16 SetNumChoices = 0; // numbers per draw of the user's lottery, 1..Limits::NumbersPerDraw
    qint16 SetHighNum = 0;    // its numbers run 1..SetHighNum, at most Limits::HighestNumber
    qint16 SetNumLines = 0;   // sets of numbers the user plays, 1..Limits::SetsPerPick
    QString SetCurSym;        // the ledger's currency symbol, at most 2 characters
    QString SetMyName;        // the user's name on the main menu, at most 82 characters

    // Draws database
    Table<Cell> DrawTable;  // [column, record]: 0 record number, 1 date, 2.. the numbers
    qint16 RecCount = 0;    // records in DrawTable
    qint16 DbColCount = 0;  // numbers per draw + 2 (see numbersPerDraw)
    qint16 DbHighNum = 0;   // the database's numbers run 1..DbHighNum
    QString DbTitle;        // the lottery's name, at most 40 characters
    QString DbFileName;     // name (no folder) of the draws file last opened or saved
    FileVersion DbFileVersion; // that file as it was opened or saved, to see another program's save
    qint16 DbDirty = 0;     // 1 when a record was added since the last save
    int CorrectRecNo = 0; // record (a game database's draw 1..count) chosen for correction; 0 when none is pending
    qint16 AutoDateAdd = 0;  // first date step in days (0..6)
    qint16 AutoDateDays = 0; // second date step, 7 - AutoDateAdd
    qint16 AutoDateNext = 0; // the step last used to date a new record
    Table<qint16> NumCounts;    // [1, n] = how often n is drawn; [0, n] = n when drawn
    Table<qint16> SortedCounts; // [0, i] a number, [1, i] its count, in ranking order
    Array1<QString> TextCellsC; // [1] = the last "Top numbers" line, for the printout
    // The game database in memory; null while the database is classic. While it is set the
    // classic table above is empty (games/game_database.h asks either kind).
    std::shared_ptr<GameDraws> GameDb;

    // Pick-a-Winner
    Table<qint16> PickSets;    // [k, j] = k-th number of set j
    Table<qint16> PickPool;    // [0, i] = i-th candidate of the pick in progress
    qint16 PickNumChoices = 0; // numbers per set (the grid's columns once laid out)
    qint16 PickNumLines = 0;   // sets to pick, 1..Limits::SetsPerPick
    qint16 PickHighNum = 0;    // highest number to pick from
    qint16 PickSource = 0;     // 1 full range, 2 top, 3 middle, 4 bottom third
    qint16 PickGridRows = 0;   // rows of the pick grid (a heading and ten sets)

    // Investment tracker
    Table<Cell> LedgerTable;   // [0, r] description and [1, r] amount of ledger row r
    float LedgerRowCount = 0;  // ledger rows in use
    QString LedgerFileName;    // name (no folder) of the ledger file in memory
    FileVersion LedgerFileVersion; // that file as it was opened or saved
    qint16 InvDlgLine = 0;     // the line the insert-line dialog offers
    QString InvDlgValue;       // what the insert-line dialog was answered ("" = cancelled)
    TrackerVars Tracker;       // the tracker screen's state between visits

    // Shell and shared words
    qint16 AppMode = 0;     // what the next screen or procedure is asked to do (Mode::)
    qint16 EditFlag = 0;    // 1 while a setup box is being edited
    GraphOpener GraphCaller = GraphOpener::None; // who opened the graphs; they return there
    QString FilePath;       // the path the file chooser returned ("" = none)
    qint16 PageLines = 0;   // record lines per printed page; 0 until the first printout
    qint16 RecIdx = 0;      // rows of the database grid (records + the New row and spare)
    Array1<QString> TextCellsB; // [1..8] the distribution block of the database printout
};

// Numbers per draw of the draws in memory: DbColCount less the record-number and date
// columns, held to what the draw table holds.
inline int numbersPerDraw(const SharedState& state)
{
    return std::clamp(state.DbColCount - 2, 1, Limits::NumbersPerDraw);
}

// Highest number of the draws in memory, held to what the tables hold; 0 when none is set.
inline int highestNumber(const SharedState& state)
{
    return std::clamp<int>(state.DbHighNum, 0, Limits::HighestNumber);
}

} // namespace nb
