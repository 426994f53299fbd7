/*
 * Shows the draw counts in SharedState as one bar graph and lets the user switch its order and bar
 * type, print it or leave. SortedCounts links the steps: FillGraphNumberOrder or SortCounts puts
 * numbers and counts there, and drawGraph then copies them into LotoGraph, so a change of order
 * has to rank before it draws. The toggle buttons' captions carry the current state, which the
 * handlers read by comparing text. Leaving sets AppMode for the screen that comes next before this
 * one is unloaded.
 */
#include "graphs/graph_screen.h"

#include "draws/distribution.h"
#include "graphs/graph_data.h"
#include "platform/bar_graph.h"
#include "platform/platform.h"
#include "platform/print_device.h"
#include "shell/database_printout.h"
#include "shell/navigator.h"
#include "shell/shared_state.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace nb {

namespace {
// A caption names what the next click brings, so the state shown is its opposite. The handlers
// compare these texts with the buttons' own, ampersand included, so the buttons must be set from
// these constants.
const QString ShowSorted = QStringLiteral("&Show Sorted");
const QString ShowNormal = QStringLiteral("&Show Normal");
const QString ThreeDGraph = QStringLiteral("&ThreeD Graph");
const QString TwoDGraph = QStringLiteral("&TwoD Graph");
} // namespace

LGraph::LGraph(SharedState& state, Platform& platform, Navigator& nav, QWidget* parent)
    : ui::ScreenWindow(QStringLiteral("Graphs"), ui::mainScreenGeometry(), ui::colors::Blue, parent),
      m_state(state),
      m_platform(platform),
      m_nav(nav)
{
    setObjectName(QStringLiteral("LGraph"));
    setFont(ui::sansFont(8.25));

    LotoGraph = new BarGraph(this);
    LotoGraph->setAccessibleName(QStringLiteral("Graph"));
    LotoGraph->setObjectName(QStringLiteral("LotoGraph"));
    LotoGraph->setGeometry(ui::tw(0, 30, 9465, 5895));

    ui::label(this, "Label1", QString(), ui::tw(0, 5940, 9480, 420), ui::colors::LightGrey);
    ExitGrp = ui::button(this, "ExitGrp", QStringLiteral("E&xit to Menu"), ui::tw(180, 6000, 1555, 325));
    ChngView = ui::button(this, "ChngView", ShowSorted, ui::tw(2160, 6000, 1815, 325));
    TwoDBut = ui::button(this, "TwoDBut", ThreeDGraph, ui::tw(5760, 6000, 1950, 325));
    Printer3 = ui::button(this, "Printer3", QStringLiteral("To &Printer"), ui::tw(8010, 6000, 1320, 325));

    connect(ExitGrp, &QPushButton::clicked, this, &LGraph::exitGrpClick);
    connect(ChngView, &QPushButton::clicked, this, &LGraph::chngViewClick);
    connect(TwoDBut, &QPushButton::clicked, this, &LGraph::twoDButClick);
    connect(Printer3, &QPushButton::clicked, this, &LGraph::printer3Click);
    // Closing the window takes the same way out as the button, so AppMode and the next screen are
    // set in both cases.
    setCloseRequestHandler([this] { exitGrpClick(); });

    // Every opening starts in number order with flat bars.
    ViewName = QStringLiteral("Normal");
    FillGraphNumberOrder(m_state);
    DrawGraph2D();
}

void LGraph::DrawGraph2D()
{
    drawGraph(false);
}

void LGraph::DrawGraph3D()
{
    drawGraph(true);
}

