#pragma once

// The sizes of the lottery a database, a pick and the tables can hold. Every table is
// created from these and every range check compares with them, so a lottery of another
// shape changes them here and nowhere else.
namespace nb::Limits {

// Numbers of a lottery run from 1 to at most this.
inline constexpr int HighestNumber = 60;
// Numbers drawn in one record, and picked in one set, at most.
inline constexpr int NumbersPerDraw = 10;

// DrawTable's columns: 0 the record number, 1 the date, then one per number.
inline constexpr int DrawColumns = NumbersPerDraw + 2;
inline constexpr int LastDrawColumn = DrawColumns - 1;
// Records a database holds; adding and importing stop there.
inline constexpr int MaxRecords = 2000;
// DrawTable's last row: the records, then the New row and one spare.
inline constexpr int LastDrawRow = MaxRecords + 2;

// Sets one pick makes, and entry forms the user plays, at most.
inline constexpr int SetsPerPick = 10;

} // namespace nb::Limits
