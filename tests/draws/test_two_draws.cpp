/*
 * Checks how a results file holding several draws a day is read, and what an import then takes
 * from it. The reader finds the draws either as groups of columns on one row or as labels on
 * separate rows, and the draw choice picks the main draw, another one or all of them. The tables
 * it returns go on to planGameImport for a game database, or to planImport for a classic one.
 * Small helpers turn draws into plain strings, so that an expectation fits on a line. The fixtures
 * are shared between tests, so changing a row of one moves the counts expected in several places.
 */
#include "draws/draw_table.h"
#include "draws/draws_import.h"
#include "draws/game_import.h"
#include "draws/results_file.h"
#include "games/game_draws_file.h"
#include "games/game_presets.h"
#include "platform/dates.h"
#include "shell/shared_state.h"
#include "support/results_fixture.h"

#include <QFile>
#include <QtTest>

using namespace nb;
using namespace nb::test;

namespace {

// The choice is dereferenced without a check, so it must be a text that parseDrawChoice accepts,
// such as "main", "second", "all" or "3". With no game given, the reader has to work out the shape
// of a draw from the bytes alone.
ResultsTable readWith(const QByteArray& bytes, const QString& choice, std::optional<GameShape> game = std::nullopt)
{
    ResultsOptions options;
    options.draw = *parseDrawChoice(choice);
    options.game = game;
    return readResults(bytes, options);
}

// Joins the names in the order held, without sorting, so a comparison also checks the order of the
// day.
QString names(const DrawsOfDay& days)
{
    QStringList out;
    for (const DayDraw& d : days.draws)
        out.append(d.name);
    return out.join(QStringLiteral(", "));
}

// "2024-12-13 1 2 18 22 25", with "+ b" for a bonus.
QString rowText(const ResultRow& row)
{
    QStringList cells{row.date.toString(Qt::ISODate)};
    for (const int v : row.numbers)
        cells.append(QString::number(v));
    // The plus is written only when there is a bonus, so a bonus wrongly read or wrongly dropped
    // changes the text.
    if (!row.bonus.isEmpty())
        cells.append(QStringLiteral("+"));
    for (const int v : row.bonus)
        cells.append(QString::number(v));
    return cells.join(QLatin1Char(' '));
}

// Only the date and the main numbers are written; a bonus that differed would not show in these
// texts.
QStringList drawTexts(const GameDraws& db)
{
    QStringList out;
    for (const GameDraw& d : db.draws) {
        QStringList cells{d.date.toString(Qt::ISODate)};
        for (const quint8 v : db.mainOf(d))
            cells.append(QString::number(v));
        out.append(cells.join(QLatin1Char(' ')));
    }
    return out;
}

// The shape must be one that gameFromText accepts, as its result is dereferenced unchecked.
GameDraws emptyDatabase(const QString& shape)
{
    GameDraws db;
    db.game = *gameFromText(shape, {}, presetGames());
    return db;
}

// A fixed locale and a fixed today keep the classic imports independent of the machine and of the
// day the test runs.
const DateService kDates(QLocale(QLocale::English, QLocale::UnitedStates), QDate(2026, 12, 20));

} // namespace

// Qt Test pairs a slot with its rows by name: recognised_data feeds recognised, and so on.
// Renaming one of a pair without the other leaves the test without its rows.
class TwoDrawsTest : public QObject {
    Q_OBJECT
private slots:
    void recognised_data();
    void recognised();
    void choices_data();
    void choices();
    void otherDrawsAreLeftOutNotRejected();
    void aSecondDrawWithoutTheBonus();
    void labelsPastTheMostAreNoMainDraw();
    void oneDrawADayIsNoneOfThese_data();
    void oneDrawADayIsNoneOfThese();
    void everyDrawIntoAGameDatabase();
    void everyDrawMeetsTheDatabasePerDrawOfTheDay();
    void classicDatabaseTakesTheMainDraw();
};

