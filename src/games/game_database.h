#pragma once

#include "games/game.h"
#include "games/game_draws.h"

#include <QString>

namespace nb {

class DateService;
struct SharedState;

// The database in memory seen as a game's: a game database (SharedState::GameDb), or the
// classic one, whose game is a lotto of its shape. While a game database is in memory the
// classic table is empty, and its title and dating rule are kept in DbTitle and AutoDate…
// like a classic database's (the screen edits those); gameDatabaseToSave() puts them back.

bool isGameDatabase(const SharedState& state);
// The draws in memory of either kind.
int drawCount(const SharedState& state);
// The game of the database in memory; a classic database's is
// GameShape::lotto(numbersPerDraw, highestNumber), named "Classic".
Game databaseGame(const SharedState& state);

// Makes `draws` the database in memory, clean and named `fileName`; the classic table is
// emptied and its shape fields held to what the classic screens can show.
void takeGameDatabase(SharedState& state, GameDraws&& draws, const QString& fileName);
// Makes the database in memory classic again (the classic fields are left as they are).
void dropGameDatabase(SharedState& state);

// The database in memory as a .draws file holds it: a game database with the title and
// dating rule of the shared fields, or a classic database's records as a lotto's draws.
GameDraws gameDatabaseToSave(const SharedState& state, const DateService& dates);

} // namespace nb
