/*
 * Checks how draw results are read from text tables, merged into a database of draws and written
 * out again. File bytes go to readResults(), which finds the layout and returns the rows it took
 * beside the lines it refused, each with a reason. planImport() weighs such a table against a
 * SharedState and only counts what would happen; applyImport() then carries the plan out, so a
 * plan belongs to the state it was made from. The tests build their own SharedState and share just
 * the fixed DateService and the small helpers, so none depends on another having run. Many are
 * driven by a table of rows from the function of the same name ending in _data.
 */
#include "draws/draw_table.h"
#include "draws/draws_file.h"
#include "draws/draws_import.h"
#include "draws/game_import.h"
#include "draws/record_entry.h"
#include "draws/results_dates.h"
#include "draws/results_fields.h"
#include "draws/results_file.h"
#include "games/game_presets.h"
#include "platform/dates.h"
#include "shell/shared_state.h"

#include "draws_fixture.h"
#include "support/results_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace nb;
using namespace nb::test;
using nb::test::appendRecord;
using nb::test::startedState;

namespace {

// Reads the dates back as drawDate() sees them, so a date held as text compares equal to one held
// as a date. Rows count from 1, and column 1 holds the date. A cell that is no date gives an
// invalid QDate, which tests expect as QDate().
QList<QDate> tableDates(const SharedState& s)
{
    QList<QDate> out;
    for (int r = 1; r <= s.RecCount; ++r)
        out.append(drawDate(s.DrawTable.at(1, r)));
    return out;
}

// The numbers start at column 2, after the running number and the date, and DbColCount is one past
// the last of them: a draw of 6 numbers has DbColCount 8 and fills columns 2 to 7.
QList<int> tableNumbers(const SharedState& s, int row)
{
    QList<int> out;
    for (int c = 2; c < s.DbColCount; ++c)
        out.append(int(s.DrawTable.at(c, row).toNumber()));
    return out;
}

// Weekly draws on Saturdays from `first`, numbers varying with the week.
QByteArray weeklyTable(const QDate& first, int count)
{
    QByteArray out = "Date,1,2,3,4,5,6\n";
    for (int i = 0; i < count; ++i) {
        // The remainder keeps the numbers between 1 and 45, so a table of any length fits a 6/49
        // database. Week 0 gives 1 to 6, week 39 gives 40 to 45, and week 40 starts again at 1 to
        // 6.
        const int b = i % 40;
        out += first.addDays(7 * i).toString(Qt::ISODate).toLatin1();
        for (int k = 1; k <= 6; ++k)
            out += ',' + QByteArray::number(b + k);
        out += '\n';
    }
    return out;
}

// Locale and date are both fixed here instead of being taken from the machine, so the expected
// values hold wherever the tests run.
const DateService kDates(QLocale(QLocale::English, QLocale::UnitedStates), QDate(2026, 12, 20));

} // namespace

// Qt Test runs the private slots in the order they are declared and pairs a test with its data by
// name alone: layouts_data() serves layouts() even with another test declared between them. A new
// test has to be declared here as a private slot, or it is never run.
class ResultsImportTest : public QObject {
    Q_OBJECT
private slots:
    void shapes_data();
    void shapes();
    void rejections();
    void oneColumnCounts();
    void dateOrder_data();
    void dateOrder();
    void shapeRefused_data();
    void shapeRefused();
    void notRecognised_data();
    void notRecognised();
    void mergeCounts();
    void newestFirstFileMergesOldestFirst();
    void reimportAddsNothing();
    void limitKeepsNewest();
    void dateSteps_data();
    void dateSteps();
    void titleAndReplace();
    void exportRoundTrip();
    void textDatesMeanTheSameInEveryLocale_data();
    void hugeCellsMergeAsNoNumber();
    void hostileLines_data();
    void hostileLines();
    void rejectionsKeepTheirFirstThousand();
    void datesOfManyFiguresAreNoDates();
    void textDatesMeanTheSameInEveryLocale();
    void exportToFolderFails();
    void gameColumns_data();
    void gameColumns();
    void aDamagedColumnStaysANumberColumn();
    void anotherShapeIsRefusedWhole_data();
    void anotherShapeIsRefusedWhole();
    void recognisesTheGame_data();
    void layouts_data();
    void aDrawWithoutADateStaysWhereItWas();
    void layouts();
    void recognisesTheGame();
};

// Each row gives a fixture and the format the reader must find in it without any help. Column
// indexes count from 0, unlike the texts of describeColumns(), which count from 1.
void ResultsImportTest::shapes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("header");
    QTest::addColumn<int>("dateColumn");
    // The number of fields a date takes up once the line is cut at the separator. "16 Dec 24"
    // between blanks takes three, so the numbers after it start at column 3 and not at 1.
    QTest::addColumn<int>("dateFields");
    // True when one field holds all the main numbers of a draw; numberColumns then has a single
    // entry, while numbers still tells how many a draw has.
    QTest::addColumn<bool>("oneColumn");
    QTest::addColumn<QList<int>>("numberColumns");
    QTest::addColumn<QList<int>>("bonusColumns");
    QTest::addColumn<int>("numbers");
    QTest::addColumn<int>("highest");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QDate>("firstDate");
    QTest::addColumn<QList<int>>("firstNumbers");
    QTest::addColumn<QString>("lastHeader");

    const QString utf8 = QStringLiteral("UTF-8");
    QTest::newRow("comma, header, ISO, BOM, CR LF, quoted amounts")
        << "comma_iso_header.csv" << "," << true << 0 << 1 << false << QList<int>{1, 2, 3, 4, 5, 6}
        << QList<int>{7} << 6 << 49 << utf8 << 4 << QDate(2024, 12, 21) << QList<int>{4, 15, 22, 31, 40, 47}
        << "Jackpot";
    // The draw number in column 0 must not be taken for a drawn number, although it is numeric
    // too. The euro sign in the last heading comes out right only if the bytes are decoded as
    // Windows-1252.
    QTest::newRow("semicolon, draw number first, dd.mm.yyyy, super number, Windows-1252")
        << "semicolon_dots_1252.csv" << ";" << true << 1 << 1 << false << QList<int>{2, 3, 4, 5, 6, 7}
        << QList<int>{8} << 6 << 48 << "Windows-1252" << 4 << QDate(2024, 12, 4)
        << QList<int>{5, 12, 18, 27, 33, 41} << QString::fromUtf8("Gewinnsumme (\u20AC)");
    QTest::newRow("tab, no header, mm/dd/yyyy, LF")
        << "tab_month_first.tsv" << "\t" << false << 0 << 1 << false << QList<int>{1, 2, 3, 4, 5, 6}
        << QList<int>{} << 6 << 49 << utf8 << 3 << QDate(2024, 12, 7) << QList<int>{3, 11, 19, 27, 38, 45}
        << "";
    QTest::newRow("runs of blanks, 16 Dec 24")
        << "blanks_month_names.txt" << " " << false << 0 << 3 << false << QList<int>{3, 4, 5, 6, 7, 8}
        << QList<int>{} << 6 << 45 << utf8 << 3 << QDate(2024, 12, 16) << QList<int>{3, 11, 19, 27, 38, 45}
        << "";
    QTest::newRow("one column of numbers, Monday, December 16, 2024, ball beside it")
        << "one_column_long_dates.csv" << "," << true << 0 << 1 << true << QList<int>{1} << QList<int>{2} << 5
        << 45 << utf8 << 3 << QDate(2024, 12, 16) << QList<int>{7, 12, 23, 34, 45} << "Multiplier";
    // The dashes occur both inside the date and between the numbers, so the reader has to tell the
    // two uses apart by column.
    QTest::newRow("numbers joined by dashes, 16-Dec-2024")
        << "dashes_named_months.csv" << "," << true << 0 << 1 << true << QList<int>{1} << QList<int>{} << 6 << 47
        << utf8 << 3 << QDate(2024, 12, 23) << QList<int>{4, 9, 16, 28, 33, 47} << "Numbers";
    // The comma inside the date is also the separator, so "Dec 16, 2024" falls into two fields.
    // The date therefore starts at column 0 with two fields, and the numbers begin at column 2.
    QTest::newRow("unquoted Dec 16, 2024 in a comma table")
        << "unquoted_comma_dates.csv" << "," << false << 0 << 2 << false << QList<int>{2, 3, 4, 5, 6, 7}
        << QList<int>{} << 6 << 45 << utf8 << 3 << QDate(2024, 12, 16) << QList<int>{3, 11, 19, 27, 38, 45}
        << "";
}

