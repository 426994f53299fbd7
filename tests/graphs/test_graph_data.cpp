/*
 * Exercises the data side of the number graphs without drawing anything: the title and caption
 * texts of a view, the number-order fill of the shared counts, and the labels, counts and expected
 * line of one pool of a game. Table-driven tests take their rows from a matching data slot. The
 * pool tests build small games from a shape text and a few draws, then pass them to poolGraph and
 * compare the whole result, so a value under the wrong label fails.
 */
#include "graphs/graph_data.h"
#include "shell/shared_state.h"
#include "support/game_fixture.h"

#include <QtTest>

using namespace nb;
using nb::test::gameWith;

// Test columns carry their values in a QVariant, so both types have to be known to the meta-type
// system; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(nb::GraphPool)
Q_DECLARE_METATYPE(nb::GameDraws)

class TestGraphData : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two names must change together.
    void title_data();
    void title();
    void viewFromCaptions_data();
    void viewFromCaptions();
    void numberOrderReplacesEarlierData();
    void gamePools_data();
    void gamePools();
    void sortedPoolKeepsNumberOrderAmongEqualCounts();
};

void TestGraphData::title_data()
{
    // Columns are fetched by name and type; a QFETCH variable that differs in either makes the
    // test fail at run time.
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("normal 2D") << false << false << 120 << "Normal distribution of numbers in 120 Draws";
    QTest::newRow("sorted 2D") << true << false << 7 << "Sorted distribution of numbers in 7 Draws";
    // The 3D titles have two spaces before the count and the 2D ones a single space. The
    // comparison is exact, so the double space must stay.
    QTest::newRow("normal 3D") << false << true << 120 << "Normal distribution of numbers in  120 Draws";
    QTest::newRow("sorted 3D") << true << true << 2000 << "Sorted distribution of numbers in  2000 Draws";
    QTest::newRow("no draws") << false << false << 0 << "Normal distribution of numbers in 0 Draws";
}

void TestGraphData::title()
{
    QFETCH(bool, sorted);
    QFETCH(bool, threeD);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(graphTitleText(GraphView{sorted, threeD}, count), expected);
}

// The two captions are the view; each click turns one half of it and names the next
// click. The order decides how the ranking is asked.
void TestGraphData::viewFromCaptions_data()
{
    QTest::addColumn<QString>("orderCaption");
    QTest::addColumn<QString>("barsCaption");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<QString>("afterOrderClick");
    QTest::addColumn<QString>("afterBarsClick");
    QTest::addColumn<int>("appMode");
    // A caption names what the next click will do, not what is shown: "&Show Sorted" therefore
    // means the view is in number order now, and sorted is false.
    QTest::newRow("as opened") << "&Show Sorted" << "&ThreeD Graph" << false << false << "&Show Normal" << "&TwoD Graph"
                               << int(Mode::NumberOrder);
    QTest::newRow("sorted") << "&Show Normal" << "&ThreeD Graph" << true << false << "&Show Sorted" << "&TwoD Graph"
                            << int(Mode::Idle);
    QTest::newRow("three-dimensional") << "&Show Sorted" << "&TwoD Graph" << false << true << "&Show Normal"
                                       << "&ThreeD Graph" << int(Mode::NumberOrder);
    QTest::newRow("sorted, three-dimensional") << "&Show Normal" << "&TwoD Graph" << true << true << "&Show Sorted"
                                               << "&ThreeD Graph" << int(Mode::Idle);
}

void TestGraphData::viewFromCaptions()
{
    QFETCH(QString, orderCaption);
    QFETCH(QString, barsCaption);
    QFETCH(bool, sorted);
    QFETCH(bool, threeD);
    QFETCH(QString, afterOrderClick);
    QFETCH(QString, afterBarsClick);
    QFETCH(int, appMode);
    const GraphView view = graphViewOf(orderCaption, barsCaption);
    QCOMPARE(view, (GraphView{sorted, threeD}));
    // The nb:: prefix is needed because the fetched local variables of the same names hide the
    // functions.
    QCOMPARE(nb::orderCaption(view), orderCaption);
    QCOMPARE(nb::barsCaption(view), barsCaption);
    QCOMPARE(viewName(view), sorted ? QString("Sorted") : QString("Normal"));
    QCOMPARE(rankingModeOf(view), qint16(appMode));

    // Both toggles start from the same view, so each one is shown to flip its own half and leave
    // the other alone.
    const GraphView order = withOrderToggled(view);
    QCOMPARE(order, (GraphView{!sorted, threeD}));
    QCOMPARE(nb::orderCaption(order), afterOrderClick);
    const GraphView bars = withBarsToggled(view);
    QCOMPARE(bars, (GraphView{sorted, !threeD}));
    QCOMPARE(nb::barsCaption(bars), afterBarsClick);
}

