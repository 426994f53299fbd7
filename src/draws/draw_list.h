#pragma once

#include "shell/limits.h"

#include <QDate>
#include <QList>

#include <array>
#include <cstdint>

namespace nb {

// A draw's numbers are kept as bits of one 64-bit word.
static_assert(Limits::HighestNumber < 64, "every number has its bit");

class DateService;
struct SharedState;

// One record of the draw table as the analysis and the wheels read it.
struct Draw {
    int record = 0;  // its record number, as the record grid shows it
    QDate date;      // invalid when the record holds no readable date
    std::uint64_t mask = 0; // bit n set when number n (1..highest) is among its numbers
    std::array<int, Limits::NumbersPerDraw> numbers{}; // as stored, in order; 0 where there is none
};

// The draws in table order (oldest first), with the database's shape.
struct DrawList {
    int numbersPerDraw = 0; // K, 1..Limits::NumbersPerDraw
    int highest = 0;        // H, 1..Limits::HighestNumber
    QList<Draw> draws;
};

// Reads records 1..RecCount of the draw table. Only the number columns of the database's
// shape count; numbers outside 1..highest and non-whole values are no number.
DrawList drawListOf(const SharedState& state, const DateService& dates);

// The earliest and the latest date among the draws, in whatever order they stand; both
// invalid when no draw has a date.
struct DateSpan {
    QDate first, last;
};
DateSpan datedSpan(const DrawList& list);

// The same over any draws that carry a `date` (a game database's among them).
template <typename Draws>
DateSpan datedSpanOf(const Draws& draws)
{
    DateSpan span;
    for (const auto& d : draws) {
        if (!d.date.isValid())
            continue;
        if (!span.first.isValid() || d.date < span.first)
            span.first = d.date;
        if (!span.last.isValid() || d.date > span.last)
            span.last = d.date;
    }
    return span;
}

inline std::uint64_t bitOf(int number) { return std::uint64_t(1) << number; }

} // namespace nb
