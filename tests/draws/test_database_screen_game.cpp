/*
 * Drives the database screen through its widgets while the database belongs to a game with its own
 * number pools, and checks what the tables, entry row, program state and written files then hold.
 * A test loads a fixture or starts empty, opens the screen, acts by setting fields and clicking
 * buttons, and reads the outcome from the widgets, the shared state and the messages the platform
 * has collected. Dialog scripts, answers and file paths are handed to the platform before the
 * click that uses them. Messages add up over a test, so an unchanged count means the last step
 * raised none.
 */
#include "draws/database_screen.h"
#include "draws/draws_file.h"
#include "games/game_database.h"
#include "games/own_games.h"
#include "platform/grid.h"
#include "support/file_bytes.h"
#include "support/screen_fixture.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace nb;
using namespace nb::test;

namespace {

// Compared as a whole with the message shown, so the leading space counts.
const QString NotWhileRecords = QStringLiteral(" Cannot change while records exist in a database. 'Delete All' first.");

// Looks each widget up by object name on every call and keeps no pointers, so the helpers still
// work after a test drops the screen and opens another.
struct GameScreen : ScreenFixture<DatabaseScreen> {
    using ScreenFixture::ScreenFixture;

    // Opens the screen on a .draws fixture, as the menu's open leaves the state.
    DatabaseScreen& openFile(const char* name)
    {
        // Loading comes before open(), so the screen is built over a state that already has its
        // draws. A fixture that fails to load ends the whole run through qFatal.
        if (!loadDrawsFile(state, platform, QStringLiteral(NB_TEST_DATA "/games/") + QLatin1String(name)))
            qFatal("cannot load %s", name);
        return open();
    }
    QAbstractItemModel* draws() const { return child<QTableView>("GameDraws")->model(); }
    // Returns the displayed text of a row from left to right: record, date, main numbers, then
    // bonus numbers. The row is a position in the table, not a record number.
    QStringList drawRow(int row) const
    {
        QStringList out;
        for (int c = 0; c < draws()->columnCount(); ++c)
            out << draws()->index(row, c).data().toString();
        return out;
    }
    QStringList headings() const
    {
        QStringList out;
        for (int c = 0; c < draws()->columnCount(); ++c)
            out << draws()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // The temporary QByteArray lives until the full expression ends, so the pointer stays valid
    // during the lookup.
    Grid* grid(int n) const { return child<Grid>(QByteArray("Grid" + QByteArray::number(n)).constData()); }
    QComboBox* choice() const { return child<QComboBox>("GameChoice"); }
    // Leaves the date as the screen filled it in. The same button also finishes a correction, so
    // this serves both for new draws and for changed ones.
    void add(const QString& main, const QString& bonus)
    {
        box("InMain")->setText(main);
        box("InBonus")->setText(bonus);
        button("Calc")->click();
    }
};

} // namespace

// Qt Test runs the private slots one by one. Each builds its own GameScreen, so no state passes
// from test to test.
class TestDatabaseScreenGame : public QObject {
    Q_OBJECT
private slots:
    void showsTheDrawsWithTheBonusColumnsAndBothPools()
    {
        GameScreen sc;
        sc.openFile("powerball.draws");
        QVERIFY(sc.platform.messages.isEmpty());
        // A game's draws appear in the GameDraws table in place of Grid1, which the classic layout
        // shows.
        QVERIFY(!sc.child<Grid>("Grid1")->isVisible());
        QVERIFY(sc.child<QTableView>("GameDraws")->isVisible());
        QCOMPARE(sc.headings(), (QStringList{"Record", "Date", "1", "2", "3", "4", "5", "B1"}));
        QCOMPARE(sc.draws()->rowCount(), 3);
        // Newest first; a draw without a date shows none.
        QCOMPARE(sc.drawRow(0), (QStringList{"3", "", "7", "8", "9", "10", "11", "13"}));
        // The main numbers keep their stored order, 16 69 1 45 2, and are not sorted. The expected
        // date goes through the platform's format, so the check doesn't depend on one date style.
        QCOMPARE(sc.drawRow(2), (QStringList{"1", sc.platform.dates().format(QDate(2015, 10, 7)), "16", "69", "1", "45", "2", "26"}));
        QCOMPARE(sc.choice()->currentText(), QStringLiteral("Powerball"));
        QVERIFY(!sc.box("NumCol")->isEnabled());
        QCOMPARE(sc.box("NumCol")->text(), QStringLiteral(" 5"));
        QCOMPARE(sc.box("HighNum")->text(), QStringLiteral("69"));
        QVERIFY(!sc.box("InNum0")->isVisible());
        QVERIFY(sc.box("InMain")->isVisible());
        QVERIFY(sc.box("InBonus")->isVisible());

        // The main pool 1..69 and the bonus pool 1..26 are counted apart: 1 is drawn once
        // as a main number and once as a bonus number.
        QCOMPARE(sc.grid(2)->cols(), 70);
        // Column 0 holds the row label, so number n stands in column n and a pool of 69 needs 70
        // columns.
        QCOMPARE(sc.grid(2)->cell(1, 0), QStringLiteral("Main"));
        QCOMPARE(sc.grid(2)->cell(0, 1), QStringLiteral("1"));
        QCOMPARE(sc.grid(2)->cell(1, 1), QStringLiteral("1"));
        QCOMPARE(sc.grid(2)->cell(1, 69), QStringLiteral("1"));
        // 13 was drawn only as a bonus number. Its main cell is empty rather than "0", and the
        // count appears in the bonus grid below.
        QCOMPARE(sc.grid(2)->cell(1, 13), QString());
        QCOMPARE(sc.grid(3)->cols(), 27);
        QCOMPARE(sc.grid(3)->cell(1, 0), QStringLiteral("Bonus"));
        QCOMPARE(sc.grid(3)->cell(0, 26), QStringLiteral("26"));
        QCOMPARE(sc.grid(3)->cell(1, 26), QStringLiteral("1"));
        QCOMPARE(sc.grid(3)->cell(1, 13), QStringLiteral("1"));
        QVERIFY(!sc.grid(4)->isVisible());

        // The game fixes the shape: another game is refused while draws exist.
        sc.choice()->setCurrentIndex(0);
        // Index 0 is Classic. The refusal gives one message and the choice goes back to Powerball,
        // so the box and the state still agree.
        QCOMPARE(sc.platform.messageTexts(), QStringList{NotWhileRecords});
        QCOMPARE(sc.choice()->currentText(), QStringLiteral("Powerball"));
        QVERIFY(isGameDatabase(sc.state));
    }

