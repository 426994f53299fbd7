// Times a game database on the database screen: opening a 20,000-draw file of a 7-of-50 +
// 2-of-12 game and showing the screen, and Add Record with those draws in memory; the
// Graphs screen shown with those draws (both pools), and a change of its view; then
// opens 100,000 draws (in a child process of its own) and prints the peak memory.

#include "draws/database_screen.h"
#include "draws/draws_file.h"
#include "games/game_database.h"
#include "games/game_draws_file.h"
#include "graphs/graphs_screen.h"
#include "shell/shared_state.h"
#include "support/fake_navigator.h"
#include "support/fake_platform.h"
#include "support/started_state.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace nb;

namespace {

// Builds the draws from a small generator with a fixed seed, so the files have the same contents
// each time. Main numbers are kept free of repeats by drawing again, bonus numbers by taking them
// from separate halves of their pool.
GameDraws history(int count)
{
    GameDraws db;
    db.game.name = QStringLiteral("Bench 7/50+2/12");
    db.game.shape = GameShape::withPool(7, 50, 2, 1, 12);
    db.title = QStringLiteral("Bench");
    quint32 x = 12345;
    // Gives a number from 1 to range and advances the shared x, so the order of the calls decides
    // the data.
    auto next = [&x](int range) {
        x = x * 1103515245u + 12345u;
        return int((x >> 16) % quint32(range)) + 1;
    };
    QDate d(1900, 1, 2);
    for (int i = 0; i < count; ++i) {
        GameDraw draw;
        draw.date = d;
        d = d.addDays(i % 2 ? 3 : 4);
        // The place k advances only when the number is new; find returning the end of the first k
        // entries means it was not there. With 3 and 10 held and another 10 drawn, find stops at
        // the second entry, k stays 2 and the loop draws again.
        for (int k = 0; k < 7;) {
            const int n = next(50);
            if (std::find(draw.main.begin(), draw.main.begin() + k, quint8(n)) == draw.main.begin() + k)
                draw.main[size_t(k++)] = quint8(n);
        }
        // The first bonus number is from 1 to 6 and the second from 7 to 12, so they differ and
        // ascend without a check.
        draw.bonus[0] = quint8(next(6));
        draw.bonus[1] = quint8(6 + next(6));
        db.draws.push_back(draw);
    }
    return db;
}

double medianMs(int runs, const std::function<double()>& once)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i)
        t.push_back(once());
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Reads the highest resident memory of this process, in kB, from Linux's status file. Where that
// file or its VmHWM line is absent the result is -1.
long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The child: opens the file and shows the screen, then prints its peak memory.
int openAndReport(const QString& path)
{
    test::FakePlatform p;
    test::FakeNavigator nav;
    SharedState s = test::startedState();
    if (!loadDrawsFile(s, p, path))
        return 1;
    DatabaseScreen screen(s, p, nav);
    screen.show();
    QCoreApplication::processEvents();
    // The parent splits this line at the space and expects exactly two figures, the draw count and
    // the peak in kB.
    std::printf("%d %ld\n", drawCount(s), peakKb());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The child branches off here, with the application object made but before any history is
    // built, so its peak holds only the opening and the screen. The parent passes the path as the
    // second argument.
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0)
        return openAndReport(QString::fromLocal8Bit(argv[2]));

    test::FakePlatform p;
    const QString path20k = p.dir.filePath(QStringLiteral("20k.draws"));
    const QString path100k = p.dir.filePath(QStringLiteral("100k.draws"));
    QString error;
    // Both histories are temporaries, freed after writing, but this process's peak keeps their
    // mark. The files lie in the platform's temporary folder, which lasts until main ends, so the
    // child can still read the second one.
    if (!writeGameDrawsFile(history(20000), path20k, &error) || !writeGameDrawsFile(history(100000), path100k, &error)) {
        std::fprintf(stderr, "could not write the files: %s\n", qPrintable(error));
        return 1;
    }

    const double open = medianMs(11, [&] {
        SharedState s = test::startedState();
        test::FakeNavigator nav;
        QElapsedTimer t;
        t.start();
        loadDrawsFile(s, p, path20k);
        DatabaseScreen screen(s, p, nav);
        screen.show();
        QCoreApplication::processEvents();
        // Taken before the check and before the screen and the state are destroyed, so neither
        // counts.
        const double e = t.nsecsElapsed() / 1e6;
        if (drawCount(s) != 20000)
            std::fprintf(stderr, "file not loaded\n");
        return e;
    });
    std::printf("Open a 20,000-draw 7/50+2/12 file and show the screen: %.2f ms (goal <= 150 ms)\n", open);

    {
        SharedState s = test::startedState();
        test::FakeNavigator nav;
        loadDrawsFile(s, p, path20k);
        DatabaseScreen screen(s, p, nav);
        screen.show();
        QCoreApplication::processEvents();
        // The widgets are found by object name; these strings must match the names the screen
        // gives them.
        auto* main = screen.findChild<QLineEdit*>(QStringLiteral("InMain"));
        auto* bonus = screen.findChild<QLineEdit*>(QStringLiteral("InBonus"));
        auto* calc = screen.findChild<QPushButton*>(QStringLiteral("Calc"));
        // The database is not reset between runs: it grows by one draw each time, from 20,000 to
        // 20,041 over the 41 runs, which hardly changes the figure. The fields are filled again
        // before every click, outside the timing.
        const double add = medianMs(41, [&] {
            main->setText(QStringLiteral("3 10 17 24 31 38 45"));
            bonus->setText(QStringLiteral("4 11"));
            const size_t before = s.GameDb->draws.size();
            QElapsedTimer t;
            t.start();
            calc->click();
            QCoreApplication::processEvents(); // the repaint
            const double e = t.nsecsElapsed() / 1e6;
            if (s.GameDb->draws.size() != before + 1)
                std::fprintf(stderr, "draw not added: %s\n", qPrintable(p.messageTexts().join(' ')));
            return e;
        });
        std::printf("Add Record with 20,000 draws: %.2f ms (goal <= 16 ms)\n", add);
    }

    {
        SharedState s = test::startedState();
        test::FakeNavigator nav;
        loadDrawsFile(s, p, path20k);
        const double shown = medianMs(41, [&] {
            QElapsedTimer t;
            t.start();
            GraphsScreen screen(s, p, nav);
            screen.show();
            QCoreApplication::processEvents(); // the window exposed...
            screen.repaint();                  // ...and both graphs painted, not only laid out
            // The time is read before the screen's destructor runs, so building and painting count
            // but teardown does not.
            return t.nsecsElapsed() / 1e6;
        });
        std::printf("Graphs screen shown with 20,000 draws (main and bonus graphs): %.2f ms (goal <= 16 ms)\n", shown);
        GraphsScreen screen(s, p, nav);
        screen.show();
        QCoreApplication::processEvents();
        auto* sortButton = screen.findChild<QPushButton*>(QStringLiteral("ChngView"));
        // One screen serves all the runs and is clicked 41 times, so each run starts from the view
        // the last one left.
        const double sorted = medianMs(41, [&] {
            QElapsedTimer t;
            t.start();
            sortButton->click();
            // Paints at once instead of queueing a paint event, so the drawing falls inside the
            // timing.
            screen.repaint();
            return t.nsecsElapsed() / 1e6;
        });
        std::printf("Graphs screen: sorted/normal view redrawn with 20,000 draws: %.2f ms (goal <= 16 ms)\n", sorted);
    }

    // A peak never goes down, so the 100,000 draws are opened in a new process instead of this
    // one, which has already held as many while writing the files.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), path100k});
    child.waitForFinished(120000);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    // A child that is still silent after the two minutes also ends here: splitting empty output
    // gives one empty item, not two.
    if (child.exitCode() != 0 || figures.size() != 2) {
        std::fprintf(stderr, "the 100,000-draw child failed\n");
        return 1;
    }
    std::printf("Open 100,000 draws and show the screen: peak memory %.1f MB (goal <= 150 MB), %s draws\n",
                figures[1].toLong() / 1024.0, figures[0].constData());
    return 0;
}