// The opening fill is number order whatever a sort left behind, and nothing above the
// highest number survives from a larger lottery.
void TestGraphData::numberOrderReplacesEarlierData()
{
    SharedState s;
    s.NumCounts.create(1, 60);
    // Each number gets a count of its own, 101 for 1 up to 160 for 60, so a count copied to the
    // wrong bar is noticed.
    for (int n = 1; n <= 60; ++n)
        s.NumCounts.at(1, n) = static_cast<qint16>(100 + n);
    s.SortedCounts.create(1, 60);
    // Row 0 holds the number and row 1 its count. The leftover order is reversed: bar 1 holds
    // number 60 with count 99, and must hold 1 and 101 after the fill.
    for (int p = 1; p <= 60; ++p) {
        s.SortedCounts.at(0, p) = static_cast<qint16>(61 - p);
        s.SortedCounts.at(1, p) = 99;
    }
    // The highest number is now below the 60 columns in use, while NumCounts still has counts for
    // 40 to 60; those must not reach the graph.
    s.DbHighNum = 39;
    s.AppMode = Mode::Idle;

    fillGraphNumberOrder(s);

    for (int n = 1; n <= 39; ++n) {
        QCOMPARE(s.SortedCounts.at(0, n), qint16(n));
        QCOMPARE(s.SortedCounts.at(1, n), qint16(100 + n));
    }
    for (int n = 40; n <= 60; ++n) {
        QCOMPARE(s.SortedCounts.at(0, n), qint16(0));
        QCOMPARE(s.SortedCounts.at(1, n), qint16(0));
    }
    QCOMPARE(s.SortedCounts.at(0, 0), qint16(0));
    QCOMPARE(s.AppMode, qint16(0));
}


namespace {

// Three draws of each kind of bonus, and of a keno game.
GameDraws superzahl()
{
    // Each draw is its main numbers, then its bonus numbers. Bonus 0 comes twice, so a pool that
    // starts at 0 has to count it like any other number.
    return gameWith(QStringLiteral("6/49+1/0-9"), {{{1, 2, 3, 4, 5, 6}, {0}}, {{1, 2, 3, 4, 5, 7}, {0}}, {{10, 11, 12, 13, 14, 15}, {9}}});
}
GameDraws ukLotto()
{
    // Number 1 is a main number in two draws and the supplementary in one; its bonus count must be
    // 1, not 3.
    return gameWith(QStringLiteral("6/59+1s"), {{{1, 2, 3, 4, 5, 6}, {59}}, {{7, 8, 9, 10, 11, 12}, {1}}, {{1, 20, 30, 40, 50, 58}, {59}}});
}
GameDraws euroMillions()
{
    // Star 12 stands second in one draw and first in the other, and both have to count.
    return gameWith(QStringLiteral("5/50+2/12"), {{{1, 2, 3, 4, 50}, {1, 12}}, {{1, 7, 8, 9, 10}, {12, 5}}});
}
GameDraws keno()
{
    return gameWith(QStringLiteral("20/80 pick 1-10"),
                    {{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 61, 62, 63, 64, 65, 66, 67, 68, 69, 80}, {}}});
}

// Both ends are included: 0 to 9 gives ten labels.
QStringList numberLabels(int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << QString::number(n);
    return out;
}

} // namespace