    // Each row gives a game, the two typed texts and the full message expected. An empty message
    // marks an entry that must be accepted.
    void entryChecksEachNumberAgainstItsPool_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<QString>("message");
        const QString pb = QStringLiteral(" A draw of Powerball is 5 numbers from 1 to 69 and 1 bonus number from 1 to 26.");
        // The extra number here comes from the same 1 to 59 as the main ones, so it may not equal
        // one of them.
        const QString uk = QStringLiteral(" A draw of UK Lotto is 6 numbers from 1 to 59 and 1 more of them after those.");
        QTest::newRow("outside the main pool") << "Powerball" << "1 2 3 4 70" << "5" << "Number 70 is outside 1..69." + pb;
        QTest::newRow("main repeated") << "Powerball" << "1 2 3 4 4" << "5" << "Number 4 is repeated." + pb;
        QTest::newRow("too few") << "Powerball" << "1 2 3 4" << "5" << "4 main and 1 bonus numbers are typed." + pb;
        // Commas separate numbers as well as spaces do: the text still counts as 5 main numbers,
        // and only the bonus is missing.
        QTest::newRow("no bonus") << "Powerball" << "1,2,3,4,5" << "" << "5 main and 0 bonus numbers are typed." + pb;
        QTest::newRow("outside the bonus pool") << "Powerball" << "1 2 3 4 5" << "27" << "Bonus number 27 is outside 1..26." + pb;
        QTest::newRow("not a number") << "Powerball" << "1 2 x 4 5" << "6" << "\"x\" is not a number." + pb;
        QTest::newRow("supplementary is main") << "UK Lotto" << "1 2 3 4 5 6" << "6" << "Supplementary 6 is one of the main numbers." + uk;
        // The counterpart of the row above: 5 is both a main and a bonus number, which is allowed
        // because Powerball's bonus has its own pool.
        QTest::newRow("separate pool repeats a main number") << "Powerball" << "1 2 3 4 5" << "5" << "";
        QTest::newRow("supplementary") << "UK Lotto" << "1 2 3 4 5 6" << "59" << "";
    }
    void entryChecksEachNumberAgainstItsPool()
    {
        QFETCH(QString, game);
        QFETCH(QString, main);
        QFETCH(QString, bonus);
        QFETCH(QString, message);
        GameScreen sc;
        sc.open();
        sc.choice()->setCurrentText(game);
        QVERIFY(isGameDatabase(sc.state));
        // Read before adding, because an accepted draw moves the field on to the next date.
        const QString date = sc.box("InDate")->text();
        sc.add(main, bonus);
        if (!message.isEmpty()) {
            QCOMPARE(sc.platform.messageTexts(), QStringList{message});
            QCOMPARE(drawCount(sc.state), 0);
            // Neither choosing a game nor a refused entry marks the database as changed.
            QCOMPARE(sc.state.DbDirty, qint16(0));
            QCOMPARE(sc.box("InMain")->text(), main); // kept for the correction
            return;
        }
        QVERIFY(sc.platform.messages.isEmpty());
        QCOMPARE(drawCount(sc.state), 1);
        QCOMPARE(sc.state.DbDirty, qint16(1));
        // Splitting on a space fits only accepted rows typed with spaces; one typed with commas
        // would need another split.
        QCOMPARE(sc.drawRow(0), QStringList{"1"} << date << main.split(' ') << bonus);
        QCOMPARE(sc.grid(3)->cell(1, bonus.toInt()), QStringLiteral("1"));
        QVERIFY(sc.box("InMain")->text().isEmpty());
    }