void ResultsImportTest::shapes()
{
    QFETCH(QString, file);
    const ResultsTable t = readResults(resultsFixture(file));
    const ResultsFormat& f = t.format;
    // Checked first, so that a fixture refused as a whole shows the reader's reason instead of a
    // string of wrong format values.
    QVERIFY2(t.status.ok(), qPrintable(t.status.reason));
    QTEST(QString(f.separator), "separator");
    QTEST(f.hasHeader, "header");
    QTEST(f.dateColumn, "dateColumn");
    QTEST(f.dateFields, "dateFields");
    QTEST(f.oneColumn, "oneColumn");
    QTEST(f.numberColumns, "numberColumns");
    QTEST(f.bonusColumns, "bonusColumns");
    QTEST(f.numbers, "numbers");
    QTEST(f.highest, "highest");
    QTEST(f.encoding, "encoding");
    // Comparing the text instead of a count makes a failure print the refused lines with their
    // reasons.
    QCOMPARE(rejectionsText(t.rejected), QString());
    // This comparison ends the test when it fails, and no data row expects 0 rows, so the calls of
    // rows.first() below never meet an empty list.
    QTEST(int(t.rows.size()), "rows");
    QTEST(t.rows.first().date, "firstDate");
    QTEST(t.rows.first().numbers, "firstNumbers");
    QTEST(f.header.isEmpty() ? QString() : f.header.last(), "lastHeader");
    // With nothing refused, both lists are of one length. gameColumns() checks the fuller rule,
    // where refused rows count towards firstRows as well.
    QCOMPARE(t.firstRows.size(), t.rows.size());
}

void ResultsImportTest::rejections()
{
    ResultsOptions known;
    known.numbers = 6;
    known.highest = 49;
    const ResultsTable t = readResults(resultsFixture(QStringLiteral("rejections.csv")), known);
    QVERIFY2(t.status.ok(), qPrintable(t.status.reason));
    QCOMPARE(rejectionsText(t.rejected), QStringLiteral("3: number 50 out of range 1..49\n"
                                                        "4: too few numbers: 5 of 6\n"
                                                        "5: number 27 repeated\n"
                                                        "6: no such date: 2024-02-30\n"
                                                        "7: no date\n"
                                                        "8: no date\n"
                                                        "9: not a number: x"));
    QCOMPARE(t.rows.size(), 2);
    QCOMPARE(t.rows[0].line, 2);
    QCOMPARE(t.rows[1].line, 10);
    QCOMPARE(t.rows[1].numbers, (QList<int>{2, 12, 22, 32, 42, 48}));

    // With an empty database the largest number read (50) becomes the highest.
    const ResultsTable fresh = readResults(resultsFixture(QStringLiteral("rejections.csv")));
    QCOMPARE(fresh.format.highest, 50);
    QCOMPARE(fresh.rows.size(), 3);
}

void ResultsImportTest::oneColumnCounts()
{
    const QByteArray bytes = "Date;Numbers\n"
                             "2024-12-02;1 2 3 4 5 6\n"
                             "2024-12-05;1 2 3 4 5 6 7\n"
                             "2024-12-09;1 2 3 4 5\n"
                             "2024-12-12;1 2 3 4 5 61\n"
                             "2024-12-16;7-8-9-10-11-12\n";
    const ResultsTable t = readResults(bytes);
    QCOMPARE(t.format.numbers, 6);
    QCOMPARE(t.format.highest, 12);
    QCOMPARE(rejectionsText(t.rejected), QStringLiteral("3: too many numbers: 7 of 6\n"
                                                        "4: too few numbers: 5 of 6\n"
                                                        "5: number 61 out of range 1..12"));
    QCOMPARE(t.rows.size(), 2);

    // Rows with no number have no say in the count: a draw of no number cannot be stored.
    const ResultsTable uneven = readResults(resultsFixture(QStringLiteral("one_column_mostly_uneven.csv")));
    QVERIFY(uneven.status.ok());
    QCOMPARE(uneven.format.numbers, 2);
    QCOMPARE(uneven.rows.size(), 1);
    QCOMPARE(uneven.rows[0].numbers, (QList<int>{1, 2}));
}

// Three things can settle the order of day and month, and the rows show which one wins: the user's
// choice first, then dates that can be read one way only, and last the locale.
void ResultsImportTest::dateOrder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("localeOrder");
    QTest::addColumn<int>("chosen"); // -1: none
    QTest::addColumn<int>("order");
    // True only when the dates themselves settled the order; an order taken from the locale or
    // from the user leaves it false.
    QTest::addColumn<bool>("fromValues");
    QTest::addColumn<QDate>("firstDate");
    QTest::addColumn<int>("rejected");
    const int dm = int(DateOrder::DayMonth);
    const int md = int(DateOrder::MonthDay);
    // The first date reads as 1 February with the day first and as 2 January with the month first,
    // and nothing else in the file decides between them. The locale does, here and in the next
    // row.
    QTest::newRow("ambiguous: a day-first locale") << "ambiguous_day_month.csv" << dm << -1 << dm << false
                                                   << QDate(2024, 2, 1) << 0;
    QTest::newRow("ambiguous: a month-first locale") << "ambiguous_day_month.csv" << md << -1 << md << false
                                                     << QDate(2024, 1, 2) << 0;
    QTest::newRow("ambiguous: the user's choice") << "ambiguous_day_month.csv" << dm << md << md << false
                                                  << QDate(2024, 1, 2) << 0;
    // The file has dates such as 12/14/2024. There is no month 14, so the month must come first,
    // although the locale says otherwise.
    QTest::newRow("a day above 12 beats the locale") << "tab_month_first.tsv" << dm << -1 << md << true
                                                     << QDate(2024, 12, 7) << 0;
    // With the day first, the opening date becomes 12 July instead of 7 December. The other two
    // rows have no valid date in that order and are refused, which shows that the choice is not
    // quietly overruled.
    QTest::newRow("the user's choice beats the values") << "tab_month_first.tsv" << md << dm << dm << false
                                                        << QDate(2024, 7, 12) << 2;
    // One date only day/month can read, one only month/day: a tie goes to day first, even
    // where the locale writes the month first.
    QTest::newRow("a tie between the values: day first") << "tie_day_month.csv" << md << -1 << dm << true
                                                         << QDate(2024, 12, 13) << 1;
}

