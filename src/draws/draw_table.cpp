#include "draws/draw_table.h"

#include "shell/shared_state.h"

namespace nb {

void resetDrawTable(SharedState& state)
{
    state.DrawTable.create(Limits::LastDrawColumn, Limits::LastDrawRow);
    state.NumCounts.create(1, Limits::HighestNumber);
}

} // namespace nb
