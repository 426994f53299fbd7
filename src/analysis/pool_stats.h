#pragma once

#include "analysis/number_stats.h"
#include "games/game_draws.h"

#include <QString>

namespace nb {

// The statistics of one pool of a game database: the main pool, or the bonus (a separate
// pool's numbers, or the supplementaries among 1..N). Record numbers are positions
// 1..count in the database's order.
enum class GamePool { Main, Bonus };
NumberStatistics poolStatistics(const GameDraws& database, GamePool pool);

// What the test of the pool takes for granted, in one sentence; empty when nothing needs
// saying (a main pool, or a separate pool drawn on its own).
QString poolTestAssumption(const GameShape& shape, GamePool pool);

} // namespace nb