void ResultsImportTest::dateOrder()
{
    QFETCH(QString, file);
    QFETCH(int, localeOrder);
    QFETCH(int, chosen);
    ResultsOptions options;
    options.localeOrder = DateOrder(localeOrder);
    // With -1 the option stays unset, which leaves the reader free to decide from the values or
    // the locale. Setting it to any order would count as the user's choice.
    if (chosen >= 0)
        options.order = DateOrder(chosen);
    const ResultsTable t = readResults(resultsFixture(file), options);
    QVERIFY(t.format.numericDates);
    QTEST(int(t.format.order), "order");
    QTEST(t.format.orderFromValues, "fromValues");
    QTEST(t.rows.first().date, "firstDate");
    QTEST(int(t.rejected.size()), "rejected");
    // One text serves all the data rows with refusals: in both fixtures concerned, the first
    // refused date is 12/14/2024 read with the day first.
    if (!t.rejected.isEmpty())
        QCOMPARE(t.rejected.first().reason, QStringLiteral("no such date: 12/14/2024"));
}

// Both tables are well formed and would be readable, but each goes past one limit of a database:
// the count of numbers in the first, their size in the second.
void ResultsImportTest::shapeRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QByteArray twelve;
    QByteArray high;
    for (int d = 1; d <= 4; ++d) {
        twelve += "2024-12-0" + QByteArray::number(d);
        // Row d holds the numbers 4k + d: 5, 9, up to 49 for the first row and 8 to 52 for the
        // fourth. They are distinct and stay below 60, so the count of twelve is the only thing
        // wrong.
        for (int k = 1; k <= 12; ++k)
            twelve += ',' + QByteArray::number(k * 4 + d);
        twelve += '\n';
        // Six numbers in one column, so the count is fine. The last one is 81 to 84, and the
        // highest of them, 84, is the figure in the expected message.
        high += "2024-12-0" + QByteArray::number(d) + ",5 17 33 61 70 8" + QByteArray::number(d) + "\n";
    }
    QTest::newRow("12 numbers") << twelve
                                << "The draws in this file have 12 numbers; a database holds at most 10.";
    QTest::newRow("numbers above 60") << high
                                      << "The numbers in this file go up to 84; a database holds numbers up to 60.";
}

