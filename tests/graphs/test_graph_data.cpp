#include "graphs/graph_data.h"
#include "shell/shared_state.h"

#include <QtTest>

using namespace nb;

class TestGraphData : public QObject {
    Q_OBJECT
private slots:
    void title_data();
    void title();
    void numberOrderReplacesEarlierData();
};

void TestGraphData::title_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<QString>("expected");
    QTest::newRow("normal 2D") << "Normal" << 120 << false << "Normal distribution of numbers in 120 Draws";
    QTest::newRow("sorted 2D") << "Sorted" << 7 << false << "Sorted distribution of numbers in 7 Draws";
    QTest::newRow("normal 3D") << "Normal" << 120 << true << "Normal distribution of numbers in  120 Draws";
    QTest::newRow("sorted 3D") << "Sorted" << 2000 << true << "Sorted distribution of numbers in  2000 Draws";
    QTest::newRow("no draws") << "Normal" << 0 << false << "Normal distribution of numbers in 0 Draws";
}

void TestGraphData::title()
{
    QFETCH(QString, view);
    QFETCH(int, count);
    QFETCH(bool, threeD);
    QFETCH(QString, expected);
    QCOMPARE(graphTitleText(view, count, threeD), expected);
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
