/*
 * Checks the command line's exit codes, output and effects on disk. Most tests call run(), which
 * works inside the test process and returns the exit code, both output texts and the file
 * argument; a missing exit code means the windows are to start. Where the absence of a display or
 * two programs at once matter, the built program is started as a separate process. Many tests are
 * tables, in which a _data slot lists arguments and expected messages and the slot of the same
 * name without the suffix runs once for each row.
 */
#include "app/command_line.h"
#include "draws/draws_file.h"
#include "platform/dates.h"
#include "shell/shared_state.h"
#include "support/command_line_run.h"
#include "support/file_size_limit.h"
#include "support/results_fixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace nb;
using namespace nb::test;
using nb::test::Run;
using nb::test::run;
using nb::test::startWithoutDisplay;

namespace {

// The file's identity on disk: a rewrite through a save file gives it a new one.
ino_t inode(const QString& path)
{
    struct stat st {};
    // Zero stands for a file that cannot be examined.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    // A missing file and an empty one look alike here, so this tells them apart only when compared
    // with known bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

SharedState readDraws(const QString& path)
{
    SharedState s;
    // The table has to be created at full size before the reader can fill it.
    s.DrawTable.create(Limits::LastDrawColumn, Limits::LastDrawRow);
    if (!readDrawsFile(s, path))
        s.RecCount = -1;
    return s;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void helpAndVersion_data();
    void helpAndVersion();
    void windowsStartAsUsual_data();
    void windowsStartAsUsual();
    void helpAndVersionNeedNoDisplay();
    void importIntoNewAndAgain();
    void importWritesOnlyWhatItReadsBack();
    void importReportsRowsNotTaken();
    void importsAtTheSameMomentKeepEveryDraw();
    void importFailures_data();
    void importFailures();
    void importAsksBeforePushingOutOldDraws();
    void importTakesTheDateOrder();
    void exportTable();
    void exportFailures_data();
    void exportFailures();
    void usageFaults_data();
    void usageFaults();
};

void CommandLineTest::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected"); // a regular expression over standard output
    QTest::newRow("--help") << QStringList{"--help"} << "^Usage: numbrava \\[options\\] \\[FILE.lto \\| FILE.inv\\]\n";
    QTest::newRow("-h") << QStringList{"-h"} << "^Usage: numbrava ";
    // Help wins over a file argument; the expected text is a piece of the help page and not the
    // version line.
    QTest::newRow("help beside a file") << QStringList{"a.lto", "--help"} << "--version";
    // The pattern lets any number of whole lines stand between the two actions, but requires the
    // import to be listed before the export.
    QTest::newRow("help lists the actions") << QStringList{"--help"} << "--import <RESULTS>[^\n]*\n(.*\n)*  --export <DRAWS.lto>";
    QTest::newRow("--version") << QStringList{"--version"} << "^numbrava \\d+\\.\\d+\n$";
    QTest::newRow("-v") << QStringList{"-v"} << "^numbrava \\d+\\.\\d+\n$";
}

void CommandLineTest::helpAndVersion()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    const Run r = run(args);
    // A code that is present means the program ends here, without windows.
    QCOMPARE(r.code, std::optional<int>(0));
    QVERIFY2(QRegularExpression(expected).match(r.out).hasMatch(), qPrintable(r.out));
    QCOMPARE(r.err, QString());
}