void ResultsImportTest::shapeRefused()
{
    QFETCH(QByteArray, bytes);
    const ResultsTable t = readResults(bytes);
    // BeyondLimits says the file was understood but does not fit a database. A file with no draws
    // to be found gives NotThisKind, as notRecognised() checks.
    QCOMPARE(t.status.fault, ReadResult::Fault::BeyondLimits);
    QTEST(t.status.reason, "error");
    // Told the shape, the same file reads: the rest of a long run is left out.
    if (QTest::currentDataTag() == QByteArray("12 numbers")) {
        // Giving the count removes the only obstacle: the first six columns of the run become the
        // main numbers, and the six after them are listed as bonus columns.
        ResultsOptions six;
        six.numbers = 6;
        const ResultsTable t6 = readResults(bytes, six);
        QVERIFY2(t6.status.ok(), qPrintable(t6.status.reason));
        QCOMPARE(t6.format.numberColumns, (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(t6.format.bonusColumns, (QList<int>{7, 8, 9, 10, 11, 12}));
        QCOMPARE(t6.rows.size(), 4);
    }
}

// Inputs in which no table of draws can be found: nothing but blank lines, values without a date,
// dates without numbers, and bytes that are no text.
void ResultsImportTest::notRecognised_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray("\r\n  \n");
    QTest::newRow("no dates") << QByteArray("Name,Value\nA,1\nB,2\n");
    QTest::newRow("dates without numbers") << QByteArray("2024-12-01,abc\n2024-12-04,def\n");
    // The length has to be given because the first byte is zero. Without it the constructor would
    // stop there and make an empty array, and this row would only repeat the empty case.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\xfe", 5);
}

// A refusal must come with a reason for the user and without any rows, so that a caller has
// nothing to import by mistake.
void ResultsImportTest::notRecognised()
{
    QFETCH(QByteArray, bytes);
    const ResultsTable t = readResults(bytes);
    QCOMPARE(t.status.fault, ReadResult::Fault::NotThisKind);
    QVERIFY(!t.status.reason.isEmpty());
    QVERIFY(t.rows.isEmpty());
}

// Merges a file into a database of three draws and follows every kind of row: already present, in
// conflict, new, and repeated inside the file. Numbers are compared as a set, so a draw listed in
// another order is still the same draw.
void ResultsImportTest::mergeCounts()
{
    SharedState s = startedState();
    appendRecord(s, QDate(2024, 12, 4), {1, 2, 3, 4, 5, 6});
    appendRecord(s, QDate(2024, 12, 7), {7, 8, 9, 10, 11, 12});
    appendRecord(s, QDate(2024, 12, 11), {13, 14, 15, 16, 17, 18});
    const QByteArray file = "Date,1,2,3,4,5,6\n"
                            "2024-12-07,12,11,10,9,8,7\n"      // present, in another order
                            "2024-12-11,13,14,15,16,17,19\n"   // conflict with the database
                            "2024-11-30,20,21,22,23,24,25\n"   // new, oldest
                            "2024-12-14,26,27,28,29,30,31\n"   // new
                            "2024-12-14,26,27,28,29,30,31\n"   // the file's own repeat
                            "2024-12-18,32,33,34,35,36,37\n"   // new
                            "2024-12-18,32,33,34,35,36,38\n";  // conflict within the file
    ResultsOptions ignored;
    // The database already holds draws of six numbers, so this 5 must have no effect. If it were
    // used, the rows of six would no longer be read as the same draws.
    ignored.numbers = 5; // the database's shape holds
    // The last argument is false to merge and true to replace the database. Planning leaves the
    // state as it is until applyImport().
    const ImportPlan plan = planImport(s, kDates, file, ignored, false);
    QCOMPARE(plan.numbers, 6);
    // The file goes no higher than 38, yet the plan keeps the database's 49: draws in one database
    // share one shape.
    QCOMPARE(plan.highest, 49);
    // The new days are 30 November, 14 December and 18 December.
    QCOMPARE(plan.added, 3);
    // One is the draw of 7 December, already in the database; the other is the second 14 December
    // line, which repeats a row of the file itself.
    QCOMPARE(plan.present, 2);
    QCOMPARE(plan.conflicts, 2);
    QCOMPARE(plan.leftOut, 0);
    QCOMPARE(rejectionsText(plan.conflictRows), QStringLiteral("3: 2024-12-11 is in the database with other numbers\n"
                                                               "8: 2024-12-18 has other numbers on line 7"));
    QVERIFY(plan.changes());

    applyImport(s, plan, QStringLiteral("/tmp/results.csv"));
    QCOMPARE(s.RecCount, qint16(6));
    QCOMPARE(tableDates(s),
             (QList<QDate>{QDate(2024, 11, 30), QDate(2024, 12, 4), QDate(2024, 12, 7), QDate(2024, 12, 11),
                           QDate(2024, 12, 14), QDate(2024, 12, 18)}));
    // Column 0 is the running number. The draw of 30 November goes in before all the others, so
    // every row has to be numbered afresh.
    for (int r = 1; r <= 6; ++r)
        QCOMPARE(s.DrawTable.at(0, r).toNumber(), double(r));
    QCOMPARE(tableNumbers(s, 1), (QList<int>{20, 21, 22, 23, 24, 25}));
    QCOMPARE(tableNumbers(s, 4), (QList<int>{13, 14, 15, 16, 17, 18})); // the database's draw kept
    QCOMPARE(s.DbDirty, qint16(1));
    // Wednesday 11, Saturday 14, Wednesday 18: 3 + 4, and the next draw is Saturday.
    QCOMPARE(s.AutoDateAdd, qint16(3));
    QCOMPARE(s.AutoDateDays, qint16(4));
    nextDrawDate(s, kDates); // the database screen's refresh steps twice
    QCOMPARE(nextDrawDate(s, kDates), QDate(2024, 12, 21));
}

// Published files are often newest first; a day given twice keeps its first row in the file.
void ResultsImportTest::newestFirstFileMergesOldestFirst()
{
    for (const bool repeatedDay : {false, true}) {
        SharedState s = startedState();
        QByteArray file = "Date,1,2,3,4,5,6\n"
                          "2024-12-18,32,33,34,35,36,37\n"
                          "2024-12-14,26,27,28,29,30,31\n";
        if (repeatedDay)
            file += "2024-12-14,26,27,28,29,30,39\n";
        file += "2024-11-30,20,21,22,23,24,25\n";
        const ImportPlan plan = planImport(s, kDates, file, ResultsOptions(), false);
        QCOMPARE(plan.added, 3);
        QCOMPARE(plan.conflicts, repeatedDay ? 1 : 0);
        if (repeatedDay)
            QCOMPARE(rejectionsText(plan.conflictRows), QStringLiteral("4: 2024-12-14 has other numbers on line 3"));
        applyImport(s, plan, QStringLiteral("/tmp/results.csv"));
        QCOMPARE(tableDates(s), (QList<QDate>{QDate(2024, 11, 30), QDate(2024, 12, 14), QDate(2024, 12, 18)}));
        // Putting the rows in date order must not change which of two rows for one day counts. A
        // merge that simply walked the file from its end would meet the 39 first and keep it.
        QCOMPARE(tableNumbers(s, 2), (QList<int>{26, 27, 28, 29, 30, 31}));
    }
}

// Importing a file twice must be harmless: the second plan finds all four draws present and has
// nothing to change.
void ResultsImportTest::reimportAddsNothing()
{
    SharedState s = startedState();
    const QByteArray bytes = resultsFixture(QStringLiteral("semicolon_dots_1252.csv"));
    ImportPlan first = planImport(s, kDates, bytes, {}, false);
    QCOMPARE(first.added, 4);
    applyImport(s, first, QStringLiteral("lotto.csv"));
    // Cleared so that the check below speaks of the second import alone; the first one has set the
    // flag.
    s.DbDirty = 0;
    const ImportPlan again = planImport(s, kDates, bytes, {}, false);
    QCOMPARE(again.added, 0);
    QCOMPARE(again.present, 4);
    QCOMPARE(again.conflicts, 0);
    QVERIFY(!again.changes());
    // Applying a plan without changes must leave the database unmarked, or the user would be asked
    // to save something that is the same as before.
    applyImport(s, again, QStringLiteral("lotto.csv"));
    QCOMPARE(s.DbDirty, qint16(0));
    QCOMPARE(s.RecCount, qint16(4));
}

// A database holds at most 2000 draws. This fills one to 1990 and then offers 20 older and 20
// newer ones, so that each time 10 are too many.
void ResultsImportTest::limitKeepsNewest()
{
    SharedState s = startedState();
    const QDate first(1980, 1, 5);
    applyImport(s, planImport(s, kDates, weeklyTable(first, 1990), {}, false), QStringLiteral("old.csv"));
    QCOMPARE(s.RecCount, qint16(1990));

    // Draws older than the database's are the ones left out: none of its own goes, and
    // only what stays is counted as added.
    const ImportPlan older = planImport(s, kDates, weeklyTable(first.addDays(-7 * 20), 20), {}, false);
    // Together there would be 1990 + 20 = 2010 draws. leftOut counts all that do not fit, and
    // pushedOut those of them that come from the database. Here the 10 oldest are the file's own,
    // so only its other 10 count as added.
    QCOMPARE(older.leftOut, 10);
    QCOMPARE(older.pushedOut, 0);
    QCOMPARE(older.added, 10);

    const ImportPlan plan = planImport(s, kDates, weeklyTable(first.addDays(7 * 1990), 20), {}, false);
    // This plan is again made against 1990 draws, since the one above was never applied. The
    // file's draws are now the newest, so all 20 stay and the 10 that go are the database's
    // oldest.
    QCOMPARE(plan.added, 20);
    QCOMPARE(plan.leftOut, 10);
    QCOMPARE(plan.pushedOut, 10);
    applyImport(s, plan, QStringLiteral("new.csv"));
    QCOMPARE(s.RecCount, qint16(2000));
    // Weeks 0 to 9 are gone, so row 1 holds week 10 and row 2000 holds week 2009.
    QCOMPARE(s.DrawTable.at(1, 1).toDate(kDates), first.addDays(7 * 10));
    QCOMPARE(s.DrawTable.at(1, 2000).toDate(kDates), first.addDays(7 * 2009));
    QCOMPARE(s.DrawTable.at(0, 2000).toNumber(), 2000.0);
}

// The days between the last draws tell when the next one is due. For two draws a week, add is the
// shorter gap and days the longer, whichever came last; next is the gap that follows the last
// draw. One draw a week gives 0 and 7.
void ResultsImportTest::dateSteps_data()
{
    QTest::addColumn<QList<QDate>>("dates");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("add");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("next");
    const QDate sat(2024, 12, 7);
    QTest::newRow("weekly") << QList<QDate>{sat, sat.addDays(7), sat.addDays(14)} << true << 0 << 7 << 7;
    // A single gap is enough when it is a whole week.
    QTest::newRow("two weekly draws") << QList<QDate>{sat, sat.addDays(7)} << true << 0 << 7 << 7;
    // The gaps are 4 and then 3 days. After the 3 comes the 4 again, so the next draw is 4 days
    // away.
    QTest::newRow("Wed and Sat, ends on Sat") << QList<QDate>{sat, sat.addDays(4), sat.addDays(7)} << true << 3 << 4
                                              << 4;
    // The same two weekdays seen from the other end: gaps of 3 and then 4, so the next step is 3
    // while add and days stay as they were.
    QTest::newRow("Wed and Sat, ends on Wed") << QList<QDate>{sat.addDays(4), sat.addDays(7), sat.addDays(11)}
                                              << true << 3 << 4 << 3;
    QTest::newRow("Mon and Thu, ends on Mon") << QList<QDate>{sat.addDays(2), sat.addDays(5), sat.addDays(9)} << true
                                              << 3 << 4 << 3;
    QTest::newRow("daily") << QList<QDate>{sat, sat.addDays(1), sat.addDays(2)} << false << 0 << 0 << 0;
    // The last gap is 7 days, but the one before it is 14. Three dates that do not agree give no
    // rhythm, rather than a guess from the last gap alone.
    QTest::newRow("a missed week") << QList<QDate>{sat, sat.addDays(14), sat.addDays(21)} << false << 0 << 0 << 0;
    QTest::newRow("one draw") << QList<QDate>{sat} << false << 0 << 0 << 0;
}

void ResultsImportTest::dateSteps()
{
    QFETCH(QList<QDate>, dates);
    QFETCH(bool, found);
    DateSteps steps;
    QCOMPARE(stepsOfLastDraws(dates, steps), found);
    // Without a rhythm the steps are not looked at; the zeros in those data rows only fill the
    // columns.
    if (!found)
        return;
    QTEST(int(steps.add), "add");
    QTEST(int(steps.days), "days");
    QTEST(int(steps.next), "next");
}

// Shows what becomes of title and file name in three cases: a database without a title, one with a
// title that is merged into, and one that is replaced.
void ResultsImportTest::titleAndReplace()
{
    const QByteArray bytes = resultsFixture(QStringLiteral("tab_month_first.tsv"));
    const QString longName = QStringLiteral("/d/") + QString(45, QLatin1Char('r')) + QStringLiteral(".tsv");
    {
        SharedState s = startedState();
        applyImport(s, planImport(s, kDates, bytes, {}, false), longName);
        // The title is the file's name without its folder, cut to 40 characters. Of the 45 letters
        // and ".tsv" only 40 letters are left; a short name such as mega.csv keeps its ending.
        QCOMPARE(s.DbTitle, QString(40, QLatin1Char('r')));
    }
    {
        SharedState s = startedState();
        s.DbTitle = QStringLiteral("Weekly Draw");
        s.DbFileName = QStringLiteral("WEEK.LTO");
        applyImport(s, planImport(s, kDates, bytes, {}, false), longName);
        // A merge adds draws to a database the user has already named, so neither its title nor
        // its file may change.
        QCOMPARE(s.DbTitle, QStringLiteral("Weekly Draw"));
        QCOMPARE(s.DbFileName, QStringLiteral("WEEK.LTO"));
    }
    {
        // Replacing starts a new database of the file's shape: 5 numbers up to 45 replace
        // a 6/49 database, its title and the name of its file.
        SharedState s = startedState();
        appendRecord(s, QDate(2020, 1, 4), {1, 2, 3, 4, 5, 6});
        s.DbTitle = QStringLiteral("Weekly Draw");
        s.DbFileName = QStringLiteral("WEEK.LTO");
        s.AutoDateAdd = 3;
        s.AutoDateDays = 4;
        const ImportPlan plan = planImport(s, kDates, resultsFixture(QStringLiteral("one_column_long_dates.csv")), {}, true);
        QCOMPARE(plan.added, 3);
        applyImport(s, plan, QStringLiteral("/d/mega.csv"));
        QCOMPARE(s.RecCount, qint16(3));
        // Five numbers and the two columns before them, for the running number and the date.
        QCOMPARE(s.DbColCount, qint16(7));
        QCOMPARE(s.DbHighNum, qint16(45));
        QCOMPARE(s.DbTitle, QStringLiteral("mega.csv"));
        // The name is emptied along with the old draws, so the new database is no longer tied to
        // WEEK.LTO.
        QCOMPARE(s.DbFileName, QString());
        // Monday, Thursday, Monday: 3 + 4.
        QCOMPARE(s.AutoDateAdd, qint16(3));
        // The last draw is a Monday and the next one a Thursday, three days later.
        QCOMPARE(s.AutoDateNext, qint16(3));
    }
}

// What is written must read back as the same draws. One row holds its date as text, to show that
// the table is written with a true date all the same.
void ResultsImportTest::exportRoundTrip()
{
    SharedState s = startedState();
    appendRecord(s, QDate(2024, 12, 4), {5, 12, 18, 27, 33, 41});
    appendRecord(s, QDate(2024, 12, 7), {8, 11, 24, 30, 39, 49});
    // The third row is put together by hand, cell by cell, so that its date stays text. Columns 2
    // to 7 get three times their index: 6, 9, 12, 15, 18 and 21.
    ++s.RecCount; // a date held as text, as a file may hold it
    s.DrawTable.at(0, 3) = Cell::integer(3);
    s.DrawTable.at(1, 3) = Cell::text(QStringLiteral("11 Dec 2024"));
    for (int c = 2; c < 8; ++c)
        s.DrawTable.at(c, 3) = Cell::number(c * 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    QVERIFY(writeResultsTable(s, kDates, path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Compared byte for byte, which fixes the shape line, the CR LF line ends and the ISO dates.
    // The text "11 Dec 2024" comes out as 2024-12-11.
    QCOMPARE(bytes, QByteArray("# shape: 6/49\r\n"
                               "Date,1,2,3,4,5,6\r\n"
                               "2024-12-04,5,12,18,27,33,41\r\n"
                               "2024-12-07,8,11,24,30,39,49\r\n"
                               "2024-12-11,6,9,12,15,18,21\r\n"));

    // Starts with another shape on purpose. This database has no draws, so it must take over the
    // shape of the file; one that has draws keeps its own, as mergeCounts() shows.
    SharedState back = startedState(5, 40);
    const ImportPlan plan = planImport(back, kDates, bytes, {}, false);
    // The shape line at the top belongs to the format and must not turn up among the refused
    // lines.
    QCOMPARE(rejectionsText(plan.table.rejected), QString());
    applyImport(back, plan, path);
    QCOMPARE(back.RecCount, s.RecCount);
    QCOMPARE(back.DbColCount, s.DbColCount);
    QCOMPARE(back.DbHighNum, s.DbHighNum);
    QCOMPARE(tableDates(back), tableDates(s));
    for (int r = 1; r <= s.RecCount; ++r)
        QCOMPARE(tableNumbers(back, r), tableNumbers(s, r));
}

void ResultsImportTest::textDatesMeanTheSameInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    // The locales differ in how they order and write dates, while the expected values in the test
    // are the same for all of them.
    for (const char* name : {"C", "de_DE", "en_US", "en_GB", "fr_CA"})
        QTest::newRow(name) << name;
}

void ResultsImportTest::textDatesMeanTheSameInEveryLocale()
{
    QFETCH(QString, locale);
    const DateService dates(QLocale(locale), QDate(2026, 12, 20));
    SharedState s = startedState();
    QVERIFY(readDrawsFile(s, QStringLiteral(NB_TEST_DATA "/draws/text_dates.lto")));
    // The form the program writes, then forms that can mean one day only; "02/03/1997"
    // could be either day first or month first, and is no date in any locale.
    const QList<QDate> expected{QDate(1997, 1, 15), QDate(1997, 1, 18), QDate(1997, 1, 22), QDate(1997, 1, 25),
                                QDate()};
    QList<QDate> read;
    for (int r = 1; r <= s.RecCount; ++r)
        read.append(drawDate(s.DrawTable.at(1, r)));
    QCOMPARE(read, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    QVERIFY(writeResultsTable(s, dates, path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The draw without a readable date is still written with its numbers, behind an empty date
    // field. Dropping it would lose a draw, and guessing a date would make the file depend on the
    // locale.
    QCOMPARE(bytes, QByteArray("# shape: 6/49\r\n"
                               "Date,1,2,3,4,5,6\r\n"
                               "1997-01-15,3,11,19,27,38,45\r\n"
                               "1997-01-18,5,12,23,34,41,49\r\n"
                               "1997-01-22,1,2,3,4,5,6\r\n"
                               "1997-01-25,7,8,9,10,11,12\r\n"
                               ",13,14,15,16,17,18\r\n"));
    // Merged back into the database it came from, every dated draw is already there.
    ResultsOptions options;
    options.localeOrder = localeDateOrder(dates);
    const ImportPlan plan = planImport(s, dates, bytes, options, false);
    QCOMPARE(plan.added, 0);
    // The file has five rows, but the undated one counts neither as added nor as present nor as a
    // conflict, since there is no day to look it up by.
    QCOMPARE(plan.present, 4);
    QCOMPARE(plan.conflicts, 0);
}

void ResultsImportTest::hugeCellsMergeAsNoNumber()
{
    SharedState s = startedState();
    QVERIFY(readDrawsFile(s, QStringLiteral(NB_TEST_DATA "/draws/huge_cells.lto")));
    const QByteArray bytes = "Date,1,2,3,4,5,6\n1997-01-15,3,11,19,27,38,45\n1997-01-18,5,12,23,34,41,2\n";
    const ImportPlan plan = planImport(s, kDates, bytes, {}, false);
    // Both days are in the database, but the cells there do not give the numbers of the file. The
    // two rows must end as conflicts: neither passed off as present nor added a second time.
    QCOMPARE(plan.conflicts, 2);
    QCOMPARE(plan.added, 0);
}

// Each case puts a line at or past a limit next to two good draws, apart from the one that has no
// table at all.
void ResultsImportTest::hostileLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("rejected");
    const QByteArray head = "Date;1;2;3;4;5;6\n2024-12-04;5;12;18;27;33;41\n";
    const QByteArray tail = "2024-12-07;8;11;24;30;39;49\n";
    QTest::newRow("a line past the longest")
        << head + QByteArray(ResultsLongestLine + 1, ';') + '\n' + tail << 2
        << QStringLiteral("3: longer than %1 characters").arg(ResultsLongestLine);
    // The draw itself is 22 characters long, 10 for the date and 12 for the numbers. The blanks
    // fill the line up to exactly the longest length allowed, so it must still be read, as a third
    // row.
    QTest::newRow("the longest line") << head + "2024-12-05;1;2;3;4;5;6" + QByteArray(ResultsLongestLine - 22, ' ')
                                             + '\n' + tail
                                      << 3 << QString();
    // The draw has seven fields already, so this many separators more take the line past the limit
    // on fields while it is still short enough to pass the one on length.
    QTest::newRow("more fields than a table has")
        << head + "2024-12-05;1;2;3;4;5;6" + QByteArray(ResultsMostFields, ';') + '\n' + tail << 2
        << QStringLiteral("3: more than %1 fields").arg(ResultsMostFields);
    // With no other line there is no table to find, so the file fails as a whole, and the refused
    // line is not listed by itself.
    QTest::newRow("one huge line and nothing else") << QByteArray(10'000'000, ';') << 0 << QString();
    QTest::newRow("a huge line before the table")
        << QByteArray(1'000'000, '7') + '\n' + head + tail << 2
        << QStringLiteral("1: longer than %1 characters").arg(ResultsLongestLine);
}

// A line past the limits is refused with its number and is never cut into fields; the
// rest of the table reads as it would without it.
void ResultsImportTest::hostileLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(QString, rejected);
    const ResultsTable t = readResults(bytes);
    QCOMPARE(int(t.rows.size()), rows);
    QCOMPARE(rejectionsText(t.rejected), rejected);
    QVERIFY(t.columnCount <= ResultsMostFields);
    if (rows == 0)
        QVERIFY(!t.status.ok());
}

// The list of refused lines is cut at ResultsMostRejections, while rejectedCount goes on counting.
// A message to the user should take its total from the count and not from the size of the list.
void ResultsImportTest::rejectionsKeepTheirFirstThousand()
{
    QByteArray bytes = "Date,1,2,3,4,5,6\n";
    // Every fourth row has "x" for its date, starting with the first, and the others have a good
    // date but a 50. That makes 1500 bad rows of two kinds. The dates end in 2004, well clear of
    // the good draw in 2010.
    for (int i = 0; i < 1500; ++i)
        bytes += (i % 4 ? QDate(2000, 1, 1).addDays(i).toString(Qt::ISODate).toLatin1() : QByteArray("x"))
                 + ",1,2,3,4,5,50\n";
    bytes += "2010-01-01,1,2,3,4,5,6\n";
    // The highest number is decided by the rows: 50 is out of range only when it is fixed.
    ResultsOptions options;
    options.numbers = 6;
    options.highest = 49;
    const ResultsTable t = readResults(bytes, options);
    QCOMPARE(t.rows.size(), 1);
    QCOMPARE(t.rejectedCount, 1500);
    QCOMPARE(t.rejected.size(), ResultsMostRejections);
    // In file order, the reasons of both kinds mixed as the lines come.
    QCOMPARE(t.rejected[0].line, 2);
    QCOMPARE(t.rejected[0].reason, QStringLiteral("no date"));
    QCOMPARE(t.rejected[1].line, 3);
    QCOMPARE(t.rejected[1].reason, QStringLiteral("number 50 out of range 1..49"));
    QCOMPARE(t.rejected.last().line, ResultsMostRejections + 1);
}

// The first text starts with 2147483648, one more than a signed 32-bit integer can hold; the
// others go further and put the long run in other places. Each must give no date at all, not one
// made from figures that wrapped round.
void ResultsImportTest::datesOfManyFiguresAreNoDates()
{
    // Runs of ten and more figures once overflowed the date reader.
    for (const char* text : {"2147483648-01-01", "99999999999/1/2024", "1/1/123456789012345678901234567890",
                             "Monday 12345678901 December 2024"})
        QCOMPARE(readWrittenDate(QString::fromLatin1(text)).shape, DateShape::None);
    const ResultsTable t = readResults("Date,1,2\n2024-12-04,5,12\n2024-12-05,7,8\n99999999999-1-1,1,2\n");
    QCOMPARE(rejectionsText(t.rejected), QStringLiteral("4: no date"));
}

// A folder already has the name of the file to be written. The export must report failure and
// leave the folder in place.
void ResultsImportTest::exportToFolderFails()
{
    SharedState s = startedState();
    appendRecord(s, QDate(2024, 12, 4), {5, 12, 18, 27, 33, 41});
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("table.csv")));
    QVERIFY(!writeResultsTable(s, kDates, dir.filePath(QStringLiteral("table.csv"))));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("table.csv"))).isDir());
}


