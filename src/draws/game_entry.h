#pragma once

#include "games/game.h"
#include "games/game_draws.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace nb {

class Platform;
struct SharedState;

// The New row of a game database: the date box and the main and the bonus numbers as
// typed, blanks or commas between them.
struct GameEntryRow {
    QString date;
    QString main;
    QString bonus;
};

// The numbers of one box; nullopt when a word is no whole number (it is left in `bad`).
std::optional<QList<int>> entryNumbers(const QString& text, QString* bad = nullptr);

// What a draw of the game is, for the entry's messages: "5 numbers from 1 to 69 and 1 bonus
// number from 1 to 26".
QString drawRangesText(const GameShape& shape);

// The row as a draw of the game, checked against its pools and dated; shows the first
// fault's message and returns nothing instead.
std::optional<GameDraw> checkedGameDraw(const GameDraws& db, Platform& platform, const GameEntryRow& row);

// Checks the row against the game's pools and appends it as the newest draw, marking the
// draws as changed; shows the first fault's message and returns false instead.
bool addGameDraw(SharedState& state, Platform& platform, const GameEntryRow& row);

// How often each number is drawn: main[n] in the main pool, bonus[n] in the bonus pool
// (supplementaries counted apart from the main numbers).
struct PoolCounts {
    std::vector<int> main;  // 0..N
    std::vector<int> bonus; // 0..M; empty without a bonus
};
PoolCounts countPools(const GameDraws& draws);

} // namespace nb