// Each row states what the reader finds with no draw chosen and no game given, so it is the main
// draw that is read and the others that are counted as left out.
void TwoDrawsTest::recognised_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("draws"); // in the order of the day
    QTest::addColumn<QString>("mainDraw");
    QTest::addColumn<QString>("columns"); // the line the command line prints
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<int>("leftOut");
    QTest::addColumn<QString>("leftOutNames");

    // Left-out draws are counted one by one: 8 rows each hold a second draw, so 8 are left out,
    // although one of those second draws has a fault and could not be read.
    QTest::newRow("two groups on a row") << "two_draws_groups.csv" << int(DrawsOfDay::Kind::Groups)
                                         << "first draw, second draw"
                                         << "first draw"
                                         << "columns: 1 date, 2-7 main numbers, 8-13 second draw (left out)" << 8
                                         << "2024-12-18 2 6 19 20 28 38" << 8 << "second draw";
    // The order of the day does not follow the columns: the evening draw stands in column 2 and
    // the midday draw in column 3, yet midday is named first. The main draw is the evening one.
    QTest::newRow("midday and evening lists")
        << "two_draws_lists.csv" << int(DrawsOfDay::Kind::Groups) << "midday, evening"
        << "evening"
        << "columns: 1 date, 2 main numbers, 3 midday draw (left out)" << 7 << "2024-12-19 3 4 11 27 29" << 7
        << "midday";
    // With a label column each draw has a row of its own, so the file's 12 draws split into 6 read
    // and 6 left out. The names keep the capitals of the file.
    QTest::newRow("a draw-of-the-day column")
        << "two_draws_day_column.csv" << int(DrawsOfDay::Kind::Labels) << "Midday, Evening"
        << "Evening"
        << "columns: 1 date, 2 draw of the day, 3-7 main numbers" << 6 << "2024-12-13 1 2 18 22 25" << 6 << "Midday";
    // Here the main draw is the first of the day, not the last as with midday and evening. The 6
    // rows left out are those of draws 2, 3 and 4 together.
    QTest::newRow("extra draws numbered")
        << "two_draws_sequence.csv" << int(DrawsOfDay::Kind::Labels) << "draw 1, draw 2, draw 3, draw 4"
        << "draw 1"
        << "columns: 1 date, 2 draw of the day, 3-9 main numbers, 10 left out" << 6 << "2024-11-29 8 18 24 29 30 37 40"
        << 6 << "draw 2, draw 3, draw 4";
}

void TwoDrawsTest::recognised()
{
    QFETCH(QString, file);
    const ResultsTable t = readResults(resultsFixture(file));
    // The status comes first because the later steps take the first row, which a refused file need
    // not have.
    QVERIFY2(t.status.ok(), qPrintable(t.status.reason));
    const DrawsOfDay& days = t.drawsOfDay;
    QTEST(int(days.kind), "kind");
    QTEST(names(days), "draws");
    // value() gives an empty name for an index outside the list, so a wrong mainDraw fails the
    // comparison instead of reading past the end.
    QTEST(days.draws.value(days.mainDraw).name, "mainDraw");
    QTEST(describeColumns(t), "columns");
    QTEST(int(t.rows.size()), "rows");
    QTEST(rowText(t.rows.first()), "firstRow");
    QTEST(days.leftOut, "leftOut");
    QTEST(days.leftOutNames, "leftOutNames");
    // The groups fixture has a fault in its second draw; as that draw is left out, it must not
    // appear among the rejected rows.
    QCOMPARE(t.rejectedCount, 0);
}

