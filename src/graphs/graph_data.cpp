#include "graphs/graph_data.h"

#include "draws/game_pool_numbers.h"
#include "games/game_draws.h"
#include "shell/shared_state.h"


namespace nb {

void fillGraphNumberOrder(SharedState& state)
{
    if (!state.NumCounts.isAllocated())
        state.NumCounts.create(1, Limits::HighestNumber);
    state.SortedCounts.create(1, Limits::HighestNumber);
    const int high = highestNumber(state);
    for (int n = 1; n <= high; ++n) {
        state.SortedCounts.at(0, n) = static_cast<qint16>(n);
        state.SortedCounts.at(1, n) = state.NumCounts.at(1, n);
    }
}

double expectedCount(const SharedState& state)
{
    const int high = highestNumber(state);
    if (high == 0 || state.RecCount <= 0)
        return 0;
    return double(state.RecCount) * numbersPerDraw(state) / high;
}

QString graphTitleText(const GraphView& view, int recCount)
{
    // The count is written as a signed number: a space stands where a minus sign would.
    const QString count = recCount < 0 ? QString::number(recCount) : QLatin1Char(' ') + QString::number(recCount);
    const QString fixed = view.threeD ? QStringLiteral(" distribution of numbers in ") : QStringLiteral(" distribution of numbers in");
    return viewName(view) + fixed + count + QStringLiteral(" Draws");
}

PoolGraph poolGraph(const GameDraws& db, GraphPool pool, const GraphView& view)
{
    const GameShape& shape = db.game.shape;
    PoolGraph graph;
    if (pool == GraphPool::Bonus && !shape.hasBonus())
        return graph;
    const bool bonus = pool == GraphPool::Bonus;
    const bool supplementary = shape.bonusKind == BonusKind::Supplementary;
    const int perDraw = bonus ? shape.bonusCount : shape.mainCount;

    const PoolRanking ranking = poolRanking(db, bonus, view.sorted);
    for (size_t i = 0; i < ranking.numbers.size(); ++i) {
        graph.labels.append(QString::number(ranking.numbers[i]));
        graph.values.append(ranking.counts[i]);
    }

    const int draws = int(db.draws.size());
    // By symmetry every number of a pool is equally likely in each of its places, so a
    // supplementary is any given number with chance S / N, as a main number is K / N.
    graph.expected = ranking.numbers.empty() ? 0 : double(draws) * perDraw / double(ranking.numbers.size());

    const QString what = !bonus ? (shape.hasBonus() ? QStringLiteral("main numbers") : QStringLiteral("numbers"))
                         : supplementary ? QStringLiteral("supplementary numbers")
                                         : QStringLiteral("bonus numbers");
    graph.title = viewName(view) + QStringLiteral(" distribution of ") + what + QStringLiteral(" in ") +
                  QString::number(draws) + QStringLiteral(" Draws");
    return graph;
}

} // namespace nb
