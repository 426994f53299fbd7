// The results reader's layouts beyond one date field and a run of number columns: a date
// in three fields, numbered lines with the draw joined by commas, year-first figures; the
// game recognised from a file read once; and what a file that is not understood is told.

#include "draws/game_import.h"
#include "draws/results_file.h"
#include "games/game_presets.h"
#include "support/results_fixture.h"

#include <QFile>
#include <QtTest>

using namespace nb;
using namespace nb::test;

namespace {

// Made-up draws of six numbers and a bonus ball, one a week from 2020; the rows after
// `lowUntil` may hold 49, the ones before go no higher than 47. The bonus is 11..17 and
// none of the row's numbers, or with `bonusAmongMain` one of them (1..9).
QByteArray sixAndBonus(int rows, int lowUntil, bool bonusAmongMain)
{
    QByteArray out = "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\n";
    for (int i = 0; i < rows; ++i) {
        const int top = i < lowUntil ? 47 : 49;
        const int first = 1 + i % 9;
        QList<int> balls{first, 10 + i % 7, 20 + i % 5, 30 + i % 4, 40 + i % 3, top - i % 2};
        const int bonus = bonusAmongMain ? first : 11 + (i + 3) % 7;
        out += QDate(2020, 1, 4).addDays(7 * i).toString(Qt::ISODate).toLatin1();
        for (const int b : balls)
            out += ',' + QByteArray::number(b);
        out += ',' + QByteArray::number(bonus) + '\n';
    }
    return out;
}

} // namespace

class ResultsLayoutsTest : public QObject {
    Q_OBJECT
private slots:
    void layouts_data();
    void layouts();
    void recognisesTheGame_data();
    void recognisesTheGame();
    void notUnderstoodSaysWhatWasFound_data();
    void notUnderstoodSaysWhatWasFound();
};

