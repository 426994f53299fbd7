/*
 * Tests loading, saving and correcting a draws database whose draws belong to a game of any shape,
 * beside the classic .lto kind. A test hands a SharedState and a FakePlatform to the function
 * under test, then checks the state, the file on disk and the messages the platform collected. A
 * game database keeps its draws in GameDb, a classic one in DrawTable and RecCount, while title,
 * file name and dirty flag serve both. Round trips are read into a second fresh state, so nothing
 * left in the first can make them pass. QtTest runs a test once for each row of the _data slot
 * named after it.
 */
#include "draws/correction.h"
#include "draws/draws_file.h"
#include "draws/unsaved_draws.h"
#include "draws_fixture.h"
#include "games/game_database.h"
#include "games/game_draws_file.h"
#include "shell/file_chooser.h"
#include "support/fake_navigator.h"
#include "support/fake_platform.h"

#include <QtTest>

using namespace nb;
using namespace nb::test;

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(NB_TEST_DATA "/") + name;
}

// Builds count draws by formula, without chance, so a test can work out their numbers in advance.
// The shape must have a main pool and, if it has bonus numbers, a bonus pool, because both sizes
// are divisors below.
GameDraws gameOf(const GameShape& shape, int count)
{
    GameDraws db;
    db.game.name = QStringLiteral("Test game");
    db.game.shape = shape;
    db.title = QStringLiteral("Mine, since 2020");
    for (int i = 0; i < count; ++i) {
        GameDraw d;
        d.date = QDate(2020, 1, 1).addDays(i * 3);
        // Steps of 7 keep the numbers of one draw apart in the shapes used here. They wrap round
        // at the highest number, so they need not rise: for 6/49, draw 40 starts 41, 48 and then
        // (40 + 14) % 49 + 1 = 6.
        for (int k = 0; k < shape.mainCount; ++k)
            d.main[size_t(k)] = quint8((i + k * 7) % shape.mainHighest + 1);
        for (int b = 0; b < shape.bonusCount; ++b)
            d.bonus[size_t(b)] = quint8(shape.bonusLowest + (i + b) % shape.bonusPoolSize());
        db.draws.push_back(d);
    }
    return db;
}

} // namespace

class TestDrawsGameFile : public QObject {
    Q_OBJECT
private slots:
    void gameFileOpensAndSavesWithTheSameDraws()
    {
        FakePlatform p;
        SharedState s = startedState();
        // A classic record is there first, so the zero RecCount and the empty cell below prove
        // that opening a game file clears the old table.
        appendRecord(s, QDate(2001, 5, 5), {9, 9, 9, 9, 9, 9});
        QVERIFY(loadDrawsFile(s, p, fixture("games/powerball.draws")));
        QVERIFY(p.messages.isEmpty());
        QVERIFY(isGameDatabase(s));
        QCOMPARE(drawCount(s), 3);
        QCOMPARE(s.RecCount, qint16(0)); // the classic table holds nothing of it
        QVERIFY(s.DrawTable.at(2, 1).isEmpty());
        QCOMPARE(databaseGame(s).shape, GameShape::withPool(5, 69, 1, 1, 26));
        QCOMPARE(s.DbTitle, QStringLiteral("Powerball since the 2015 rules"));
        QCOMPARE((QList<qint16>{s.AutoDateAdd, s.AutoDateDays, s.AutoDateNext}), (QList<qint16>{2, 5, 2}));
        QCOMPARE(s.DbFileName, QStringLiteral("powerball.draws"));
        QCOMPARE(s.DbDirty, qint16(0));

        // The title and dating rule are edited in the shared fields and saved from there.
        s.DbTitle = QStringLiteral("Powerball, mine");
        s.AutoDateNext = 5;
        // This is a copy by value, so the save cannot change what the reloaded draws are compared
        // with.
        const GameDraws before = *s.GameDb;
        const QString out = p.dir.filePath("again.draws");
        QVERIFY(saveDrawsFile(s, p, out));
        QCOMPARE(s.DbFileName, QStringLiteral("again.draws"));

        SharedState t = startedState();
        QVERIFY(loadDrawsFile(t, p, out));
        QCOMPARE(t.GameDb->draws, before.draws);
        QCOMPARE(t.GameDb->game, before.game);
        QCOMPARE(t.DbTitle, QStringLiteral("Powerball, mine"));
        QCOMPARE(t.AutoDateNext, qint16(5));
        QVERIFY(p.messages.isEmpty());

        // A classic file opened next makes the database classic again.
        QVERIFY(loadDrawsFile(t, p, fixture("draws/example.lto")));
        QVERIFY(!isGameDatabase(t));
        QCOMPARE(drawCount(t), 2);
        QCOMPARE(databaseGame(t).shape, GameShape::lotto(6, 49));
    }

