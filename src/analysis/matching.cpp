#include "analysis/matching.h"

#include "games/prize_tiers.h"

#include <bit>

namespace nb {

QList<int> drawsInRange(const DrawList& list, const DrawRange& range)
{
    return drawsInRangeOf(list.draws, range);
}

SetMatches matchSet(const DrawList& list, const QList<int>& draws, const QList<int>& set, int atLeast)
{
    std::uint64_t setMask = 0;
    for (int n : set)
        if (n >= 1 && n <= Limits::HighestNumber)
            setMask |= bitOf(n);
    SetMatches m;
    m.byCount.fill(0, list.numbersPerDraw + 1);
    for (int i : draws) {
        const std::uint64_t common = list.draws[i].mask & setMask;
        const int k = std::popcount(common);
        if (k < m.byCount.size())
            ++m.byCount[k];
        if (k >= m.best) {
            m.best = k;
            m.bestDraw = i;
        }
        if (k >= atLeast)
            m.hits.append({i, k, common});
    }
    return m;
}

double matchProbability(int k, int setSize, int drawSize, int highest)
{
    // The games' exact counts (games/prize_tiers.h) serve the classic chances too.
    const BigCount all = exactBinomial(highest, drawSize);
    if (all == 0)
        return 0;
    // Of the draw's numbers, k come from the set and the rest from outside it.
    const double ways = double(exactBinomial(setSize, k)) * double(exactBinomial(highest - setSize, drawSize - k));
    return ways / double(all);
}

} // namespace nb