namespace {

// An unknown name ends the whole run with qFatal(). A default shape in its place would let a
// misspelt name in the data tables test something else unnoticed.
GameShape presetShape(const char* name)
{
    const Game* game = findPreset(QString::fromUtf8(name));
    if (!game)
        qFatal("no preset %s", name);
    return game->shape;
}

} // namespace

// With a game given, its shape decides what each column is for. The texts of describeColumns()
// count the columns from 1.
void ResultsImportTest::gameColumns_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("columns");    // describeColumns()
    QTest::addColumn<QList<int>>("main");    // of the first row taken
    QTest::addColumn<QList<int>>("bonus");
    QTest::addColumn<QString>("rejections");
    QTest::newRow("lucky stars by their heading, a draw number left out")
        << "euromillions_lucky_stars.csv" << "EuroMillions" << "columns: 1 date, 2-6 main numbers, 7-8 bonus, 9-10 left out"
        << QList<int>{5, 12, 33, 41, 50} << QList<int>{3, 12} << QString();
    // One field holds six numbers. Powerball draws five up to 69 and one up to 26, so the first
    // five are the main numbers and the sixth is the bonus. A bonus of 70 breaks the bonus's own
    // range, and only its row is refused.
    QTest::newRow("the whole draw in one column, split by the game")
        << "powerball_whole_draw.csv" << "Powerball" << "columns: 1 date, 2 the draw, 3 left out"
        << QList<int>{5, 12, 33, 61, 69} << QList<int>{26} << "6: bonus number 70 is outside 1..26";
    QTest::newRow("a column of main numbers, the bonus beside it")
        << "mega_millions_ball_beside.csv" << "Mega Millions" << "columns: 1 date, 2 main numbers, 3 bonus, 4 left out"
        << QList<int>{5, 12, 33, 61, 70} << QList<int>{24} << QString();
    // The ball set is a number and stands right after the date. Taken by position it would become
    // the first main number and push the real ones along by one column.
    QTest::newRow("a ball set is no main number")
        << "ball_set_before_numbers.csv" << "UK Lotto" << "columns: 1 date, 2 left out, 3-8 main numbers, 9 bonus"
        << QList<int>{5, 12, 33, 41, 50, 59} << QList<int>{7} << QString();
    QTest::newRow("a round counter is no main number")
        << "cycle_counter.csv" << "Polish Lotto" << "columns: 1 date, 2 left out, 3-8 main numbers"
        << QList<int>{4, 15, 22, 31, 40, 47} << QList<int>{} << QString();
}

