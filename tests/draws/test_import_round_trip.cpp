// Export, then import into an empty database: the same game, the same draws, the same
// highest number; and the counts an import reports against what the database holds.

#include "draws/draw_table.h"
#include "draws/draws_import.h"
#include "draws/game_import.h"
#include "draws/results_file.h"
#include "games/game_draws_file.h"
#include "games/game_presets.h"
#include "platform/dates.h"
#include "shell/shared_state.h"

#include "draws_fixture.h"
#include "support/results_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace nb;
using namespace nb::test;
using nb::test::startedState;

namespace {

// Export and import share this one service with a fixed locale and a fixed day, so the results
// depend neither on the machine's regional settings nor on its clock.
const DateService kDates(QLocale(QLocale::English, QLocale::UnitedStates), QDate(2026, 12, 20));

// The file is opened without text mode, so a "\r" before each "\n" survives;
// aNumberBeyondTheGameIsRejected relies on that when it rebuilds a line. A file that can't be
// opened ends the whole run through qFatal, so a caller never goes on with empty bytes.
QByteArray contents(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// A classic database of `count` weekly draws of K numbers, every number below `highest`:
// the largest drawn is never the game's highest.
SharedState classicDatabase(int numbers, int highest, int count)
{
    SharedState s = startedState(numbers, highest);
    for (int r = 1; r <= count; ++r) {
        s.RecCount = qint16(r);
        // The table is addressed as (column, record), with records counted from 1: column 0 holds
        // the record's number, column 1 its date, and the drawn numbers start at column 2.
        s.DrawTable.at(0, r) = Cell::integer(qint16(r));
        s.DrawTable.at(1, r) = Cell::date(QDate(2020, 1, 4).addDays(7 * (r - 1)));
        // The modulus keeps the values in 1 to highest - 1. For 6/49, record 1 gets 2, 5, 8, 11,
        // 14, 17. Steps of 3 cause no repeat within a draw while 3 * (numbers - 1) stays below
        // highest - 1, which holds for the games used here.
        for (int k = 0; k < numbers; ++k)
            s.DrawTable.at(2 + k, r) = Cell::number(1 + (r + k * 3) % (highest - 1));
    }
    return s;
}

// Flattens the records to plain numbers so that two databases can be compared with one QCOMPARE:
// the date as a Julian day, then every number column up to the last the table allows. Reading past
// the game's own columns makes a stray value left there show up as a difference.
QList<QList<double>> classicDraws(const SharedState& s)
{
    QList<QList<double>> out;
    for (int r = 1; r <= s.RecCount; ++r) {
        QList<double> row{double(drawDate(s.DrawTable.at(1, r)).toJulianDay())};
        for (int c = 2; c <= Limits::LastDrawColumn; ++c)
            row.append(s.DrawTable.at(c, r).toNumber());
        out.append(row);
    }
    return out;
}

// Draws of `shape` on consecutive days from `first`, every number below its pool's top.
GameDraws gameDatabase(const Game& game, const QDate& first, int count)
{
    GameDraws db;
    db.game = game;
    const GameShape& g = game.shape;
    for (int i = 0; i < count; ++i) {
        GameDraw d;
        d.date = first.addDays(i);
        // Values run on from the draw's index and wrap before the top. In 6/45, draw 39 gets 40,
        // 41, 42, 43, 44 and then 1 + 44 % 44 = 1, so the numbers of a draw aren't always
        // ascending. The pool's top must be at least 2, or the modulus would be zero.
        for (int k = 0; k < g.mainCount; ++k)
            d.main[size_t(k)] = quint8(1 + (i + k) % (g.mainHighest - 1));
        // A pool of its own starts at 1 even when its lowest is 0: for 0-9 the values are 1 + (i +
        // k) % 8, so 1 to 8, and neither end of the pool is ever drawn. Supplementaries continue
        // the main run instead, which keeps them from repeating a main number.
        for (int k = 0; k < g.bonusCount; ++k) {
            // Supplementaries come from the main pool after the main numbers.
            const int v = g.bonusKind == BonusKind::Supplementary ? 1 + (i + g.mainCount + k) % (g.mainHighest - 1)
                                                                  : qMax(g.bonusLowest, 1) + (i + k) % (g.bonusHighest - 1);
            d.bonus[size_t(k)] = quint8(v);
        }
        db.draws.push_back(d);
    }
    return db;
}

} // namespace

// Imports go in two steps: a plan works out what would be added, rejected or left out, and then
// applyImport writes a classic plan into the state, while a game plan carries the merged database
// itself. Each slot ending in _data fills a table, and Qt Test runs the slot of the same name once
// per row.
class ImportRoundTripTest : public QObject {
    Q_OBJECT
private slots:
    void classicComesBackTheSame_data()
    {
        QTest::addColumn<int>("numbers");
        QTest::addColumn<int>("highest");
        QTest::addColumn<int>("count");
        // Thirty draws reach only 1 + (30 + 15) % 48 = 46, so the 49 can't be worked out from the
        // numbers; the exported text has to carry it.
        QTest::newRow("6/49 without a 49") << 6 << 49 << 30;
        QTest::newRow("10/60, the widest") << 10 << 60 << 12;
        QTest::newRow("a full database") << 5 << 39 << Limits::MaxRecords;
    }

