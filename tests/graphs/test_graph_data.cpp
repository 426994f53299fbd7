#include "graphs/graph_data.h"
#include "shell/shared_state.h"

#include <QtTest>

using namespace nb;

class TestGraphData : public QObject {
    Q_OBJECT
private slots:
    void title_data();
    void title();
    void viewFromCaptions_data();
    void viewFromCaptions();
    void numberOrderReplacesEarlierData();
};

void TestGraphData::title_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("normal 2D") << false << false << 120 << "Normal distribution of numbers in 120 Draws";
    QTest::newRow("sorted 2D") << true << false << 7 << "Sorted distribution of numbers in 7 Draws";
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
    QCOMPARE(nb::orderCaption(view), orderCaption);
    QCOMPARE(nb::barsCaption(view), barsCaption);
    QCOMPARE(viewName(view), sorted ? QString("Sorted") : QString("Normal"));
    QCOMPARE(rankingModeOf(view), qint16(appMode));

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
    for (int n = 1; n <= 60; ++n)
        s.NumCounts.at(1, n) = static_cast<qint16>(100 + n);
    s.SortedCounts.create(1, 60);
    for (int p = 1; p <= 60; ++p) {
        s.SortedCounts.at(0, p) = static_cast<qint16>(61 - p);
        s.SortedCounts.at(1, p) = 99;
    }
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

QTEST_APPLESS_MAIN(TestGraphData)
#include "test_graph_data.moc"
