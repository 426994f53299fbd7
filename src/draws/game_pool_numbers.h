#pragma once

#include <vector>

namespace nb {

struct GameDraws;

// One pool of a game database with how often each of its numbers was drawn: the main
// pool 1..N, or the bonus pool (a separate pool L..M, or the supplementaries among 1..N;
// empty without a bonus). In number order, or by count (largest first, equal counts in
// number order).
struct PoolRanking {
    std::vector<int> numbers;
    std::vector<int> counts; // counts[i] belongs to numbers[i]
};
PoolRanking poolRanking(const GameDraws& db, bool bonus, bool byCount);

// The numbers one pool offers a pick or a wheel from `source` (distribution.h's Source):
// the whole pool in number order, or a third of the pool ranked by count. `bonus` asks for
// the separate pool (none for supplementaries, which a ticket never marks). `undrawn` is
// set when a number of the third was never drawn.
std::vector<int> gamePoolNumbers(const GameDraws& db, bool bonus, int source, bool* undrawn = nullptr);

} // namespace nb
