/*
 * Tests how the columns of a published results file get their roles: by recognition, or by text
 * such as 1=date,2-7=main that overrules it. parseColumnRoles turns the text into a list with one
 * role a column; readResults takes that list in its options and returns a table, from which
 * columnRoles and describeColumns tell what was used. The line describeColumns prints must itself
 * be accepted as roles text, which ties both directions together. Options without a game read the
 * file for a classic database, which keeps no bonus.
 */
#include "draws/results_file.h"
#include "games/game_presets.h"
#include "support/results_fixture.h"

#include <QFile>
#include <QtTest>

using namespace nb;
using namespace nb::test;

namespace {

// An empty name gives no shape, which means a classic database. An unknown preset ends the run
// through qFatal; if it gave nullopt as well, a mistyped game would quietly test the classic
// reading instead.
std::optional<GameShape> presetShape(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    const Game* game = findPreset(name);
    if (!game)
        qFatal("no preset %s", qPrintable(name));
    return game->shape;
}

// For texts that must parse, as a refusal ends the whole run. Where a test has a local variable
// named roles, it must call this as ::roles.
QList<ColumnRole> roles(const char* text)
{
    QString why;
    const std::optional<QList<ColumnRole>> r = parseColumnRoles(QString::fromUtf8(text), &why);
    if (!r)
        qFatal("roles '%s' refused: %s", text, qPrintable(why));
    return *r;
}

} // namespace

// Lets QtTest carry such a list in a data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<ColumnRole>)

class ImportColumnsTest : public QObject {
    Q_OBJECT
private slots:
    void rolesText_data();
    void rolesText();
    void rolesTextRefused_data();
    void rolesTextRefused();
    void forcedRolesFixWhatRecognitionGotWrong_data();
    void forcedRolesFixWhatRecognitionGotWrong();
    void printedColumnsReadTheSameBack_data();
    void printedColumnsReadTheSameBack();
    void forcedRolesRefused_data();
    void forcedRolesRefused();
    void aBonusHeadedBeforeTheMainNumbersStaysTheBonus();
};

void ImportColumnsTest::rolesText_data()
{
    using R = ColumnRole;
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<ColumnRole>>("roles");
    // The list is in column order whatever the order of the text: column 2, named last, comes out
    // second.
    QTest::newRow("terse") << "1=date,3-5=main,6=bonus,2=skip"
                           << QList<R>{R::Date, R::LeftOut, R::Main, R::Main, R::Main, R::Bonus};
    // "the draw" is a column holding the whole draw, while "draw of the day" in the next row
    // merely tells draws apart and becomes LeftOut. The part after the semicolon gives no role.
    QTest::newRow("as printed, the date order's tail too")
        << "columns: 1 date, 2 the draw, 3 left out; dates read day first" << QList<R>{R::Date, R::Draw, R::LeftOut};
    QTest::newRow("as printed for a file of several draws a day")
        << "columns: 1 date, 2 draw of the day, 3-4 main numbers, 5-6 midday draw (left out)"
        << QList<R>{R::Date, R::LeftOut, R::Main, R::Main, R::LeftOut, R::LeftOut};
    // Column 5 is not named, so it is filled in as LeftOut, and the list ends at 6, the highest
    // column given. The empty piece between two commas is passed over.
    QTest::newRow("printed words, blanks and case")
        << " 2 - 3 DATE ,1 main numbers, 4 Draw ,, 6=left out" << QList<R>{R::Main, R::Date, R::Date, R::Draw, R::LeftOut, R::LeftOut};
}

void ImportColumnsTest::rolesText()
{
    QFETCH(QString, text);
    QString why;
    const std::optional<QList<ColumnRole>> parsed = parseColumnRoles(text, &why);
    QVERIFY2(parsed, qPrintable(why));
    QTEST(*parsed, "roles");
}

void ImportColumnsTest::rolesTextRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");
    QTest::newRow("nothing") << " , " << "no column is given a role.";
    // 7 lies within 2-7, so a repeat must be found inside a range as well as between single
    // columns.
    QTest::newRow("a column twice") << "1=date,2-7=main,7=bonus" << "column 7 is given more than once.";
    QTest::newRow("unknown role") << "1=date,2-7=numbers" << "'2-7=numbers': the roles are date, main, bonus, draw and skip.";
    QTest::newRow("column 0") << "0=date" << "'0=date': columns are counted from 1, the lower first.";
    QTest::newRow("range backwards") << "1=date,7-2=main" << "'7-2=main': columns are counted from 1, the lower first.";
    QTest::newRow("beyond a line's fields") << "1=date,300=main" << "'300=main': a line has at most 256 columns.";
    QTest::newRow("no role") << "1=date,2" << "'2' is no column and role such as 3-8=main.";
    // The tail about the date order is accepted in rolesText; other words after a semicolon are
    // refused.
    QTest::newRow("another tail") << "1 date, 2-7 main; whatever" << "'whatever' is no column and role.";
}

