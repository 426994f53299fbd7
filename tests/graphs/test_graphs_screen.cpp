/*
 * Exercises a screen that draws how often each lottery number came up as a bar graph, in number or
 * ranked order and flat or 3D. The tests fill an Env with state, a fake platform and a fake
 * navigator, let the screen draw itself as it opens, then click buttons by object name. They check
 * the chart the graph last drew, the mode left in the shared state, and the calls that reached the
 * navigator and printer. State has to be in place before the screen is built, because the first
 * chart is drawn from it at once.
 */
#include "graphs/graphs_screen.h"

#include "games/game_database.h"
#include "graphs/graph_data.h"
#include "platform/bar_graph.h"
#include "shell/shared_state.h"
#include "support/game_fixture.h"
#include "support/layout_check.h"
#include "support/screen_fixture.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <algorithm>

using namespace nb;
using namespace nb::test;

namespace {

// A printer that also keeps the image of the window it was asked to print.
class GrabbingPrinter : public CapturePrinter {
public:
    // The base class keeps its own count of printed windows, so it has to be called too. The grab
    // happens inside the call because the window is stretched and in its print colours just for
    // that time; a picture taken after the click would show the restored screen.
    void printWindow(QWidget& window) override
    {
        CapturePrinter::printWindow(window);
        image = window.grab().toImage();
    }
    QImage image;
};

// Hands out the grabbing printer in place of the base platform's printerDevice. That device stays
// reachable, and printer() checks that nothing was printed on it.
class GrabbingPlatform : public FakePlatform {
public:
    PrintDevice& printer() override { return grabber; }
    GrabbingPrinter grabber;
};

// The state and services of a graph screen; the tests build the screen themselves.
struct Env : ScreenFixture<GraphsScreen, GrabbingPlatform> {
    // A lottery 1..high with `draws` records; counts[n - 1] is how often n was drawn.
    Env(int high, int draws, const QList<int>& counts = {}) : ScreenFixture(startedState(6, high))
    {
        // The count of draws is set apart from the counts themselves, so a test has to pass a pair
        // that fits: spreadCounts goes with 120 draws of six numbers.
        state.RecCount = static_cast<qint16>(draws);
        // The list starts at 0 and the table at number 1, so counts[0] goes to number 1. A list
        // shorter than the highest number leaves the remaining counts as startedState made them.
        for (int n = 1; n <= counts.size(); ++n)
            state.NumCounts.at(1, n) = static_cast<qint16>(counts[n - 1]);
    }
};

BarGraph* graphOf(GraphsScreen& screen)
{
    return child<BarGraph>(screen, "LotoGraph");
}

// The default argument is evaluated where button is called, so child is given the test's own place
// and not this helper's.
QPushButton* button(GraphsScreen& screen, const char* name, const CallSite& where = CallSite::current())
{
    return child<QPushButton>(screen, name, where);
}

// Both ends are included: numbers(1, 6) gives the six labels "1" to "6".
QStringList numbers(int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << QString::number(n);
    return out;
}

// Reads the counts back from the state in number order, number n at index n - 1, to be compared
// with the bars of the unsorted graph.
QList<double> countsOf(const SharedState& s)
{
    QList<double> out;
    for (int n = 1; n <= s.DbHighNum; ++n)
        out << s.NumCounts.at(1, n);
    return out;
}

// 120 draws of six numbers, spread unevenly over 1..high.
QList<int> spreadCounts(int high)
{
    // The 720 steps are 120 draws times six numbers, so the counts add up to what the draws allow.
    // The remainders repeat unevenly: with high = 6 they are just 0 and 4, which gives number 1 a
    // count of 240, number 5 a count of 480 and the others 0.
    QList<int> c(high, 0);
    for (int i = 0; i < 720; ++i)
        ++c[(i * i + 3 * i) % high];
    return c;
}

// A pixel is grey when its red, green and blue are equal, so the first pixel where they differ
// settles the answer. An empty image counts as having no colour.
bool hasColour(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
                return true;
        }
    return false;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data just fills the table
// for its namesake, which then runs once for each row.
class TestGraphScreen : public QObject {
    Q_OBJECT
private slots:
    void opensInNumberOrderFlat_data();
    void opensInNumberOrderFlat();
    void sortedViewIsTheRankingOrder();
    void threeDKeepsTheOrder();
    void noDrawsGivesEmptyBars();
    void highestNumberBeyondTheGraph();
    void exitReturnsToCaller_data();
    void exitReturnsToCaller();
    void closingTheWindowExits();
    void printer_data();
    void printer();
    void expectedLineInEveryView();
    void gamePoolsAsTwoGraphs_data();
    void gamePoolsAsTwoGraphs();
};

void TestGraphScreen::opensInNumberOrderFlat_data()
{
    QTest::addColumn<int>("high");
    QTest::newRow("6") << 6;
    QTest::newRow("49") << 49;
    // 60 is as many bars as the graph of a classic lottery holds; highestNumberBeyondTheGraph goes
    // past it.
    QTest::newRow("60") << 60;
}

void TestGraphScreen::opensInNumberOrderFlat()
{
    QFETCH(int, high);
    Env e(high, 120, spreadCounts(high));
    e.state.AppMode = Mode::NumberOrder;
    // Left over from a sort elsewhere: the opening must not show it.
    e.state.SortedCounts.create(1, 60);
    // If the screen drew from this table on opening, its first label would be 7 and the comparison
    // with numbers(1, high) would fail.
    e.state.SortedCounts.at(0, 1) = 7;
    GraphsScreen screen(e.state, e.platform, e.nav);

    QCOMPARE(screen.windowTitle(), QString("Graphs"));
    // A default GraphView has both flags off, which means number order and flat.
    QCOMPARE(screen.view(), GraphView{});
    const BarGraph::Chart& c = graphOf(screen)->drawn();
    QCOMPARE(c.title, QString("Normal distribution of numbers in 120 Draws"));
    QCOMPARE(c.type, BarGraph::Flat);
    QCOMPARE(c.printStyle, BarGraph::Monochrome);
    QCOMPARE(c.labels, numbers(1, high));
    QCOMPARE(c.values, countsOf(e.state));
    QCOMPARE(button(screen, "ChngView")->text(), QString("&Show Sorted"));
    QCOMPARE(button(screen, "TwoDBut")->text(), QString("&ThreeD Graph"));
    QCOMPARE(button(screen, "Printer3")->text(), QString("To &Printer"));
    QCOMPARE(button(screen, "ExitGrp")->text(), QString("E&xit to Menu"));
    // The graph fills the window above the strip of buttons.
    const QRect graph = graphOf(screen)->geometry();
    // QRect::right() is left + width - 1, so a graph of full width ends at width - 1. The bounds
    // leave room for a pixel lost to rounding.
    QVERIFY(graph.left() <= 1 && graph.right() >= screen.width() - 2 && graph.top() <= 2);
    QVERIFY(graph.bottom() < child<QLabel>(screen, "Label1")->geometry().top());
    // Widgets in one row are joined with a bar, so a single string in the list means that all four
    // buttons stand side by side in this order.
    QCOMPARE(readingOrder(screen, {"ExitGrp", "ChngView", "TwoDBut", "Printer3"}),
             QStringList{"ExitGrp | ChngView | TwoDBut | Printer3"});
    QCOMPARE(layoutFaults(screen), QStringList());
    QVERIFY(e.nav.calls.isEmpty());
}

// Four numbers drawn once each: the ranked order is the one the database screen shows.
void TestGraphScreen::sortedViewIsTheRankingOrder()
{
    QList<int> counts(49, 0);
    for (int n : {10, 20, 30, 40})
        counts[n - 1] = 1;
    Env e(49, 4, counts);
    GraphsScreen screen(e.state, e.platform, e.nav);
    BarGraph* g = graphOf(screen);

    click(screen, "ChngView");
    // Numbers with equal counts do not come out in ascending order: 4 follows 9, and 8 follows 13.
    // The list pins that order of ties, so another sorting method would fail here even if it
    // ranked the counts correctly.
    const QStringList ranked = QString("10 20 30 40 1 2 3 5 7 9 4 11 12 13 8 14 15 17 18 19 21 22 23 24 6 25 26 27 28 "
                                       "29 31 32 33 34 16 35 36 37 38 39 41 42 43 44 45 46 47 48 49")
                                   .split(' ');
    QCOMPARE(g->drawn().labels, ranked);
    QList<double> values(49, 0);
    values[0] = values[1] = values[2] = values[3] = 1;
    QCOMPARE(g->drawn().values, values);
    QCOMPARE(g->drawn().title, QString("Sorted distribution of numbers in 4 Draws"));
    QCOMPARE(g->drawn().type, BarGraph::Flat);
    QCOMPARE(button(screen, "ChngView")->text(), QString("&Show Normal"));
    // AppMode follows the chosen order: 0 after the switch to ranked order, and 10 after the
    // switch back, as checked below. The exit tests use that 10 as their starting point.
    QCOMPARE(e.state.AppMode, qint16(0));

    click(screen, "ChngView");
    QCOMPARE(g->drawn().labels, numbers(1, 49));
    QCOMPARE(g->drawn().values, countsOf(e.state));
    QCOMPARE(g->drawn().title, QString("Normal distribution of numbers in 4 Draws"));
    QCOMPARE(button(screen, "ChngView")->text(), QString("&Show Sorted"));
    QCOMPARE(e.state.AppMode, qint16(10));
}

void TestGraphScreen::threeDKeepsTheOrder()
{
    Env e(49, 120, spreadCounts(49));
    GraphsScreen screen(e.state, e.platform, e.nav);
    BarGraph* g = graphOf(screen);
    click(screen, "ChngView");
    // Labels and values are copied because the chart changes with the next click, and the 3D view
    // must show these same bars.
    const QStringList sorted = g->drawn().labels;
    const QList<double> sortedValues = g->drawn().values;
    // Makes sure the ranking really differs from number order; otherwise the later checks could
    // pass without any sorting.
    QVERIFY(sorted != numbers(1, 49));
    // Going through the list backwards it must rise, so from the first bar to the last the counts
    // fall or stay equal.
    QVERIFY(std::is_sorted(sortedValues.rbegin(), sortedValues.rend()));

    click(screen, "TwoDBut");
    QCOMPARE(button(screen, "TwoDBut")->text(), QString("&TwoD Graph"));
    QCOMPARE(g->drawn().type, BarGraph::ThreeD);
    // The 3D title has two spaces before the number of draws where the flat one has a single
    // space. The comparison is exact, so both forms have to be kept.
    QCOMPARE(g->drawn().title, QString("Sorted distribution of numbers in  120 Draws"));
    QCOMPARE(g->drawn().labels, sorted);
    QCOMPARE(g->drawn().values, sortedValues);

    // A change of order while 3D is shown stays 3D.
    click(screen, "ChngView");
    QCOMPARE(g->drawn().type, BarGraph::ThreeD);
    QCOMPARE(g->drawn().title, QString("Normal distribution of numbers in  120 Draws"));
    QCOMPARE(g->drawn().labels, numbers(1, 49));

    click(screen, "TwoDBut");
    QCOMPARE(button(screen, "TwoDBut")->text(), QString("&ThreeD Graph"));
    QCOMPARE(g->drawn().type, BarGraph::Flat);
    QCOMPARE(g->drawn().title, QString("Normal distribution of numbers in 120 Draws"));
    QCOMPARE(g->drawn().labels, numbers(1, 49));
}

void TestGraphScreen::noDrawsGivesEmptyBars()
{
    // No counts are passed and the number of draws is 0, so there is no largest count to scale the
    // bars by.
    Env e(39, 0);
    GraphsScreen screen(e.state, e.platform, e.nav);
    BarGraph* g = graphOf(screen);
    QCOMPARE(g->drawn().title, QString("Normal distribution of numbers in 0 Draws"));
    QCOMPARE(g->drawn().values, QList<double>(39, 0));
    click(screen, "ChngView");
    click(screen, "TwoDBut");
    QCOMPARE(g->drawn().title, QString("Sorted distribution of numbers in  0 Draws"));
    QCOMPARE(g->drawn().values, QList<double>(39, 0));
    QCOMPARE(g->drawn().labels.size(), 39);
    // A height scaled by a largest count of 0 would mean dividing by zero. Every bar has to come
    // out exactly 0 high instead, and an undefined height would fail this comparison.
    for (const QRectF& bar : g->layoutFor(g->size()).bars)
        QCOMPARE(bar.height(), 0.0);
}

// A damaged draws file can claim a highest number the graph cannot hold: it shows the
// numbers it can, in both orders, instead of failing.
void TestGraphScreen::highestNumberBeyondTheGraph()
{
    const QList<int> counts = spreadCounts(60);
    // The state claims 99 numbers, but counts are given for the first 60, the ones that can be
    // drawn.
    Env e(99, 10, counts);
    GraphsScreen screen(e.state, e.platform, e.nav);
    BarGraph* g = graphOf(screen);
    QCOMPARE(g->drawn().labels, numbers(1, 60));
    QCOMPARE(g->drawn().values.size(), 60);
    click(screen, "ChngView");
    click(screen, "TwoDBut");
    QCOMPARE(g->drawn().labels.size(), 60);
    // In ranked order the first bar has to be the largest of those 60 counts, so the ranking
    // covers the same numbers as the unsorted graph.
    QCOMPARE(g->drawn().values.first(), double(*std::max_element(counts.begin(), counts.end())));
}

void TestGraphScreen::exitReturnsToCaller_data()
{
    QTest::addColumn<int>("caller");
    QTest::addColumn<int>("correctRecNo");
    QTest::addColumn<QStringList>("navigation");
    QTest::addColumn<int>("appMode");
    // Callers 1 and 2 are the menu and the database screen. AppMode becomes 1 on exit just when
    // the graph was opened from the database and a correction is pending; for the menu a leftover
    // correction number makes no difference.
    QTest::newRow("menu") << 1 << 0 << QStringList{"unload:Graphs", "show:MainMenu"} << 0;
    QTest::newRow("menu, stale correction number") << 1 << 3 << QStringList{"unload:Graphs", "show:MainMenu"} << 0;
    QTest::newRow("database") << 2 << 0 << QStringList{"unload:Graphs", "show:Database"} << 0;
    QTest::newRow("database, correction pending") << 2 << 3 << QStringList{"unload:Graphs", "show:Database"} << 1;
}

void TestGraphScreen::exitReturnsToCaller()
{
    QFETCH(int, caller);
    QFETCH(int, correctRecNo);
    QFETCH(QStringList, navigation);
    QFETCH(int, appMode);
    Env e(49, 5);
    e.state.GraphCaller = static_cast<GraphOpener>(caller);
    e.state.CorrectRecNo = static_cast<qint16>(correctRecNo);
    GraphsScreen screen(e.state, e.platform, e.nav);
    // The first click sorts and the second returns to number order, so AppMode is neither 0 nor 1
    // before the exit and the value checked afterwards must come from the exit itself.
    click(screen, "ChngView");
    click(screen, "ChngView"); // leaves AppMode at 10
    QCOMPARE(e.state.AppMode, qint16(10));

    click(screen, "ExitGrp");
    QCOMPARE(e.nav.summary(), navigation);
    QCOMPARE(e.state.AppMode, qint16(appMode));
}

void TestGraphScreen::closingTheWindowExits()
{
    Env e(49, 5);
    e.state.GraphCaller = GraphOpener::Database;
    // The mode is set to something else than 0 beforehand, so the 0 at the end shows that closing
    // the window did the same work as the exit button.
    e.state.AppMode = Mode::NumberOrder;
    GraphsScreen screen(e.state, e.platform, e.nav);
    screen.show();
    screen.close();
    QCOMPARE(e.nav.summary(), (QStringList{"unload:Graphs", "show:Database"}));
    QCOMPARE(e.state.AppMode, qint16(0));
}

void TestGraphScreen::printer_data()
{
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("prints");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<bool>("dialogOk"); // the print dialog's answer
    QTest::newRow("no printout") << false << QList<Answer>{Answer::No} << 1 << 0 << false << true;
    // One question and no print means that the print dialog comes between the two questions:
    // cancelling it ends the job before colour is asked about.
    QTest::newRow("dialog cancelled") << false << QList<Answer>{Answer::Yes} << 1 << 0 << false << false;
    QTest::newRow("monochrome") << false << QList<Answer>{Answer::Yes, Answer::No} << 2 << 1 << false << true;
    QTest::newRow("colour") << false << QList<Answer>{Answer::Yes, Answer::Yes} << 2 << 1 << true << true;
    QTest::newRow("3D monochrome") << true << QList<Answer>{Answer::Yes, Answer::No} << 2 << 1 << false << true;
    QTest::newRow("3D colour") << true << QList<Answer>{Answer::Yes, Answer::Yes} << 2 << 1 << true << true;
}

void TestGraphScreen::printer()
{
    QFETCH(bool, threeD);
    QFETCH(QList<Answer>, answers);
    QFETCH(int, questions);
    QFETCH(int, prints);
    QFETCH(bool, colour);
    QFETCH(bool, dialogOk);
    Env e(49, 120, spreadCounts(49));
    // The answers are queued before the click, because the questions are asked and answered while
    // the click is being handled.
    e.platform.answers.assign(answers.begin(), answers.end());
    e.platform.printDialogResult = dialogOk;
    GraphsScreen screen(e.state, e.platform, e.nav);
    BarGraph* g = graphOf(screen);
    // Printing starts from the ranked view, so falling back to the opening view during the print
    // would be noticed.
    click(screen, "ChngView");
    if (threeD)
        click(screen, "TwoDBut");
    // This has to be a copy: printing changes the graph's chart, and a reference would then be
    // compared with itself.
    const BarGraph::Chart before = g->drawn();
    const qint16 appMode = e.state.AppMode;

    click(screen, "Printer3");

    QCOMPARE(e.platform.messages.size(), questions);
    const QStringList texts{"Continue with Printout.", "Print in Color."};
    for (int i = 0; i < questions; ++i) {
        QCOMPARE(e.platform.messages[i].text, texts[i]);
        QCOMPARE(e.platform.messages[i].title, QString("Printer"));
        QCOMPARE(e.platform.messages[i].buttons, Buttons::YesNo);
        QCOMPARE(e.platform.messages[i].icon, Icon::None);
    }
    QCOMPARE(e.platform.printDialogs, answers.first() == Answer::Yes ? 1 : 0);
    QCOMPARE(e.platform.grabber.windowPrints, prints);
    QCOMPARE(e.platform.printerDevice.windowPrints, 0);
    QCOMPARE(e.state.AppMode, appMode);
    QVERIFY(!g->isPrinting());
    QVERIFY(!e.platform.isBusy());
    // The printed view is the one on screen.
    QCOMPARE(g->drawn().title, before.title);
    QCOMPARE(g->drawn().labels, before.labels);
    QCOMPARE(g->drawn().type, before.type);
    if (prints == 0) {
        // The busy state is entered once printing really goes ahead, so a refusal or a cancelled
        // dialog leaves no trace of it.
        QVERIFY(e.platform.busyHistory.isEmpty());
        return;
    }
    QCOMPARE(e.platform.busyHistory, (QList<bool>{true, false}));
    // Printed stretched to 0.88 of the screen's height, then back to its own size.
    const QSize size = ui::mainScreenGeometry().size();
    // On a screen 1080 pixels high the printed window is qRound(950.4) = 950 pixels high; the
    // width stays that of the main screen.
    QCOMPARE(e.platform.grabber.image.size(), QSize(size.width(), qRound(0.88 * screen.screen()->geometry().height())));
    QCOMPARE(screen.size(), size);
    // The picture is cut to the graph's area first, so colours elsewhere in the window do not
    // count.
    QCOMPARE(hasColour(e.platform.grabber.image.copy(g->geometry())), colour);
    // The graph keeps its print style until it is next drawn, which goes back to 0.
    QCOMPARE(g->drawn().printStyle, colour ? BarGraph::Colour : BarGraph::Monochrome);
    click(screen, "TwoDBut");
    QCOMPARE(g->drawn().printStyle, BarGraph::Monochrome);
}

void TestGraphScreen::expectedLineInEveryView()
{
    // 120 draws of 6 from 1..49: each number is expected 120 × 6 / 49 times.
    Env e(49, 120, spreadCounts(49));
    e.platform.answers = {Answer::Yes, Answer::No};
    GraphsScreen screen(e.state, e.platform, e.nav);
    BarGraph* g = graphOf(screen);
    // The text passed in names the view in a failure message, since all calls share the same two
    // checks. A failure returns from the lambda alone, so the test goes on to the next view.
    const auto expectLine = [&](const char* where) {
        QVERIFY2(g->drawn().referenceLabel == QLatin1String("expected"), where);
        QVERIFY2(qFuzzyCompare(g->drawn().referenceValue, 120.0 * 6 / 49), where);
    };
    expectLine("normal, flat");
    click(screen, "ChngView");
    expectLine("sorted, flat");
    click(screen, "TwoDBut");
    expectLine("sorted, 3D");
    click(screen, "ChngView");
    expectLine("normal, 3D");
    click(screen, "Printer3");
    QCOMPARE(e.platform.grabber.windowPrints, 1);
    expectLine("printed in monochrome");

    Env none(49, 0);
    GraphsScreen empty(none.state, none.platform, none.nav);
    // With no draws the expected count is 0 × 6 / 49, so the reference value is 0.
    QCOMPARE(graphOf(empty)->drawn().referenceValue, 0.0);
}

// A game database: the main pool as the graph, a bonus as a second graph under it in the
// same view; each click turns both. Without a bonus the main graph keeps the whole area.
void TestGraphScreen::gamePoolsAsTwoGraphs_data()
{
    QTest::addColumn<QString>("shape");
    QTest::newRow("Powerball") << "5/69+1/26";
    QTest::newRow("EuroMillions") << "5/50+2/12";
    QTest::newRow("UK Lotto") << "6/59+1s";
    QTest::newRow("Lotto 6 aus 49") << "6/49+1/0-9";
    QTest::newRow("Oz Lotto") << "7/47+3s";
    QTest::newRow("NY Pick 10") << "20/80 pick 10-10";
    QTest::newRow("99 and 0..99") << "20/99+3/0-99";
}

void TestGraphScreen::gamePoolsAsTwoGraphs()
{
    QFETCH(QString, shape);
    Env e(49, 0);
    takeGameDatabase(e.state, gameOfCount(shape, 57), QStringLiteral("g.draws"));
    const GameDraws& db = *e.state.GameDb;
    const bool bonus = db.game.shape.hasBonus();
    // isVisible is true just when the window itself is shown as well, so this test takes the
    // screen from open() instead of constructing it.
    GraphsScreen& screen = e.open();
    BarGraph* main = graphOf(screen);
    BarGraph* second = child<BarGraph>(screen, "BonusGraph");
    QCOMPARE(second->isVisible(), bonus);
    // Sizes are in twips: with a bonus the main graph gives up 5,895 - 3,795 = 2,100 of its height
    // to the second one.
    QCOMPARE(main->geometry(), bonus ? ui::tw(0, 30, 9465, 3795) : ui::tw(0, 30, 9465, 5895));
    QCOMPARE(layoutFaults(screen), QStringList());

    // Each view differs from the one before it in a single flag, so each step after the first
    // takes one click. The first is the view the screen opens with.
    for (const GraphView view : {GraphView{}, GraphView{true, false}, GraphView{true, true}, GraphView{false, true}}) {
        if (view.sorted != screen.view().sorted)
            button(screen, "ChngView")->click();
        if (view.threeD != screen.view().threeD)
            button(screen, "TwoDBut")->click();
        QCOMPARE(screen.view(), view);
        for (const auto& [graph, pool] : {std::pair{main, GraphPool::Main}, std::pair{second, GraphPool::Bonus}}) {
            if (pool == GraphPool::Bonus && !bonus)
                continue;
            // The expected chart comes from the same function for both pools, so this checks that
            // the screen passes the right pool and view on to each graph, not the arithmetic
            // behind them.
            const PoolGraph expected = poolGraph(db, pool, view);
            QCOMPARE(graph->drawn().labels, expected.labels);
            QCOMPARE(graph->drawn().values, expected.values);
            QCOMPARE(graph->drawn().title, expected.title);
            QCOMPARE(graph->drawn().referenceValue, expected.expected);
            QVERIFY(graph->drawn().hasReference());
            QCOMPARE(graph->drawn().type, view.threeD ? BarGraph::ThreeD : BarGraph::Flat);
        }
    }
    // The classic tables are left alone.
    QCOMPARE(e.state.AppMode, qint16(0));
}

// The test class is declared in this source file, so its moc code has to be included below it for
// the slots to be found.
QTEST_MAIN(TestGraphScreen)
#include "test_graphs_screen.moc"
