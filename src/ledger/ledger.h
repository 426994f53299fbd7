#pragma once

#include "shell/cell.h"

#include <QString>

#include <optional>

namespace nb {

class Platform;
struct SharedState;

// A signed 64-bit fixed-point amount with four decimals (the value times 10,000), the
// type of the ledger's grand total.
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    // Rounded to four decimals, halves to the even digit; nullopt when the value is not
    // finite or does not fit.
    static std::optional<Currency> fromDouble(double value);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Adds `other`; false (and no change) when the sum leaves the range.
    bool add(Currency other);

    constexpr bool operator==(const Currency&) const = default;

private:
    qint64 m_raw = 0;
};

// The investment tracker screen's own variables. They outlive the screen, which is
// deleted when the user leaves it, so a later visit carries on with them.
struct TrackerVars {
    qint16 EditRow = 1; // the editing cell starts on the first ledger row
    float EditCol = 0;
    QString EditBuf;
    qint16 NetChanged = 0;
    Currency NetTotal;
};

// The tracker variables that belong to `state` (created on first use).
TrackerVars& trackerVars(const SharedState& state);
// Back to the start values (a new run, or a test's fresh state).
void resetTrackerVars(const SharedState& state);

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

// Tidies LedgerTable: rows without a description are dropped and the rest move up,
// Sub Total rows get the sum of the rows since the previous one, LedgerRowCount and
// NetTotal are set. A total beyond the range of NetTotal stops the counting at that row
// with a message; the rows themselves are kept.
void CalcLedger(SharedState& state, TrackerVars& vars, Platform& platform);

// Inserts a "BlankLine" row before the row now at `line` (1..104), keeping every row that
// has a description, calculated or only typed. False when nothing changed: a line number
// out of range, or a full ledger.
bool insertBlankLine(SharedState& state, int line);

} // namespace nb
