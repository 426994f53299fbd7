// The wheel search against the lower bound: for the table of designs whose bound is
// known to be met, then for every C(v,k,t) with v <= 40, k = 5 or 6, t = 3 or 4, the size
// found, Schönheim's bound, their ratio and the time taken (the search ends at the bound or
// at the budget). Then the time of the exhaustive proof of a 500-ticket C(38,6,3).
// One core per search.
//
//   bench_wheels [--seconds S] [--sweep-seconds S] [--table-only] [--sweep-only] [--proof-only] [--seed N]
//                [--design v,k,t[,m]] [--verbose]
// Defaults: 60 s per design of the table, 10 s per design of the sweep, seed 1.

#include "wheels/wheel.h"
#include "wheels/wheel_bound.h"
#include "wheels/wheel_proof.h"
#include "wheels/wheel_search.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace nb;

namespace {

struct Row {
    DesignShape shape;
    int known = 0; // the size the table asks for (0: none)
};

bool g_verbose = false;

bool runOne(const Row& row, double seconds, std::uint64_t seed)
{
    SearchOptions options;
    options.seconds = seconds;
    options.seed = seed;
    int last = 0;
    if (g_verbose)
        options.progress = [&last, seconds](int best, double fraction) {
            if (best != last)
                std::printf("  %d at %.2f s\n", best, fraction * seconds);
            last = best;
        };
    QElapsedTimer timer;
    timer.start();
    const SearchResult result = searchDesign(row.shape, options);
    const double took = double(timer.nsecsElapsed()) / 1e9;
    Wheel wheel;
    for (int n = 1; n <= row.shape.v; ++n)
        wheel.request.numbers.push_back(n);
    wheel.request.ticketSize = row.shape.k;
    wheel.request.t = row.shape.t;
    wheel.request.m = row.shape.m;
    wheel.tickets = result.tickets;
    const bool proved = proveWheel(wheel).holds();
    const QString name = row.shape.m == row.shape.t
        ? QStringLiteral("C(%1,%2,%3)").arg(row.shape.v).arg(row.shape.k).arg(row.shape.t)
        : QStringLiteral("L(%1,%2,%3,%4)").arg(row.shape.v).arg(row.shape.k).arg(row.shape.m).arg(row.shape.t);
    if (g_verbose)
        std::printf("  %llu steps\n", static_cast<unsigned long long>(result.steps));
    const double ratio = result.bound.value ? double(result.tickets.size()) / double(result.bound.value) : 0;
    std::printf("%-14s %7zu %7llu %6.3f %8.2f s  %-6s %s\n", qPrintable(name), result.tickets.size(),
                static_cast<unsigned long long>(result.bound.value), ratio, took, proved ? "proved" : "FAILED",
                row.known ? (int(result.tickets.size()) <= row.known ? "target met" : qPrintable(QStringLiteral("target %1").arg(row.known))) : "");
    std::fflush(stdout);
    return proved && (!row.known || int(result.tickets.size()) <= row.known);
}

void header()
{
    std::printf("%-14s %7s %7s %6s %10s  %s\n", "design", "found", "bound", "ratio", "time", "proof");
}

void timeProof(std::uint64_t seed)
{
    // A covering of C(38,6,3) of 500 tickets: a search, then random tickets added up to 500
    // (when the search found more than 500, the proof is timed on what it found).
    const DesignShape shape{38, 6, 3, 3};
    SearchOptions options;
    options.seconds = 30;
    options.seed = seed;
    std::vector<Ticket> tickets = searchDesign(shape, options).tickets;
    std::uint64_t x = seed;
    while (tickets.size() < 500) {
        Ticket t;
        while (t.size() < 6) {
            x = x * 6364136223846793005ull + 1442695040888963407ull;
            const int n = int((x >> 33) % 38) + 1;
            if (std::find(t.begin(), t.end(), n) == t.end())
                t.push_back(n);
        }
        std::sort(t.begin(), t.end());
        tickets.push_back(t);
    }
    Wheel wheel;
    for (int n = 1; n <= 38; ++n)
        wheel.request.numbers.push_back(n);
    wheel.request.ticketSize = 6;
    wheel.request.t = wheel.request.m = 3;
    wheel.tickets = tickets;
    std::vector<double> times;
    WheelProof proof;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer timer;
        timer.start();
        proof = proveWheel(wheel);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("\nproof of a %zu-ticket C(38,6,3): %.3f ms (median of 9), %s\n", tickets.size(), times[4],
                qPrintable(proofText(wheel, proof)));
    // The figures beyond the guarantee, 6 drawn of the 38: every 6-subset.
    QElapsedTimer timer;
    timer.start();
    const MatchShares shares = matchShares(wheel, 6);
    std::printf("match shares of 6 drawn (%llu draws): %.0f ms; %s, %s\n",
                static_cast<unsigned long long>(shares.total), double(timer.nsecsElapsed()) / 1e6,
                qPrintable(shareText(shares, 3)), qPrintable(shareText(shares, 4)));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    double seconds = 60;
    double sweepSeconds = 10;
    std::uint64_t seed = 1;
    bool table = true;
    bool sweep = true;
    std::vector<Row> only;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--seconds"))
            seconds = next.toDouble(), ++i;
        else if (a == QLatin1String("--sweep-seconds"))
            sweepSeconds = next.toDouble(), ++i;
        else if (a == QLatin1String("--seed"))
            seed = next.toULongLong(), ++i;
        else if (a == QLatin1String("--verbose"))
            g_verbose = true;
        else if (a == QLatin1String("--table-only"))
            sweep = false;
        else if (a == QLatin1String("--sweep-only"))
            table = false;
        else if (a == QLatin1String("--proof-only"))
            table = sweep = false;
        else if (a == QLatin1String("--design")) {
            const QStringList p = next.split(QLatin1Char(','));
            if (p.size() >= 3) {
                const int t = p[2].toInt();
                only.push_back({{p[0].toInt(), p[1].toInt(), t, p.size() > 3 ? p[3].toInt() : t}, 0});
            }
            ++i;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", qPrintable(a));
            return 2;
        }
    }
    if (!only.empty()) {
        header();
        for (const Row& row : only)
            runOne(row, seconds, seed);
        return 0;
    }
    int failures = 0;
    if (table) {
        std::printf("The table, %.0f s at most per design, seed %llu\n", seconds, static_cast<unsigned long long>(seed));
        header();
        const std::vector<Row> rows = {
            {{22, 6, 3, 3}, 77},  {{23, 6, 3, 3}, 104}, {{26, 6, 3, 3}, 130}, {{12, 6, 5, 5}, 132},
            {{13, 6, 5, 5}, 245}, {{10, 6, 4, 4}, 20},  {{10, 6, 5, 5}, 50},  {{17, 5, 3, 3}, 68},
            {{18, 5, 3, 3}, 94},  {{26, 5, 3, 3}, 260}, {{11, 5, 4, 4}, 66},  {{12, 5, 4, 4}, 113},
        };
        for (const Row& row : rows)
            failures += runOne(row, seconds, seed) ? 0 : 1;
    }
    if (sweep) {
        std::printf("\nEvery v <= 40, k = 5 or 6, t = 3 or 4, %.0f s at most per design, seed %llu\n",
                    sweepSeconds, static_cast<unsigned long long>(seed));
        header();
        for (int k = 5; k <= 6; ++k)
            for (int t = 3; t <= 4; ++t)
                for (int v = k + 1; v <= 40; ++v)
                    runOne({{v, k, t, t}, 0}, sweepSeconds, seed);
    }
    timeProof(seed);
    return failures == 0 ? 0 : 1;
}
