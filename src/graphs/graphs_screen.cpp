/*
 * Draws how often each number came up, either from the counts in SharedState as one graph or, for
 * a game database, pool by pool from its draws. The toggle handlers follow one path: view() reads
 * the current GraphView from the button captions, a rule toggles it, showView writes it back and
 * drawGraph loads the graphs. Outside a game database the ranking in SortedCounts must be brought
 * up to date before drawGraph; a game's pools are ranked anew at each drawing. Printing redraws in
 * the chosen style, and leaving sets AppMode for the next screen.
 */
#include "graphs/graphs_screen.h"

#include "draws/distribution.h"
#include "games/game_database.h"
#include "graphs/graph_data.h"
#include "platform/bar_graph.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "platform/print_device.h"
#include "shell/printout.h"
#include "shell/navigator.h"
#include "shell/shared_state.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace nb {

static_assert(Limits::HighestNumber <= BarGraph::MaxPoints, "the graph has a bar for every number");
// A pool numbered from 0 to M has M + 1 numbers, hence the extra bar for the bonus pool.
static_assert(GameLimits::MaxMainHighest <= BarGraph::MaxPoints &&
                  GameLimits::MaxBonusHighest + 1 <= BarGraph::MaxPoints,
              "a game's pools have a bar for every number");

namespace {

// The number of bars comes from the values, which match the labels one to one because poolGraph
// appends one of each per number. The pool arrives already in the view's order; here the view
// decides only the bar type.
void showPool(BarGraph& graph, const PoolGraph& pool, const GraphView& view, BarGraph::PrintStyle style)
{
    graph.setNumSets(1);
    graph.setNumPoints(int(pool.values.size()));
    graph.setGraphTitle(pool.title);
    graph.setLegendStyle(1);
    graph.setAutoInc(1);
    graph.setPrintStyle(style);
    for (const QString& label : pool.labels)
        graph.setLabelText(label);
    for (double value : pool.values)
        graph.setGraphData(value);
    graph.setReferenceLine(pool.expected, QStringLiteral("expected"));
    graph.setGraphType(view.threeD ? BarGraph::ThreeD : BarGraph::Flat);
    graph.setDrawMode(view.threeD ? BarGraph::Blit : BarGraph::Draw);
}

} // namespace

GraphsScreen::GraphsScreen(SharedState& state, Platform& platform, Navigator& nav, QWidget* parent)
    : ui::ScreenWindow(QStringLiteral("Graphs"), ui::mainScreenGeometry(), ui::colors::Blue, parent),
      m_state(state),
      m_platform(platform),
      m_nav(nav)
{
    setObjectName(QStringLiteral("LGraph"));
    setHelpSection(*this, QStringLiteral("graphs"));
    setFont(ui::sansFont(8.25));

    m_graph = new BarGraph(this);
    m_graph->setAccessibleName(QStringLiteral("Graph"));
    m_graph->setObjectName(QStringLiteral("LotoGraph"));
    m_graph->setGeometry(ui::tw(0, 30, 9465, 5895));
    // Made for every database and hidden unless there is a bonus pool, so printGraph can use it
    // without a null check.
    m_bonusGraph = new BarGraph(this);
    m_bonusGraph->setAccessibleName(QStringLiteral("Bonus graph"));
    m_bonusGraph->setObjectName(QStringLiteral("BonusGraph"));
    m_bonusGraph->hide();
    if (isGameDatabase(m_state) && m_state.GameDb->game.shape.hasBonus()) {
        // The main pool keeps the larger part: it has up to 99 bars.
        m_graph->setGeometry(ui::tw(0, 30, 9465, 3795));
        // The two graphs share the area of the single one: the main graph ends at 30 + 3795 =
        // 3825, where this one begins, and this one ends at 3825 + 2100 = 5925, as 30 + 5895 does.
        m_bonusGraph->setGeometry(ui::tw(0, 3825, 9465, 2100));
        m_bonusGraph->show();
    }

    ui::label(this, "Label1", QString(), ui::tw(0, 5940, 9480, 420), ui::colors::LightGrey);
    m_exitButton = ui::button(this, "ExitGrp", QStringLiteral("E&xit to Menu"), ui::tw(180, 6000, 1555, 325));
    m_viewButton = ui::button(this, "ChngView", orderCaption({}), ui::tw(2160, 6000, 1815, 325));
    m_barTypeButton = ui::button(this, "TwoDBut", barsCaption({}), ui::tw(5760, 6000, 1950, 325));
    m_printButton = ui::button(this, "Printer3", QStringLiteral("To &Printer"), ui::tw(8010, 6000, 1320, 325));

    connect(m_exitButton, &QPushButton::clicked, this, &GraphsScreen::exitToMenu);
    connect(m_viewButton, &QPushButton::clicked, this, &GraphsScreen::toggleView);
    connect(m_barTypeButton, &QPushButton::clicked, this, &GraphsScreen::toggleBarType);
    connect(m_printButton, &QPushButton::clicked, this, &GraphsScreen::printGraph);
    setCloseRequestHandler([this] { exitToMenu(); });

    // Every opening starts in number order with flat bars.
    if (!isGameDatabase(m_state))
        fillGraphNumberOrder(m_state);
    drawGraph(GraphView{});
}