// Each pool is a graph of its own: its own numbers (a separate pool from its own lowest
// number, supplementaries over the main pool), its own counts and its own expected line.
void TestGraphData::gamePools_data()
{
    QTest::addColumn<GameDraws>("db");
    QTest::addColumn<GraphPool>("pool");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("nonZero"); // number, count, number, count...
    // Draws times numbers per draw, divided by the pool size: 3 * 1 / 10.0 = 0.3. The divisor is a
    // double because whole-number division would give 0.
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("title");
    QTest::newRow("Superzahl 0..9") << superzahl() << GraphPool::Bonus << numberLabels(0, 9) << QList<int>{0, 2, 9, 1}
                                    << 3 * 1 / 10.0 << "Normal distribution of bonus numbers in 3 Draws";
    QTest::newRow("main pool beside a bonus")
        << superzahl() << GraphPool::Main << numberLabels(1, 49)
        << QList<int>{1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 1, 7, 1, 10, 1, 11, 1, 12, 1, 13, 1, 14, 1, 15, 1} << 3 * 6 / 49.0
        << "Normal distribution of main numbers in 3 Draws";
    QTest::newRow("supplementary over 1..59") << ukLotto() << GraphPool::Bonus << numberLabels(1, 59)
                                              << QList<int>{1, 1, 59, 2} << 3 * 1 / 59.0
                                              << "Normal distribution of supplementary numbers in 3 Draws";
    QTest::newRow("two lucky stars") << euroMillions() << GraphPool::Bonus << numberLabels(1, 12)
                                     << QList<int>{1, 1, 5, 1, 12, 2} << 2 * 2 / 12.0
                                     << "Normal distribution of bonus numbers in 2 Draws";
    QTest::newRow("keno: 80 bars, 20 a draw")
        << keno() << GraphPool::Main << numberLabels(1, 80)
        << QList<int>{1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 61, 1, 62, 1, 63, 1, 64, 1, 65, 1, 66, 1,
                      67, 1, 68, 1, 69, 1, 80, 1}
        << 20 / 80.0 << "Normal distribution of numbers in 1 Draws";
    QTest::newRow("no bonus: no bonus graph") << keno() << GraphPool::Bonus << QStringList() << QList<int>() << 0.0
                                              << QString();
}

void TestGraphData::gamePools()
{
    QFETCH(GameDraws, db);
    QFETCH(GraphPool, pool);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, nonZero);
    QFETCH(double, expected);
    QFETCH(QString, title);
    const PoolGraph graph = poolGraph(db, pool, GraphView{});
    QCOMPARE(graph.labels, labels);
    // Bars start at zero and the listed pairs overwrite them. The position is looked up by label,
    // since number 0 is the first bar of one pool and 1 of another; a number outside the labels
    // would give index -1, so rows may list only numbers of their pool.
    QList<double> values(labels.size(), 0);
    for (qsizetype i = 0; i + 1 < nonZero.size(); i += 2)
        values[labels.indexOf(QString::number(nonZero[i]))] = nonZero[i + 1];
    QCOMPARE(graph.values, values);
    QCOMPARE(graph.expected, expected);
    QCOMPARE(graph.title, title);
}

// Sorted: by count, largest first; equal counts keep number order, so a pool never drawn
// stays in number order. The view's name leads the title as on the classic graph.
void TestGraphData::sortedPoolKeepsNumberOrderAmongEqualCounts()
{
    // Star 12 has count 2, then 1 and 5 have one each, then the undrawn stars follow in number
    // order.
    const PoolGraph stars = poolGraph(euroMillions(), GraphPool::Bonus, GraphView{true, true});
    QCOMPARE(stars.labels, (QStringList{"12", "1", "5", "2", "3", "4", "6", "7", "8", "9", "10", "11"}));
    QCOMPARE(stars.values, (QList<double>{2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The view is three-dimensional, yet this title has a single space before the count, unlike
    // the one from graphTitleText.
    QCOMPARE(stars.title, QString("Sorted distribution of bonus numbers in 2 Draws"));

    // With no draws all counts tie at zero, so sorting must leave 0 to 9 as they are, and the
    // expected count is 0.
    const PoolGraph empty = poolGraph(gameWith(QStringLiteral("6/49+1/0-9"), {}), GraphPool::Bonus, GraphView{true, false});
    QCOMPARE(empty.labels, numberLabels(0, 9));
    QCOMPARE(empty.expected, 0.0);
}

// This main creates no application object, so tests added here cannot rely on widgets or an event
// loop. The moc include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestGraphData)
#include "test_graph_data.moc"
