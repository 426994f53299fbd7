/*
 * Works out the figures of one pool of a game database: it picks the pool's range from the game's
 * shape, feeds the draws in stored order through a NumberTracker, and runs the chi-square fit on
 * the result. The second function words the condition under which that fit is taken for
 * supplementaries.
 */
#include "analysis/pool_stats.h"


namespace nb {

NumberStatistics poolStatistics(const GameDraws& database, GamePool pool)
{
    const GameShape& shape = database.game.shape;
    NumberStatistics s;
    s.draws = int(database.draws.size());
    if (pool == GamePool::Main) {
        s.numbersPerDraw = shape.mainCount;
        s.lowest = 1;
        s.highest = shape.mainHighest;
    } else {
        s.numbersPerDraw = shape.bonusCount;
        // Supplementaries come out of the main numbers, so their range is the main pool's.
        s.lowest = shape.bonusKind == BonusKind::SeparatePool ? shape.bonusLowest : 1;
        s.highest = shape.bonusKind == BonusKind::SeparatePool ? shape.bonusHighest : shape.mainHighest;
    }
    // Leaves before the division by the pool size; the result then holds the range and the draw
    // count but no numbers.
    if (s.numbersPerDraw <= 0 || s.poolSize() <= 0)
        return s;
    // For example, 100 draws of 6 from 1 to 50 give 100 * 6 / 50 = 12.
    const double expected = double(s.draws) * s.numbersPerDraw / s.poolSize();

    NumberTracker tracker(s.lowest, s.highest);
    for (int i = 0; i < s.draws; ++i) {
        const GameDraw& d = database.draws[size_t(i)];
        for (const quint8 n : pool == GamePool::Main ? database.mainOf(d) : database.bonusOf(d))
            tracker.add(i, n);
    }
    // The tracker was fed indices from 0; the lambdas turn them into record numbers from 1 and
    // into dates.
    s.numbers = tracker.figures(
        s.draws, expected, [](int i) { return i + 1; }, [&](int i) { return database.draws[size_t(i)].date; });
    s.fit = chiSquareFit(s);
    return s;
}

QString poolTestAssumption(const GameShape& shape, GamePool pool)
{
    if (pool != GamePool::Bonus || shape.bonusKind != BonusKind::Supplementary)
        return {};
    // With 6 main numbers of 45 and 2 supplementaries it reads 39 numbers left, and 2 of 45 draws.
    return QStringLiteral("The supplementaries are drawn without replacement from the %1 numbers the main draw "
                          "leaves, so a number is never both in one draw; each number is still a supplementary "
                          "in %2 of %3 draws, and the test takes the supplementaries as drawn on their own from "
                          "1 to %3.")
        .arg(shape.mainHighest - shape.mainCount)
        .arg(shape.bonusCount)
        .arg(shape.mainHighest);
}

} // namespace nb