void CommandLineTest::windowsStartAsUsual_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path"); // relative paths are taken from /start/here
    QTest::addColumn<QString>("err");
    // The kinds are passed as int because a plain number can go into a test column without
    // registering the enum with Qt's type system.
    const int none = int(FileArgument::Kind::None);
    const int draws = int(FileArgument::Kind::Draws);
    const int ledger = int(FileArgument::Kind::Ledger);
    QTest::newRow("nothing") << QStringList{} << none << "" << "";
    QTest::newRow("a draws file") << QStringList{"/d/Week.lto"} << draws << "/d/Week.lto" << "";
    QTest::newRow("a ledger in upper case, relative") << QStringList{"MINE.INV"} << ledger << "/start/here/MINE.INV"
                                                      << "";
    // Taken from /start/here, the ".." drops "here" and the "." drops out, which leaves
    // /start/d/Week.lto.
    QTest::newRow("relative with dots") << QStringList{"../d/./Week.lto"} << draws << "/start/d/Week.lto" << "";
    QTest::newRow("another kind of file") << QStringList{"notes.txt"} << none << ""
                                          << "numbrava: ignoring argument 'notes.txt' (only one .lto or .inv file "
                                             "is taken)\n";
    QTest::newRow("two files: the first taken")
        << QStringList{"a.inv", "b.lto"} << ledger << "/start/here/a.inv"
        << "numbrava: ignoring argument 'b.lto' (only one .lto or .inv file is taken)\n";
    QTest::newRow("after --, a name like an option") << QStringList{"--", "--x.lto"} << draws
                                                     << "/start/here/--x.lto" << "";
    // The values belonging to Qt's options must be skipped together with them; otherwise
    // "offscreen" or ":3" would be reported as an argument that is ignored.
    QTest::newRow("Qt's options and their values")
        << QStringList{"-platform", "offscreen", "-display", ":3", "x.inv"} << ledger << "/start/here/x.inv" << "";
    // One-letter bundles would read -stylesheet as -s -t ... -h ...: no help here.
    QTest::newRow("Qt's -stylesheet") << QStringList{"-stylesheet", "a.qss"} << none << "" << "";
    QTest::newRow("Qt's options written with = and --")
        << QStringList{"--style=fusion", "-reverse", "-qwindowtitle", "T", "a.lto"} << draws << "/start/here/a.lto"
        << "";
}

void CommandLineTest::windowsStartAsUsual()
{
    QFETCH(QStringList, args);
    // The second argument is the folder that relative paths are resolved against, so the expected
    // paths do not depend on where the test is run.
    const Run r = run(args, QStringLiteral("/start/here"));
    QVERIFY(!r.code);
    // QTEST compares with the named column of the current row without fetching it into a variable
    // first.
    QTEST(int(r.file.kind), "kind");
    QTEST(r.file.path, "path");
    QCOMPARE(r.out, QString());
    QTEST(r.err, "err");
}

void CommandLineTest::helpAndVersionNeedNoDisplay()
{
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("--version")}) {
        // The test object is the parent, so it owns the process and deletes it at the end.
        QProcess* p = startWithoutDisplay(QStringLiteral(NB_PROGRAM), {option}, this);
        // The wait returns false after 20 seconds, so a program that hangs fails the test and does
        // not block it.
        QVERIFY2(p->waitForFinished(20000), qPrintable(option));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        QVERIFY2(out.startsWith(option == QLatin1String("--help") ? QLatin1String("Usage: numbrava")
                                                                  : QLatin1String("numbrava ")),
                 qPrintable(out));
        // Empty error output also rules out a complaint about the missing display.
        QCOMPARE(QString::fromUtf8(p->readAllStandardError()), QString());
    }
    QTemporaryDir dir;
    const QString draws = dir.filePath(QStringLiteral("x.lto"));
    QProcess* p = startWithoutDisplay(QStringLiteral(NB_PROGRAM), {"--import", resultsPath("tab_month_first.tsv"), "--into", draws}, this);
    QVERIFY(p->waitForFinished(20000));
    QCOMPARE(p->exitCode(), 0);
    QVERIFY(QString::fromUtf8(p->readAllStandardOutput()).contains(QLatin1String(": 3 added, 0 already present")));
    // The file is read back, so the printed count is not taken on its word.
    QCOMPARE(readDraws(draws).RecCount, qint16(3));
    p = startWithoutDisplay(QStringLiteral(NB_PROGRAM), {"--export", "/no/such.lto", "--into", dir.filePath("t.csv")}, this);
    QVERIFY(p->waitForFinished(20000));
    QCOMPARE(p->exitCode(), 1);
    // A mistyped option is told before any window: no display is needed to hear it.
    p = startWithoutDisplay(QStringLiteral(NB_PROGRAM), {"--exprt", draws, "--into", dir.filePath("t.csv")}, this);
    QVERIFY(p->waitForFinished(20000));
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    // Together with the normal exit checked above, code 1 shows a deliberate refusal and not a
    // crash while trying to open a window.
    QCOMPARE(p->exitCode(), 1);
    QCOMPARE(QString::fromUtf8(p->readAllStandardError()),
             QStringLiteral("numbrava: Unknown option 'exprt'.\nUsage: numbrava [options] [FILE.lto | FILE.inv]\n"
                            "Try 'numbrava --help' for more information.\n"));
}

