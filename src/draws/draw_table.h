#pragma once

#include <QDate>

namespace nb {

class Cell;
struct SharedState;

// Re-creates DrawTable [0..Limits::LastDrawColumn, 0..Limits::LastDrawRow] with every
// cell empty and zeroes NumCounts.
void resetDrawTable(SharedState& state);

// The date of a draw's date cell, the same in every locale, as the file means it: a date
// cell's date, or a text in the form the program writes ("1997-01-18") or in one that can
// mean one day only ("18 Jan 1997", "18/01/1997"). A text whose day and month could be read
// either way ("02/03/1997") is no date: the user's locale does not decide what a file says.
QDate drawDate(const Cell& cell);

} // namespace nb