    void classicComesBackTheSame()
    {
        QFETCH(int, numbers);
        QFETCH(int, highest);
        QFETCH(int, count);
        const SharedState s = classicDatabase(numbers, highest, count);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("table.csv"));
        QVERIFY(writeResultsTable(s, kDates, path));
        const QByteArray bytes = contents(path);

        // Into an empty database whose own settings are another lottery's.
        SharedState back = startedState(7, 35);
        const ImportPlan plan = planImport(back, kDates, bytes, {}, false);
        // Comparing the reason and the rejections with empty strings, instead of testing a flag,
        // makes a failing run print why the file was refused.
        QCOMPARE(plan.table.status.reason, QString());
        QCOMPARE(rejectionsText(plan.table.rejected), QString());
        QCOMPARE(plan.added, count);
        // The target starts as 7/35, so the checks below hold only if applying the plan also
        // replaces the column count and the highest number, not just the rows.
        applyImport(back, plan, path);
        QCOMPARE(back.DbColCount, s.DbColCount);
        QCOMPARE(back.DbHighNum, qint16(highest));
        QCOMPARE(classicDraws(back), classicDraws(s));
    }

    void aNewDatabaseDatesItsNextDraw()
    {
        // Two draws three days apart show no steps of their own: a new database's 0 + 7,
        // never the steps of 0 days a state holds before anything set them.
        SharedState s;
        // This state doesn't come from startedState, so the import meets one for which the test
        // has set no date steps.
        resetDrawTable(s);
        const ImportPlan plan =
            planImport(s, kDates, "Date,1,2,3\n2024-01-03,1,2,3\n2024-01-06,4,5,6\n", {}, false);
        applyImport(s, plan, QStringLiteral("two.csv"));
        QCOMPARE(s.RecCount, qint16(2));
        // A single gap of 3 days can't show whether draws alternate between two steps, so the
        // weekly default applies: steps 0 and 7, with 7 as the current one.
        QCOMPARE((QList<int>{s.AutoDateAdd, s.AutoDateDays, s.AutoDateNext}), (QList<int>{0, 7, 7}));
    }

    void aNumberBeyondTheGameIsRejected()
    {
        const SharedState s = classicDatabase(6, 49, 4);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("table.csv"));
        QVERIFY(writeResultsTable(s, kDates, path));
        // The table edited by hand: line 4 holds a 50, and the game stays 6/49.
        QList<QByteArray> lines = contents(path).split('\n');
        lines[3] = lines[3].left(lines[3].lastIndexOf(',')) + ",50\r";
        const QByteArray edited = lines.join('\n');