// An empty firstRow marks a choice that must be refused, and only then does the error text matter.
// The rows value of such a line is not compared.
void TwoDrawsTest::choices_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstRow"); // empty: refused
    QTest::addColumn<QString>("error");

    // The main draw gives 8 rows from this file but the second only 7, because one second draw
    // holds something that is no number.
    QTest::newRow("groups: second") << "two_draws_groups.csv"
                                    << "second" << 7 << "2024-12-18 9 13 18 23 25 34"
                                    << "";
    QTest::newRow("groups: 2 is the second") << "two_draws_groups.csv"
                                             << "2" << 7 << "2024-12-18 9 13 18 23 25 34"
                                             << "";
    // The word "second" means the draw beside the main one, not the later one of the day. In this
    // file the evening draw is the main one, so "second" gives midday.
    QTest::newRow("lists: second is midday") << "two_draws_lists.csv"
                                             << "second" << 7 << "2024-12-19 1 2 11 15 26"
                                             << "";
    // A digit counts in the order of the day. Midday comes first, so "1" gives the same rows as
    // "second" does above.
    QTest::newRow("lists: 1 is midday too") << "two_draws_lists.csv"
                                            << "1" << 7 << "2024-12-19 1 2 11 15 26"
                                            << "";
    QTest::newRow("labels: second") << "two_draws_day_column.csv"
                                    << "second" << 6 << "2024-12-13 8 16 29 31 36"
                                    << "";
    // Extra draws are not held on every date: draw 3 has just 2 rows where draw 1 has 6, and its
    // first row is of a later date.
    QTest::newRow("numbered: 3") << "two_draws_sequence.csv"
                                 << "3" << 2 << "2024-12-02 6 12 19 24 26 33 40"
                                 << "";
    // A number past the last draw refuses the file as a whole, and the reason lists the draws
    // there are, so that the user can pick one.
    QTest::newRow("numbered: no draw 5") << "two_draws_sequence.csv"
                                         << "5" << 0 << ""
                                         << "The file holds 4 draws a day (draw 1, draw 2, draw 3, draw 4); there is "
                                            "no draw 5.";
    QTest::newRow("lists: no third") << "two_draws_lists.csv"
                                     << "3" << 0 << ""
                                     << "The file holds 2 draws a day (midday, evening); there is no draw 3.";
}

void TwoDrawsTest::choices()
{
    QFETCH(QString, file);
    QFETCH(QString, choice);
    QFETCH(QString, firstRow);
    const ResultsTable t = readWith(resultsFixture(file), choice);
    // A refused table may have no rows, so this branch returns before the first row is touched.
    if (firstRow.isEmpty()) {
        QVERIFY(!t.status.ok());
        QTEST(t.status.reason, "error");
        return;
    }
    QVERIFY2(t.status.ok(), qPrintable(t.status.reason));
    QTEST(int(t.rows.size()), "rows");
    QCOMPARE(rowText(t.rows.first()), firstRow);
}

void TwoDrawsTest::otherDrawsAreLeftOutNotRejected()
{
    // A fault in a draw not read is no fault of the import; read, it is rejected on its line.
    const QByteArray groups = resultsFixture(QStringLiteral("two_draws_groups.csv"));
    // With no choice the first draw is read, and the row with the fault in its second draw still
    // counts as good.
    QCOMPARE(readResults(groups).rejectedCount, 0);
    const ResultsTable second = readWith(groups, QStringLiteral("second"));
    QCOMPARE(second.rejectedCount, 1);
    QCOMPARE(second.rejected.first().line, 7);
    QCOMPARE(second.rejected.first().reason, QStringLiteral("not a number: x"));

    // The shape 5/39 is forced on the reader so that a 44 in the file becomes a fault; without a
    // game the same row is taken.
    const GameShape take5 = emptyDatabase(QStringLiteral("5/39")).game.shape;
    const QByteArray labelled = resultsFixture(QStringLiteral("two_draws_day_column.csv"));
    const ResultsTable evening = readWith(labelled, QStringLiteral("main"), take5);
    QVERIFY(evening.status.ok());
    QCOMPARE(evening.rows.size(), 6);
    QCOMPARE(evening.rejectedCount, 0);
    QCOMPARE(evening.drawsOfDay.leftOut, 6);
    // All 12 labelled draws are read now. The midday draw with the 44 is rejected, which leaves 11
    // rows, and nothing counts as left out any more.
    const ResultsTable all = readWith(labelled, QStringLiteral("all"), take5);
    QCOMPARE(all.rows.size(), 11);
    QCOMPARE(all.rejectedCount, 1);
    QCOMPARE(all.rejected.first().line, 6);
    QCOMPARE(all.rejected.first().reason, QStringLiteral("number 44 is outside 1..39"));
    QCOMPARE(all.drawsOfDay.leftOut, 0);
    // With every group of a row, a fault is named with its draw.
    const ResultsTable both = readWith(groups, QStringLiteral("all"));
    QCOMPARE(both.rows.size(), 15);
    QCOMPARE(both.rejected.first().reason, QStringLiteral("second draw: not a number: x"));
    // Once every group is read, none is the main one: each is named with its own columns and none
    // is marked as left out.
    QCOMPARE(describeColumns(both), QStringLiteral("columns: 1 date, 2-7 first draw, 8-13 second draw"));
}

