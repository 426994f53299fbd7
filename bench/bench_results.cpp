// Times the import of published results: recognising and reading a 2,500-row and a
// 20,000-row results table, recognising the game of the second and reading it for that
// game (as a new game database's import does), and merging 2,000 draws into a 2,000-draw
// database (the plan and the new table). Prints the median and the fastest of several
// runs of each, and the median processor time.

#include "draws/draw_table.h"
#include "draws/draws_import.h"
#include "draws/game_import.h"
#include "draws/results_file.h"
#include "games/game_presets.h"
#include "platform/dates.h"
#include "shell/shared_state.h"

#include "bench_timing.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <vector>

using namespace nb;

namespace {

quint32 seed = 12345;
int nextNumber()
{
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % 49) + 1;
}

// A results site's table: header, newest first, dd/mm/yyyy, six balls, a bonus ball and a
// quoted jackpot.
QByteArray resultsTable(int rows, const QDate& newest)
{
    QByteArray out = "Draw,Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Jackpot\r\n";
    for (int i = 0; i < rows; ++i) {
        const QDate d = newest.addDays(-(i / 2) * 7 - (i % 2 ? 4 : 0));
        out += QByteArray::number(5000 - i) + ',' + d.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
        QList<int> balls;
        while (balls.size() < 7) {
            const int n = nextNumber();
            if (!balls.contains(n))
                balls.append(n);
        }
        for (const int n : balls)
            out += ',' + QByteArray::number(n);
        out += ",\"$1,234,567\"\r\n";
    }
    return out;
}

void report(const char* what, const std::function<void()>& run, int runs = 21)
{
    const bench::RunTimes t = bench::timeRuns(runs, run);
    std::printf("%-58s median %7.2f ms   fastest %7.2f ms   processor median %7.2f ms\n", what, t.medianMs,
                t.fastestMs, t.processorMedianMs);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const DateService dates(QLocale(QLocale::English, QLocale::UnitedKingdom), QDate(2026, 12, 20));

    const QByteArray big = resultsTable(2500, QDate(2026, 12, 16));
    int rows = 0;
    report("recognise and read 2,500 rows (goal < 10 ms)", [&] { rows = int(readResults(big).rows.size()); });
    std::printf("  (%d draws read)\n", rows);
    const QByteArray twenty = resultsTable(20000, QDate(2026, 12, 16));
    report("recognise and read 20,000 rows (goal <= 40 ms)", [&] { rows = int(readResults(twenty).rows.size()); }, 11);
    std::printf("  (%d draws read)\n", rows);
    // A new game database: the game recognised from the presets, then the file read for it.
    QString game;
    report("recognise the game of 20,000 rows, then read them for it (goal <= 40 ms)", [&] {
        const RecognisedGames found = recogniseGames(twenty, presetGames());
        ResultsOptions options;
        if (found.sure()) {
            options.game = found.exact.first().shape;
            game = found.exact.first().name;
        }
        rows = int(readResults(twenty, options).rows.size());
    }, 11);
    std::printf("  (%s, %d draws read)\n", qPrintable(game.isEmpty() ? QStringLiteral("no game sure") : game), rows);
    report("  of which recognising the game", [&] { rows = int(recogniseGames(twenty, presetGames()).exact.size()); }, 11);

    // A 2,000-draw database, and 2,000 draws of which half are newer.
    SharedState base;
    resetDrawTable(base);
    base.DbColCount = 8;
    base.DbHighNum = 49;
    {
        const ImportPlan first = planImport(base, dates, resultsTable(2000, QDate(2016, 12, 14)), {}, false);
        applyImport(base, first, QStringLiteral("base.csv"));
    }
    ResultsOptions shape;
    shape.numbers = 6;
    shape.highest = 49;
    const ResultsTable incoming = readResults(resultsTable(2000, QDate(2026, 12, 16)), shape);
    int added = 0;
    std::vector<SharedState> copies(21, base); // copied before the clock runs
    size_t next = 0;
    report("merge 2,000 draws into 2,000 (plan and apply, goal < 5 ms)", [&] {
        SharedState& s = copies[next++];
        const ImportPlan plan = planMerge(s, dates, incoming, false);
        applyImport(s, plan, QStringLiteral("new.csv"));
        added = plan.added;
    });
    ImportPlan planned;
    report("  of which the plan alone", [&] { planned = planMerge(base, dates, incoming, false); });
    std::vector<SharedState> more(21, base);
    next = 0;
    report("  of which applying the plan alone", [&] { applyImport(more[next++], planned, QStringLiteral("new.csv")); });
    std::printf("  (database of %d, %d added, %d left out)\n", int(base.RecCount), added,
                planMerge(base, dates, incoming, false).leftOut);
    return 0;
}