void CommandLineTest::importIntoNewAndAgain()
{
    QTemporaryDir dir;
    const QString draws = dir.filePath(QStringLiteral("Lotto.lto"));
    const QString csv = resultsPath(QStringLiteral("comma_iso_header.csv"));
    Run r = run({"--import", csv, "--into", draws});
    QCOMPARE(r.code, std::optional<int>(0));
    // Two lines are printed, each starting with the path of the results file: first how the
    // columns were understood, then the totals.
    QCOMPARE(r.out, csv + QStringLiteral(": columns: 1 date, 2-7 main numbers, 8-9 left out\n") + csv
                        + QStringLiteral(": 4 added, 0 already present, 0 in conflict, 0 rejected, "
                                         "0 left out by the limit of 2000 draws\n"));
    QCOMPARE(r.err, QString());
    const SharedState s = readDraws(draws);
    QCOMPARE(s.RecCount, qint16(4));
    // The column count is the six numbers of a draw plus two, and 49 is the highest number of the
    // game.
    QCOMPARE(s.DbColCount, qint16(8));
    QCOMPARE(s.DbHighNum, qint16(49));
    QCOMPARE(s.DbTitle, QStringLiteral("comma_iso_header.csv"));
    // Rows and columns of the draw table count from 1, so this is the date of the first stored
    // draw.
    QCOMPARE(s.DrawTable.at(1, 1).toDate(DateService(QLocale::c())), QDate(2024, 12, 11)); // oldest first

    // Nothing new: success, and the file is not rewritten.
    const ino_t before = inode(draws);
    r = run({"--import", csv, "--into", draws});
    QCOMPARE(r.code, std::optional<int>(0));
    QVERIFY2(r.out.contains(QStringLiteral(": 0 added, 4 already present, 0 in conflict")), qPrintable(r.out));
    // The content alone could not show this, because a rewrite with the same draws would leave the
    // same bytes behind.
    QCOMPARE(inode(draws), before);
}

void CommandLineTest::importWritesOnlyWhatItReadsBack()
{
    QTemporaryDir dir;
    const QString draws = dir.filePath(QStringLiteral("Uneven.lto"));
    const Run r = run({"--import", resultsPath("one_column_mostly_uneven.csv"), "--into", draws});
    QCOMPARE(r.code, std::optional<int>(0));
    const SharedState s = readDraws(draws);
    QCOMPARE(s.RecCount, qint16(1));
    // Four columns, so the draws kept here have two numbers each.
    QCOMPARE(s.DbColCount, qint16(4));
    // Exporting requires the new draws file to be read again in full, so code 0 confirms that the
    // import wrote something the program itself accepts.
    QCOMPARE(run({"--export", draws, "--into", dir.filePath("back.csv")}).code, std::optional<int>(0));
}

void CommandLineTest::importReportsRowsNotTaken()
{
    QTemporaryDir dir;
    const QString draws = dir.filePath(QStringLiteral("Lotto.lto"));
    // A 6/49 database with one draw that the file contradicts.
    QFile f(draws);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The header gives 1 record, 8 columns and 49 as the highest number. The record has its
    // number, a date, the six drawn numbers and four zeros for the unused places.
    f.write("1,8,49,\"Lotto\",0,7,7\r\n1,#2024-11-20#,1,2,3,4,5,6,0,0,0,0\r\n");
    f.close();
    const QString csv = resultsPath(QStringLiteral("rejections.csv"));
    const Run r = run({"--import", csv, "--into", draws});
    // Rows that are not taken do not make the import fail, as long as it can go through.
    QCOMPARE(r.code, std::optional<int>(0));
    QCOMPARE(r.err, csv + ":3: number 50 out of range 1..49\n" + csv + ":4: too few numbers: 5 of 6\n" + csv
                        + ":5: number 27 repeated\n" + csv + ":6: no such date: 2024-02-30\n" + csv + ":7: no date\n"
                        + csv + ":8: no date\n" + csv + ":9: not a number: x\n" + csv
                        + ":10: 2024-11-20 is in the database with other numbers\n");
    QCOMPARE(r.out, csv + QStringLiteral(": columns: 1 date, 2-7 main numbers\n") + csv
                        + QStringLiteral(": 1 added, 0 already present, 1 in conflict, 7 rejected, "
                                         "0 left out by the limit of 2000 draws\n"));
    const SharedState s = readDraws(draws);
    // The draw already there plus the one added. The contradicting row has neither replaced the
    // old draw nor been stored beside it, and the database keeps its own title.
    QCOMPARE(s.RecCount, qint16(2));
    QCOMPARE(s.DbTitle, QStringLiteral("Lotto"));
}