        SharedState back = startedState();
        const ImportPlan plan = planImport(back, kDates, edited, {}, false);
        QCOMPARE(rejectionsText(plan.table.rejected), QStringLiteral("4: number 50 out of range 1..49"));
        // The stray 50 must not raise the game's highest. Only its own draw is lost, so 3 of the 4
        // are added.
        QCOMPARE(plan.highest, 49);
        QCOMPARE(plan.added, 3);

        // The user's own highest still holds over the file's word.
        ResultsOptions wider;
        wider.highest = 50;
        // Planning alone leaves the database as it was, so the same empty one serves a second
        // time. With 50 allowed, the edited line counts too and all 4 draws are added.
        QCOMPARE(planImport(back, kDates, edited, wider, false).added, 4);
    }

    void theFilesWordOnItsGame_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("heldNumbers"); // the database's draws; 0: an empty database
        QTest::addColumn<int>("heldHighest");
        QTest::addColumn<QString>("game"); // read for this game instead; empty: classic
        QTest::addColumn<QString>("reason");
        // Two good draws with numbers from 1 to 12 fit all the lotto shapes tried with them, so a
        // refusal can only come from the "# shape:" line and what it is held against.
        const QByteArray rows = "Date,1,2,3,4,5,6\n2024-01-03,1,2,3,4,5,6\n2024-01-06,7,8,9,10,11,12\n";
        QTest::newRow("6/49 into a 6/59 database")
            << "# shape: 6/49\n" + rows << 6 << 59 << QString()
            << "The file's draws are of 6/49 (its \"# shape:\" line); the database's draws have 6 numbers up to 59.";
        QTest::newRow("6/49 into a 6/49 database") << "# shape: 6/49\n" + rows << 6 << 49 << QString() << QString();
        QTest::newRow("6/49 read for 6/59")
            << "# shape: 6/49\n" + rows << 0 << 0 << "6/59"
            << "The file's draws are of 6/49 (its \"# shape:\" line); the database's game is 6/59.";
        QTest::newRow("keno into a classic database")
            << QByteArray("# shape: 20/80 pick 1-10\nDate,1,2\n2024-01-03,1,2\n") << 0 << 0 << QString()
            << "The file's draws are of 20/80 pick 1-10 (its \"# shape:\" line); a database holds at most 10 numbers "
               "up to 60.";
        QTest::newRow("more numbers than it says")
            << QByteArray("# shape: 5/49\n") + rows << 0 << 0 << QString()
            << "The file has 6 numbers a draw; its \"# shape:\" line says 5/49.";
        // Two of the three draws go beyond 30, so the shape line is taken to be wrong and the
        // whole file is refused. A single draw out of four beyond the top, as in
        // aNumberBeyondTheGameIsRejected, costs only that line.
        QTest::newRow("numbers beyond it in most rows")
            << QByteArray("# shape: 6/30\nDate,1,2,3,4,5,6\n2024-01-03,31,32,33,34,35,36\n2024-01-06,1,2,3,4,5,6\n"
                          "2024-01-10,31,32,33,34,35,37\n")
            << 0 << 0 << QString() << "The numbers in this file go up to 37 in most rows; its \"# shape:\" line says 6/30.";
        QTest::newRow("a shape that is none")
            << "# shape: 6/4x\n" + rows << 0 << 0 << QString()
            << "The file's \"# shape: 6/4x\" line names no game: ";
    }

    void theFilesWordOnItsGame()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, heldNumbers);
        QFETCH(int, heldHighest);
        QFETCH(QString, game);
        QFETCH(QString, reason);
        ResultsOptions options;
        // With shapeFixed the held numbers and highest are the database's own and must not give
        // way to the file's. With heldNumbers at 0 the options stay at their defaults, as for an
        // empty database.
        if (heldNumbers > 0) {
            options.numbers = heldNumbers;
            options.highest = heldHighest;
            options.shapeFixed = true;
        }
        if (!game.isEmpty())
            options.game = parseShape(game);
        const ResultsTable t = readResults(bytes, options);
        if (reason.isEmpty()) {
            QCOMPARE(t.status.reason, QString());
            QCOMPARE(t.rows.size(), 2);
        } else {
            // Only the start is compared, because the message for an unreadable shape goes on
            // after its colon with text the table leaves open.
            QVERIFY2(t.status.reason.startsWith(reason), qPrintable(t.status.reason));
            QVERIFY(!t.status.ok());
        }
    }

    void declarationLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("game"); // "name = shape"; empty: none declared
        QTest::addColumn<QString>("rejected");
        QTest::newRow("as a spreadsheet saves them again")
            << QByteArray("\"# game: Lotto, Saturday\",,,,,,\r\n# shape: 6/45,,,,,,\r\nDate,1,2,3,4,5,6\r\n"
                          "2024-01-06,1,2,3,4,5,6\r\n2024-01-13,1,2,3,4,5\r\n2024-01-20,7,8,9,10,11,12\r\n")
            << "Lotto, Saturday = 6/45" << "5: too few numbers: 5 of 6";
        QTest::newRow("after sep=, with a blank line")
            << QByteArray("sep=;\n# shape: 6/45\n\nDate;1;2;3;4;5;6\n2024-01-06;1;2;3;4;5;6\n2024-01-13;1;2;3;4;5;46\n")
            << "6/45 = 6/45" << "6: number 46 out of range 1..45";
        QTest::newRow("a draws file") << contents(QStringLiteral(NB_TEST_DATA "/games/powerball.draws"))
                                      << "Powerball = 5/69+1/26" << "9: no date";
        QTest::newRow("a heading '#' is a heading")
            << QByteArray("#,Date,1,2,3,4,5,6\n1,2024-01-06,1,2,3,4,5,6\n2,2024-01-13,1,2,3,4,5,7\n") << QString()
            << QString();
    }

    void declarationLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, game);
        QFETCH(QString, rejected);
        const std::optional<Game> declared = declaredGame(bytes);
        QCOMPARE(declared ? declared->name + " = " + formatShape(declared->shape) : QString(), game);
        // The lines keep their numbers in the file; the declarations are no rows of it.
        ResultsOptions options;
        // Only a shape with a bonus is passed on. For a plain one such as 6/45 the reader gets no
        // game, so the limit behind "46 out of range 1..45" has to come from the file's own line.
        if (declared && declared->shape.hasBonus())
            options.game = declared->shape;
        const ResultsTable t = readResults(bytes, options);
        QCOMPARE(t.status.reason, QString());
        QCOMPARE(rejectionsText(t.rejected), rejected);
        QVERIFY(!t.rows.isEmpty());
    }

    void gameComesBackTheSame_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shape");
        // Forty draws reach only 44 in the main pool and 25 in the bonus pool, so both tops, 69
        // and 26, must come from the file's declaration.
        QTest::newRow("Powerball-like, no 69 nor 26 drawn") << "Powerball" << "5/69+1/26";
        QTest::newRow("keno") << "Daily Keno" << "20/80 pick 1-10";
        QTest::newRow("supplementaries, no name") << "" << "6/45+2s";
        QTest::newRow("a bonus pool from 0") << "Wheel, Sunday" << "6/49+1/0-9";
    }

    void gameComesBackTheSame()
    {
        QFETCH(QString, name);
        QFETCH(QString, shape);
        const Game game{name, *parseShape(shape), {}, {}, {}};
        const GameDraws db = gameDatabase(game, QDate(2023, 3, 1), 40);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("table.csv"));
        QString why;
        QVERIFY2(writeGameDrawsTable(db, path, &why), qPrintable(why));
        const QByteArray bytes = contents(path);

        // A new database takes the game the table names, and reads the draws for it.
        const std::optional<Game> declared = declaredGame(bytes);
        QVERIFY(declared);
        QCOMPARE(declared->shape, game.shape);
        QCOMPARE(declared->name, name.isEmpty() ? shape : name);
        // A preset of the name and rules comes back whole, with its help and price.
        const Game* preset = findPreset(declared->name);
        QCOMPARE(declared->help, preset && preset->shape == game.shape ? preset->help : QString());
        // Of the four rows only Powerball matches a preset with a help text. Without this check
        // the comparison above could pass with both sides empty.
        QCOMPARE(declared->help.isEmpty(), name != QLatin1String("Powerball"));
        GameDraws empty;
        empty.game = *declared;
        ResultsOptions options;
        options.game = declared->shape;
        const ResultsTable table = readResults(bytes, options);
        QCOMPARE(table.status.reason, QString());
        QCOMPARE(rejectionsText(table.rejected), QString());
        const GameImportPlan plan = planGameImport(empty, table);
        QCOMPARE(plan.added, int(db.draws.size()));
        QCOMPARE(plan.merged.game.shape, game.shape);
        QVERIFY(plan.merged.draws == db.draws);
    }

    void addedCountsWhatTheGameLimitKeeps()
    {
        // A database at its limit, and a file of two draws older than all of it and one
        // newer: the two are left out, and so is the database's oldest.
        const Game game{QStringLiteral("Pick"), GameShape::lotto(3, 20), {}, {}, {}};
        const QDate first(1000, 1, 1);
        GameDraws db = gameDatabase(game, first, GameLimits::MaxDraws);
        std::swap(db.draws[10], db.draws[11]); // as entered, not sorted: kept so
        // There is one draw a day, at offsets 0 to MaxDraws - 1, so this is the first day after
        // the database's last draw.
        const QDate after = first.addDays(GameLimits::MaxDraws);
        ResultsTable table;
        // Each row holds its line in the file, the date, the main numbers and the bonus numbers.
        // The newer draw sits between the two older ones, so the plan can't rely on the file's
        // order.
        table.rows = {{2, first.addDays(-5), {1, 2, 3}, {}}, {3, after, {4, 5, 6}, {}}, {4, first.addDays(-3), {7, 8, 9}, {}}};

        GameImportPlan plan = planGameImport(db, table);
        QCOMPARE(plan.added, 1);
        // MaxDraws + 3 draws compete for MaxDraws places. The three oldest go: both early draws of
        // the file and the database's own first, so the result starts at db.draws[1]. The count of
        // left-out draws thus mixes both sources, while added counts only the file's.
        QCOMPARE(plan.leftOut, 3);
        QCOMPARE(plan.merged.draws.size(), size_t(GameLimits::MaxDraws));
        QCOMPARE(plan.merged.draws.front(), db.draws[1]);
        QCOMPARE(plan.merged.draws.back().date, after);

        // Only older draws: none is kept, and the database stays as it was, order and all.
        table.rows.removeAt(1);
        plan = planGameImport(db, table);
        QCOMPARE(plan.added, 0);
        QCOMPARE(plan.leftOut, 2);
        QVERIFY(plan.merged.draws == db.draws);
    }

    void classicLimitLeavingOutEveryNewDrawChangesNothing()
    {
        SharedState s = classicDatabase(6, 49, Limits::MaxRecords);
        // The flag is cleared so that any write by the import would show in it.
        s.DbDirty = 0;
        // Both dates fall before 2020-01-04, the first draw of classicDatabase, so in a full table
        // they are the ones to go.
        const QByteArray older = "Date,1,2,3,4,5,6\n2019-12-28,1,2,3,4,5,6\n2019-12-21,1,2,3,4,5,7\n";
        const ImportPlan plan = planImport(s, kDates, older, {}, false);
        QCOMPARE(plan.added, 0);
        QCOMPARE(plan.leftOut, 2);
        // A classic plan counts the database's own lost draws apart from the file's: 2 of the file
        // are left out, and none of the held ones is pushed out.
        QCOMPARE(plan.pushedOut, 0);
        QVERIFY(!plan.changes());
        const QList<QList<double>> before = classicDraws(s);
        // Applying a plan without changes has to do nothing at all; marking the database dirty
        // here would ask the user to save an unchanged one.
        applyImport(s, plan, QStringLiteral("older.csv"));
        QCOMPARE(s.DbDirty, qint16(0));
        QCOMPARE(classicDraws(s), before);
    }
};

QTEST_MAIN(ImportRoundTripTest)
#include "test_import_round_trip.moc"