void ImportColumnsTest::rolesTextRefused()
{
    QFETCH(QString, text);
    QString why;
    QVERIFY(!parseColumnRoles(text, &why));
    QTEST(why, "why");
}

void ImportColumnsTest::forcedRolesFixWhatRecognitionGotWrong_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("game"); // empty: a classic database
    QTest::addColumn<QString>("roles");
    QTest::addColumn<QString>("recognised"); // describeColumns() without the roles
    QTest::addColumn<QList<int>>("main");    // of the first row, with the roles
    QTest::addColumn<QList<int>>("bonus");
    // Without roles the file gives seven main numbers. The roles stop at column 7, and column 8,
    // not being named, is left out.
    QTest::newRow("an extra ball no heading names")
        << "unnamed_extra_ball.csv" << QString() << "1=date,2-7=main"
        << "columns: 1 date, 2-8 main numbers" << QList<int>{3, 11, 19, 27, 38, 45} << QList<int>{};
    // Column 2 holds the bonus, 26, which recognition takes for a main number, and it takes the
    // last main number for the bonus.
    QTest::newRow("the bonus before the main numbers")
        << "powerball_first.csv" << "Powerball" << "1=date,2=bonus,3-7=main"
        << "columns: 1 date, 2-6 main numbers, 7 bonus" << QList<int>{5, 12, 33, 61, 69} << QList<int>{26};
}

void ImportColumnsTest::forcedRolesFixWhatRecognitionGotWrong()
{
    QFETCH(QString, file);
    QFETCH(QString, game);
    QFETCH(QString, roles);
    ResultsOptions options;
    options.game = presetShape(game);
    const QByteArray bytes = resultsFixture(file);
    // The first read has no roles and must get the columns wrong in the known way. Otherwise the
    // forced roles would prove nothing.
    QTEST(describeColumns(readResults(bytes, options)), "recognised");

    options.columns = ::roles(roles.toUtf8().constData());
    const ResultsTable t = readResults(bytes, options);
    QVERIFY2(!t.rows.isEmpty(), qPrintable(t.status.reason + rejectionsText(t.rejected)));
    QCOMPARE(t.rejectedCount, 0);
    QTEST(t.rows.first().numbers, "main");
    QTEST(t.rows.first().bonus, "bonus");
    // columnRoles has an entry for each column of the file, while the roles given end at the last
    // column named. The list is padded with LeftOut before comparing: roles for columns 1 to 7 of
    // a file with an eighth need at least one more.
    QList<ColumnRole> given = *options.columns;
    given.resize(columnRoles(t).size(), ColumnRole::LeftOut);
    QCOMPARE(columnRoles(t), given);
}

void ImportColumnsTest::printedColumnsReadTheSameBack_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("game");
    QTest::newRow("classic, a bonus left out") << "comma_iso_header.csv" << QString();
    QTest::newRow("classic, one column of numbers") << "one_column_long_dates.csv" << QString();
    QTest::newRow("a date over fields") << "unquoted_comma_dates.csv" << QString();
    QTest::newRow("two draws a day, side by side") << "two_draws_groups.csv" << QString();
    QTest::newRow("two draws a day, a column naming the draw") << "two_draws_day_column.csv" << QString();
    QTest::newRow("game, named bonus") << "euromillions_lucky_stars.csv" << "EuroMillions";
    QTest::newRow("game, the whole draw") << "powerball_whole_draw.csv" << "Powerball";
    QTest::newRow("game, main numbers with the bonus beside") << "mega_millions_ball_beside.csv" << "Mega Millions";
    QTest::newRow("game, a ball set left out") << "ball_set_before_numbers.csv" << "UK Lotto";
}

void ImportColumnsTest::printedColumnsReadTheSameBack()
{
    // The line the command line prints, given back as the roles, reads the file the same.
    QFETCH(QString, file);
    QFETCH(QString, game);
    ResultsOptions options;
    options.game = presetShape(game);
    const QByteArray bytes = resultsFixture(file);
    const ResultsTable recognised = readResults(bytes, options);
    QVERIFY2(recognised.status.ok(), qPrintable(recognised.status.reason));
    const QString line = describeColumns(recognised);
    options.columns = roles(line.toUtf8().constData());
    const ResultsTable forced = readResults(bytes, options);
    QVERIFY2(forced.status.ok(), qPrintable(forced.status.reason));
    // The roles are the same (a file of several draws a day is no longer told as one: the
    // roles given choose the draw).
    QCOMPARE(columnRoles(forced), columnRoles(recognised));
    // The sizes are compared first because a failed QCOMPARE leaves the test, which keeps
    // recognised.rows[i] in range below.
    QCOMPARE(forced.rows.size(), recognised.rows.size());
    for (qsizetype i = 0; i < forced.rows.size(); ++i) {
        QCOMPARE(forced.rows[i].date, recognised.rows[i].date);
        QCOMPARE(forced.rows[i].numbers, recognised.rows[i].numbers);
        QCOMPARE(forced.rows[i].bonus, recognised.rows[i].bonus);
    }
    // The rejections are compared too, since equal accepted rows would not show that others were
    // dropped for a different reason.
    QCOMPARE(rejectionsText(forced.rejected), rejectionsText(recognised.rejected));
    QCOMPARE(forced.format.highest, recognised.format.highest);
}