// Two programs importing into one file at once: each merges into what the other wrote.
void CommandLineTest::importsAtTheSameMomentKeepEveryDraw()
{
    QTemporaryDir dir;
    const QString draws = dir.filePath(QStringLiteral("Lotto.lto"));
    QStringList files;
    for (int f = 0; f < 2; ++f) {
        QByteArray table = "Date,1,2,3,4,5,6\r\n";
        // One file starts on 1 January 2000 and the other on 4 January, both in steps of 7 days.
        // Dates 3 days apart never meet in weekly steps, so the two files hold 600 different
        // draws.
        for (int i = 0; i < 300; ++i)
            table += QDate(2000, 1, 1 + 3 * f).addDays(7 * i).toString(Qt::ISODate).toLatin1() + ",1,2,3,4,5,6\r\n";
        files << dir.filePath(QStringLiteral("draws%1.csv").arg(f));
        // The file object ends with each pass of the loop, which closes it and writes out its
        // buffer before any import reads it.
        QFile out(files.last());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(table);
    }
    // Whether two programs get in each other's way depends on timing, so one round that goes well
    // would prove little.
    for (int round = 0; round < 20; ++round) {
        QFile::remove(draws);
        QList<QProcess*> imports;
        // Both processes are started before either is waited for; waiting inside this loop would
        // run them one after the other.
        for (const QString& file : files)
            imports << startWithoutDisplay(QStringLiteral(NB_PROGRAM), {"--import", file, "--into", draws}, this);
        for (QProcess* p : imports) {
            QVERIFY(p->waitForFinished(30000));
            QCOMPARE(p->exitCode(), 0);
            // Whichever import comes second finds 300 draws of the other file, yet must count none
            // of them as its own.
            QVERIFY(p->readAllStandardOutput().contains(": 300 added, 0 already present"));
            delete p;
        }
        // Had one import overwritten the other, only 300 draws would be left.
        QCOMPARE(readDraws(draws).RecCount, qint16(600));
    }
}

