// Times the import of results of two draws a day against a table of one draw a day of the
// same size: 20,000 rows with a Draw column (Midday, Evening), 20,000 rows of two groups
// (midday and evening lists), each read for its main draw and for every draw, and every
// draw planned into an empty game database. Prints the median and the fastest of several
// runs of each, and the median processor time.

#include "draws/game_import.h"
#include "draws/results_file.h"
#include "games/game_presets.h"

#include "bench_timing.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace nb;

namespace {

quint32 seed = 4711;
QList<int> fiveOf39()
{
    QList<int> out;
    while (out.size() < 5) {
        seed = seed * 1103515245u + 12345u;
        const int n = int((seed >> 16) % 39) + 1;
        if (!out.contains(n))
            out.append(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

QByteArray joined(const QList<int>& numbers, char sep)
{
    QByteArray out;
    for (const int n : numbers)
        out += (out.isEmpty() ? "" : QByteArray(1, sep)) + QByteArray::number(n);
    return out;
}

// "Date,1,...,5": one draw a day.
QByteArray oneADay(int rows)
{
    QByteArray out = "Date,1,2,3,4,5\n";
    for (int i = 0; i < rows; ++i)
        out += QDate(2026, 12, 16).addDays(-i).toString(Qt::ISODate).toLatin1() + ',' + joined(fiveOf39(), ',') + '\n';
    return out;
}

// "Date,Draw,1,...,5": a row for each draw, two a date.
QByteArray labelled(int rows)
{
    QByteArray out = "Date,Draw,1,2,3,4,5\n";
    for (int i = 0; i < rows; ++i)
        out += QDate(2026, 12, 16).addDays(-i / 2).toString(Qt::ISODate).toLatin1() + (i % 2 ? ",Midday," : ",Evening,")
            + joined(fiveOf39(), ',') + '\n';
    return out;
}

// "Draw Date,Evening Winning Numbers,Midday Winning Numbers": both draws of a date on its row.
QByteArray groups(int rows)
{
    QByteArray out = "Draw Date,Evening Winning Numbers,Midday Winning Numbers\n";
    for (int i = 0; i < rows; ++i)
        out += QDate(2026, 12, 16).addDays(-i).toString(QStringLiteral("MM/dd/yyyy")).toLatin1() + ','
            + joined(fiveOf39(), ' ') + ',' + joined(fiveOf39(), ' ') + '\n';
    return out;
}

void report(const char* what, const std::function<int()>& run, int runs = 11)
{
    int count = 0;
    const bench::RunTimes t = bench::timeRuns(runs, [&] { count = run(); });
    std::printf("%-52s median %7.2f ms   fastest %7.2f ms   processor median %7.2f ms   (%d)\n", what, t.medianMs,
                t.fastestMs, t.processorMedianMs, count);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const GameShape take5 = gameFromText(QStringLiteral("5/39"), {}, presetGames())->shape;
    ResultsOptions main;
    main.game = take5;
    ResultsOptions all = main;
    all.draw = DrawChoice{DrawChoice::Kind::All, 0};
    GameDraws empty;
    empty.game.shape = take5;

    const QByteArray one = oneADay(20000);
    report("20,000 rows, one draw a day", [&] { return int(readResults(one, main).rows.size()); });
    const QByteArray byLabel = labelled(20000);
    report("20,000 rows with a Draw column: the evening draws",
           [&] { return int(readResults(byLabel, main).rows.size()); });
    report("  every draw", [&] { return int(readResults(byLabel, all).rows.size()); });
    const QByteArray twoGroups = groups(20000);
    report("20,000 rows of two groups: the evening draws",
           [&] { return int(readResults(twoGroups, main).rows.size()); });
    report("  every draw", [&] { return int(readResults(twoGroups, all).rows.size()); });
    const ResultsTable table = readResults(twoGroups, all);
    report("  every draw (40,000) planned into an empty game database",
           [&] { return planGameImport(empty, table).added; });
    return 0;
}