    void aNewDatabaseStartsWithTheChosenGame()
    {
        GameScreen sc;
        sc.open();
        QCOMPARE(sc.choice()->currentText(), QStringLiteral("Classic"));
        QVERIFY(!isGameDatabase(sc.state));
        sc.choice()->setCurrentText(QStringLiteral("EuroMillions"));
        // The choice is written to the program state file at once, before any draw exists.
        QCOMPARE(readChosenGame(sc.platform.programStateFile()), QStringLiteral("EuroMillions"));
        QCOMPARE(sc.headings(), (QStringList{"Record", "Date", "1", "2", "3", "4", "5", "B1", "B2"}));

        // Draws come, Delete All leaves the game, and Classic brings back today's screen.
        sc.add(QStringLiteral("5 10 20 30 50"), QStringLiteral("3 12"));
        QCOMPARE(drawCount(sc.state), 1);
        // Queued first, because Delete All asks its question during the click.
        sc.platform.answers = {Answer::Yes};
        sc.button("delDbase")->click();
        QCOMPARE(drawCount(sc.state), 0);
        QCOMPARE(sc.state.GameDb->game.name, QStringLiteral("EuroMillions"));
        QCOMPARE(sc.draws()->rowCount(), 0);
        QCOMPARE(sc.grid(3)->cell(1, 12), QString());
        // The same switch that is refused while draws exist goes through now that the database is
        // empty.
        sc.choice()->setCurrentIndex(0);
        QVERIFY(!isGameDatabase(sc.state));
        QVERIFY(sc.child<Grid>("Grid1")->isVisible());
        QVERIFY(sc.box("InNum0")->isVisible());
        QVERIFY(!sc.box("InMain")->isVisible());
        QCOMPARE(sc.grid(2)->cols(), 20);
        // The classic grid has no label column: its first cell is already number 1.
        QCOMPARE(sc.grid(2)->cell(0, 0), QStringLiteral(" 1"));
        QVERIFY(sc.grid(4)->isVisible());
        QCOMPARE(readChosenGame(sc.platform.programStateFile()), QStringLiteral("Classic"));

        // A screen opened on an empty database takes the game kept.
        QVERIFY(writeChosenGame(sc.platform.programStateFile(), QStringLiteral("Oz Lotto")));
        // Only the screen goes; state and platform stay. The next open() therefore meets the same
        // empty database and reads the game just written to the file.
        sc.screen.reset();
        sc.open();
        QVERIFY(isGameDatabase(sc.state));
        QCOMPARE(sc.choice()->currentText(), QStringLiteral("Oz Lotto"));
        // Record, Date and seven main numbers fill columns 0 to 8, so the supplementary ones start
        // at 9.
        QCOMPARE(sc.headings().mid(9), (QStringList{"S1", "S2", "S3"}));
        QCOMPARE(sc.grid(3)->cell(1, 0), QStringLiteral("Suppl."));
        QCOMPARE(sc.grid(3)->cols(), 48);
    }

