#pragma once

#include "shell/cell.h"
#include "shell/currency.h"
#include "shell/shared_state.h"

#include <QString>

#include <optional>

namespace nb {

class Platform;
struct SharedState;

// The tracker's own variables live in SharedState (Tracker), since they outlive the
// screen, which is deleted when the user leaves it.
inline TrackerVars& trackerVars(SharedState& state) { return state.Tracker; }
inline void resetTrackerVars(SharedState& state) { state.Tracker = TrackerVars{}; }

inline constexpr int LedgerRows = 105;    // rows 1..105 are the ledger
inline constexpr int LedgerSlots = 111;   // rows 1..111 are stored in a ledger file
inline constexpr int LedgerGridRows = 110; // heading row and rows 1..109

// The number at the start of a text: blanks skipped, an optional minus sign, digits, an
// optional period with digits, an optional exponent; 0 when the text does not start with
// a number. Beyond the range of a double it is an infinity.
double leadingDecimal(const QString& text);

// What an amount cell counts for: a number by its value, empty 0, a text by its
// leading number.
double amountValue(const Cell& amount);

// A row keeps its place in the ledger only when it has a description.
bool hasDescription(const Cell& description);
// "Sub Total" in any letter case, exactly one blank between the words, nothing else.
bool isSubTotalRow(const Cell& description);

// Row amounts: two decimals (halves away from zero), thousands grouped with commas, a
// minus sign for negative values, and no digit before the period when the whole part is
// 0 (1,234.50, -.25, .00). An empty cell gives the empty text.
QString formatRowAmount(double value);
QString formatRowAmount(const Cell& amount);
QString formatRowAmount(Currency value);
// The grand total: as the row amounts, but with at least one digit before the period.
QString formatTotal(Currency value);

// The grid's two columns.
inline constexpr int DescriptionColumn = 0;
inline constexpr int AmountColumn = 1;
inline constexpr int MaxDescription = 46;

// What a character typed into a ledger cell does, given what the cell holds so far.
enum class LedgerKey {
    Taken,   // appended to the cell
    Refused, // not allowed here: the screen beeps
    Ignored, // the cell is full (46 characters, or two decimals): nothing happens
};
// An amount takes ASCII digits, '.' and '-', two decimals at most and no more digits
// than an amount can hold. A description takes 46 characters of Windows-1252, without
// control characters or the double quote (the ledger file has no escape for it).
LedgerKey acceptLedgerKey(const QString& buffer, QChar key, int column);

// Tidies LedgerTable: rows without a description are dropped and the rest move up,
// Sub Total rows get the sum of the rows since the previous one, LedgerRowCount and
// NetTotal are set. A total beyond the range of NetTotal stops the counting at that row
// with a message; the rows themselves are kept.
void calcLedger(SharedState& state, TrackerVars& vars, Platform& platform);

// Inserts a "BlankLine" row before the row now at `line` (1..104), keeping every row that
// has a description, calculated or only typed. False when nothing changed: a line number
// out of range, or a full ledger.
bool insertBlankLine(SharedState& state, int line);

} // namespace nb