void ResultsImportTest::gameColumns()
{
    QFETCH(QString, file);
    QFETCH(QString, game);
    ResultsOptions options;
    // The bytes made by toUtf8() live until the end of this statement, long enough for
    // presetShape() to use the pointer.
    options.game = presetShape(game.toUtf8().constData());
    const ResultsTable t = readResults(resultsFixture(file), options);
    QVERIFY2(t.status.ok(), qPrintable(t.status.reason));
    QTEST(describeColumns(t), "columns");
    QVERIFY(!t.rows.isEmpty());
    QTEST(t.rows.first().numbers, "main");
    QTEST(t.rows.first().bonus, "bonus");
    QTEST(rejectionsText(t.rejected), "rejections");
    // Each row seen was either taken or refused; none may vanish without a reason.
    QCOMPARE(t.rows.size() + t.rejectedCount, t.firstRows.size());
}

void ResultsImportTest::aDamagedColumnStaysANumberColumn()
{
    // Three bad values of seven: the column stays one of the draw's, and those rows go.
    const ResultsTable t = readResults(resultsFixture(QStringLiteral("damaged_column.csv")));
    QVERIFY2(t.status.ok(), qPrintable(t.status.reason));
    QCOMPARE(t.format.numbers, 6);
    // If the damaged column were dropped, the draws would be read as five numbers, with no sign
    // that one is lacking.
    QCOMPARE(t.format.numberColumns, (QList<int>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(rejectionsText(t.rejected),
             QStringLiteral("3: not a number: x\n5: not a number: ?\n7: not a number: n/a"));
    QCOMPARE(t.rows.size(), 4);
    QCOMPARE(t.format.highest, 49);
}

// A file made for another game gets one message for the whole of it. Taking its rows one by one
// would give a long list of refusals, or worse, draws cut down to fit.
void ResultsImportTest::anotherShapeIsRefusedWhole_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("game"); // empty: into a classic database of 6 numbers up to 49
    QTest::addColumn<QString>("message");
    QTest::newRow("keno into a lotto game") << "wide_keno.csv" << "Polish Lotto"
                                            << "The file has 20 numbers a draw; a 6/49 draw has 6 numbers.";
    QTest::newRow("keno into a classic database")
        << "wide_keno.csv" << QString() << "The file has 20 numbers a draw; the database's draws have 6 numbers up to 49.";
    // EuroMillions has five numbers and two bonus numbers, seven in all, where Powerball has six.
    // The second bonus must not be dropped in silence to make the rows fit.
    QTest::newRow("a bonus more than the game's")
        << "euromillions_lucky_stars.csv" << "Powerball"
        << "The file has 7 numbers a draw; a 5/69+1/26 draw needs exactly 6 (5 main numbers, then 1 bonus).";
    // The main numbers reach 50 where this game stops at 39. It matters that most rows do so: a
    // single value out of range costs only its own row, as the bonus of 70 does in
    // gameColumns_data().
    QTest::newRow("numbers above the game's in most rows")
        << "euromillions_lucky_stars.csv" << "NY Take 5"
        << "The numbers in this file go up to 50 in most rows; a 5/39 draw's go up to 39.";
}

void ResultsImportTest::anotherShapeIsRefusedWhole()
{
    QFETCH(QString, file);
    QFETCH(QString, game);
    QFETCH(QString, message);
    // Without a game the shape comes from draws already in a database, so this case needs a filled
    // SharedState and goes through planImport().
    if (game.isEmpty()) {
        SharedState s = startedState();
        applyImport(s, planImport(s, kDates, weeklyTable(QDate(2024, 1, 6), 3), {}, false), QStringLiteral("a.csv"));
        // The three weeks from weeklyTable() go no higher than 8. The highest is set by hand so
        // that the database is the 6/49 one named in the message.
        s.DbHighNum = 49;
        const ImportPlan plan = planImport(s, kDates, resultsFixture(file), {}, false);
        QVERIFY(!plan.importable());
        QCOMPARE(plan.table.status.reason, message);
        QVERIFY(!plan.changes());
        return;
    }
    ResultsOptions options;
    options.game = presetShape(game.toUtf8().constData());
    const ResultsTable t = readResults(resultsFixture(file), options);
    QVERIFY(!t.status.ok());
    QCOMPARE(t.status.reason, message);
}

// An exact match needs the count, the bonus and the highest number to be those of the game. More
// than one name can match, and sure is still true, because games of one shape read the file in the
// same way.
void ResultsImportTest::recognisesTheGame_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("exact"); // the names, in the presets' order
    QTest::addColumn<bool>("sure");
    QTest::addColumn<bool>("others"); // games that fit with room above the file's numbers
    QTest::newRow("two games of one shape") << resultsFixture("euromillions_lucky_stars.csv")
                                            << QStringList{"EuroMillions", "EuroJackpot"} << true << false;
    QTest::newRow("the bonus beside a column of the main numbers")
        << resultsFixture("mega_millions_ball_beside.csv") << QStringList{"Mega Millions"} << true << false;
    // Exact matches and other candidates can occur together: the numbers reach the highest of
    // these two games, and larger games would hold them too.
    QTest::newRow("a ball set left out") << resultsFixture("ball_set_before_numbers.csv")
                                         << QStringList{"NY Lotto", "UK Lotto"} << true << true;
    // Six numbers up to 47 fit 6/49 and larger: the highest is the game's, and no game
    // of 6 of 47 without a bonus is known.
    QTest::newRow("no game's highest") << resultsFixture("six_up_to_47.csv") << QStringList{} << false << true;
    // The file never reaches 80, so keno is only a possible game and not an exact match.
    QTest::newRow("keno numbers short of 80") << resultsFixture("wide_keno.csv") << QStringList{} << false << true;
    QTest::newRow("no results") << QByteArray("Name,Value\nA,1\n") << QStringList{} << false << false;
}