// Row 0 of SortedCounts gives the labels and row 1 the counts, column p being bar p in whatever
// order was last ranked. With a highest number of 0 there are no labels to write.
void LGraph::drawGraph(bool threeD)
{
    // A highest number read from a damaged file may lie beyond what the graph holds.
    const int bars = std::clamp<int>(m_state.DbHighNum, 0, BarGraph::MaxPoints);
    LotoGraph->setNumSets(1);
    LotoGraph->setNumPoints(bars);
    LotoGraph->setGraphTitle(GraphTitleText(ViewName, m_state.RecCount, threeD));
    LotoGraph->setLegendStyle(1);
    LotoGraph->setAutoInc(1);
    LotoGraph->setPrintStyle(PrintColor);
    for (int p = 1; p <= bars; ++p)
        LotoGraph->setLabelText(QString::number(m_state.SortedCounts.at(0, p)));

    // Back to bar 1 for the values.
    LotoGraph->setNumPoints(bars);
    LotoGraph->setNumSets(1);
    LotoGraph->setAutoInc(1);
    const int points = LotoGraph->numPoints();
    for (int p = 1; p <= points; ++p)
        LotoGraph->setGraphData(m_state.SortedCounts.at(1, p));

    LotoGraph->setReferenceLine(ExpectedCount(m_state), QStringLiteral("expected"));
    LotoGraph->setGraphType(threeD ? BarGraph::ThreeD : BarGraph::Flat);
    LotoGraph->setDrawMode(threeD ? 3 : 2);
}

bool LGraph::showingThreeD() const
{
    return TwoDBut->text() == TwoDGraph;
}

void LGraph::redrawCurrentView()
{
    if (showingThreeD())
        DrawGraph3D();
    else
        DrawGraph2D();
}

// Changes caption, ViewName and AppMode together, then ranks, then draws: the ranking takes its
// order from AppMode, and the title its first word from ViewName. From "&Show Sorted" the caption
// becomes "&Show Normal", the title starts with "Sorted" and the mode is Idle.
void LGraph::chngViewClick()
{
    if (ChngView->text() == ShowSorted) {
        ChngView->setText(ShowNormal);
        ViewName = QStringLiteral("Sorted");
        m_state.AppMode = Mode::Idle;
    } else {
        ChngView->setText(ShowSorted);
        ViewName = QStringLiteral("Normal");
        m_state.AppMode = Mode::NumberOrder;
    }
    SortCounts(m_state);
    redrawCurrentView();
}

// Only the bar type changes, so SortedCounts is left as ranked and no new ranking is needed.
void LGraph::twoDButClick()
{
    if (TwoDBut->text() == ThreeDGraph) {
        TwoDBut->setText(TwoDGraph);
        DrawGraph3D();
    } else {
        TwoDBut->setText(ThreeDGraph);
        DrawGraph2D();
    }
}

void LGraph::printer3Click()
{
    const QString title = QStringLiteral("Printer");
    if (!ConfirmPrintout(m_platform))
        return;
    // The answer has to be stored before the redraw, since drawGraph is what hands PrintColor to
    // the graph.
    PrintColor = m_platform.message(QStringLiteral("Print in Color."), title, Buttons::YesNo) == Answer::Yes ? 1 : 0;
    redrawCurrentView();

    m_platform.setBusy(true);
    // The window is stretched to 0.88 of the screen's height for the page, so that its
    // image fills the sheet's length as well as its width, and restored afterwards.
    const int height = this->height();
    // With a screen 1080 high the window becomes 950 high (0.88 × 1080 = 950.4, rounded). Without
    // a screen the height stays as it is.
    if (const QScreen* shown = screen())
        setFixedHeight(qRound(0.88 * shown->geometry().height()));
    // The graph paints in its print style only while it is being printed.
    LotoGraph->setPrinting(true);
    m_platform.printer().printWindow(*this);
    LotoGraph->setPrinting(false);
    setFixedHeight(height);
    m_platform.setBusy(false);
    PrintColor = 0;
}

void LGraph::exitGrpClick()
{
    // Unloading deletes this screen: everything needed afterwards is taken first.
    SharedState& state = m_state;
    Navigator& nav = m_nav;
    if (state.GraphCaller == 2) {
        // A correction begun on the database screen is still pending there.
        state.AppMode = state.CorrectRecNo != 0 ? Mode::Correction : Mode::Idle;
        nav.unload(Screen::Graphs);
        nav.show(Screen::Database);
    } else {
        state.AppMode = Mode::Idle;
        nav.unload(Screen::Graphs);
        nav.show(Screen::Menu);
    }
}

} // namespace nb