// The first draw has a bonus column, numero_chance, and the second has none. The two groups must
// still be recognised although their widths differ.
void TwoDrawsTest::aSecondDrawWithoutTheBonus()
{
    const QByteArray bytes = "date;boule_1;boule_2;boule_3;boule_4;boule_5;numero_chance;boule_1_second_tirage;"
                             "boule_2_second_tirage;boule_3_second_tirage;boule_4_second_tirage;boule_5_second_tirage\n"
                             "18/12/2024;3;14;22;35;41;7;5;9;28;33;47\n"
                             "14/12/2024;1;12;19;30;44;2;6;11;13;24;38\n";
    const ResultsTable first = readResults(bytes);
    QVERIFY2(first.status.ok(), qPrintable(first.status.reason));
    QCOMPARE(names(first.drawsOfDay), QStringLiteral("first draw, second draw"));
    // Without a game the bonus column does not slip into the main numbers: the 7 is missing from
    // the row text.
    QCOMPARE(rowText(first.rows.first()), QStringLiteral("2024-12-18 3 14 22 35 41"));
    QCOMPARE(rowText(readWith(bytes, QStringLiteral("second")).rows.first()),
             QStringLiteral("2024-12-18 5 9 28 33 47"));
    // For a game with a bonus, the first draw has it and the second is refused, named.
    const GameShape withChance = *parseShape(QStringLiteral("5/49+1/10"));
    QCOMPARE(rowText(readWith(bytes, QStringLiteral("main"), withChance).rows.first()),
             QStringLiteral("2024-12-18 3 14 22 35 41 + 7"));
    // The game needs 5 numbers and a bonus for each draw. The second group cannot give the bonus
    // on any row, so the file is refused once, with the draw named, rather than rejected row by
    // row.
    const ResultsTable all = readWith(bytes, QStringLiteral("all"), withChance);
    QVERIFY(!all.status.ok());
    QVERIFY2(
        all.status.reason.startsWith(QStringLiteral("The second draw cannot be read: The file has 5 numbers a draw")),
        qPrintable(all.status.reason));
}

void TwoDrawsTest::labelsPastTheMostAreNoMainDraw()
{
    // The first lines show a midday and an evening draw; later lines name a draw each of
    // their own, more than a day holds: none of them is read as the evening draw.
    QByteArray bytes = "Date,Draw,1,2,3,4,5\n";
    // 100 dates with two rows each, enough to establish the label column and its two draws before
    // the odd labels begin.
    for (int d = 0; d < 100; ++d)
        for (const char* label : {"Midday", "Evening"})
            bytes += QDate(2020, 1, 1).addDays(d).toString(Qt::ISODate).toLatin1() + ',' + label + ",1,2,3,4,5\n";
    // 120 labels that occur once each, on dates of their own, with numbers that differ from those
    // above.
    for (int k = 0; k < 120; ++k)
        bytes += QDate(2021, 1, 1).addDays(k).toString(Qt::ISODate).toLatin1() + ",Extra " + QByteArray::number(k)
            + ",6,7,8,9,10\n";
    const ResultsTable t = readResults(bytes);
    QVERIFY2(t.status.ok(), qPrintable(t.status.reason));
    QCOMPARE(t.drawsOfDay.kind, DrawsOfDay::Kind::Labels);
    QCOMPARE(t.rows.size(), 100);
    // The last row read is the evening of the hundredth day: 2020 is a leap year, so January to
    // March take 91 days and day 100 is 9 April.
    QCOMPARE(t.rows.last().date, QDate(2020, 4, 9));
    // The 100 midday rows and the 120 extra ones make 220.
    QCOMPARE(t.drawsOfDay.leftOut, 220);
    // The file has 122 labels but the list of draws stops at 99. Rows whose label is not in the
    // list still count as left out.
    QCOMPARE(t.drawsOfDay.draws.size(), 99);
}