    // Correct Record brings a draw with its bonus into the entry row; Add Record checks it
    // against the pools and puts it back in its place. Export writes the bonus column.
    void correctionAndExportOfAGameDatabase()
    {
        GameScreen sc;
        sc.openFile("powerball.draws");
        // Set before the click, since the dialog runs inside it. The script types record number 2
        // and accepts.
        sc.platform.modalScript = [](QDialog& d) {
            QTest::keyClicks(child<QLineEdit>(d, "CurVal"), "2");
            child<QPushButton>(d, "Accept")->click();
            return d.result();
        };
        sc.button("CorrectRec")->click();
        QCOMPARE(sc.state.AppMode, Mode::Correction);
        QCOMPARE(sc.child<QLabel>("InNew")->text(), QStringLiteral(" 2"));
        QCOMPARE(sc.box("InDate")->text(), sc.platform.dates().format(QDate(2015, 10, 10)));
        QCOMPARE(sc.box("InMain")->text(), QStringLiteral("3 12 33 48 60"));
        QCOMPARE(sc.box("InBonus")->text(), QStringLiteral("1"));

        sc.add(QStringLiteral("3 12 33 48 60"), QStringLiteral("27"));
        QCOMPARE(sc.platform.messages.size(), 1); // outside 1..26: refused, still correcting
        QCOMPARE(sc.state.AppMode, Mode::Correction);
        sc.add(QStringLiteral("3 12 33 48 61"), QStringLiteral("26"));
        // Still the one message from the refused 27, so this entry was accepted without another.
        QCOMPARE(sc.platform.messages.size(), 1);
        QCOMPARE(sc.state.AppMode, Mode::Idle);
        QCOMPARE(sc.child<QLabel>("InNew")->text(), QStringLiteral("New"));
        QCOMPARE(sc.draws()->rowCount(), 3);
        // Record 2 keeps its number and its middle row, with 60 changed to 61 and the bonus from 1
        // to 26.
        QCOMPARE(sc.drawRow(1), (QStringList{"2", sc.platform.dates().format(QDate(2015, 10, 10)), "3", "12", "33",
                                             "48", "61", "26"}));
        QCOMPARE(sc.state.DbDirty, qint16(1));

        const QString table = sc.platform.dir.filePath(QStringLiteral("pb.csv"));
        sc.platform.filePaths.push_back(table);
        sc.button("ExportTable")->click();
        QFile file(table);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting at the line feed can leave a carriage return at the end, which trimmed()
        // removes below.
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines[0].trimmed(), QByteArray("# game: Powerball"));
        QCOMPARE(lines[1].trimmed(), QByteArray("# shape: 5/69+1/26"));
        QCOMPARE(lines[2].trimmed(), QByteArray("Date,1,2,3,4,5,B1"));
        // Two comment lines and the heading take indexes 0 to 2, and the 2015-10-07 draw takes 3.
        // The table thus runs oldest first, unlike the screen, and holds the corrected numbers.
        QCOMPARE(lines[4].trimmed(), QByteArray("2015-10-10,3,12,33,48,61,26"));

