// What the Wheel window computes on its worker once a search ends: the proof of the
// tickets and the shares beyond the guarantee, for wheels of the sizes players build.
// The search itself is bench_wheels' subject; here it only makes the wheels (3 s each).
//
//   bench_wheel_check [--seconds S]

#include "wheels/wheel.h"
#include "wheels/wheel_proof.h"
#include "wheels/wheel_report.h"
#include "wheels/wheel_search.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <array>
#include <cstdio>
#include <vector>

using namespace nb;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--seconds"));
    const double seconds = at > 0 && at + 1 < args.size() ? args[at + 1].toDouble() : 3;

    std::printf("%-14s %8s %10s %10s\n", "wheel", "tickets", "proof ms", "shares ms");
    const std::vector<std::array<int, 4>> wheels = {
        {22, 6, 3, 3}, {30, 6, 3, 3}, {40, 6, 3, 3}, {30, 6, 4, 6}, {40, 6, 4, 6}, {26, 5, 3, 3}};
    for (const auto& [v, k, t, m] : wheels) {
        WheelRequest request;
        for (int n = 1; n <= v; ++n)
            request.numbers.push_back(n);
        request.ticketSize = k;
        request.t = t;
        request.m = m;
        SearchOptions options;
        options.seconds = seconds;
        const SearchResult found = searchDesign(designShape(request), options);
        const Wheel wheel = wheelFromDesign(request, found.tickets);
        QElapsedTimer clock;
        clock.start();
        const WheelProof proof = proveWheel(wheel);
        const qint64 proofMs = clock.restart();
        const std::vector<MatchShares> shares = sharesBeyondGuarantee(wheel);
        const qint64 sharesMs = clock.elapsed();
        std::printf("%2d/%d %d if %d   %8zu %10lld %10lld%s\n", v, k, t, m, wheel.tickets.size(),
                    static_cast<long long>(proofMs), static_cast<long long>(sharesMs),
                    proof.holds() ? "" : "  (the proof failed)");
    }
    return 0;
}
