#include "wheels/wheel_proof.h"
#include "wheels/wheel_search.h"

#include <QElapsedTimer>
#include <QTest>

#include <thread>

using namespace nb;

namespace {

bool proves(const DesignShape& s, const std::vector<Ticket>& tickets)
{
    Wheel wheel;
    for (int n = 1; n <= s.v; ++n)
        wheel.request.numbers.push_back(n);
    wheel.request.ticketSize = s.k;
    wheel.request.t = s.t;
    wheel.request.m = s.m;
    wheel.tickets = tickets;
    for (const Ticket& t : tickets)
        if (int(t.size()) != s.k || !std::is_sorted(t.begin(), t.end()))
            return false;
    return proveWheel(wheel).holds();
}

} // namespace

class TestWheelSearch : public QObject {
    Q_OBJECT
private slots:
    void reachesTheOptimum_data();
    void reachesTheOptimum();
    void sameSeedSameDesign();
    void stopReturnsAProvedWheel();
    void stopFromAnotherThread();
    void lottoDesign();
    void fullWheelAndRefusals();
    void startsFromAGivenDesign();
};

void TestWheelSearch::reachesTheOptimum_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("optimum");
    QTest::addColumn<qulonglong>("steps");
    // C(7,3,2) and C(22,6,3) meet their bounds as Steiner systems (every pair, every triple
    // on one ticket), found by exact cover; C(10,6,4) = 20 lies one above Schönheim's 19,
    // so that search runs its whole budget of steps.
    QTest::newRow("C(7,3,2)") << 7 << 3 << 2 << 7 << 200'000ull;
    QTest::newRow("C(22,6,3)") << 22 << 6 << 3 << 77 << 1'000'000ull;
    QTest::newRow("C(10,6,4)") << 10 << 6 << 4 << 20 << 100'000ull;
}

void TestWheelSearch::reachesTheOptimum()
{
    QFETCH(int, v);
    QFETCH(int, k);
    QFETCH(int, t);
    QFETCH(int, optimum);
    QFETCH(qulonglong, steps);
    const DesignShape shape{v, k, t, t};
    SearchOptions options;
    options.seed = 7;
    options.maxSteps = steps;
    options.seconds = 60; // only a guard: the steps end it
    int lastBest = 0;
    double lastFraction = -1;
    bool fractionsRise = true;
    options.progress = [&](int best, double fraction) {
        fractionsRise = fractionsRise && fraction >= lastFraction;
        lastFraction = fraction;
        lastBest = best;
    };
    const SearchResult result = searchDesign(shape, options);
    QVERIFY(result.error.isEmpty());
    QCOMPARE(int(result.tickets.size()), optimum);
    QCOMPARE(lastBest, optimum);
    QVERIFY(fractionsRise);
    QVERIFY(proves(shape, result.tickets));
}

void TestWheelSearch::sameSeedSameDesign()
{
    const DesignShape shape{12, 6, 4, 4};
    SearchOptions options;
    options.seed = 3;
    options.maxSteps = 10'000;
    options.seconds = 60;
    const SearchResult a = searchDesign(shape, options);
    const SearchResult b = searchDesign(shape, options);
    QCOMPARE(a.tickets, b.tickets);
    QCOMPARE(a.steps, b.steps);
    options.seed = 4;
    const SearchResult c = searchDesign(shape, options);
    QVERIFY(proves(shape, c.tickets));
    QVERIFY(c.tickets != a.tickets);
}

void TestWheelSearch::stopReturnsAProvedWheel()
{
    // Stopped at the first report (after the greedy start) and when set beforehand.
    const DesignShape shape{23, 6, 3, 3};
    std::atomic<bool> stop{false};
    SearchOptions options;
    options.seconds = 60;
    options.stop = &stop;
    options.progress = [&](int, double) { stop = true; };
    QElapsedTimer timer;
    timer.start();
    SearchResult result = searchDesign(shape, options);
    QVERIFY(timer.elapsed() < 10'000);
    QVERIFY(result.stopped);
    QVERIFY(!result.tickets.empty());
    QVERIFY(proves(shape, result.tickets));

    options.progress = nullptr;
    result = searchDesign(shape, options);
    QVERIFY(result.stopped);
    QVERIFY(proves(shape, result.tickets));
}

void TestWheelSearch::stopFromAnotherThread()
{
    // A search far from its bound, stopped by another thread in the middle.
    const DesignShape shape{30, 6, 4, 4};
    std::atomic<bool> stop{false};
    SearchOptions options;
    options.seconds = 120;
    options.stop = &stop;
    QElapsedTimer timer;
    timer.start();
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
    });
    const SearchResult result = searchDesign(shape, options);
    stopper.join();
    QVERIFY2(timer.elapsed() < 20'000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(result.stopped);
    QVERIFY(proves(shape, result.tickets));
    QVERIFY(result.tickets.size() >= result.bound.value);
}

void TestWheelSearch::lottoDesign()
{
    // "3 if 4" on 12 numbers with tickets of 5.
    const DesignShape shape{12, 5, 3, 4};
    SearchOptions options;
    options.maxSteps = 20'000;
    options.seconds = 60;
    const SearchResult result = searchDesign(shape, options);
    QCOMPARE(result.bound.kind, LowerBound::Kind::Counting);
    QVERIFY(result.tickets.size() >= result.bound.value);
    QVERIFY(proves(shape, result.tickets));
    // It takes fewer tickets than the covering "3 if 3" needs at the least.
    QVERIFY(result.tickets.size() < lowerBound({12, 5, 3, 3}).value);
}

void TestWheelSearch::fullWheelAndRefusals()
{
    const SearchResult full = searchDesign({9, 4, 4, 4}, {});
    QCOMPARE(full.tickets.size(), 126u);
    QVERIFY(full.reachedBound());
    QVERIFY(proves({9, 4, 4, 4}, full.tickets));

    QVERIFY(!searchDesign({99, 10, 10, 10}, {}).error.isEmpty()); // C(99,10) tickets
    QVERIFY(!searchDesign({99, 10, 5, 6}, {}).error.isEmpty());   // C(99,6) draws to cover
    QVERIFY(!searchDesign({10, 11, 3, 3}, {}).error.isEmpty());
    QVERIFY(searchRefusal({99, 6, 3, 3}).isEmpty());
}

void TestWheelSearch::startsFromAGivenDesign()
{
    const DesignShape shape{9, 4, 3, 3};
    SearchOptions options;
    options.seconds = 0; // no annealing: what comes back is the start itself or the greedy one
    options.start = fullDesign(9, 4);
    SearchResult result = searchDesign(shape, options);
    QCOMPARE(result.tickets, options.start);
    // A start that is no design of the shape is ignored.
    options.start.resize(3);
    result = searchDesign(shape, options);
    QVERIFY(result.tickets != options.start);
    QVERIFY(proves(shape, result.tickets));
}

QTEST_GUILESS_MAIN(TestWheelSearch)
#include "test_wheel_search.moc"
