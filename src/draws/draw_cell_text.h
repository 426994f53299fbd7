#pragma once

#include <QString>

namespace nb {

class Cell;
class DateService;

// The cells of the draw table as text, for the record grid, the correction and the
// database printout.

// A number in plain digits: no exponent, no decimals for whole values.
QString plainDigits(double value);
// Record number, right-justified in 4 ("   7").
QString recordNumberText(const Cell& cell, const DateService& dates);
// The draw date in the short date format; empty when the cell holds no date.
QString drawDateText(const Cell& cell, const DateService& dates);
// A drawn number right-justified in 3; 0, empty and anything not a number give 3 spaces.
QString drawNumberText(const Cell& cell);

} // namespace nb