    void aBigGameRoundTripsThroughTheMenu()
    {
        FakePlatform p;
        FakeNavigator nav;
        FakeFileCommands files(nav);
        SharedState s = startedState();
        takeGameDatabase(s, gameOf(GameShape::withPool(7, 50, 2, 1, 12), 20000), QStringLiteral("big.draws"));
        s.DbDirty = 1;
        const GameDraws before = *s.GameDb;

        // The save offers the game file kind only; a name without a suffix is given .draws.
        p.filePaths = {p.dir.filePath("big")};
        saveDrawsFromMenu(s, p, nav);
        QCOMPARE(p.fileRequests.last().filter, QLatin1String(GameDrawsFilter));
        QVERIFY(p.messages.isEmpty());
        // The name was big.draws before the save too. What shows that the suffix was added on disk
        // is the opening of big.draws below.
        QCOMPARE(s.DbFileName, QStringLiteral("big.draws"));
        QCOMPARE(s.DbDirty, qint16(0));

        SharedState t = startedState();
        p.filePaths = {p.dir.filePath("big.draws")};
        loadDrawsFromMenu(t, p, nav, files);
        QVERIFY(p.fileRequests.last().filter.contains(QLatin1String(GameDrawsFilter)));
        QVERIFY(p.messages.isEmpty());
        QCOMPARE(t.GameDb->draws, before.draws);
        QCOMPARE(nav.summary().last(), QStringLiteral("show:Database"));
    }

    void aDamagedGameFileTakesNothingAway()
    {
        FakePlatform p;
        SharedState s = startedState();
        appendRecord(s, QDate(2001, 5, 5), {9, 9, 9, 9, 9, 9});
        s.DbFileName = QStringLiteral("previous.lto");
        const QString bad = p.dir.filePath("bad.draws");
        {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("# numbrava draws 1\n# shape: 5/69+1/26\nDate,1,2,3,4,5,B1\n2024-01-03,1,2,3,4,70,1\n");
        }
        QVERIFY(!loadDrawsFile(s, p, bad));
        QCOMPARE(p.messageTexts(), QStringList{"bad.draws cannot be opened: line 4: number 70 is outside 1..69."});
        QCOMPARE(p.messages.first().title, QStringLiteral("Loading Error"));
        QVERIFY(!isGameDatabase(s));
        QCOMPARE(s.RecCount, qint16(1));
        QCOMPARE(s.DbFileName, QStringLiteral("previous.lto"));

        // A folder of that name is refused the same way.
        p.messages.clear();
        QVERIFY(QDir(p.dir.path()).mkdir("folder.draws"));
        QVERIFY(!loadDrawsFile(s, p, p.dir.filePath("folder.draws")));
        QCOMPARE(p.messages.size(), 1);
        QVERIFY(p.messages.first().text.startsWith("folder.draws cannot be opened: "));
    }

