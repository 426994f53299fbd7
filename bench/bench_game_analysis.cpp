// Times the analysis of a game database of 20,000 draws of a 7-of-50 + 2-of-12 game: the
// statistics of both pools (counts, gaps, fit and the tables' texts), the Statistics window
// built and shown, and ten tickets checked by tier against every draw.
#include "analysis/game_check.h"
#include "analysis/pool_stats.h"
#include "analysis/statistics_window.h"
#include "analysis/stats_report.h"
#include "games/game_database.h"
#include "platform/dates.h"
#include "shell/shared_state.h"
#include "support/fake_platform.h"
#include "support/started_state.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

using namespace nb;

namespace {

// Shuffles both pools and takes the first seven and the first two numbers, so no number can repeat
// within a draw. The pools are not put back in order between draws; shuffling an already shuffled
// pool is just as random. The fixed seed keeps the data the same from run to run.
GameDraws history(int count)
{
    GameDraws db;
    db.game.name = QStringLiteral("Bench 7/50+2/12");
    db.game.shape = GameShape::withPool(7, 50, 2, 1, 12);
    std::mt19937 gen(2024);
    std::vector<int> main(50), bonus(12);
    std::iota(main.begin(), main.end(), 1);
    std::iota(bonus.begin(), bonus.end(), 1);
    QDate date(1900, 1, 2);
    for (int i = 0; i < count; ++i) {
        std::shuffle(main.begin(), main.end(), gen);
        std::shuffle(bonus.begin(), bonus.end(), gen);
        GameDraw d;
        d.date = date;
        // The index starts at 0, so the first step is 4 days: 2, 6 and 9 January 1900. At 7 days
        // for every two draws, 20,000 draws reach into the 2090s.
        date = date.addDays(i % 2 ? 3 : 4);
        std::copy_n(main.begin(), 7, d.main.begin());
        std::copy_n(bonus.begin(), 2, d.bonus.begin());
        db.draws.push_back(d);
    }
    return db;
}

// Median and worst of `runs` timings in milliseconds.
void report(const char* what, int runs, const std::function<void()>& work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-66s median %7.2f ms   worst %7.2f ms   (%d runs)\n", what, ms[ms.size() / 2], ms.back(), runs);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    test::FakePlatform platform;
    SharedState state = test::startedState();
    takeGameDatabase(state, history(20000), QStringLiteral("bench.draws"));
    // This refers into the state, so it holds only while the state keeps this database.
    const GameDraws& db = *state.GameDb;
    const DateService& dates = platform.dates();

    // Adding each result's size to a volatile variable keeps the compiler from dropping work whose
    // result is otherwise unused.
    volatile qsizetype sink = 0;
    report("statistics of both pools, 20,000 draws of 7/50+2/12 (goal <= 20 ms)", 51, [&] {
        for (const GamePool pool : {GamePool::Main, GamePool::Bonus})
            sink = sink + statsRows(poolStatistics(db, pool), dates).size();
    });
    report("Statistics window built and shown, 20,000 draws", 21, [&] {
        // The window is also destroyed inside the timed call, so its teardown is part of the
        // figure.
        StatisticsWindow w(state, platform);
        w.show();
        QCoreApplication::processEvents();
        sink = sink + w.tables().size();
    });
    // For comparison: the same window on a classic database of 2,000 draws of 6/49.
    SharedState classic = test::startedState(6, 49);
    // The offsets 0, 8, 16, 24, 32 and 40 differ modulo 49, so a row's six numbers are distinct:
    // row 1 gives 8, 16, 24, 32, 40, 48. As 7 times r takes only seven values modulo 49, the same
    // seven draws recur.
    for (int r = 1; r <= 2000; ++r) {
        classic.DrawTable.at(0, r) = Cell::integer(static_cast<qint16>(r));
        classic.DrawTable.at(1, r) = Cell::date(QDate(1990, 1, 3).addDays(7 * r));
        for (int k = 0; k < 6; ++k)
            classic.DrawTable.at(2 + k, r) = Cell::number((r * 7 + k * 8) % 49 + 1);
    }
    classic.RecCount = 2000;
    report("Statistics window built and shown, classic 2,000 draws of 6/49", 21, [&] {
        StatisticsWindow w(classic, platform);
        w.show();
        QCoreApplication::processEvents();
        sink = sink + w.tables().size();
    });
    QList<GameTicket> tickets;
    for (int i = 0; i < 10; ++i)
        tickets.append({{1 + i, 8 + i, 15 + i, 22 + i, 29 + i, 36 + i, 43 + i}, {1 + i, 2 + i}});
    // The draws are selected once, outside the timing; the figure below covers only the checking,
    // for all ten tickets together.
    const QList<int> all = gameDrawsInRange(db, {});
    report("10 tickets by tier against 20,000 draws", 51, [&] {
        for (const GameTicket& t : tickets)
            sink = sink + checkGameTicket(db, all, t, 3, 5000).hits.size();
    });
    return 0;
}