void ResultsLayoutsTest::layouts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("game"); // empty: a classic database
    QTest::addColumn<int>("order");    // -1: decided by the values (else the locale's, day first)
    QTest::addColumn<QList<QDate>>("dates");
    QTest::addColumn<QList<int>>("main"); // of the first row
    QTest::addColumn<QString>("rejections");
    QTest::addColumn<QString>("columns"); // describeColumns()

    // Month, day and year in three fields and no header: 12,16 can only be month first.
    QTest::newRow("a date in three fields, decided by the values")
        << "texas_three_fields.csv" << "Lotto Texas" << -1
        << QList<QDate>{QDate(2024, 12, 16), QDate(2024, 12, 14), QDate(2024, 12, 11), QDate(2024, 12, 9),
                        QDate(2024, 12, 7)}
        << QList<int>{3, 14, 22, 35, 41, 50} << "6: not a number: x"
        << "columns: 1 left out, 2-4 date, 5-10 main numbers";
    // Without the headings 2024;3;12 would be 12 March.
    QTest::newRow("year, day and month named by the headings")
        << "three_fields_named_year_day_month.csv" << QString() << -1
        << QList<QDate>{QDate(2024, 12, 3), QDate(2024, 11, 30), QDate(2024, 12, 7)}
        << QList<int>{4, 15, 22, 31, 40, 47} << QString() << "columns: 1-3 date, 4-9 main numbers";
    // No day above 12: the headings decide, not the locale's day first.
    QTest::newRow("month and day named by the headings")
        << "three_fields_named_month_day.csv" << QString() << -1
        << QList<QDate>{QDate(2024, 1, 5), QDate(2024, 1, 8), QDate(2024, 1, 12)}
        << QList<int>{3, 11, 19, 27, 38, 45} << QString() << "columns: 1-3 date, 4-9 main numbers";
    // "Draw Date" is one heading over three fields: N1 heads the first number.
    QTest::newRow("one heading over a date in three fields")
        << "three_fields_one_heading.csv" << "Lotto Texas" << -1
        << QList<QDate>{QDate(2024, 12, 16), QDate(2024, 12, 14), QDate(2024, 12, 11)}
        << QList<int>{3, 14, 22, 35, 41, 50} << QString() << "columns: 1 left out, 2-4 date, 5-10 main numbers";
    QTest::newRow("numbered lines, the draw joined by commas")
        << "polish_numbered_lines.txt" << "Polish Lotto" << -1
        << QList<QDate>{QDate(1957, 1, 27), QDate(1957, 2, 3), QDate(1957, 2, 10), QDate(1957, 2, 24)}
        << QList<int>{8, 12, 31, 39, 43, 45} << "4: not a number: 1,2,x,4,5,6"
        << "columns: 1 left out, 2 date, 3 main numbers";
    QTest::newRow("numbered lines into a classic database")
        << "polish_numbered_lines.txt" << QString() << -1
        << QList<QDate>{QDate(1957, 1, 27), QDate(1957, 2, 3), QDate(1957, 2, 10), QDate(1957, 2, 24)}
        << QList<int>{8, 12, 31, 39, 43, 45} << "4: not a number: 1,2,x,4,5,6"
        << "columns: 1 left out, 2 date, 3 main numbers";
    // 24-12-16: the values say day first (24 December 2016); the user says year first.
    QTest::newRow("two figures first, as the values read them")
        << "two_figure_year_first.csv" << QString() << -1
        << QList<QDate>{QDate(2016, 12, 24), QDate(2009, 12, 24), QDate(2002, 12, 24)}
        << QList<int>{3, 11, 19, 27, 38, 45} << QString() << "columns: 1 date, 2-7 main numbers";
    QTest::newRow("two figures first, year first as the user says")
        << "two_figure_year_first.csv" << QString() << int(DateOrder::YearMonthDay)
        << QList<QDate>{QDate(2024, 12, 16), QDate(2024, 12, 9), QDate(2024, 12, 2)}
        << QList<int>{3, 11, 19, 27, 38, 45} << QString() << "columns: 1 date, 2-7 main numbers; dates read year first";
    // A four-digit year last cannot come first: the day comes first.
    QTest::newRow("year first asked of dates with the year last")
        << "three_fields_named_month_day.csv" << QString() << int(DateOrder::YearMonthDay)
        << QList<QDate>{QDate(2024, 1, 5), QDate(2024, 1, 8), QDate(2024, 1, 12)}
        << QList<int>{3, 11, 19, 27, 38, 45} << QString() << "columns: 1-3 date, 4-9 main numbers";
}

void ResultsLayoutsTest::layouts()
{
    QFETCH(QString, file);
    QFETCH(QString, game);
    QFETCH(int, order);
    ResultsOptions options;
    if (!game.isEmpty())
        options.game = findPreset(game)->shape;
    if (order >= 0)
        options.order = DateOrder(order);
    const ResultsTable t = readResults(resultsFixture(file), options);
    QVERIFY2(t.status.ok(), qPrintable(t.status.reason));
    QTEST(rejectionsText(t.rejected), "rejections");
    QTEST(rowDates(t), "dates");
    QTEST(t.rows.first().numbers, "main");
    QTEST(describeColumns(t), "columns");
}