void TwoDrawsTest::oneDrawADayIsNoneOfThese_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A date given twice without a column naming the draw, a weekday column (the same on
    // both rows of a date), and numbered headings that do not start again.
    QTest::newRow("a date twice") << QByteArray("Date,1,2,3,4,5,6\n2024-12-01,1,2,3,4,5,6\n2024-12-01,7,8,9,10,11,12\n"
                                                "2024-12-04,1,2,3,4,5,7\n2024-12-04,1,2,3,4,5,8\n");
    QTest::newRow("a weekday column") << QByteArray("Date,Day,1,2,3,4,5,6\n2024-12-01,Sun,1,2,3,4,5,6\n"
                                                    "2024-12-01,Sun,7,8,9,10,11,12\n2024-12-04,Wed,1,2,3,4,5,7\n"
                                                    "2024-12-04,Wed,1,2,3,4,5,8\n");
    // B1 begins at 1 again but under another letter, and a single such column is not a second
    // group of numbers.
    QTest::newRow("a bonus after the numbers") << QByteArray("Date,N1,N2,N3,N4,N5,N6,B1\n2024-12-01,1,2,3,4,5,6,7\n"
                                                             "2024-12-04,1,2,3,4,5,7,9\n");
    // Ten numbers could be split into two draws of five, but without headings nothing says so, and
    // they must be read as one draw.
    QTest::newRow("no headings, a long run") << QByteArray("2024-12-01,1,2,3,4,5,6,7,8,9,10\n"
                                                           "2024-12-04,1,2,3,4,5,7,8,9,10,11\n");
}

void TwoDrawsTest::oneDrawADayIsNoneOfThese()
{
    QFETCH(QByteArray, bytes);
    const ResultsTable t = readResults(bytes);
    QVERIFY2(t.status.ok(), qPrintable(t.status.reason));
    QVERIFY(!t.drawsOfDay.found());
    const ResultsTable second = readWith(bytes, QStringLiteral("second"));
    // Asking for a second draw is refused here; falling back to the only draw would import numbers
    // the user did not ask for.
    QCOMPARE(second.status.reason, QStringLiteral("The file holds one draw a day; there is no second draw."));
}

void TwoDrawsTest::everyDrawIntoAGameDatabase()
{
    const QByteArray bytes = resultsFixture(QStringLiteral("two_draws_lists.csv"));
    const GameDraws empty = emptyDatabase(QStringLiteral("5/39"));
    const ResultsTable all = readWith(bytes, QStringLiteral("all"), empty.game.shape);
    QVERIFY2(all.status.ok(), qPrintable(all.status.reason));
    // With every draw read there is no single chosen one, which is held as -1.
    QCOMPARE(all.drawsOfDay.chosen, -1);
    const GameImportPlan plan = planGameImport(empty, all);
    // 7 dates with two draws each give 14. The second draw of a date is an addition, not a
    // conflict with the first.
    QCOMPARE(plan.added, 14);
    QCOMPARE(plan.conflicts, 0);
    // Oldest first, and within a date the midday draw before the evening one.
    const QStringList draws = drawTexts(plan.merged);
    // The file lists its evening column before its midday column, so this order shows that the
    // merge goes by the order of the day.
    QCOMPARE(draws.mid(0, 2), (QStringList{"2024-12-13 6 11 22 35 36", "2024-12-13 9 16 22 28 36"}));
    QCOMPARE(draws.mid(12, 2), (QStringList{"2024-12-19 1 2 11 15 26", "2024-12-19 3 4 11 27 29"}));

    // Saved and opened again, both draws of each date are there in their order, and the
    // same file adds nothing.
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("take5.draws"));
    QString why;
    QVERIFY2(writeGameDrawsFile(plan.merged, path, &why), qPrintable(why));
    const GameDrawsRead reopened = readGameDrawsFile(path);
    QVERIFY2(reopened.draws, qPrintable(reopened.message()));
    QCOMPARE(drawTexts(*reopened.draws), draws);
    // Both draws of a date are matched with those already held, so importing the same table again
    // finds all 14 present.
    const GameImportPlan again = planGameImport(*reopened.draws, all);
    QCOMPARE(again.added, 0);
    QCOMPARE(again.present, 14);
    QCOMPARE(again.conflicts, 0);
}

