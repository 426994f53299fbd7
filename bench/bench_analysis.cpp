// Times the analysis over 2,000 draws of 6/49: ten sets checked against every draw, and
// the statistics table (counts, gaps, the chi-square fit and the table's texts). Each
// figure is given both from a draw list already read and including the read of the
// draw table, as the windows do it.
#include "analysis/check_report.h"
#include "analysis/number_stats.h"
#include "analysis/stats_report.h"
#include "platform/dates.h"
#include "shell/shared_state.h"
#include "support/started_state.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace nb;

namespace {

SharedState database()
{
    SharedState s = nb::test::startedState(6, 49);
    std::mt19937 gen(2024);
    QDate date(1990, 1, 3);
    for (int r = 1; r <= 2000; ++r) {
        std::vector<int> pool(49);
        for (int i = 0; i < 49; ++i)
            pool[i] = i + 1;
        std::shuffle(pool.begin(), pool.end(), gen);
        s.DrawTable.at(0, r) = Cell::integer(static_cast<qint16>(r));
        s.DrawTable.at(1, r) = Cell::date(date);
        for (int k = 0; k < 6; ++k)
            s.DrawTable.at(2 + k, r) = Cell::number(pool[k]);
        date = date.addDays(r % 2 ? 3 : 4);
    }
    s.RecCount = 2000;
    return s;
}

// Median and worst of `runs` timings in microseconds.
void report(const char* what, int runs, const std::function<void()>& work)
{
    std::vector<double> us;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        us.push_back(t.nsecsElapsed() / 1000.0);
    }
    std::sort(us.begin(), us.end());
    std::printf("%-58s median %8.1f us   worst %8.1f us   (%d runs)\n", what, us[us.size() / 2], us.back(), runs);
}

} // namespace

int main()
{
    const SharedState state = database();
    const DateService dates(QLocale(QLocale::English, QLocale::UnitedStates));
    const DrawList list = drawListOf(state, dates);
    QList<QPair<int, QList<int>>> sets;
    for (int i = 0; i < 10; ++i)
        sets.append({i + 1, {1 + i, 8 + i, 15 + i, 22 + i, 29 + i, 36 + i}});

    volatile int sink = 0;
    report("10 sets against 2,000 draws (goal < 500 us)", 2000, [&] {
        sink = sink + checkSets(list, sets, {}, 3).sets.size();
    });
    report("10 sets against 2,000 draws, with reading the draw table", 500, [&] {
        sink = sink + checkSets(drawListOf(state, dates), sets, {}, 3).sets.size();
    });
    report("statistics table, 2,000 draws of 6/49 (goal < 1000 us)", 2000, [&] {
        const NumberStatistics s = numberStatistics(list);
        sink = sink + statsRows(s, dates).size();
    });
    report("statistics table, with reading the draw table", 500, [&] {
        const NumberStatistics s = numberStatistics(drawListOf(state, dates));
        sink = sink + statsRows(s, dates).size();
    });
    return 0;
}