        // Imported into an empty classic database, the table makes the same game again.
        GameScreen back;
        back.open();
        QString game;
        // The script only records the preselected game and accepts it, so the match must come from
        // the table itself. The capture by reference is fine because the dialog is over before
        // game leaves scope.
        back.platform.modalScript = [&](QDialog& d) {
            game = child<QComboBox>(d, "game")->currentText();
            child<QPushButton>(d, "ok")->click();
            return d.result();
        };
        back.platform.filePaths.push_back(table);
        back.button("ImportResults")->click();
        QCOMPARE(game, QStringLiteral("Powerball (5/69+1/26)"));
        QVERIFY(back.state.GameDb);
        QCOMPARE(back.state.GameDb->game.shape, sc.state.GameDb->game.shape);
        // Every draw with a date; the one without is a row the reader rejects ("no date").
        std::vector<GameDraw> dated;
        for (const GameDraw& d : sc.state.GameDb->draws)
            if (d.date.isValid())
                dated.push_back(d);
        // One of the three draws has no date, so two are expected back, equal and in the same
        // order.
        QCOMPARE(dated.size(), sc.state.GameDb->draws.size() - 1);
        QVERIFY(back.state.GameDb->draws == dated);
    }
    // The New row of a twice-weekly game continues the week: after Tuesday and Friday the
    // next Tuesday, the same date however often the screen is shown again, and Friday once
    // that draw is added.
    void newRowDateKeepsTheWeekAfterAnImport()
    {
        QTemporaryDir dir;
        const QString table = dir.filePath(QStringLiteral("euro.csv"));
        // The dates alternate between Tuesday and Friday. No line names the game, so the script
        // below has to choose it.
        QVERIFY(putFileBytes(table, "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2\n"
                                    "2024-12-10,1,8,30,42,49,2,7\n"
                                    "2024-12-13,7,14,21,40,47,5,11\n"
                                    "2024-12-17,2,19,27,38,44,1,9\n"
                                    "2024-12-20,5,12,33,41,50,3,12\n"));

        GameScreen sc;
        sc.open();
        sc.platform.modalScript = [](QDialog& d) {
            QComboBox* game = child<QComboBox>(d, "game");
            // Matched by its start, because an entry carries the shape after the name, as in
            // "Powerball (5/69+1/26)".
            const int euro = game->findText(QStringLiteral("EuroMillions"), Qt::MatchStartsWith);
            game->setCurrentIndex(euro);
            // setCurrentIndex() doesn't emit activated(), which Qt keeps for a choice made by the
            // user.
            emit game->activated(euro); // as the user's choice
            child<QPushButton>(d, "ok")->click();
            return d.result();
        };
        sc.platform.filePaths.push_back(table);
        sc.button("ImportResults")->click();
        QCOMPARE(sc.platform.messageTexts(), QStringList());
        QVERIFY(sc.state.GameDb);
        QCOMPARE(sc.state.GameDb->game.name, QStringLiteral("EuroMillions"));
        // Friday the 20th plus four days. Repeating the last gap, three days from the 17th to the
        // 20th, would wrongly give Monday the 23rd.
        const QString tuesday = sc.platform.dates().format(QDate(2024, 12, 24));
        QCOMPARE(sc.box("InDate")->text(), tuesday);

        for (int again = 0; again < 2; ++again) {
            sc.screen.reset();
            sc.open();
            QCOMPARE(sc.box("InDate")->text(), tuesday);
        }
        sc.add(QStringLiteral("3 9 17 28 45"), QStringLiteral("4 6"));
        QVERIFY(sc.platform.messages.isEmpty());
        // Now the gap is three days, from Tuesday the 24th to Friday the 27th.
        QCOMPARE(sc.box("InDate")->text(), sc.platform.dates().format(QDate(2024, 12, 27)));
    }
};

// Supplies main() with an application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDatabaseScreenGame)
#include "test_database_screen_game.moc"