void TwoDrawsTest::everyDrawMeetsTheDatabasePerDrawOfTheDay()
{
    const QByteArray bytes = resultsFixture(QStringLiteral("two_draws_day_column.csv"));
    const GameDraws empty = emptyDatabase(QStringLiteral("5/39"));
    // The database starts with the 6 evening draws only, as if the main draw had been imported
    // earlier.
    const ResultsTable evenings = readWith(bytes, QStringLiteral("main"), empty.game.shape);
    GameDraws held = planGameImport(empty, evenings).merged;
    QCOMPARE(held.draws.size(), size_t(6));
    // One evening draw of the database differs from the file's.
    held.draws[3].main[0] = 38;

    const ResultsTable all = readWith(bytes, QStringLiteral("all"), empty.game.shape);
    const GameImportPlan plan = planGameImport(held, all);
    // The middays join the evenings the database holds; on 2024-12-16 neither file draw
    // is the database's, so which is which is not known: both are in conflict.
    QCOMPARE(plan.present, 5);
    QCOMPARE(plan.added, 4);
    QCOMPARE(plan.conflicts, 2);
    QCOMPARE(plan.conflictRows.first().line, 8);
    QCOMPARE(plan.conflictRows.first().reason, QStringLiteral("2024-12-16 is in the database with other numbers"));
    const QStringList draws = drawTexts(plan.merged);
    // The 6 evenings held and the 4 middays added; neither conflicting row replaces or joins the
    // draw in the database.
    QCOMPARE(draws.size(), 10);
    QCOMPARE(draws.mid(0, 2), (QStringList{"2024-12-13 8 16 29 31 36", "2024-12-13 1 2 18 22 25"}));
    // The rejected midday of 2024-12-15 leaves its evening alone.
    QCOMPARE(draws.mid(4, 2), (QStringList{"2024-12-15 6 17 20 34 35", "2024-12-16 38 21 27 30 39"}));
}

void TwoDrawsTest::classicDatabaseTakesTheMainDraw()
{
    SharedState state;
    // Planning compares the file with the table in the state, so the table is reset to an empty
    // one first.
    resetDrawTable(state);
    const ImportPlan plan =
        planImport(state, kDates, resultsFixture(QStringLiteral("two_draws_lists.csv")), ResultsOptions{}, false);
    QVERIFY2(plan.importable(), qPrintable(plan.table.status.reason));
    // A classic database takes one draw a date, so the 7 dates give 7 draws and the 7 middays are
    // left out.
    QCOMPARE(plan.added, 7);
    QCOMPARE(plan.numbers, 5);
    QCOMPARE(plan.merged.last().numbers, (QList<int>{3, 4, 11, 27, 29}));
    QCOMPARE(plan.table.drawsOfDay.leftOut, 7);

    // The highest number is the evening draws': a 44 in a midday draw left out is none of theirs.
    const ImportPlan evenings =
        planImport(state, kDates, resultsFixture(QStringLiteral("two_draws_day_column.csv")), ResultsOptions{}, false);
    // The state is still empty here, because a plan changes nothing until it is applied.
    QCOMPARE(evenings.added, 6);
    QCOMPARE(evenings.highest, 39);
}

QTEST_GUILESS_MAIN(TwoDrawsTest)
#include "test_two_draws.moc"
