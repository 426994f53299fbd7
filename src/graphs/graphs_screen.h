#pragma once

#include "graphs/graph_view.h"
#include "platform/bar_graph.h"
#include "platform/ui_kit.h"


class QLabel;
class QPushButton;

namespace nb {

class Navigator;
class Platform;
struct SharedState;

// The Graphs screen: the distribution of the draws in memory as a bar graph, in number
// order or sorted by count, flat or three-dimensional, and its printout. The view is held
// in the two toggle buttons' captions; graph_view's rules read and decide it. A game
// database with a bonus shows its bonus pool as a second graph under the main one.
class GraphsScreen : public ui::ScreenWindow {
    Q_OBJECT
public:
    GraphsScreen(SharedState& state, Platform& platform, Navigator& nav, QWidget* parent = nullptr);

    // What the graph shows now, as its toggle buttons' captions say.
    GraphView view() const;

private:
    void showView(const GraphView& view);
    void drawGraph(const GraphView& view);
    void drawGameGraphs(const GraphView& view);

    void toggleView();
    void toggleBarType();
    void printGraph();
    void exitToMenu();

    SharedState& m_state;
    Platform& m_platform;
    Navigator& m_nav;

    BarGraph* m_graph = nullptr;
    BarGraph* m_bonusGraph = nullptr; // a game database's bonus pool, under the main graph
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_viewButton = nullptr;
    QPushButton* m_barTypeButton = nullptr;
    QPushButton* m_printButton = nullptr;

    BarGraph::PrintStyle m_printStyle = BarGraph::Monochrome;
};

} // namespace nb
