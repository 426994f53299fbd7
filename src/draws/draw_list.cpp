/*
 * Copies the draw table into a list of draws that analysis can read without touching cells. Each
 * draw holds its numbers twice, by column and as a bit mask, and both are filled together.
 */
#include "draws/draw_list.h"

#include "draws/draw_table.h"
#include "shell/shared_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nb {

DrawList drawListOf(const SharedState& state, const DateService& /*dates: a draw's date is the file's, in any locale*/)
{
    DrawList list;
    list.numbersPerDraw = numbersPerDraw(state);
    list.highest = std::max(1, highestNumber(state));
    if (!state.DrawTable.isAllocated())
        return list;
    const int rows = std::min<int>(state.RecCount, state.DrawTable.maxSecond());
    list.draws.reserve(std::max(rows, 0));
    for (int r = 1; r <= rows; ++r) {
        Draw d;
        const Cell& recordCell = state.DrawTable.at(0, r);
        // A record number beyond an int's range (1e308) is the row's own number.
        const double record = recordCell.isNumber() ? recordCell.toNumber() : 0;
        // The range is checked before the cast, as converting a double too large for int is
        // undefined.
        d.record = recordCell.isNumber() && std::fabs(record) <= std::numeric_limits<qint32>::max()
                       ? static_cast<int>(record)
                       : r;
        d.date = drawDate(state.DrawTable.at(1, r));
        for (int i = 0; i < list.numbersPerDraw; ++i) {
            const double v = state.DrawTable.at(2 + i, r).toNumber();
            // A rejected value leaves 0 in its position, so later numbers keep their column. An
            // accepted 7 sets bit 7, adding 128 to the mask.
            if (v >= 1 && v <= list.highest && v == std::floor(v)) {
                d.numbers[i] = static_cast<int>(v);
                d.mask |= bitOf(d.numbers[i]);
            }
        }
        list.draws.append(d);
    }
    return list;
}

DateSpan datedSpan(const DrawList& list)
{
    return datedSpanOf(list.draws);
}

} // namespace nb
