#pragma once

#include "picks/pick_engine.h"

#include <vector>

namespace nb {

class RandomSource;
struct GameDraws;
struct GameShape;

// One ticket of a game: the main numbers a player marks, then the bonus numbers when the
// game has a separate pool (supplementaries are the lottery's draw, never marked).
struct PickedTicket {
    std::vector<int> main;  // ascending
    std::vector<int> bonus; // ascending; empty unless the game has a separate pool

    bool operator==(const PickedTicket&) const = default;
};

// What a pick of a game's tickets asks: how many tickets, how many main numbers each
// marks (the game's K, or for keno a count of its ticket range), and where the numbers
// come from (Source::FullRange or a third of each pool's ranking).
struct GamePickRequest {
    int tickets = 1;
    int ticketCount = 0;
    int source = Source::FullRange;
};

struct GamePicks {
    PickResult result = PickResult::Picked;
    std::vector<PickedTicket> tickets;
};

// How many main numbers a ticket of the game marks: the game's K, or for keno any count
// of its ticket range; `count` brought into that range.
int ticketCountWithin(const GameShape& shape, int count);

// Picks the tickets: the main numbers from the main pool and the bonus numbers from the
// separate pool, each pool taken on its own (a third is a third of that pool), no number
// twice within a pool. NoRecords when a third is asked with no draws, ThirdNotDrawn when a
// third holds a number never drawn, GaveUp when a third holds fewer numbers than a ticket
// needs from it (no ticket is picked then).
GamePicks pickGameTickets(const GameDraws& db, const GamePickRequest& request, RandomSource& random);

} // namespace nb
