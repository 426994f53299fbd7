// Times a game database's file: saving and opening 20,000 draws of a 7-of-50 + 2-of-12
// game, and 100,000 draws of it and of a 20-of-80 keno game, with the memory the draws
// take and the process's peak. Also the prize tiers of every preset. Prints medians.

#include "games/game_draws_file.h"
#include "games/game_presets.h"
#include "games/prize_tiers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

using namespace nb;

namespace {

// Sorts the times the callback returns and takes the middle one, so a single slow run does not
// move the figure. The callback decides what is timed; runs must be at least 1.
double medianMs(int runs, const std::function<double()>& once)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i)
        t.push_back(once());
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Linux gives ru_maxrss in kB, so this is whole megabytes, rounded down. It is the highest value
// so far and never falls, even after memory is freed.
long peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Makes random draws for any shape given as text. The text must be one that parseShape accepts,
// since its result is used directly. Each draw refills and shuffles the pool and takes its first
// numbers, so they are distinct.
GameDraws history(const QString& shape, int count)
{
    GameDraws d;
    d.game.name = QStringLiteral("Bench ") + shape;
    d.game.shape = *parseShape(shape);
    d.title = QStringLiteral("Bench history");
    const GameShape& s = d.game.shape;
    std::mt19937 gen(20);
    std::vector<int> main(size_t(s.mainHighest));
    // A negative size cast to size_t would become a huge number; the lower bound of 0 turns it
    // into an empty pool.
    std::vector<int> pool(size_t(std::max(0, s.bonusPoolSize())));
    QDate date(1950, 1, 4);
    d.draws.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        GameDraw draw;
        draw.date = date.addDays(i);
        std::iota(main.begin(), main.end(), 1);
        std::shuffle(main.begin(), main.end(), gen);
        for (int k = 0; k < s.mainCount; ++k)
            draw.main[size_t(k)] = quint8(main[size_t(k)]);
        // For other kinds of game the bonus numbers keep the values a new GameDraw has.
        if (s.bonusKind == BonusKind::SeparatePool) {
            std::iota(pool.begin(), pool.end(), s.bonusLowest);
            std::shuffle(pool.begin(), pool.end(), gen);
            for (int k = 0; k < s.bonusCount; ++k)
                draw.bonus[size_t(k)] = quint8(pool[size_t(k)]);
        }
        d.draws.push_back(draw);
    }
    return d;
}

// The saving runs come first and leave the file that the opening runs read. The history is built
// once, outside both timings.
void fileCase(const QTemporaryDir& dir, const QString& shape, int count, int runs)
{
    const GameDraws d = history(shape, count);
    const QString path = dir.filePath(QStringLiteral("bench.draws"));
    const double writeMs = medianMs(runs, [&] {
        QElapsedTimer t;
        t.start();
        if (!writeGameDrawsFile(d, path))
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return t.nsecsElapsed() / 1e6;
    });
    size_t held = 0;
    const double readMs = medianMs(runs, [&] {
        QElapsedTimer t;
        t.start();
        const GameDrawsRead read = readGameDrawsFile(path);
        // Taken before the check below and before the draws just read are freed.
        const double e = t.nsecsElapsed() / 1e6;
        if (!read.draws || read.draws->draws.size() != size_t(count))
            std::fprintf(stderr, "not read back: %s\n", qPrintable(read.message()));
        else
            held = read.draws->draws.capacity() * sizeof(GameDraw);
        return e;
    });
    std::printf("%7d draws of %-16s file %6.2f MB  save %7.2f ms  open %7.2f ms  in memory %5.2f MB\n", count,
                qPrintable(shape), double(QFileInfo(path).size()) / 1e6, writeMs, readMs, double(held) / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("Peak before: %ld MB\n", peakMb());
    // The cases share one process whose peak only rises, so they go from small to large, and the
    // peak for 100,000 draws is printed before the largest database is made.
    fileCase(dir, QStringLiteral("7/50+2/12"), 20000, 11);
    fileCase(dir, QStringLiteral("7/50+2/12"), 100000, 5);
    fileCase(dir, QStringLiteral("20/80 pick 1-10"), 100000, 5);
    std::printf("Peak of the process so far: %ld MB (goal for 100,000 draws open: < 150 MB)\n", peakMb());
    fileCase(dir, QStringLiteral("20/80 pick 1-10"), GameLimits::MaxDraws, 3);
    std::printf("Peak with the largest database: %ld MB\n", peakMb());

    // The first call reads the compiled-in table; later ones find it read.
    QElapsedTimer first;
    first.start();
    const qsizetype presets = presetGames().size();
    std::printf("Preset table, first use: %.3f ms for %lld games\n", first.nsecsElapsed() / 1e6, qint64(presets));
    int tiers = 0;
    const double tiersMs = medianMs(11, [&] {
        QElapsedTimer t;
        t.start();
        // Starting again from 0 makes the printed count that of one pass, not the sum of eleven.
        tiers = 0;
        for (const Game& g : presetGames())
            for (int c = g.shape.ticketMin; c <= g.shape.ticketMax; ++c)
                tiers += int(prizeTiers(g.shape, c).size());
        return t.nsecsElapsed() / 1e6;
    });
    std::printf("Prize tiers of every preset and ticket count: %.3f ms (%d tiers)\n", tiersMs, tiers);
    return 0;
}
