// --import --draw: which draw of a day with several is imported, and what is said of the others.
#include "draws/draw_table.h"
#include "draws/draws_file.h"
#include "games/game_draws_file.h"
#include "shell/shared_state.h"
#include "support/command_line_run.h"
#include "support/results_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using nb::test::Run;
using nb::test::run;
using nb::test::resultsPath;

namespace {

// Empty parts are dropped, so the newline that ends the output leaves no empty last element. That
// is why last() below yields the summary line and a whole list can be compared.
QStringList lines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TwoDrawsCommandTest : public QObject {
    Q_OBJECT
private slots:
    void choices_data();
    void choices();
    void everyDrawIntoADrawsFile();
};

// Each row runs one import into a database that does not exist yet, so the records expected
// afterwards equal the number added. The error rows carry -1 because no file may appear at all.
void TwoDrawsCommandTest::choices_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("draw"); // the --draw given, if any
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said"); // the summary line's end, or the error's start
    QTest::addColumn<int>("records");  // in the .lto afterwards; -1: none written

    QTest::newRow("the evening by default")
        << "two_draws_lists.csv" << QStringList() << 0
        << "7 added, 0 already present, 0 in conflict, 0 rejected, 0 left out by the limit of 2000 draws, 7 left out "
           "as other draws of the day (midday)"
        << 7;
    // The rejected row is counted apart from the draws left out by the choice: 7 added, 1
    // rejected, 8 left out.
    QTest::newRow("the second of two groups")
        << "two_draws_groups.csv" << QStringList{"--draw", "second"} << 0
        << "7 added, 0 already present, 0 in conflict, 1 rejected, 0 left out by the limit of 2000 draws, 8 left out "
           "as other draws of the day (first draw)"
        << 7;
    // Three added and nine left out fit three days of four draws: draw 2 is kept, and 3 x 3 others
    // are named in the brackets.
    QTest::newRow("a numbered draw")
        << "two_draws_sequence.csv" << QStringList{"--draw", "2"} << 0
        << "3 added, 0 already present, 0 in conflict, 0 rejected, 0 left out by the limit of 2000 draws, 9 left out "
           "as other draws of the day (draw 1, draw 3, draw 4)"
        << 3;
    // The message names the file by its full path, so the expected text is put together at run
    // time.
    QTest::newRow("no such draw") << "two_draws_day_column.csv" << QStringList{"--draw", "3"} << 1
                                  << "numbrava: " + resultsPath("two_draws_day_column.csv")
            + ": The file holds 2 draws a day (Midday, Evening); there is no draw 3. "
              "Nothing was written."
                                  << -1;
    QTest::newRow("all into a .lto") << "two_draws_day_column.csv" << QStringList{"--draw", "all"} << 1
                                     << "numbrava: --draw all is for a .draws file: a .lto database holds one draw a "
                                        "date."
                                     << -1;
    // The file does label a draw Evening, but a label is no choice; the option takes its fixed
    // words or a number.
    QTest::newRow("not a choice") << "two_draws_day_column.csv" << QStringList{"--draw", "evening"} << 1
                                  << "numbrava: --draw must be main, second, all or the number of a draw of the day."
                                  << -1;
}

void TwoDrawsCommandTest::choices()
{
    QFETCH(QString, file);
    QFETCH(QStringList, draw);
    QFETCH(QString, said);
    QFETCH(int, records);
    const QTemporaryDir dir;
    const QString into = dir.filePath(QStringLiteral("draws.lto"));
    // An empty list adds nothing to the arguments, so the first row runs without --draw and tests
    // the default.
    const Run r = run(QStringList{"--import", resultsPath(file), "--into", into} + draw);
    // An absent exit code becomes -1, which no row expects, so a run that ends without one fails
    // here.
    QTEST(r.code.value_or(-1), "code");
    if (records < 0) {
        // contains() on a list compares whole elements, so the expected text must be a complete
        // line of the error output.
        QVERIFY2(lines(r.err).contains(said), qPrintable(r.err));
        QVERIFY(!QFile::exists(into));
        return;
    }
    // Only the end is compared; whatever the summary puts before its counts is left open.
    QVERIFY2(r.out.trimmed().endsWith(said), qPrintable(r.out));
    nb::SharedState state;
    nb::resetDrawTable(state);
    // The file is read back into a fresh state, so the count is that of the records on disk and
    // not a figure the import reported.
    QVERIFY(nb::readDrawsFile(state, into));
    QCOMPARE(state.RecCount, records);
}

// Two imports of one results file go into the same .draws file. The second finds 6 draws present
// and adds 5, which makes the 11 counted at the end.
void TwoDrawsCommandTest::everyDrawIntoADrawsFile()
{
    const QTemporaryDir dir;
    const QString into = dir.filePath(QStringLiteral("take5.draws"));
    const QString results = resultsPath(QStringLiteral("two_draws_day_column.csv"));
    // The evening draws first, then every draw: the middays join them, and the midday
    // with a number beyond 39 is rejected on its line.
    Run r = run({"--import", results, "--into", into, "--game", "5/39"});
    QCOMPARE(r.code, std::optional<int>(0));
    // No --game this time: the file already exists, and the rejection below still uses the range
    // 1..39 given in the first run.
    r = run({"--import", results, "--into", into, "--draw", "all"});
    QCOMPARE(r.code, std::optional<int>(0));
    QCOMPARE(lines(r.out).last(),
             results
                 + ": 5 added, 6 already present, 0 in conflict, 1 rejected, 0 left out by "
                   "the limit of 500000 draws");
    // The whole error output is compared, so the rejected midday must be the only complaint.
    QCOMPARE(lines(r.err), QStringList{results + ":6: number 44 is outside 1..39"});
    const nb::GameDrawsRead read = nb::readGameDrawsFile(into);
    QVERIFY2(read.draws, qPrintable(read.message()));
    QCOMPARE(read.draws->draws.size(), size_t(11));
    // Each date's midday stands before its evening.
    QCOMPARE(read.draws->draws[0].date, QDate(2024, 12, 13));
    // Both draws were checked by their first number: 8 comes from the midday added second, 1 from
    // the evening added first, so the later import was sorted in and not appended.
    QCOMPARE(read.draws->draws[0].main[0], quint8(8));
    QCOMPARE(read.draws->draws[1].main[0], quint8(1));
}

QTEST_GUILESS_MAIN(TwoDrawsCommandTest)
#include "test_two_draws_command.moc"
