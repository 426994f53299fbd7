#pragma once

#include "graphs/graph_view.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nb {

struct GameDraws;
struct SharedState;

// The graph's data on opening: SortedCounts [0..1, 0..Limits::HighestNumber] re-created, then numbers
// 1..DbHighNum in number order with their counts from NumCounts.
void fillGraphNumberOrder(SharedState& state);

// How often a fair draw gives each number in the draws in memory: draws × numbers per draw
// / highest number (the graph's expected line).
double expectedCount(const SharedState& state);

// "Normal distribution of numbers in 120 Draws": the view's name, the fixed text and the
// draw count. The three-dimensional title has two spaces before the count.
QString graphTitleText(const GraphView& view, int recCount);

// A game database is graphed pool by pool: the main numbers, and the bonus numbers (a
// separate pool's, or the supplementaries drawn from the main pool) as a graph of their own.
enum class GraphPool { Main, Bonus };

// One pool's bars in the view's order (by count: largest first, equal counts by number),
// each labelled with its number, the expected line and the title.
struct PoolGraph {
    QStringList labels;
    QList<double> values;
    double expected = 0; // draws × numbers drawn from the pool a draw / numbers in the pool
    QString title;
};
// Empty (no bars) for the bonus of a game without one.
PoolGraph poolGraph(const GameDraws& db, GraphPool pool, const GraphView& view);

} // namespace nb
