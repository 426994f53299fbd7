// Hostile results tables: the time and the peak memory of reading them (recognise and read,
// as the command line's import does before it merges), of the whole command-line import
// (and of one of a 100 MB table), and of the Import preview window. Each case runs in a child process of its own, so its
// peak memory is its own; the file's bytes, read whole as the program reads them, count.
//
//   bench_hostile_tables [PATH-OF-numbrava]   # the command-line cases need the program
//
// Each line gives the clock's time and the processor's: on a machine busy with other
// work the first stretches, the second much less.

#include "draws/draws_import.h"
#include "draws/import_dialog.h"
#include "draws/results_file.h"
#include "platform/dates.h"
#include "shell/shared_state.h"
#include "support/started_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace nb;

namespace {

long peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Processor time so far, which other work on a busy machine does not stretch as it
// stretches the clock.
double cpuMs(const rusage& usage)
{
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return cpuMs(usage);
}

QByteArray semicolonLine(qsizetype bytes)
{
    return QByteArray(bytes, ';');
}

// A header, a few good rows, then one line of `bytes` semicolons, then more good rows.
QByteArray tableWithLongLine(qsizetype bytes)
{
    QByteArray out = "Date;1;2;3;4;5;6\n2024-12-04;5;12;18;27;33;41\n2024-12-07;8;11;24;30;39;49\n";
    out += QByteArray(bytes, ';') + '\n';
    out += "2024-12-11;1;2;3;4;5;6\n";
    return out;
}

QByteArray millionRows()
{
    QByteArray out = "Date,1,2,3,4,5,6\n";
    out.reserve(40'000'000);
    QDate day(1000, 1, 1);
    for (int i = 0; i < 1'000'000; ++i) {
        out += day.toString(Qt::ISODate).toLatin1();
        for (int k = 1; k <= 6; ++k)
            out += ',' + QByteArray::number((i + 7 * k) % 49 + 1);
        out += '\n';
        day = day.addDays(1);
    }
    return out;
}

// A 100 MB table, beyond what the program reads: three million rows.
QByteArray hundredMegabytes()
{
    QByteArray out = millionRows();
    const QByteArray rows = out.mid(out.indexOf('\n') + 1);
    while (out.size() < 100'000'000)
        out += rows;
    return out;
}

// A 300 KB file: good rows, and one line of 300,000 separators (the widest line).
QByteArray wideLine300k()
{
    return tableWithLongLine(300'000);
}

struct Case {
    const char* name;
    std::function<QByteArray()> make;
};

// Reading as the command line does: recognise and read every row.
void readCase(const Case& c)
{
    const QByteArray bytes = c.make();
    const long before = peakMb();
    const double cpuBefore = cpuMs();
    QElapsedTimer t;
    t.start();
    const ResultsTable table = readResults(bytes);
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("read    %-40s %9.1f ms (cpu %7.1f ms)  peak %5ld MB (%ld MB the file)  %lld rows, %lld rejected%s%s\n",
                c.name, ms, cpuMs() - cpuBefore, peakMb(), before, qlonglong(table.rows.size()),
                qlonglong(table.rejected.size()),
                table.status ? "" : "; refused: ", qPrintable(table.status.reason.left(60)));
}

// The Import preview, from the file's bytes to the painted window.
void previewCase(int argc, char** argv, const Case& c)
{
    QApplication app(argc, argv);
    const DateService dates(QLocale(QLocale::English, QLocale::UnitedKingdom), QDate(2026, 12, 20));
    const SharedState state = test::startedState();
    const QByteArray bytes = c.make();
    const long before = peakMb();
    const double cpuBefore = cpuMs();
    QElapsedTimer t;
    t.start();
    ImportDialog dialog(state, dates, QStringLiteral("hostile.csv"), bytes, false);
    dialog.show();
    dialog.grab();
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("preview %-40s %9.1f ms (cpu %7.1f ms)  peak %5ld MB (%ld MB before)\n", c.name, ms, cpuMs() - cpuBefore,
                peakMb(), before);
}

// The whole command-line import of the file into a new draws file, as a process.
void commandLineCase(const char* program, const Case& c)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.csv"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(c.make()) < 0)
            return;
    }
    const QByteArray file = QFile::encodeName(path);
    const QByteArray into = QFile::encodeName(dir.filePath(QStringLiteral("new.lto")));
    QElapsedTimer t;
    t.start();
    const pid_t child = fork();
    if (child == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(program, program, "--import", file.constData(), "--into", into.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("import  %-40s %9.1f ms (cpu %7.1f ms)  peak %5ld MB  exit %d\n", c.name, ms, cpuMs(usage),
                usage.ru_maxrss / 1024,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

// Runs one case in a child process, stopped after two minutes.
void inChild(const char* what, const char* name, const std::function<void()>& run)
{
    constexpr unsigned LimitSeconds = 120;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        alarm(LimitSeconds);
        run();
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        std::printf("%-7s %-40s did not finish in %u s (signal %d)\n", what, name, LimitSeconds, WTERMSIG(status));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const Case cases[] = {
        {"a 63 MB line of semicolons", [] { return semicolonLine(63'000'000); }},
        {"a 10 MB line in a table", [] { return tableWithLongLine(10'000'000); }},
        {"a million rows", millionRows},
        {"a 300 KB line in a table", wideLine300k},
    };
    for (const Case& c : cases)
        inChild("read", c.name, [&] { readCase(c); });
    if (argc > 1 && argv[1][0] == '/') {
        for (const Case& c : cases)
            inChild("import", c.name, [&] { commandLineCase(argv[1], c); });
        const Case huge{"a 100 MB table", hundredMegabytes};
        inChild("import", huge.name, [&] { commandLineCase(argv[1], huge); });
    }
    for (const Case& c : cases)
        inChild("preview", c.name, [&] { previewCase(1, argv, c); });
    return 0;
}
