#pragma once

#include "graphs/graph_view.h"

#include <QString>

namespace nb {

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

} // namespace nb
