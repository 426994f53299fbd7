#pragma once

#include <QString>

namespace nb {

// What the graph screen shows. The screen keeps it where users see it, in its two toggle
// buttons' captions, which name what the next click does; these rules read it from them
// and decide the next one.
struct GraphView {
    bool sorted = false; // bars by count, largest first; otherwise in number order
    bool threeD = false; // three-dimensional bars; otherwise flat
    bool operator==(const GraphView&) const = default;
};

// The view two captions stand for: "&Show Normal" is offered while the bars are sorted,
// "&TwoD Graph" while they are three-dimensional.
GraphView graphViewOf(const QString& orderCaption, const QString& barsCaption);
// The captions of a view: "&Show Sorted" or "&Show Normal", "&ThreeD Graph" or "&TwoD Graph".
QString orderCaption(const GraphView& view);
QString barsCaption(const GraphView& view);

// The view after a click on the order button, and on the bar-type button.
GraphView withOrderToggled(GraphView view);
GraphView withBarsToggled(GraphView view);

// "Normal" or "Sorted": the first word of the graph's title.
QString viewName(const GraphView& view);
// The AppMode under which the ranking gives the view's order (number order, or by count).
qint16 rankingModeOf(const GraphView& view);

} // namespace nb
