// Times files with huge texts from opening to the painted screen, and the memory it
// took: a draws file with a huge title, a ledger with a huge description, and a ledger
// whose 105 descriptions each have the longest length a file may hold. Each case runs in
// a child process of its own so that its peak memory is its own.

#include "draws/database_screen.h"
#include "draws/draws_file.h"
#include "ledger/investment_screen.h"
#include "shell/shared_state.h"
#include "support/fake_navigator.h"
#include "support/fake_platform.h"
#include "support/started_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace nb;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray drawsFile(qsizetype titleLength)
{
    return "1,8,49,\"" + QByteArray(titleLength, 'T') + "\",0,7,7\r\n1,#1997-01-15#,3,11,19,27,38,45,0,0,0,0\r\n";
}

QByteArray ledgerFile(qsizetype descriptionLength, int rows)
{
    QByteArray out = QByteArray::number(rows) + "\r\n";
    for (int r = 1; r <= 111; ++r)
        out += r <= rows ? "\"" + QByteArray(descriptionLength, 'd') + "\",-1\r\n" : QByteArray(",\r\n");
    return out;
}

long peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Opens the file as the program does after the chooser and paints the screen it ends on.
int runCase(int argc, char** argv, const char* name, bool draws, const QByteArray& bytes)
{
    QApplication app(argc, argv);
    test::FakePlatform platform;
    test::FakeNavigator nav;
    SharedState state = test::startedState();
    const QString path = platform.dir.filePath(QStringLiteral("hostile"));
    if (!writeFile(path, bytes))
        return 1;
    const long before = peakMb();

    QElapsedTimer timer;
    timer.start();
    if (draws) {
        loadDrawsFile(state, platform, path);
        DatabaseScreen screen(state, platform, nav);
        screen.show();
        screen.grab();
    } else {
        InvestmentScreen screen(state, platform, nav);
        screen.show();
        screen.openLedgerPath(path);
        screen.grab();
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%-44s %9.1f ms  peak %4ld MB (%ld MB before)  %s\n", name, ms, peakMb(), before,
                platform.messages.isEmpty() ? "opened" : qPrintable(QStringLiteral("refused: ") + platform.messages.last().text));
    std::fflush(stdout); // the child ends with _exit
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    struct Case {
        const char* name;
        bool draws;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"draws file, 10 MB title", true, drawsFile(10'000'000)},
        {"draws file, 64 KiB title", true, drawsFile(64 * 1024)},
        {"ledger, one 10 MB description", false, ledgerFile(10'000'000, 1)},
        {"ledger, one 64 KiB description", false, ledgerFile(64 * 1024, 1)},
        {"ledger, 105 descriptions of 64 KiB", false, ledgerFile(64 * 1024, 105)},
    };
    for (const Case& c : cases) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0)
            _exit(runCase(argc, argv, c.name, c.draws, c.bytes));
        int status = 0;
        waitpid(child, &status, 0);
    }
    return 0;
}
