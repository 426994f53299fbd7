#pragma once

#include "platform/ui_kit.h"

#include <QString>

class QLabel;
class QPushButton;

namespace nb {

class BarGraph;
class Navigator;
class Platform;
struct SharedState;

// The Graphs screen: the distribution of the draws in memory as a bar graph, in number
// order or sorted by count, flat or three-dimensional, and its printout. The view and
// the bar type are held only in the two toggle buttons' captions.
class LGraph : public ui::ScreenWindow {
    Q_OBJECT
public:
    LGraph(SharedState& state, Platform& platform, Navigator& nav, QWidget* parent = nullptr);

    void DrawGraph2D();
    void DrawGraph3D();

    QString viewName() const { return ViewName; }

private:
    void drawGraph(bool threeD);
    void redrawCurrentView();
    bool showingThreeD() const;

    void chngViewClick();
    void twoDButClick();
    void printer3Click();
    void exitGrpClick();

    SharedState& m_state;
    Platform& m_platform;
    Navigator& m_nav;

    BarGraph* LotoGraph = nullptr;
    QPushButton* ExitGrp = nullptr;
    QPushButton* ChngView = nullptr;
    QPushButton* TwoDBut = nullptr;
    QPushButton* Printer3 = nullptr;

    QString ViewName;
    qint16 PrintColor = 0;
};

} // namespace nb