    // What .lto cannot hold is named, and nothing is written; a classic game within 2,000
    // draws is written as today's .lto.
    void ltoSaveOfAGameDatabase_data()
    {
        // An empty message stands for a save that must succeed. The first four rows have 3 draws,
        // so the shape alone is the reason for refusal. The two 6/49 rows turn on the count: 4,210
        // is refused and 2000 just fits.
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("bonus pool") << "5/69+1/26" << 3 << "A .lto file cannot hold the bonus numbers of this game. Save it as a .draws file.";
        QTest::newRow("supplementaries") << "6/59+1s" << 3 << "A .lto file cannot hold the supplementary numbers of this game. Save it as a .draws file.";
        QTest::newRow("20 numbers") << "20/80 pick 1-10" << 3 << "A .lto file cannot hold 20 numbers a draw of this game. Save it as a .draws file.";
        QTest::newRow("numbers up to 90") << "6/90" << 3 << "A .lto file cannot hold numbers up to 90 of this game. Save it as a .draws file.";
        QTest::newRow("4,210 draws") << "6/49" << 4210 << "A .lto file cannot hold 4,210 draws of this game. Save it as a .draws file.";
        QTest::newRow("classic") << "6/49" << 2000 << "";
    }
    void ltoSaveOfAGameDatabase()
    {
        QFETCH(QString, shape);
        QFETCH(int, count);
        QFETCH(QString, message);
        FakePlatform p;
        SharedState s = startedState();
        takeGameDatabase(s, gameOf(*parseShape(shape), count), QStringLiteral("g.draws"));
        s.DbDirty = 1;
        const QString out = p.dir.filePath("g.LTO");
        const bool saved = saveDrawsFile(s, p, out);
        QCOMPARE(saved, message.isEmpty());
        if (!saved) {
            QCOMPARE(p.messageTexts(), QStringList{message});
            QCOMPARE(p.messages.first().title, QStringLiteral("Saving Error"));
            // A refused save leaves no file, not even an empty one. The database keeps its dirty
            // flag and its .draws name, so its draws still count as unsaved.
            QVERIFY(!QFile::exists(out));
            QCOMPARE(s.DbDirty, qint16(1));
            QCOMPARE(s.DbFileName, QStringLiteral("g.draws"));
            return;
        }
        QVERIFY(p.messages.isEmpty());
        SharedState t = startedState();
        QVERIFY(loadDrawsFile(t, p, out));
        QCOMPARE(t.RecCount, qint16(2000));
        QCOMPARE(t.DbColCount, qint16(8));
        // Row 2 is draw i = 1 of gameOf. Its date is 2020-01-01 plus 3 days, in column 1; its
        // numbers run from (1 + 0) % 49 + 1 = 2 in column 2 to (1 + 35) % 49 + 1 = 37 in column 7.
        QCOMPARE(t.DrawTable.at(1, 2).toDate(p.dates()), QDate(2020, 1, 4));
        QCOMPARE(t.DrawTable.at(2, 2).toNumber(), 2.0);
        QCOMPARE(t.DrawTable.at(7, 2).toNumber(), 37.0);
        QCOMPARE(t.DbTitle, QStringLiteral("Mine, since 2020"));
    }

    void classicDatabaseSavedAsDrawsReopensAsTheSameDraws()
    {
        FakePlatform p;
        SharedState s = startedState();
        QVERIFY(loadDrawsFile(s, p, fixture("draws/example.lto")));
        const QString out = p.dir.filePath("example.draws");
        QVERIFY(saveDrawsFile(s, p, out));
        // Saving as .draws writes the classic draws in the game format but does not turn the open
        // database into a game one. That happens in t, by loading the file.
        QVERIFY(!isGameDatabase(s));

        SharedState t = startedState();
        QVERIFY(loadDrawsFile(t, p, out));
        QCOMPARE(t.GameDb->game.shape, GameShape::lotto(6, 49));
        QCOMPARE(drawCount(t), 2);
        QCOMPARE(t.GameDb->draws[1].date, QDate(1997, 1, 18));
        QCOMPARE(t.GameDb->draws[1].main[5], quint8(49));
        QCOMPARE(t.DbTitle, s.DbTitle);
    }

    // With nothing unsaved the function must return false, and no answer is queued for it at that
    // point. Once DbDirty is set, the queued Yes makes it return true.
    void unsavedGameDrawsAreAskedAbout()
    {
        FakePlatform p;
        SharedState s = startedState();
        takeGameDatabase(s, gameOf(GameShape::withPool(5, 69, 1, 1, 26), 1), QStringLiteral("pb.draws"));
        QVERIFY(!goBackToSaveDraws(s, p));
        s.DbDirty = 1;
        p.answers = {Answer::Yes};
        QVERIFY(goBackToSaveDraws(s, p));
    }

