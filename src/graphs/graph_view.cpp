/*
 * Turns the two toggle captions into a GraphView and back, and derives the title word and ranking
 * mode from it. Each caption names the opposite of what is shown, so reading the captions made
 * from a view gives that same view.
 */
#include "graphs/graph_view.h"

#include "shell/shared_state.h"

namespace nb {

namespace {
const QString ShowSorted = QStringLiteral("&Show Sorted");
const QString ShowNormal = QStringLiteral("&Show Normal");
const QString ThreeDGraph = QStringLiteral("&ThreeD Graph");
const QString TwoDGraph = QStringLiteral("&TwoD Graph");
} // namespace

// Any text other than these two reads as number order or flat bars.
GraphView graphViewOf(const QString& orderCaption, const QString& barsCaption)
{
    return {orderCaption == ShowNormal, barsCaption == TwoDGraph};
}

QString orderCaption(const GraphView& view)
{
    return view.sorted ? ShowNormal : ShowSorted;
}

QString barsCaption(const GraphView& view)
{
    return view.threeD ? TwoDGraph : ThreeDGraph;
}

GraphView withOrderToggled(GraphView view)
{
    view.sorted = !view.sorted;
    return view;
}

GraphView withBarsToggled(GraphView view)
{
    view.threeD = !view.threeD;
    return view;
}

QString viewName(const GraphView& view)
{
    return view.sorted ? QStringLiteral("Sorted") : QStringLiteral("Normal");
}

qint16 rankingModeOf(const GraphView& view)
{
    return view.sorted ? Mode::Idle : Mode::NumberOrder;
}

} // namespace nb
