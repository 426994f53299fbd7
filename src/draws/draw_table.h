#pragma once

#include <QDate>
#include <QString>

namespace nb {

class Cell;
class DateService;
struct SharedState;

inline constexpr int DrawTableLastCol = 11;

// Re-creates DrawTable [0..11, 0..2002] with every cell empty and zeroes NumCounts.
void ResetDrawTable(SharedState& state);

// A number in plain digits: no exponent, no decimals for whole values.
QString plainDigits(double value);

// What the record grid shows for a cell.
// Record number, right-justified in 4 ("   7").
QString recordNumberText(const Cell& cell, const DateService& dates);
// The draw date in the short date format; empty when the cell holds no date.
QString drawDateText(const Cell& cell, const DateService& dates);
// A drawn number right-justified in 3; 0, empty and anything not a number give 3 spaces.
QString drawNumberText(const Cell& cell);

} // namespace nb
