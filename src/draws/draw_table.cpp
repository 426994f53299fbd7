#include "draws/draw_table.h"

#include "shell/shared_state.h"

namespace nb {

void resetDrawTable(SharedState& state)
{
    state.DrawTable.create(DrawTableLastCol, SharedState::MaxRows);
    state.NumCounts.create(1, 60);
}

} // namespace nb
