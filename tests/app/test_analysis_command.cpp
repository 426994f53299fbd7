/*
 * Runs the program's --check and --stats options and compares exit code, standard output and
 * standard error with the exact text expected. Most cases go through the run helper; those that
 * depend on the environment, such as locale or a missing display, start the built program as a
 * separate process. Good runs give code 0 and their results on standard output, and failed ones
 * give code 1 with the message on standard error alone.
 */
#include "app/command_line.h"
#include "support/command_line_run.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

using nb::test::Run;
using nb::test::run;

// NB_TEST_DATA has to be a string literal set by the build, because it is joined to the path at
// compile time.
const QString Fixture = QStringLiteral(NB_TEST_DATA "/analysis/breaks.lto");

} // namespace

class AnalysisCommandTest : public QObject {
    Q_OBJECT
private slots:
    // Each set is echoed as it was typed, commas included, followed by the number of draws for 6
    // down to 0 matches. The counts of a line add up to the nine draws of the file: 1+1+0+1+1+2+3
    // and 1+0+0+0+0+3+5.
    void checkPrintsALinePerSet()
    {
        const Run r = run({"--check", "3 11 19 27 38 45", "--check", "45,44,43,42,41,40", Fixture});
        QCOMPARE(r.code, std::optional<int>(0));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, QStringLiteral("3 11 19 27 38 45  6:1 5:1 4:0 3:1 2:1 1:2 0:3\n"
                                       "45,44,43,42,41,40  6:1 5:0 4:0 3:0 2:0 1:3 0:5\n"));
    }

    void statsPrintsEveryNumberThenTheTest()
    {
        const Run r = run({"--stats", Fixture});
        QCOMPARE(r.code, std::optional<int>(0));
        QCOMPARE(r.err, QString());
        const QStringList lines = r.out.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 51); // 49 numbers, chi2, and the end of the last line
        // Fields are separated by tabs, and number n is on line n - 1. The expected count is 9 * 6
        // / 49, about 1.10, for every number.
        QCOMPARE(lines[0], QStringLiteral("1\t2\t1.10\t1997-02-12\t0\t4"));
        // Number 17 was never drawn. Its date is empty but keeps its tab, so the later fields stay
        // in their places, and both hold 9, the whole file.
        QCOMPARE(lines[16], QStringLiteral("17\t0\t1.10\t\t9\t9"));
        QCOMPARE(lines[44], QStringLiteral("45\t2\t1.10\t1997-02-19\t1\t6"));
        // Nine draws give each number 1.10 expected: the window's rule, no figures.
        QCOMPARE(lines[49], QStringLiteral("chi2\t\t\t\ttoo few draws: 1.10 expected per number, the test needs 5"));
        QVERIFY(lines[50].isEmpty());
    }

    void faultsGoToStandardError_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // The first set is good, yet the test wants nothing on standard output: a later bad set
        // must stop the command before it prints any line.
        QTest::newRow("bad set") << QStringList{"--check", "3 11 19 27 38 45", "--check", "3 3 4 5 6 7", Fixture}
                                 << "numbrava: set '3 3 4 5 6 7': 3 is there twice.\n";
        QTest::newRow("short set") << QStringList{"--check", "1 2 3", Fixture}
                                   << "numbrava: set '1 2 3': 3 numbers where a draw has 6.\n";
        // The file count is checked by each option: --stats without a file and --check with two
        // both fail.
        QTest::newRow("no file") << QStringList{"--stats"} << "numbrava: --stats needs the draws file to read.\n";
        QTest::newRow("two files") << QStringList{"--check", "1 2 3 4 5 6", Fixture, Fixture}
                                   << "numbrava: --check reads one draws file, not 2.\n";
        QTest::newRow("missing file") << QStringList{"--stats", "/nonexistent/x.lto"}
                                      << "numbrava: cannot read '/nonexistent/x.lto' as a draws file: No such file or directory.\n";
        QTest::newRow("not a draws file") << QStringList{"--stats", NB_TEST_DATA "/draws/binary_junk.lto"}
                                          << "numbrava: cannot read '" NB_TEST_DATA
                                             "/draws/binary_junk.lto' as a draws file: line 1: the number of "
                                             "records is ?\u00ff?, not a whole number.\n";
        QTest::newRow("a folder") << QStringList{"--stats", NB_TEST_DATA} << "numbrava: cannot read '" NB_TEST_DATA
                                                                              "' as a draws file: file to open is a directory.\n";
    }
    void faultsGoToStandardError()
    {
        QFETCH(QStringList, args);
        const Run r = run(args);
        QCOMPARE(r.code, std::optional<int>(1));
        QCOMPARE(r.out, QString());
        // QTEST compares with the "message" column of the current row, so that column needs no
        // QFETCH.
        QTEST(r.err, "message");
    }

    // A draws file whose dates are texts gives the same statistics whatever the locale.
    void statsTheSameInEveryLocale()
    {
        // Holds the output of the first run, under the C locale, as the measure for the others.
        QByteArray first;
        for (const char* locale : {"C", "de_DE.UTF-8", "en_US.UTF-8", "en_GB.UTF-8"}) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // LC_ALL overrides the other two; setting all three keeps the surrounding session's
            // settings from leaking into the run.
            for (const char* name : {"LANG", "LC_ALL", "LC_TIME"})
                env.insert(QLatin1String(name), QLatin1String(locale));
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(NB_PROGRAM), {QStringLiteral("--stats"), QStringLiteral(NB_TEST_DATA "/draws/text_dates.lto")});
            QVERIFY(p.waitForFinished(20000));
            QCOMPARE(p.exitCode(), 0);
            const QByteArray out = p.readAllStandardOutput();
            // The tabs on both sides make sure the date is a whole field in year-month-day form.
            QVERIFY2(out.contains("\t1997-01-25\t"), out.constData());
            if (first.isEmpty())
                first = out;
            QCOMPARE(out, first);
        }
    }

    void runsWithoutADisplay()
    {
        QProcess* p = nb::test::startWithoutDisplay(QStringLiteral(NB_PROGRAM),
            {QStringLiteral("--check"), QStringLiteral("3 11 19 27 38 45"), Fixture}, this);
        QVERIFY(p->waitForFinished(20000));
        QCOMPARE(p->exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()),
                 QStringLiteral("3 11 19 27 38 45  6:1 5:1 4:0 3:1 2:1 1:2 0:3\n"));

        // The same QProcess is started again, which is possible only because the first run has
        // finished. It keeps its process environment between starts.
        p->start(QStringLiteral(NB_PROGRAM), {QStringLiteral("--check"), QStringLiteral("50 1 2 3 4 5"), Fixture});
        QVERIFY(p->waitForFinished(20000));
        QCOMPARE(p->exitCode(), 1);
        QCOMPARE(p->readAllStandardOutput(), QByteArray());
        // 50 is one above the highest number, 49. Only the core of the message is looked for here.
        QVERIFY(p->readAllStandardError().contains("50 is not within 1 to 49"));
    }
};

QTEST_GUILESS_MAIN(AnalysisCommandTest)
#include "test_analysis_command.moc"
