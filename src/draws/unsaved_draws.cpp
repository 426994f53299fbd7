/*
 * Asks the user before records in memory are lost, and answers false without a question unless the
 * database is marked changed and holds at least one draw.
 */
#include "draws/unsaved_draws.h"

#include "games/game_database.h"
#include "platform/platform.h"
#include "shell/shared_state.h"

namespace nb {

bool goBackToSaveDraws(const SharedState& state, Platform& platform)
{
    if (state.DbDirty != 1 || drawCount(state) == 0)
        return false;
    return platform.message(
               state.DbFileName
                   + QStringLiteral(" file in memory will be erased. Do you want to go back and Save File to Disk?."),
               QStringLiteral("Changed File in Memory"), Buttons::YesNo)
           == Answer::Yes;
}

} // namespace nb