void ImportColumnsTest::forcedRolesRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("roles");
    QTest::addColumn<QString>("why");
    // The rows for this file alter one thing in 1=date,2-6=main,7-8=bonus, whose counts suit
    // 5/50+2/12, so the message can be traced to that change.
    const QString euro = QStringLiteral("euromillions_lucky_stars.csv");
    QTest::newRow("no date") << euro << "EuroMillions" << "2-6=main,7-8=bonus" << "The columns given name no date column.";
    // Several columns may make up one date, as in unquoted_comma_dates.csv, but they must be
    // neighbours.
    QTest::newRow("a date in columns apart")
        << euro << "EuroMillions" << "1=date,2-6=main,7-8=bonus,10=date"
        << "The date is given in columns 1, 10, which do not stand together.";
    QTest::newRow("too few main numbers for the game")
        << euro << "EuroMillions" << "1=date,2-5=main,7-8=bonus" << "The columns given hold 4 main numbers; a 5/50+2/12 draw has 5.";
    QTest::newRow("a bonus short") << euro << "EuroMillions" << "1=date,2-6=main,7=bonus"
                                   << "The columns given hold 1 bonus numbers; a 5/50+2/12 draw has 2.";
    QTest::newRow("no main numbers") << euro << "EuroMillions" << "1=date,7-8=bonus"
                                     << "The columns given name no column of main numbers.";
    // Column 11 is beyond the file's 10 columns too, but it is to be skipped, so the message names
    // 12, which would have to be read.
    QTest::newRow("beyond the file's columns") << euro << "EuroMillions" << "1=date,2-6=main,7-8=bonus,11=skip,12=main"
                                               << "Column 12 is given a role, but the file's lines have 10 columns.";
    QTest::newRow("the whole draw and main numbers")
        << "powerball_whole_draw.csv" << "Powerball" << "1=date,2=draw,3=main"
        << "Column 2 is given as the whole draw, so columns 3 cannot hold main numbers.";
    QTest::newRow("the whole draw and a bonus")
        << "powerball_whole_draw.csv" << "Powerball" << "1=date,2=draw,3=bonus"
        << "Column 2 is given as the whole draw, bonus included, so columns 3 cannot hold the bonus.";
    QTest::newRow("a bonus into a classic database")
        << "comma_iso_header.csv" << QString() << "1=date,2-7=main,8=bonus"
        << "A classic database keeps no bonus numbers: give columns 8 as left out.";
}

void ImportColumnsTest::forcedRolesRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, game);
    QFETCH(QString, roles);
    ResultsOptions options;
    options.game = presetShape(game);
    options.columns = ::roles(roles.toUtf8().constData());
    const ResultsTable t = readResults(resultsFixture(file), options);
    QVERIFY(!t.status.ok());
    QTEST(t.status.reason, "why");
    // The rows are still read as recognised, for the preview to show.
    QVERIFY(!t.firstRows.isEmpty());
}

// No roles are given here, so the headings must tell that column 2 is the bonus. In
// powerball_first.csv above, with the bonus in the same place, recognition takes columns 2-6 for
// main numbers.
void ImportColumnsTest::aBonusHeadedBeforeTheMainNumbersStaysTheBonus()
{
    ResultsOptions options;
    options.game = presetShape(QStringLiteral("Powerball"));
    const ResultsTable t = readResults(resultsFixture(QStringLiteral("powerball_headed_first.csv")), options);
    QVERIFY2(t.status.ok(), qPrintable(t.status.reason));
    QCOMPARE(describeColumns(t), QStringLiteral("columns: 1 date, 2 bonus, 3-7 main numbers"));
    QCOMPARE(t.rejectedCount, 0);
    QCOMPARE(t.rows.first().numbers, (QList<int>{5, 12, 33, 61, 69}));
    QCOMPARE(t.rows.first().bonus, QList<int>{26});
}

QTEST_GUILESS_MAIN(ImportColumnsTest)
#include "test_import_columns.moc"
