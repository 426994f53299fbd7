/*
 * Lists the numbers of one pool of a game with their counts from countPools, then hands out that
 * list whole or, ranked by count, the third of it that thirdRanks names for the source.
 */
#include "draws/game_pool_numbers.h"

#include "draws/distribution.h"
#include "draws/game_entry.h"
#include "games/game_draws.h"

#include <algorithm>
#include <numeric>

namespace nb {

PoolRanking poolRanking(const GameDraws& db, bool bonus, bool byCount)
{
    const GameShape& shape = db.game.shape;
    PoolRanking ranking;
    if (bonus && !shape.hasBonus())
        return ranking;
    const bool separate = bonus && shape.bonusKind == BonusKind::SeparatePool;
    const int lowest = separate ? shape.bonusLowest : 1;
    const int highest = separate ? shape.bonusHighest : shape.mainHighest;
    // Both ends belong to the pool, so 0 to 9 gives ten numbers; a highest below the lowest gives
    // an empty list.
    ranking.numbers.resize(size_t(std::max(highest - lowest + 1, 0)));
    std::iota(ranking.numbers.begin(), ranking.numbers.end(), lowest);

    const PoolCounts counts = countPools(db);
    const std::vector<int>& drawn = bonus ? counts.bonus : counts.main;
    // The counts are indexed by the number itself; one past their end is taken as never drawn.
    auto countOf = [&drawn](int n) { return size_t(n) < drawn.size() ? drawn[size_t(n)] : 0; };
    // The numbers stand in rising order here and the sort is stable, so 7 and 12 drawn equally
    // often keep that order.
    if (byCount)
        std::stable_sort(ranking.numbers.begin(), ranking.numbers.end(),
                         [&](int a, int b) { return countOf(a) > countOf(b); });
    for (int n : ranking.numbers)
        ranking.counts.push_back(countOf(n));
    return ranking;
}

std::vector<int> gamePoolNumbers(const GameDraws& db, bool bonus, int source, bool* undrawn)
{
    if (undrawn)
        *undrawn = false;
    if (bonus && db.game.shape.bonusKind != BonusKind::SeparatePool)
        return {};
    const bool third = source != Source::FullRange;
    const PoolRanking ranking = poolRanking(db, bonus, third);
    if (!third)
        return ranking.numbers;
    const RankRange ranks = thirdRanks(source, int(ranking.numbers.size()));
    std::vector<int> numbers;
    // Ranks count from 1, the vectors from 0.
    for (int r = ranks.first; r <= ranks.last; ++r) {
        numbers.push_back(ranking.numbers[size_t(r - 1)]);
        if (ranking.counts[size_t(r - 1)] == 0 && undrawn)
            *undrawn = true;
    }
    return numbers;
}

} // namespace nb