void CommandLineTest::importFailures_data()
{
    // DRAWS stands for a new draws file, JUNK for a damaged one, FIFO for a named pipe,
    // READONLY for a read-only draws file, LINKED for one with a second name, NOFOLDER
    // for one in a folder that does not exist.
    QTest::addColumn<QStringList>("args");
    // Only the end is compared, so the rows need not repeat the temporary path or the lines
    // printed before the final message.
    QTest::addColumn<QString>("message"); // what standard error ends with
    const QString csv = resultsPath("comma_iso_header.csv");
    QTest::newRow("results missing") << QStringList{"--import", "/no/such.csv", "--into", "DRAWS"}
                                     << "numbrava: cannot read /no/such.csv: No such file or directory\n";
    QTest::newRow("results is a folder") << QStringList{"--import", NB_TEST_DATA, "--into", "DRAWS"}
                                         << "numbrava: cannot read " NB_TEST_DATA ": file to open is a directory\n";
    QTest::newRow("damaged draws file")
        << QStringList{"--import", csv, "--into", "JUNK"}
        << "as a draws file: line 1: the number of records is ?\u00ff?, not a whole number; nothing was written.\n";
    QTest::newRow("into a pipe") << QStringList{"--import", csv, "--into", "FIFO"}
                                 << "fifo.lto as a draws file: not a regular file; nothing was written.\n";
    QTest::newRow("into a read-only file") << QStringList{"--import", csv, "--into", "READONLY"}
                                           << "ro.lto: it is read-only; it was left as it was.\n";
    QTest::newRow("into a file with two names")
        << QStringList{"--import", csv, "--into", "LINKED"}
        << "linked.lto: it has 2 hard links, which a save would part from it; save it under another name; it was "
           "left as it was.\n";
    QTest::newRow("into a missing folder") << QStringList{"--import", csv, "--into", "NOFOLDER"}
                                           << "x.lto: No such file or directory; it was left as it was.\n";
    QTest::newRow("no draw read") << QStringList{"--import", NB_TEST_DATA "/draws/example.lto", "--into", "DRAWS"}
                                  << "Nothing was written.\n";
    // With the highest number set to 20, every row of a table that imports well elsewhere is
    // rejected, and no empty draws file may result.
    QTest::newRow("every row rejected")
        << QStringList{"--import", resultsPath("comma_iso_header.csv"), "--into", "DRAWS", "--highest", "20"}
        << "comma_iso_header.csv: no draw could be read; nothing was written.\n";
    // LOTTO becomes a copy of the 6/49 example, so the shape of an existing database is what
    // refuses the table. The last row sends the same table to a new file, where the limit of 10
    // numbers refuses it.
    QTest::newRow("another shape than the database's")
        << QStringList{"--import", resultsPath("wide_keno.csv"), "--into", "LOTTO"}
        << "The file has 20 numbers a draw; the database's draws have 6 numbers up to 49. Nothing was written.\n";
    QTest::newRow("--dates of no order") << QStringList{"--import", csv, "--into", "DRAWS", "--dates", "ydm"}
                                         << "--dates must be dmy, mdy or ymd.\nUsage: numbrava [options] [FILE.lto | FILE.inv]\n"
                                            "Try 'numbrava --help' for more information.\n";
    QTest::newRow("shape beyond a database")
        << QStringList{"--import", resultsPath("wide_keno.csv"), "--into", "DRAWS"}
        << "The draws in this file have 20 numbers; a database holds at most 10. Nothing was written.\n";
}

