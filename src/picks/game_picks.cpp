/*
 * Picks random tickets for one game: it builds a main and a bonus pool for the asked source,
 * checks that both can fill a ticket, then draws from a fresh copy of each pool per ticket.
 * Numbers are distinct within a pool, but two tickets may come out alike.
 */
#include "picks/game_picks.h"

#include "draws/game_pool_numbers.h"
#include "games/game_draws.h"
#include "platform/random_source.h"

#include <algorithm>
#include <cmath>


namespace nb {

int ticketCountWithin(const GameShape& shape, int count)
{
    return std::clamp(count, shape.ticketMin, shape.ticketMax);
}

namespace {

// `count` distinct numbers of `pool`, ascending: a partial shuffle, so no draw is ever
// rejected and a pool of exactly `count` numbers gives them all.
std::vector<int> drawDistinct(std::vector<int> pool, int count, RandomSource& random)
{
    for (int i = 0; i < count; ++i) {
        random.reseed();
        const double r = std::clamp(random.next(), 0.0, std::nextafter(1.0, 0.0));
        // Places before i are already drawn, so j falls in i..size-1. With 49 numbers and r = 0.5,
        // i = 0 gives 24 and i = 1 gives 1 + floor(24.0) = 25. The clamp above keeps r below 1.
        const size_t j = size_t(i) + size_t(std::floor(r * double(pool.size() - size_t(i))));
        std::swap(pool[size_t(i)], pool[std::min(j, pool.size() - 1)]);
    }
    pool.resize(size_t(count));
    std::sort(pool.begin(), pool.end());
    return pool;
}

} // namespace

GamePicks pickGameTickets(const GameDraws& db, const GamePickRequest& request, RandomSource& random)
{
    const GameShape& shape = db.game.shape;
    GamePicks picks;
    const bool third = request.source != Source::FullRange;
    if (third && db.draws.empty()) {
        picks.result = PickResult::NoRecords;
        return picks;
    }
    const int mainCount = ticketCountWithin(shape, request.ticketCount);
    const int bonusCount = shape.bonusKind == BonusKind::SeparatePool ? shape.bonusCount : 0;
    bool mainUndrawn = false;
    bool bonusUndrawn = false;
    const std::vector<int> mainPool = gamePoolNumbers(db, false, request.source, &mainUndrawn);
    const std::vector<int> bonusPool = gamePoolNumbers(db, true, request.source, &bonusUndrawn);
    if (mainUndrawn || bonusUndrawn) {
        picks.result = PickResult::ThirdNotDrawn;
        return picks;
    }
    // drawDistinct needs count to be no more than the pool's size, so this test must come before
    // it.
    if (int(mainPool.size()) < mainCount || int(bonusPool.size()) < bonusCount) {
        picks.result = PickResult::GaveUp;
        return picks;
    }
    for (int t = 0; t < request.tickets; ++t)
        picks.tickets.push_back({drawDistinct(mainPool, mainCount, random), drawDistinct(bonusPool, bonusCount, random)});
    return picks;
}

} // namespace nb
