#pragma once

#include "platform/bar_graph.h"
#include "platform/ui_kit.h"

#include <QString>

class QLabel;
class QPushButton;

namespace nb {

class Navigator;
class Platform;
struct SharedState;

// The Graphs screen: the distribution of the draws in memory as a bar graph, in number
// order or sorted by count, flat or three-dimensional, and its printout. The view and
// the bar type are held only in the two toggle buttons' captions.
class GraphsScreen : public ui::ScreenWindow {
    Q_OBJECT
public:
    GraphsScreen(SharedState& state, Platform& platform, Navigator& nav, QWidget* parent = nullptr);

    void drawGraph2D();
    void drawGraph3D();

    QString viewName() const { return m_viewName; }

private:
    void drawGraph(bool threeD);
    void redrawCurrentView();
    bool showingThreeD() const;

    void toggleView();
    void toggleBarType();
    void printGraph();
    void exitToMenu();

    SharedState& m_state;
    Platform& m_platform;
    Navigator& m_nav;

    BarGraph* m_graph = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_viewButton = nullptr;
    QPushButton* m_barTypeButton = nullptr;
    QPushButton* m_printButton = nullptr;

    QString m_viewName;
    BarGraph::PrintStyle m_printStyle = BarGraph::Monochrome;
};

} // namespace nb