GraphView GraphsScreen::view() const
{
    return graphViewOf(m_viewButton->text(), m_barTypeButton->text());
}

void GraphsScreen::showView(const GraphView& view)
{
    m_viewButton->setText(orderCaption(view));
    m_barTypeButton->setText(barsCaption(view));
}

// GameDb is dereferenced here, so drawGraph checks isGameDatabase first. Each pool has its own
// expected line: 100 draws of 5 from 50 main numbers give 100 × 5 / 50 = 10, and 2 from 10 bonus
// numbers give 20.
void GraphsScreen::drawGameGraphs(const GraphView& view)
{
    const GameDraws& db = *m_state.GameDb;
    showPool(*m_graph, poolGraph(db, GraphPool::Main, view), view, m_printStyle);
    if (db.game.shape.hasBonus())
        showPool(*m_bonusGraph, poolGraph(db, GraphPool::Bonus, view), view, m_printStyle);
}

void GraphsScreen::drawGraph(const GraphView& view)
{
    if (isGameDatabase(m_state)) {
        drawGameGraphs(view);
        return;
    }
    // A highest number read from a damaged file may lie beyond what the graph holds.
    const int bars = highestNumber(m_state);
    m_graph->setNumSets(1);
    m_graph->setNumPoints(bars);
    m_graph->setGraphTitle(graphTitleText(view, m_state.RecCount));
    m_graph->setLegendStyle(1);
    m_graph->setAutoInc(1);
    m_graph->setPrintStyle(m_printStyle);
    for (int p = 1; p <= bars; ++p)
        m_graph->setLabelText(QString::number(m_state.SortedCounts.at(0, p)));

    // Back to bar 1 for the values.
    m_graph->setNumPoints(bars);
    m_graph->setNumSets(1);
    m_graph->setAutoInc(1);
    const int points = m_graph->numPoints();
    for (int p = 1; p <= points; ++p)
        m_graph->setGraphData(m_state.SortedCounts.at(1, p));

    // With 120 draws of 6 numbers and a highest number of 49 the line stands at 120 × 6 / 49,
    // about 14.7; without draws it is at 0.
    m_graph->setReferenceLine(expectedCount(m_state), QStringLiteral("expected"));
    m_graph->setGraphType(view.threeD ? BarGraph::ThreeD : BarGraph::Flat);
    m_graph->setDrawMode(view.threeD ? BarGraph::Blit : BarGraph::Draw);
}

void GraphsScreen::toggleView()
{
    const GraphView next = withOrderToggled(view());
    showView(next);
    // The ranking takes its order from AppMode, so the mode is set first. A game database skips
    // both, because poolGraph passes view.sorted to its own ranking.
    if (!isGameDatabase(m_state)) {
        m_state.AppMode = rankingModeOf(next);
        sortCounts(m_state);
    }
    drawGraph(next);
}

// The order is kept, so SortedCounts still fits the view and is not ranked again.
void GraphsScreen::toggleBarType()
{
    const GraphView next = withBarsToggled(view());
    showView(next);
    drawGraph(next);
}

void GraphsScreen::printGraph()
{
    const QString title = QStringLiteral("Printer");
    if (!confirmPrintout(m_platform))
        return;
    m_printStyle = m_platform.message(QStringLiteral("Print in Color."), title, Buttons::YesNo) == Answer::Yes
                       ? BarGraph::Colour
                       : BarGraph::Monochrome;
    // drawGraph passes m_printStyle to the graphs, so it runs after the answer is stored and
    // before printing starts.
    drawGraph(view());

    m_platform.setBusy(true);
    // The window is stretched to 0.88 of the screen's height for the page, so that its
    // image fills the sheet's length as well as its width, and restored afterwards.
    const int height = this->height();
    if (const QScreen* shown = screen())
        setFixedHeight(qRound(0.88 * shown->geometry().height()));
    // The graph paints in its print style only while it is being printed.
    m_graph->setPrinting(true);
    m_bonusGraph->setPrinting(true);
    m_platform.printer().printWindow(*this);
    m_graph->setPrinting(false);
    m_bonusGraph->setPrinting(false);
    setFixedHeight(height);
    m_platform.setBusy(false);
    m_printStyle = BarGraph::Monochrome;
}

// Also runs when the window is closed. It returns to the database screen if that opened the graphs
// and otherwise to the main menu, with AppMode set before that screen is shown.
void GraphsScreen::exitToMenu()
{
    // Unloading deletes this screen: everything needed afterwards is taken first.
    SharedState& state = m_state;
    Navigator& nav = m_nav;
    if (state.GraphCaller == GraphOpener::Database) {
        // A correction begun on the database screen is still pending there.
        state.AppMode = state.CorrectRecNo != 0 ? Mode::Correction : Mode::Idle;
        nav.unload(Screen::Graphs);
        nav.show(Screen::Database);
    } else {
        state.AppMode = Mode::Idle;
        nav.unload(Screen::Graphs);
        nav.show(Screen::MainMenu);
    }
}

} // namespace nb