void CommandLineTest::importFailures()
{
    // QFETCH makes local copies, so the placeholders can be replaced in place without changing the
    // table.
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString draws = dir.filePath(QStringLiteral("new.lto"));
    const QString junk = dir.filePath(QStringLiteral("junk.lto"));
    const QString readOnly = dir.filePath(QStringLiteral("ro.lto"));
    const QString linked = dir.filePath(QStringLiteral("linked.lto"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.lto"));
    const QString lotto = dir.filePath(QStringLiteral("lotto.lto"));
    // All the special files are made for every row, not just the one it names, so each row also
    // shows that the other files are left alone.
    QVERIFY(QFile::copy(QStringLiteral(NB_TEST_DATA "/draws/binary_junk.lto"), junk));
    QVERIFY(QFile::copy(QStringLiteral(NB_TEST_DATA "/draws/example.lto"), lotto));
    QVERIFY(QFile::copy(QStringLiteral(NB_TEST_DATA "/draws/example.lto"), readOnly));
    // Without write permission for the owner, the import has to notice the read-only state and
    // must not replace the file, even though the folder itself can be written to.
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup));
    QVERIFY(QFile::copy(QStringLiteral(NB_TEST_DATA "/draws/example.lto"), linked));
    // The second name gives the file the link count of 2 that the message quotes.
    QCOMPARE(::link(QFile::encodeName(linked).constData(), QFile::encodeName(dir.filePath("other.lto")).constData()), 0);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    // Taken before the run to catch anything left behind, hidden files included. Qt lists a named
    // pipe only with the System filter, so the pipe has a check of its own further down.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QByteArray junkBytes = contents(junk);
    const QByteArray example = contents(QStringLiteral(NB_TEST_DATA "/draws/example.lto"));
    // The anchors make the whole argument match, so a path that happens to contain one of these
    // words is not altered.
    args.replaceInStrings(QRegularExpression("^DRAWS$"), draws);
    args.replaceInStrings(QRegularExpression("^JUNK$"), junk);
    args.replaceInStrings(QRegularExpression("^READONLY$"), readOnly);
    args.replaceInStrings(QRegularExpression("^LINKED$"), linked);
    args.replaceInStrings(QRegularExpression("^FIFO$"), fifo);
    args.replaceInStrings(QRegularExpression("^LOTTO$"), lotto);
    args.replaceInStrings(QRegularExpression("^NOFOLDER$"), dir.filePath("no/such/x.lto"));
    const Run r = run(args);
    QCOMPARE(r.code, std::optional<int>(1));
    QVERIFY2(r.err.endsWith(message), qPrintable(r.err));
    QCOMPARE(r.out, QString());
    // The new file must not exist at all after a failure, not even as an empty one.
    QVERIFY(!QFile::exists(draws));
    QCOMPARE(contents(junk), junkBytes);
    QCOMPARE(contents(readOnly), example);
    QCOMPARE(contents(linked), example);
    QCOMPARE(contents(lotto), example);
    // The pipe must still be there and must not have been replaced by a regular file.
    QVERIFY(QFileInfo(fifo).isFile() == false && QFileInfo(fifo).exists());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

void CommandLineTest::importAsksBeforePushingOutOldDraws()
{
    QTemporaryDir dir;
    const QString draws = dir.filePath(QStringLiteral("Full.lto"));
    // Weekly draws from `first`, `count` of them.
    const auto table = [&](const QString& name, const QDate& first, int count) {
        QByteArray bytes = "Date,1,2,3,4,5,6\n";
        for (int i = 0; i < count; ++i)
            bytes += first.addDays(7 * i).toString(Qt::ISODate).toLatin1() + ",1,2,3,4,5," + QByteArray::number(6 + i % 40) + "\n";
        const QString path = dir.filePath(name);
        QFile f(path);
        // This lambda returns a path, so a QVERIFY, which returns nothing, cannot be used in it; a
        // failed write ends the program.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    };
    const QDate first(1980, 1, 5);
    QCOMPARE(run({"--import", table("old.csv", first, 1995), "--into", draws}).code, std::optional<int>(0));
    const QByteArray before = contents(draws);

    // The new table carries on in the week after the last old draw. 1995 + 8 = 2003 draws, which
    // is 3 above the limit of 2000.
    const QString newer = table("new.csv", first.addDays(7 * 1995), 8);
    Run r = run({"--import", newer, "--into", draws});
    QCOMPARE(r.code, std::optional<int>(1));
    QVERIFY2(r.err.endsWith(newer + ": the database holds 2000 draws, so the 3 oldest of " + draws
                            + " would be pushed out; --keep-newest lets them go. Nothing was written.\n"),
             qPrintable(r.err));
    // The refusal leaves the draws file unchanged byte for byte.
    QCOMPARE(contents(draws), before);

    r = run({"--import", newer, "--into", draws, "--keep-newest"});
    QCOMPARE(r.code, std::optional<int>(0));
    QVERIFY2(r.out.endsWith(": 8 added, 0 already present, 0 in conflict, 0 rejected, 3 left out by the limit of 2000 draws\n"),
             qPrintable(r.out));
    const SharedState s = readDraws(draws);
    QCOMPARE(s.RecCount, qint16(2000));
    // The three oldest draws are gone, so the first row now holds the fourth: 5 January 1980 plus
    // 21 days is 26 January.
    QCOMPARE(s.DrawTable.at(1, 1).toDate(DateService(QLocale::c())), first.addDays(7 * 3));
}

void CommandLineTest::importTakesTheDateOrder()
{
    QTemporaryDir dir;
    const QString csv = resultsPath(QStringLiteral("ambiguous_day_month.csv"));
    const QString draws = dir.filePath(QStringLiteral("a.lto"));
    const Run r = run({"--import", csv, "--into", draws, "--dates", "mdy"});
    QCOMPARE(r.code, std::optional<int>(0));
    QVERIFY2(r.out.startsWith(csv + ": columns: 1 date, 2-7 main numbers; dates read month first\n"), qPrintable(r.out));
    // With the month first, the oldest draw is from 2 January; read with the day first, the same
    // table begins on 1 February. The day order is imported into a second file, as the draws of
    // the first would otherwise mix with it.
    QCOMPARE(readDraws(draws).DrawTable.at(1, 1).toDate(DateService(QLocale::c())), QDate(2024, 1, 2));
    const QString dayFirst = dir.filePath(QStringLiteral("b.lto"));
    QVERIFY(run({"--import", csv, "--into", dayFirst, "--dates", "dmy"}).out.contains("; dates read day first\n"));
    QCOMPARE(readDraws(dayFirst).DrawTable.at(1, 1).toDate(DateService(QLocale::c())), QDate(2024, 2, 1));
}

void CommandLineTest::exportTable()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("table.csv"));
    const QString example = QStringLiteral(NB_TEST_DATA "/draws/example.lto");
    const Run r = run({"--export", example, "--into", csv});
    QCOMPARE(r.code, std::optional<int>(0));
    QCOMPARE(r.out, example + QStringLiteral(": 2 draws written to ") + csv + "\n");
    // The comment line at the top carries the game, which the import further down reads back as
    // "game 6/49". The dates are written year first, so their order needs no option.
    QCOMPARE(contents(csv), QByteArray("# shape: 6/49\r\n"
                                       "Date,1,2,3,4,5,6\r\n"
                                       "1997-01-15,3,11,19,27,38,45\r\n"
                                       "1997-01-18,5,12,23,34,41,49\r\n"));
    // And back: a new draws file of the game the table names, with the same draws.
    const QString back = dir.filePath(QStringLiteral("back.lto"));
    const Run imported = run({"--import", csv, "--into", back});
    QCOMPARE(imported.code, std::optional<int>(0));
    QVERIFY2(imported.out.startsWith(csv + ": columns: 1 date, 2-7 main numbers; game 6/49, as the file names it\n"),
             qPrintable(imported.out));
    // Latin-1 maps each byte to exactly one character, so comparing the strings is as strict as
    // comparing the bytes.
    const QString original = QString::fromLatin1(contents(example));
    const QString again = QString::fromLatin1(contents(back));
    // Everything after the first line has to match. The first line is left out because it holds
    // the title, which a new database takes from the name of the imported table.
    QCOMPARE(again.section(QStringLiteral("\r\n"), 1), original.section(QStringLiteral("\r\n"), 1));
}

