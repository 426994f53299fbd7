// --wheel: tickets, the summary line, exit codes and what is wrong with bad input.
#include "app/command_line.h"
#include "support/command_line_run.h"
#include "wheels/wheel.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>


namespace {

using nb::test::Run;
using nb::test::run;

// Tickets stand in the order printed. Both members stay empty when the output does not end in a
// newline, which the callers' checks for tickets then catch.
struct Printed {
    QList<QList<int>> tickets;
    QString summary;
};

// The tickets (each line's numbers) and the summary line; fails on any other line.
Printed readOutput(const QString& out)
{
    Printed p;
    QStringList lines = out.split(QLatin1Char('\n'));
    // Text ending in a newline splits into an empty last piece: "1 2\n# x\n" gives "1 2", "# x"
    // and "". That piece is removed before the summary is taken from the end.
    if (lines.isEmpty() || !lines.last().isEmpty())
        return p;
    lines.removeLast();
    p.summary = lines.takeLast();
    for (const QString& line : lines) {
        QList<int> ticket;
        // toInt() gives 0 for a piece that is no number, so a stray word or a double blank shows
        // up as a 0 in the ticket.
        for (const QString& n : line.split(QLatin1Char(' ')))
            ticket << n.toInt();
        p.tickets << ticket;
    }
    return p;
}

// Every t-subset of `numbers` lies on some ticket.
bool covers(const QList<QList<int>>& tickets, const std::vector<int>& numbers, int t)
{
    // A brute-force check that does not rely on the program's own "all covered" claim. For ten
    // numbers and t = 3 it looks for each of 120 subsets on the tickets, and stops at the first
    // one that no ticket holds.
    for (const nb::Ticket& subset : nb::relabelled(nb::fullDesign(int(numbers.size()), t), numbers)) {
        const auto onTicket = [&](const QList<int>& ticket) {
            return std::all_of(subset.begin(), subset.end(), [&](int n) { return ticket.contains(n); });
        };
        if (std::none_of(tickets.begin(), tickets.end(), onTicket))
            return false;
    }
    return true;
}

} // namespace

class WheelCommandTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test function, so the redirect is in place before
    // any search runs in this process.
    void initTestCase()
    {
        // The design cache goes to a test folder, not the user's.
        QStandardPaths::setTestModeEnabled(true);
    }

    // The search has a time limit, so the test does not pin particular tickets. It checks what
    // must hold for any valid answer: size, order, range, coverage and a summary that agrees with
    // the tickets.
    void printsTicketsThenTheSummary()
    {
        const Run r = run({"--wheel", "1 2 3 4 5 6 7 8 9 10", "--guarantee", "3", "--ticket", "5", "--seconds", "1"});
        QCOMPARE(r.code, std::optional<int>(0));
        QCOMPARE(r.err, QString());
        const Printed p = readOutput(r.out);
        QVERIFY2(!p.tickets.isEmpty(), qPrintable(r.out));
        for (const QList<int>& ticket : p.tickets) {
            QCOMPARE(ticket.size(), 5);
            QVERIFY(std::is_sorted(ticket.begin(), ticket.end()));
            QVERIFY(ticket.first() >= 1 && ticket.last() <= 10);
        }
        QVERIFY(covers(p.tickets, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3));
        // 120 is the number of 3-sets among ten numbers, 10 x 9 x 8 / 6. The ticket count and the
        // bound are captured for the two comparisons below; the anchors leave no room for further
        // text on the line.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^# tickets: (\\d+)  lower bound: (\\d+)  3-sets checked: 120  all "
                                              "covered: yes$"))
                .match(p.summary);
        QVERIFY2(m.hasMatch(), qPrintable(p.summary));
        QCOMPARE(m.captured(1).toInt(), p.tickets.size());
        // Rounding up at each step: 8/3 gives 3, then 9 x 3/4 gives 7, then 10 x 7/5 gives 14.
        QCOMPARE(m.captured(2), QStringLiteral("14")); // Schönheim's bound of C(10,5,3)
    }

    void keysAndALottoGuarantee()
    {
        // The numbers are separated by commas here and by blanks in the test above; both forms are
        // accepted. Two of the nine are keys, so the other three of a drawn five come from the
        // remaining seven: 7 x 6 x 5 / 6 = 35 sets.
        const Run r = run({"--wheel", "3,7,11,15,19,23,27,31,35", "--guarantee", "3", "--if", "5", "--key", "7 11",
                           "--ticket", "6", "--seconds", "1"});
        QCOMPARE(r.code, std::optional<int>(0));
        const Printed p = readOutput(r.out);
        QVERIFY(!p.tickets.isEmpty());
        for (const QList<int>& ticket : p.tickets)
            QVERIFY(ticket.contains(7) && ticket.contains(11) && ticket.size() == 6);
        // The 5-sets with both keys: C(7, 3).
        QVERIFY2(p.summary.contains(QStringLiteral("  5-sets checked: 35  all covered: yes")), qPrintable(p.summary));
    }

    // Each message is stored without the program's name in front and the hint behind, which
    // badInput() adds. A row that expects the usage line therefore has it between the message and
    // the hint.
    void badInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString ten = QStringLiteral("1 2 3 4 5 6 7 8 9 10");
        QTest::newRow("not numbers") << QStringList{"--wheel", "1 2 x", "--guarantee", "2"}
                                     << "--wheel must be whole numbers separated by blanks, not \"1 2 x\".";
        QTest::newRow("no guarantee") << QStringList{"--wheel", ten}
                                      << "--wheel needs --guarantee T (a ticket holds T of the drawn numbers).";
        QTest::newRow("guarantee 0") << QStringList{"--wheel", ten, "--guarantee", "0"}
                                     << "--guarantee must be a whole number from 1 to 99.";
        // With only 3 of the numbers drawn, 4 matches on a ticket cannot be promised.
        QTest::newRow("if below guarantee") << QStringList{"--wheel", ten, "--guarantee", "4", "--if", "3"}
                                            << "The guarantee 4 if 3 asks for more matches than numbers drawn.";
        QTest::newRow("key not wheeled") << QStringList{"--wheel", ten, "--guarantee", "3", "--key", "12"}
                                         << "The key number 12 is not among your numbers.";
        QTest::newRow("number twice") << QStringList{"--wheel", "1 2 3 4 5 6 7 7", "--guarantee", "3"}
                                      << "The number 7 is given twice.";
        // The ticket size is set to 6 explicitly, so the expected message does not depend on the
        // settings.
        QTest::newRow("too few") << QStringList{"--wheel", "1 2 3", "--guarantee", "2", "--ticket", "6"}
                                 << "A wheel of tickets of 6 numbers needs at least 6 numbers; 3 given.";
        QTest::newRow("seconds") << QStringList{"--wheel", ten, "--guarantee", "3", "--seconds", "-1"}
                                 << "--seconds must be a number of seconds above 0, at most 86400.";
        // The second value is a valid one, so it is the repetition itself that is refused.
        QTest::newRow("twice") << QStringList{"--wheel", ten, "--guarantee", "3", "--guarantee", "4"}
                               << "--guarantee is given more than once.";
        // What the option parser refuses comes with the usage line.
        QTest::newRow("no action") << QStringList{"--guarantee", "3"}
                                   << "--guarantee needs an action such as --import.\nUsage: numbrava [options] [FILE.lto | FILE.inv]";
        QTest::newRow("other action") << QStringList{"--export", "a.lto", "--into", "b.csv", "--ticket", "6"}
                                      << "--ticket is not used with --export.\nUsage: numbrava [options] [FILE.lto | FILE.inv]";
    }
    void badInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = run(args);
        QCOMPARE(r.code, std::optional<int>(1));
        // Nothing may reach standard output on an error, so a caller that pipes the tickets on
        // never gets a partial list.
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err, QStringLiteral("numbrava: ") + message + QStringLiteral("\nTry 'numbrava --help' for more "
                                                                               "information.\n"));
    }

    // Ninety-nine numbers have 71,523,144 different 5-sets to cover. The run must end with an
    // ordinary error; only the start of the message is fixed here, not its wording.
    void tooLargeToSearchIsAnError()
    {
        QString numbers;
        for (int n = 1; n <= 99; ++n)
            numbers += QString::number(n) + QLatin1Char(' ');
        const Run r = run({"--wheel", numbers, "--guarantee", "5", "--ticket", "6", "--seconds", "1"});
        QCOMPARE(r.code, std::optional<int>(1));
        QCOMPARE(r.out, QString());
        QVERIFY(r.err.startsWith(QStringLiteral("numbrava: ")));
    }

    // Without --ticket the ticket holds the settings' numbers per draw: the real program,
    // copied beside a Personal.Lot of its own.
    void ticketSizeFromTheSettings()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("numbrava"));
        QVERIFY(QFile::copy(QStringLiteral(NB_PROGRAM), program));
        QFile settings(dir.filePath(QStringLiteral("Personal.Lot")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        // The leading 5 is the size the tickets are checked against below. It differs from the 6
        // passed by --ticket in other tests.
        settings.write("5,39,1,\"$\",\"\"\r\n");
        // The file is closed before the program starts, so the other process finds the complete
        // line on disk.
        settings.close();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Test mode set in initTestCase() applies to this process only. The child gets its cache
        // folder through the environment instead, which also lets the test look for the file
        // afterwards.
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
        p.setProcessEnvironment(env);
        p.start(program, {"--wheel", "1 2 3 4 5 6 7 8", "--guarantee", "2", "--seconds", "1"});
        // The one-second search should end long before this limit; if the minute runs out, the
        // call returns false and the test fails instead of hanging.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const Printed printed = readOutput(QString::fromUtf8(p.readAllStandardOutput()));
        QVERIFY(!printed.tickets.isEmpty());
        for (const QList<int>& ticket : printed.tickets)
            QCOMPARE(ticket.size(), 5);
        QVERIFY(printed.summary.endsWith(QStringLiteral("all covered: yes")));
        // The design found was kept in that user's cache.
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("cache/numbrava/wheel-designs.txt"))));
    }
};

QTEST_GUILESS_MAIN(WheelCommandTest)
#include "test_wheel_command.moc"