    // Another program's save between the open and the save is asked about, as for a .lto;
    // the program's own save is not.
    void saveOverADrawsFileChangedOnDiskAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no keeps theirs") << int(Answer::No);
        QTest::newRow("yes saves over") << int(Answer::Yes);
    }
    void saveOverADrawsFileChangedOnDiskAsks()
    {
        QFETCH(int, answer);
        FakePlatform p;
        SharedState s = startedState();
        const QString path = p.dir.filePath("pb.draws");
        // The draw counts tell the versions apart: 2 as opened, 1 in memory after pop_back, 5 from
        // the other program. Reading the file back then shows whose version is on disk.
        QVERIFY(writeGameDrawsFile(gameOf(GameShape::withPool(5, 69, 1, 1, 26), 2), path));
        QVERIFY(loadDrawsFile(s, p, path));
        s.GameDb->draws.pop_back();
        s.DbDirty = 1;
        // This write is given no state, so s cannot learn of it, which is what makes it stand for
        // another program.
        QVERIFY(writeGameDrawsFile(gameOf(GameShape::withPool(5, 69, 1, 1, 26), 5), path));
        p.answers.push_back(Answer(answer));

        const bool yes = Answer(answer) == Answer::Yes;
        QCOMPARE(saveDrawsFile(s, p, path), yes);
        QCOMPARE(p.messageTexts(), QStringList{"pb.draws was changed on disk by another program after it was "
                                               "opened. Do you want to save over it and lose those changes?"});
        QCOMPARE(p.messages[0].buttons, Buttons::YesNoDefaultNo);
        QCOMPARE(readGameDrawsFile(path).draws->draws.size(), size_t(yes ? 1 : 5));
        QCOMPARE(s.DbDirty, qint16(yes ? 0 : 1));
        if (!yes)
            return;
        p.messages.clear();
        // The save just made must count as the file's known version, or this one would ask about
        // the program's own write.
        QVERIFY(saveDrawsFile(s, p, path));
        QCOMPARE(p.messageTexts(), QStringList{});
    }

    // Correct Record on a game database: the draw is shown in the New row, a corrected row is
    // checked against the pools as a new one is, and replaces that draw alone.
    void correctionOfAGameDraw()
    {
        FakePlatform p;
        SharedState s = startedState();
        takeGameDatabase(s, gameOf(GameShape::withSupplementaries(6, 45, 2), 40000), QStringLiteral("oz.draws"));
        const GameDraws before = *s.GameDb;
        // One past the last of the 40000 draws. Record numbers count from 1, so record 39000 below
        // is draws[38999].
        s.CorrectRecNo = 40001;
        QVERIFY(!beginCorrection(s, p));
        QCOMPARE(p.messageTexts(), QStringList{" Record Number does not exist."});
        // Beyond a 16-bit record number: a game database holds far more draws.
        s.CorrectRecNo = 39000;
        QVERIFY(beginCorrection(s, p));
        const GameCorrectionView view = gameCorrectionView(s, p.dates(), 39000);
        const GameDraw& old = before.draws[38999];
        QCOMPARE(view.caption, QStringLiteral(" 39000"));
        QCOMPARE(view.row.date, p.dates().format(old.date));
        QCOMPARE(view.row.main.split(' ').size(), 6);
        QCOMPARE(view.row.main.split(' ').first().toInt(), int(old.main[0]));
        QCOMPARE(view.row.bonus.split(' ').size(), 2);

        // A supplementary equal to a main number is refused; the mode and the draws stay.
        p.messages.clear();
        // 6 is in both lists. The refusal returns Nothing and leaves the correction open, so the
        // next call can store a row without another beginCorrection.
        QCOMPARE(storeGameCorrection(s, p, {view.row.date, QStringLiteral("1 2 3 4 5 6"), QStringLiteral("6 7")}),
                 EntryResult::Nothing);
        QCOMPARE(p.messages.size(), 1);
        QVERIFY(p.messages[0].text.startsWith(QStringLiteral("Supplementary 6 is one of the main numbers")));
        QCOMPARE(s.AppMode, Mode::Correction);
        QCOMPARE(s.GameDb->draws, before.draws);

        // The new date lies before those of the neighbours and is also the date of draws[1218], 3
        // * 1218 = 3654 days after the first. The draw must still be replaced where it stands,
        // neither moved into date order nor refused. 45 is the top of the pool and so tests the
        // upper limit.
        QCOMPARE(storeGameCorrection(s, p, {p.dates().format(QDate(2030, 1, 2)), QStringLiteral("1 2 3 4 5 6"),
                                            QStringLiteral("7 45")}),
                 EntryResult::Corrected);
        QCOMPARE(s.AppMode, Mode::Idle);
        QCOMPARE(s.CorrectRecNo, 0);
        QCOMPARE(s.DbDirty, qint16(1));
        const GameDraw& now = s.GameDb->draws[38999];
        QCOMPARE(now.date, QDate(2030, 1, 2));
        QCOMPARE((QList<int>(now.main.begin(), now.main.begin() + 6)), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE((QList<int>{now.bonus[0], now.bonus[1]}), (QList<int>{7, 45}));
        QCOMPARE(s.GameDb->draws[38998], before.draws[38998]);
        QCOMPARE(s.GameDb->draws[39000], before.draws[39000]);
        QCOMPARE(s.GameDb->draws.size(), before.draws.size());
    }

    // The menu's open reads a name of a known kind as that kind, and any other name as
    // the kind whose filter the user chose.
    void openTakesTheChosenFilter_data()
    {
        // In the first four rows the name has no known suffix, so the filter decides. In the last
        // three, suffix and filter disagree and the suffix must win.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("opened"); // import, game or classic
        const QString classic = QStringLiteral("Lottery Winning Numbers Database (*.lto)");
        const QString game = QStringLiteral("Game Database (*.draws)");
        const QString results = QStringLiteral("Published results (*.csv *.txt *.tsv)");
        QTest::newRow("results, no suffix") << "results/comma_iso_header.csv" << "results" << results << "import";
        QTest::newRow("results, other suffix") << "results/comma_iso_header.csv" << "results.asp" << results << "import";
        QTest::newRow("game, no suffix") << "games/powerball.draws" << "powerball" << game << "game";
        QTest::newRow("classic, no suffix") << "draws/example.lto" << "example" << classic << "classic";
        QTest::newRow("csv name under the .lto filter") << "results/comma_iso_header.csv" << "r.csv" << classic << "import";
        QTest::newRow(".lto name under the results filter") << "draws/example.lto" << "e.lto" << results << "classic";
        QTest::newRow(".draws name under the .lto filter") << "games/powerball.draws" << "p.draws" << classic << "game";
    }
    void openTakesTheChosenFilter()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, opened);
        FakePlatform p;
        FakeNavigator nav;
        FakeFileCommands files(nav);
        SharedState s = startedState();
        const QString path = p.dir.filePath(name);
        QVERIFY(QFile::copy(fixture(source), path));
        p.filePaths = {path};
        p.chosenFilters = {filter};
        loadDrawsFromMenu(s, p, nav, files);
        QCOMPARE(p.messageTexts(), QStringList());
        // An import is handed to the navigator and not carried out here, so the state then stays
        // empty: no game database and a RecCount of 0. The isEmpty test has to come first, as
        // last() needs a list with something in it.
        const bool imported = !nav.calls.isEmpty() && nav.calls.last().what == QLatin1String("import");
        QCOMPARE(imported, opened == QLatin1String("import"));
        if (imported)
            QCOMPARE(nav.calls.last().text, path);
        QCOMPARE(isGameDatabase(s), opened == QLatin1String("game"));
        QCOMPARE(s.RecCount > 0, opened == QLatin1String("classic"));
    }
};

QTEST_GUILESS_MAIN(TestDrawsGameFile)
#include "test_draws_game_file.moc"
