/*
 * Gives one view of the database in memory, whether it is a game's or the classic table.
 * SharedState::GameDb decides: while it is set, the draws come from it, otherwise from RecCount
 * and DrawTable. The title and dating rule live in the shared fields in both cases, so
 * gameDatabaseToSave() lays those over its copy.
 */
#include "games/game_database.h"

#include "games/own_games.h"
#include "shell/shared_state.h"

#include <algorithm>
#include <cmath>

namespace nb {

bool isGameDatabase(const SharedState& state)
{
    return state.GameDb != nullptr;
}

int drawCount(const SharedState& state)
{
    return state.GameDb ? int(state.GameDb->draws.size()) : std::max<int>(state.RecCount, 0);
}

Game databaseGame(const SharedState& state)
{
    if (state.GameDb)
        return state.GameDb->game;
    Game game;
    game.name = QLatin1String(ClassicGameChoice);
    game.shape = GameShape::lotto(numbersPerDraw(state), std::max(highestNumber(state), 1));
    return game;
}

void takeGameDatabase(SharedState& state, GameDraws&& draws, const QString& fileName)
{
    // This refers into draws, so the move into GameDb has to stay the last step, after shape is
    // used.
    const GameShape& shape = draws.game.shape;
    state.DrawTable.create(Limits::LastDrawColumn, Limits::LastDrawRow);
    state.NumCounts.create(1, Limits::HighestNumber);
    state.RecCount = 0;
    // Screens that only know the classic table see an empty one of a shape they can hold.
    state.DbColCount = qint16(std::min(shape.mainCount, Limits::NumbersPerDraw) + 2);
    state.DbHighNum = qint16(std::min(shape.mainHighest, Limits::HighestNumber));
    state.DbTitle = draws.title;
    state.AutoDateAdd = qint16(draws.autoDate.add);
    state.AutoDateDays = qint16(draws.autoDate.days);
    state.AutoDateNext = qint16(draws.autoDate.next);
    state.DbFileName = fileName;
    state.DbDirty = 0;
    state.GameDb = std::make_shared<GameDraws>(std::move(draws));
}

void dropGameDatabase(SharedState& state)
{
    state.GameDb.reset();
}

GameDraws gameDatabaseToSave(const SharedState& state, const DateService& dates)
{
    GameDraws out;
    if (state.GameDb) {
        out = *state.GameDb;
    } else {
        out.game = databaseGame(state);
        const int count = numbersPerDraw(state);
        out.draws.reserve(size_t(std::max<int>(state.RecCount, 0)));
        // Records count from 1 and column 1 holds the date, so number k = 0 is in column 2.
        for (int r = 1; r <= state.RecCount; ++r) {
            GameDraw draw;
            draw.date = state.DrawTable.at(1, r).toDate(dates);
            for (int k = 0; k < count; ++k) {
                // A number the pool cannot hold stays 0, which the writer refuses with its reason.
                const double n = state.DrawTable.at(k + 2, r).toNumber();
                // The range is tested before rounding, which keeps the cast within quint8: 99.4
                // becomes 0, not 99.
                draw.main[size_t(k)] = n >= 1 && n <= GameLimits::MaxMainHighest ? quint8(std::lround(n)) : 0;
            }
            out.draws.push_back(draw);
        }
    }
    out.title = state.DbTitle;
    out.autoDate = {state.AutoDateAdd, state.AutoDateDays, state.AutoDateNext};
    return out;
}

} // namespace nb
