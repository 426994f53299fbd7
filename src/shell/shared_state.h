#pragma once

#include "shell/cell.h"
#include "shell/currency.h"
#include "shell/table.h"

#include <QString>

#include <algorithm>

namespace nb {

// The investment tracker screen's own variables. They outlive the screen, which is
// deleted when the user leaves it, so a later visit carries on with them.
struct TrackerVars {
    qint16 EditRow = 1; // the editing cell starts on the first ledger row
    float EditCol = 0;
    QString EditBuf;
    qint16 NetChanged = 0;
    Currency NetTotal;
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

// The one record every screen shares. Owned by main(), handed to each screen by
// reference. Member names are the program's own variable names.
struct SharedState {
    // Settings (Personal.Lot)
    qint16 SetNumChoices = 0; // 1..10
    qint16 SetHighNum = 0;    // 1..60
    qint16 SetNumLines = 0;   // 1..10
    QString SetCurSym;        // at most 2 characters
    QString SetMyName;        // at most 82 characters

    // Draws database
    Table<Cell> DrawTable; // [0..11, 0..2002], column first
    qint16 RecCount = 0;
    qint16 DbColCount = 0; // numbers per draw + 2 (see numbersPerDraw)
    qint16 DbHighNum = 0;
    QString DbTitle;
    QString DbFileName;
    qint16 DbDirty = 0;
    qint16 CorrectRecNo = 0;
    qint16 AutoDateAdd = 0;
    qint16 AutoDateDays = 0;
    qint16 AutoDateNext = 0;
    Table<qint16> NumCounts;    // [0..1, 0..60]
    Table<qint16> SortedCounts; // [0..1, 0..60]
    Array1<QString> TextCellsC; // [0..1]

    // Pick-a-Winner
    Table<qint16> PickSets; // [k, j] = k-th number of set j
    Table<qint16> PickPool; // [0, i] = i-th candidate
    qint16 PickNumChoices = 0;
    qint16 PickNumLines = 0;
    qint16 PickHighNum = 0;
    qint16 PickSource = 0;
    qint16 PickAbort = 0;
    qint16 PickGridRows = 0;

    // Investment tracker
    Table<Cell> LedgerTable; // [0..1, 0..111]
    float LedgerRowCount = 0;
    QString LedgerFileName;
    qint16 InvDlgLine = 0;
    QString InvDlgValue;
    TrackerVars Tracker;

    // Shell and shared words
    qint16 AppMode = 0;
    qint16 EditFlag = 0;
    qint16 GraphCaller = 0;
    QString FilePath;
    qint16 PageLines = 0; // 0 until the first printout measures it
    qint16 ColIdx = 0;
    qint16 RecIdx = 0;
    Array1<QString> TextCellsB; // [0..8]

    static constexpr int MaxEnteredRecords = 2000;
    static constexpr int MaxRows = 2002;
    static constexpr int MaxNumbersPerDraw = 10;
};

// Numbers per draw of the draws in memory: DbColCount less the record-number and date
// columns, held to what the draw table holds.
inline int numbersPerDraw(const SharedState& state)
{
    return std::clamp(state.DbColCount - 2, 1, SharedState::MaxNumbersPerDraw);
}

} // namespace nb