void ResultsImportTest::recognisesTheGame()
{
    QFETCH(QByteArray, bytes);
    const RecognisedGames found = recogniseGames(bytes, presetGames());
    QTEST(exactGameNames(found), "exact");
    QTEST(found.sure(), "sure");
    QTEST(!found.others.isEmpty(), "others");
}

// Layouts that differ from a plain table in one respect each. The expected dates stand in the
// order of the file, newest first, since readResults() does not sort; only the merge does.
void ResultsImportTest::layouts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("game"); // empty: a classic database
    QTest::addColumn<QList<QDate>>("dates");
    QTest::addColumn<QList<int>>("main"); // of the first row
    QTest::addColumn<QList<int>>("bonus");
    QTest::addColumn<QString>("rejections");
    QTest::newRow("yyyymmdd, a complementary ball")
        << "yyyymmdd_semicolons.csv" << "La Primitiva"
        << QList<QDate>{QDate(2008, 12, 31), QDate(2008, 12, 27), QDate(2008, 12, 24)} << QList<int>{3, 11, 19, 27, 38, 45}
        << QList<int>{7} << QString();
    // The same file as above, read without a game. The dates and main numbers are unchanged, but
    // the rows carry no bonus, as a classic database has no place for one.
    QTest::newRow("yyyymmdd into a classic database")
        << "yyyymmdd_semicolons.csv" << QString()
        << QList<QDate>{QDate(2008, 12, 31), QDate(2008, 12, 27), QDate(2008, 12, 24)} << QList<int>{3, 11, 19, 27, 38, 45}
        << QList<int>{} << QString();
    // The time behind the date must neither spoil the date nor be taken for a number.
    QTest::newRow("ISO date-times")
        << "iso_date_times.csv" << "Mega Millions"
        << QList<QDate>{QDate(2024, 1, 5), QDate(2024, 1, 2), QDate(2023, 12, 29)} << QList<int>{5, 12, 33, 61, 70}
        << QList<int>{24} << QString();
    // The "sep=" line is line 1: the rows keep their lines' numbers.
    QTest::newRow("a sep= first line")
        << "sep_line_first.csv" << "Lotto 6 aus 49"
        << QList<QDate>{QDate(2024, 12, 21), QDate(2024, 12, 18), QDate(2024, 12, 11)} << QList<int>{4, 15, 22, 31, 40, 47}
        << QList<int>{0} << "5: bonus number 12 is outside 0..9";
    // The heading "Draw Date" is one field, the rows' "Dec 21, 2024" two: "Powerball" heads
    // the column after the fifth number, not the fifth.
    QTest::newRow("a header of one field for a date of two")
        << "shifted_header.csv" << "Powerball"
        << QList<QDate>{QDate(2024, 12, 21), QDate(2024, 12, 18), QDate(2024, 12, 16)} << QList<int>{5, 12, 33, 61, 69}
        << QList<int>{26} << QString();
    QTest::newRow("UTF-16 with its byte-order mark")
        << "utf16_tabs.txt" << QString()
        << QList<QDate>{QDate(2024, 12, 16), QDate(2024, 12, 13), QDate(2024, 12, 9)} << QList<int>{3, 11, 19, 27, 38, 45}
        << QList<int>{} << QString();
}