void CommandLineTest::exportFailures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("draws missing")
        << QStringList{"--export", "/no/such.lto", "--into", "OUT"}
        << "numbrava: cannot read /no/such.lto as a draws file: No such file or directory; nothing was written.\n";
    QTest::newRow("draws file cut short")
        << QStringList{"--export", NB_TEST_DATA "/draws/short_records.lto", "--into", "OUT"}
        << "short_records.lto as a draws file: it ends in record 2 of the 3 its first line announces; nothing was "
           "written.\n";
    QTest::newRow("no draws") << QStringList{"--export", NB_TEST_DATA "/draws/no_records.lto", "--into", "OUT"}
                              << "no_records.lto holds no draws; nothing was written.\n";
    // DIR is replaced by the temporary folder in the arguments and in the message.
    QTest::newRow("into a folder") << QStringList{"--export", NB_TEST_DATA "/draws/example.lto", "--into", "DIR"}
                                   << "numbrava: cannot write DIR: Is a directory; nothing was written.\n";
    // As root, too, the device is refused and stays a device.
    QTest::newRow("into a device") << QStringList{"--export", NB_TEST_DATA "/draws/example.lto", "--into", "DEVICE"}
                                   << "numbrava: cannot write DEVICE: not a regular file; nothing was written.\n";
    // The full disk is imitated with a limit on the file size, hence the wording of the error.
    QTest::newRow("onto a full disk") << QStringList{"--export", NB_TEST_DATA "/draws/example.lto", "--into", "FULL"}
                                      << "numbrava: cannot write FULL: File too large; nothing was written.\n";
}

void CommandLineTest::exportFailures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    const QString device = dir.filePath(QStringLiteral("null"));
    // The device is made only for the row that names it, so the other rows also run without root
    // rights and only this one is skipped.
    if (args.contains("DEVICE") && ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("making a device node needs root");
    const QString full = dir.filePath(QStringLiteral("full.csv"));
    args.replaceInStrings(QRegularExpression("^OUT$"), out);
    args.replaceInStrings(QRegularExpression("^DIR$"), dir.path());
    args.replaceInStrings(QRegularExpression("^DEVICE$"), device);
    args.replaceInStrings(QRegularExpression("^FULL$"), full);
    // The replacement respects case, so the word "directory" in a message is not touched.
    message.replace(QLatin1String("DIR"), dir.path());
    message.replace(QLatin1String("DEVICE"), device);
    message.replace(QLatin1String("FULL"), full);
    Run r;
    // By now the placeholder has become the path, so the path is what identifies the row.
    if (args.contains(full)) {
        // The limit object lives only in this block, around the one run that is meant to hit it.
        nb::test::FileSizeLimit limit(10);
        QVERIFY(limit.active());
        r = run(args);
    } else {
        r = run(args);
    }
    QCOMPARE(r.code, std::optional<int>(1));
    QVERIFY2(r.err.endsWith(message), qPrintable(r.err));
    // A failed export must leave no file behind, neither an empty one nor one cut short by the
    // limit.
    QVERIFY(!QFile::exists(out));
    QVERIFY(!QFile::exists(full));
    if (args.contains(device)) {
        struct stat st {};
        // lstat() does not follow symbolic links, so this examines the entry itself. It must still
        // be a character device and not a regular file put in its place.
        QCOMPARE(::lstat(QFile::encodeName(device).constData(), &st), 0);
        QVERIFY(S_ISCHR(st.st_mode));
    }
}