void ResultsLayoutsTest::recognisesTheGame_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("exact");
    QTest::addColumn<bool>("sure");
    QTest::newRow("a date in three fields") << resultsFixture("texas_three_fields.csv") << QStringList{"Lotto Texas"} << true;
    QTest::newRow("numbered lines")
        << resultsFixture("polish_numbered_lines.txt").replace("4. 17.02.1957 1,2,x,4,5,6\n", "")
        << QStringList{"Polish Lotto"} << true;
    // The first 200 lines go up to 47 only: the whole file decides the highest.
    QTest::newRow("the highest number after the first lines")
        << sixAndBonus(1200, 200, false) << QStringList{"Canada Lotto 6/49", "La Primitiva"} << true;
    QTest::newRow("no higher than the first lines")
        << sixAndBonus(260, 260, false) << QStringList{"Irish Lotto"} << true;
    // A bonus that is one of the draw's numbers is drawn from a pool of its own.
    QTest::newRow("a bonus among the main numbers")
        << sixAndBonus(260, 0, true) << QStringList{"Lotto 6 aus 49"} << true;
    // The first row's bonus 6 is none of its numbers, the others' is one of theirs: rows
    // alike in their largest numbers, and yet no supplementary's draws.
    QByteArray mixed = "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\n2020-01-04,5,12,23,34,41,49,6\n";
    for (int i = 1; i <= 20; ++i)
        mixed += QDate(2020, 1, 4).addDays(7 * i).toString(Qt::ISODate).toLatin1() + ",6,12,23,34,41,49,6\n";
    QTest::newRow("a bonus among the main numbers after the first row") << mixed << QStringList{} << false;
    // Old Macintosh line ends, and a line too long to read among the first: the first lines
    // are judged as the reader takes them.
    QTest::newRow("lone CR line ends")
        << sixAndBonus(1200, 200, false).replace('\n', '\r') << QStringList{"Canada Lotto 6/49", "La Primitiva"} << true;
    QByteArray longLine = sixAndBonus(260, 260, false);
    longLine.insert(longLine.indexOf('\n') + 1, QByteArray(100'000, ';') + "\r\n");
    QTest::newRow("a long line among the first") << longLine << QStringList{"Irish Lotto"} << true;
}

void ResultsLayoutsTest::recognisesTheGame()
{
    QFETCH(QByteArray, bytes);
    const RecognisedGames found = recogniseGames(bytes, presetGames());
    QTEST(exactGameNames(found), "exact");
    QTEST(found.sure(), "sure");
}

void ResultsLayoutsTest::notUnderstoodSaysWhatWasFound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("found");
    QTest::addColumn<int>("columns"); // of the preview's rows
    QTest::newRow("no date column")
        << QByteArray("N1;N2;N3;N4;N5;N6\n1;2;3;4;5;6\n7;8;9;10;11;12\n")
        << "found numbers (columns 1-6) but no date column, in 6 columns separated by ';'" << 6;
    QTest::newRow("no numbers")
        << QByteArray("Date,Winner\n2024-12-01,Ann\n2024-12-04,Bob\n")
        << "found a date column (1) but no run of numbers, in 2 columns separated by ','" << 2;
    QTest::newRow("numbers only before the date")
        << QByteArray("1\t2\t3\t4\t5\t6\t2024-12-01\n7\t8\t9\t10\t11\t12\t2024-12-04\n")
        << "found a date column (7) but no run of numbers after it, in 7 columns separated by tabs" << 7;
    QTest::newRow("neither") << QByteArray("Name;Town;Note\nAnn;Oslo;x\nBob;Rome;y\n")
                             << "found 3 columns separated by ';', with no date column and no numbers" << 3;
    QTest::newRow("one field a line") << QByteArray("hello\nworld\n")
                                      << "found one field a line: no tab, ';', ',' or blank divides the lines into "
                                         "columns"
                                      << 1;
}

// Never an empty preview: the lines as the telling separator splits them, and why.
void ResultsLayoutsTest::notUnderstoodSaysWhatWasFound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, found);
    const ResultsTable t = readResults(bytes);
    QCOMPARE(t.status.fault, ReadResult::Fault::NotThisKind);
    QCOMPARE(t.status.reason, QStringLiteral("No column of dates followed by the draw's numbers was found: %1.").arg(found));
    QCOMPARE(t.firstRows.size(), qsizetype(bytes.count('\n')));
    QTEST(t.columnCount, "columns");
}

QTEST_GUILESS_MAIN(ResultsLayoutsTest)
#include "test_results_layouts.moc"