void ResultsImportTest::layouts()
{
    QFETCH(QString, file);
    QFETCH(QString, game);
    ResultsOptions options;
    // Without a game the option stays unset, and the reader works out the shape from the file
    // alone.
    if (!game.isEmpty())
        options.game = presetShape(game.toUtf8().constData());
    const ResultsTable t = readResults(resultsFixture(file), options);
    QVERIFY2(t.status.ok(), qPrintable(t.status.reason));
    QTEST(rejectionsText(t.rejected), "rejections");
    QTEST(rowDates(t), "dates");
    QTEST(t.rows.first().numbers, "main");
    QTEST(t.rows.first().bonus, "bonus");
}

// A draw without a date cannot be sorted, so it has to keep its place among its neighbours while
// new draws are put in around it.
void ResultsImportTest::aDrawWithoutADateStaysWhereItWas()
{
    SharedState s = startedState();
    appendRecord(s, QDate(2024, 1, 6), {1, 2, 3, 4, 5, 6});
    appendRecord(s, QDate(2024, 1, 6), {7, 8, 9, 10, 11, 12});
    // Empties the date of the second row once it has been appended; its numbers remain.
    s.DrawTable.at(1, 2) = Cell();
    appendRecord(s, QDate(2024, 1, 20), {13, 14, 15, 16, 17, 18});
    const QByteArray file = "Date,1,2,3,4,5,6\n2024-01-27,1,2,3,4,5,7\n2024-01-13,1,2,3,4,5,8\n";
    const ImportPlan plan = planImport(s, kDates, file, {}, false);
    QCOMPARE(plan.added, 2);
    applyImport(s, plan, QStringLiteral("new.csv"));
    // The draw of 13 January goes between the undated row and 20 January, and 27 January goes to
    // the end. The undated draw is still second, right after 6 January.
    QCOMPARE(tableDates(s), (QList<QDate>{QDate(2024, 1, 6), QDate(), QDate(2024, 1, 13), QDate(2024, 1, 20),
                                          QDate(2024, 1, 27)}));
    QCOMPARE(tableNumbers(s, 2), (QList<int>{7, 8, 9, 10, 11, 12}));
}

// Makes a main() with a QCoreApplication, so the tests run without a display. The .moc file has to
// be included after it because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(ResultsImportTest)
#include "test_results_import.moc"