void CommandLineTest::usageFaults_data()
{
    QTest::addColumn<QStringList>("args");
    // Only the middle of the expected error is listed; the program name before it and the usage
    // hint after it are the same for every row and are added in the test.
    QTest::addColumn<QString>("message");
    const QString csv = resultsPath("comma_iso_header.csv");
    QTest::newRow("import without --into") << QStringList{"--import", csv} << "--import needs --into DRAWS.lto.";
    QTest::newRow("import without its file") << QStringList{"--import"} << "Missing value after '--import'.";
    QTest::newRow("two actions") << QStringList{"--import", csv, "--export", "a.lto", "--into", "b"}
                                 << "--import and --export cannot be given together.";
    // 11 is the first value above the range, so the upper limit itself is tested.
    QTest::newRow("numbers out of range") << QStringList{"--import", csv, "--into", "a.lto", "--numbers", "11"}
                                          << "--numbers must be a whole number from 1 to 10.";
    QTest::newRow("highest not a number") << QStringList{"--import", csv, "--into", "a.lto", "--highest", "x"}
                                          << "--highest must be a whole number from 1 to 60.";
    QTest::newRow("an option the action does not read")
        << QStringList{"--export", "a.lto", "--into", "b.csv", "--numbers", "6"} << "--numbers is not used with --export.";
    QTest::newRow("into twice") << QStringList{"--export", "a.lto", "--into", "b.csv", "--into", "c.csv"}
                                << "--into is given more than once.";
    // A file argument that would be opened or merely ignored when the windows start is an error
    // beside an action.
    QTest::newRow("a file beside an action") << QStringList{"--import", csv, "--into", "a.lto", "b.lto"}
                                             << "unexpected argument 'b.lto'.";
    QTest::newRow("unknown option beside an action") << QStringList{"--import", csv, "--into", "a.lto", "--fast"}
                                                     << "Unknown option 'fast'.";
    // Without an action the windows would start: a typing error never opens them.
    QTest::newRow("mistyped action") << QStringList{"--exprt", "a.lto", "--into", "b.csv"} << "Unknown option 'exprt'.";
    QTest::newRow("unknown option beside a file") << QStringList{"--fast", "x.lto"} << "Unknown option 'fast'.";
    QTest::newRow("unknown single-dash option") << QStringList{"-x"} << "Unknown option 'x'.";
    QTest::newRow("Qt's option without its value") << QStringList{"a.lto", "-platform"}
                                                    << "Missing value after '-platform'.";
    QTest::newRow("--into alone") << QStringList{"--into", "a.lto"} << "--into needs an action such as --import.";
    // Both options name the same file, which an export would otherwise replace with its table.
    QTest::newRow("export over its own draws file")
        << QStringList{"--export", NB_TEST_DATA "/draws/example.lto", "--into", NB_TEST_DATA "/draws/example.lto"}
        << "--into names the draws file itself.";
}

void CommandLineTest::usageFaults()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run r = run(args);
    QCOMPARE(r.code, std::optional<int>(1));
    // The whole error text is compared, so an extra warning would fail the row just as a wrong
    // message would.
    QCOMPARE(r.err, "numbrava: " + message
                        + "\nUsage: numbrava [options] [FILE.lto | FILE.inv]\nTry 'numbrava --help' for more information.\n");
    QCOMPARE(r.out, QString());
}

// Creates only a QCoreApplication, so this test program needs no display itself.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
