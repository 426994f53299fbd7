#include "graphs/graph_data.h"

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

} // namespace nb
