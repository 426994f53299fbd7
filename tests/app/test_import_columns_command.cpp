/*
 * Runs the import command with a column list or a date order and judges each run by its exit code,
 * its standard output and error, and the file it leaves. Accepted imports are read back through
 * the program's own readers, one for the .lto file and one for the .draws file. Refused imports
 * must leave no file at all. Every run writes into a fresh temporary directory, so it can't meet
 * draws from an earlier one.
 */
#include "draws/draw_table.h"
#include "draws/draws_file.h"
#include "games/game_draws_file.h"
#include "shell/shared_state.h"
#include "support/command_line_run.h"
#include "support/results_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace nb;
using namespace nb::test;
using nb::test::Run;
using nb::test::run;

class ImportColumnsCommandTest : public QObject {
    Q_OBJECT
private slots:
    void columnsChosenForAClassicDatabase();
    void columnsChosenForAGameDatabase();
    // Qt Test pairs this with columnsRefused by the _data suffix and runs that test once for each
    // row added here.
    void columnsRefused_data();
    void columnsRefused();
    void datesReadYearFirst();
};

void ImportColumnsCommandTest::columnsChosenForAClassicDatabase()
{
    QTemporaryDir dir;
    const QString draws = dir.filePath(QStringLiteral("Lotto.lto"));
    const QString csv = resultsPath(QStringLiteral("unnamed_extra_ball.csv"));
    const Run r = run({"--import", csv, "--into", draws, "--columns", "1=date,2-7=main,8=skip"});
    // The code is compared as an optional, so a run that yields no exit code fails here as well as
    // one that yields another number.
    QCOMPARE(r.code, std::optional<int>(0));
    QCOMPARE(r.err, QString());
    QVERIFY2(r.out.startsWith(csv + QStringLiteral(": columns: 1 date, 2-7 main numbers, 8 left out\n")), qPrintable(r.out));
    SharedState s;
    s.DrawTable.create(Limits::LastDrawColumn, Limits::LastDrawRow);
    QVERIFY(readDrawsFile(s, draws));
    QCOMPARE(s.RecCount, qint16(5));
    // Columns 2 to 7 make six numbers. A seventh would mean the skipped column 8 had been stored
    // too.
    QCOMPARE(numbersPerDraw(s), 6);
}

void ImportColumnsCommandTest::columnsChosenForAGameDatabase()
{
    QTemporaryDir dir;
    const QString draws = dir.filePath(QStringLiteral("pb.draws"));
    const QString csv = resultsPath(QStringLiteral("powerball_first.csv"));
    // The printed line, given back as it is.
    const Run r = run({"--import", csv, "--into", draws, "--game", "Powerball", "--columns",
                       "columns: 1 date, 2 bonus, 3-7 main numbers"});
    QCOMPARE(r.code, std::optional<int>(0));
    QCOMPARE(r.err, QString());
    QVERIFY2(r.out.contains(QStringLiteral(": 4 added, 0 already present, 0 in conflict, 0 rejected")), qPrintable(r.out));
    const GameDrawsRead read = readGameDrawsFile(draws);
    QVERIFY(read.draws);
    // The draws are held oldest first, so the newest is at the back. The check above must come
    // first, because read.draws may be empty.
    const GameDraw& newest = read.draws->draws.back();
    QCOMPARE(newest.date, QDate(2024, 12, 21));
    // Only the first five entries are compared, the count of main numbers in a Powerball draw.
    QCOMPARE(QList<int>(newest.main.cbegin(), newest.main.cbegin() + 5), (QList<int>{5, 12, 33, 61, 69}));
    // The bonus stands in column 2, ahead of the main numbers in 3 to 7, so this also shows that
    // the roles decide where a number goes and not its position in the line.
    QCOMPARE(int(newest.bonus[0]), 26);
}

void ImportColumnsCommandTest::columnsRefused_data()
{
    QTest::addColumn<QStringList>("args");  // after --import FILE --into
    QTest::addColumn<QString>("into");
    QTest::addColumn<QString>("message");   // the first line of standard error
    QTest::addColumn<bool>("usage");        // followed by the usage line
    // Column 7 already lies inside 2-7, so naming it again is refused even though the second role
    // is only skip.
    QTest::newRow("a column twice") << QStringList{"--columns", "1=date,2-7=main,7=skip"} << "x.lto"
                                    << "numbrava: --columns '1=date,2-7=main,7=skip': column 7 is given more than once."
                                    << true;
    QTest::newRow("an unknown role") << QStringList{"--columns", "1=day"} << "x.draws"
                                     << "numbrava: --columns '1=day': '1=day': the roles are date, main, bonus, draw and "
                                        "skip."
                                     << true;
    // %1 is filled with the path of the CSV file in the test. This row and the next are
    // well-formed lists that fail against the file or the game, so no usage line follows, unlike
    // the two rows above.
    QTest::newRow("roles the file cannot be read with")
        << QStringList{"--columns", "2-7=main"} << "x.lto"
        << "numbrava: %1: The columns given name no date column. Nothing was written." << false;
    QTest::newRow("another count than the game's")
        << QStringList{"--game", "Powerball", "--columns", "1=date,2-7=main"} << "x.draws"
        << "numbrava: %1: The columns given hold 6 main numbers; a 5/69+1/26 draw has 5. Nothing was written." << false;
}

void ImportColumnsCommandTest::columnsRefused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, into);
    QFETCH(QString, message);
    QFETCH(bool, usage);
    QTemporaryDir dir;
    const QString csv = resultsPath(QStringLiteral("unnamed_extra_ball.csv"));
    const Run r = run(QStringList{"--import", csv, "--into", dir.filePath(into)} + args);
    QCOMPARE(r.code, std::optional<int>(1));
    // Only the first line is compared, since a usage line may follow. QString::arg warns when the
    // text has no place marker, so it is called just for the rows that hold %1.
    QCOMPARE(r.err.section(QLatin1Char('\n'), 0, 0), message.contains(QLatin1String("%1")) ? message.arg(csv) : message);
    QCOMPARE(r.err.contains(QLatin1String("Usage: numbrava")), usage);
    QVERIFY(!QFileInfo::exists(dir.filePath(into)));
}

void ImportColumnsCommandTest::datesReadYearFirst()
{
    // 24-12-16 reads as 24 December 2016 unless the user says the year comes first.
    QTemporaryDir dir;
    const QString draws = dir.filePath(QStringLiteral("Lotto.lto"));
    const QString csv = resultsPath(QStringLiteral("two_figure_year_first.csv"));
    const Run r = run({"--import", csv, "--into", draws, "--dates", "ymd"});
    QCOMPARE(r.code, std::optional<int>(0));
    QVERIFY2(r.out.startsWith(csv + QStringLiteral(": columns: 1 date, 2-7 main numbers; dates read year first\n")),
             qPrintable(r.out));
    SharedState s;
    s.DrawTable.create(Limits::LastDrawColumn, Limits::LastDrawRow);
    QVERIFY(readDrawsFile(s, draws));
    QCOMPARE(s.RecCount, qint16(3));
    // The table is created with its column limit first, so this is column 1 of row 3, the last of
    // the three records.
    QCOMPARE(drawDate(s.DrawTable.at(1, 3)), QDate(2024, 12, 16)); // the newest last
}

// No widget is created here, so the tests run on a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(ImportColumnsCommandTest)
#include "test_import_columns_command.moc"
