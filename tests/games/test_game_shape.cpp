/*
 * Checks how a number game is described, typed and stored. Text such as "5/69+1/26" is parsed into
 * a GameShape, formatted back and tested against limits; further tests cover draw days, prices and
 * the classic limits. Shapes, prices and days then come together in Game entries, read from the
 * preset table or from a settings file of the user's own games. The settings tests work in
 * temporary folders of their own, so the test functions share no state and none relies on another
 * having run. Refusals are compared by their wording, so changing an error text means changing the
 * expected text here.
 */
#include "games/game.h"
#include "games/game_presets.h"
#include "games/own_games.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace nb;

// QtTest runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without that ending, which then runs once per row. Renaming one of a pair
// without the other would leave the test without its rows.
class GameShapeTest : public QObject {
    Q_OBJECT
private slots:
    void shapesParseAndFormat_data();
    void shapesParseAndFormat();
    void shapesRefused_data();
    void shapesRefused();
    void classic_data();
    void classic();
    void drawDaysAndPrices();

    void presetTableIsWhole();
    void presetsTheIssueNames_data();
    void presetsTheIssueNames();
    void presetTableRefusesBadLines();
    void gameFromTyping();

    void ownGamesRoundTrip();
    void ownGamesSkipDamagedEntries();
    void ownGameRefusals_data();
    void ownGameRefusals();
    void ownGamesWriteFailure();
    void chosenGame();
};

void GameShapeTest::shapesParseAndFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatted");
    // The order here must match the list built in shapesParseAndFormat. A and C are the fewest and
    // most numbers a ticket may mark; without a "pick" part both equal K.
    QTest::addColumn<QList<int>>("fields"); // K, N, kind, B, L, M, A, C
    // The kinds are cast to int so that all eight values fit in one QList<int> and a single
    // comparison covers the whole shape.
    const int none = int(BonusKind::None);
    const int pool = int(BonusKind::SeparatePool);
    const int sup = int(BonusKind::Supplementary);
    QTest::newRow("powerball") << "5/69+1/26" << "5/69+1/26" << QList<int>{5, 69, pool, 1, 1, 26, 5, 5};
    // Supplementary numbers come from the main pool, so the bonus range is expected as 1 to N,
    // here 1..59, though the text names no range.
    QTest::newRow("supplementary") << "6/59+1s" << "6/59+1s" << QList<int>{6, 59, sup, 1, 1, 59, 6, 6};
    QTest::newRow("pool from 0") << "6/49+1/0-9" << "6/49+1/0-9" << QList<int>{6, 49, pool, 1, 0, 9, 6, 6};
    QTest::newRow("keno") << "20/80 pick 1-10" << "20/80 pick 1-10" << QList<int>{20, 80, none, 0, 0, 0, 1, 10};
    // A single count is read as a range with equal ends and is written out in full, so "pick 10"
    // comes back as "pick 10-10".
    QTest::newRow("keno, one count") << "20/80 pick 10" << "20/80 pick 10-10" << QList<int>{20, 80, none, 0, 0, 0, 10, 10};
    QTest::newRow("blanks anywhere") << " 5 / 50 + 2 / 12 " << "5/50+2/12" << QList<int>{5, 50, pool, 2, 1, 12, 5, 5};
    // A bonus pool starts at 1 unless told otherwise, so the written "1-" is dropped by
    // formatting; a start at 0, as in "6/49+1/0-9", has to stay.
    QTest::newRow("pool from 1 written") << "6/49+1/1-10" << "6/49+1/10" << QList<int>{6, 49, pool, 1, 1, 10, 6, 6};
    // A ticket range of exactly K to K is the default and vanishes from the formatted text. In
    // "20/80 pick 10" the range 10-10 differs from K = 20, so it is kept.
    QTest::newRow("lotto's own pick") << "6/49 pick 6-6" << "6/49" << QList<int>{6, 49, none, 0, 0, 0, 6, 6};
    QTest::newRow("capitals") << "7/47+3S PICK 7" << "7/47+3s" << QList<int>{7, 47, sup, 3, 1, 47, 7, 7};
    QTest::newRow("largest") << "20/99+3/0-99 pick 1-20" << "20/99+3/0-99 pick 1-20"
                             << QList<int>{20, 99, pool, 3, 0, 99, 1, 20};
    QTest::newRow("smallest") << "1/1" << "1/1" << QList<int>{1, 1, none, 0, 0, 0, 1, 1};
    QTest::newRow("pool as large as the main") << "4/35+1/35" << "4/35+1/35" << QList<int>{4, 35, pool, 1, 1, 35, 4, 4};
    QTest::newRow("whole pool drawn") << "3/3+2/2" << "3/3+2/2" << QList<int>{3, 3, pool, 2, 1, 2, 3, 3};
    // The tightest fit that is accepted: 6 main and 3 supplementary numbers take all 9 of the
    // pool. One number less, "6/8+3s", is refused in shapesRefused.
    QTest::newRow("supplementaries use up the pool") << "6/9+3s" << "6/9+3s" << QList<int>{6, 9, sup, 3, 1, 9, 6, 6};
}

void GameShapeTest::shapesParseAndFormat()
{
    QFETCH(QString, text);
    QFETCH(QString, formatted);
    QFETCH(QList<int>, fields);
    QString why;
    const std::optional<GameShape> shape = parseShape(text, &why);
    // A failed QVERIFY2 returns from the test function, so the lines below can dereference the
    // optional.
    QVERIFY2(shape, qPrintable(why));
    const QList<int> got{shape->mainCount,   shape->mainHighest, int(shape->bonusKind), shape->bonusCount,
                         shape->bonusLowest, shape->bonusHighest, shape->ticketMin,     shape->ticketMax};
    QCOMPARE(got, fields);
    QCOMPARE(formatShape(*shape), formatted);
    // The formatted text must parse to an equal shape, so saving a shape as text and reading it
    // back loses nothing, even where the typed text was written differently.
    QCOMPARE(parseShape(formatted), shape);
    // parseShape and shapeError must agree: what the parser accepts has an empty error.
    QVERIFY(shapeError(*shape).isEmpty());
}

void GameShapeTest::shapesRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // a part of the reason given
    // Text that does not have the form of a shape gets this general reason. Text that has the form
    // but breaks a limit gets a reason naming that limit.
    const QString syntax = QStringLiteral("is not a game's shape: write K/N");
    QTest::newRow("nothing") << "  " << "no game's shape given";
    QTest::newRow("dash") << "6-49" << syntax;
    QTest::newRow("bare plus") << "6/49+" << syntax;
    QTest::newRow("bonus without pool") << "6/49+1" << syntax;
    QTest::newRow("pool without top") << "6/49+1/" << syntax;
    QTest::newRow("pool without end") << "6/49+1/0-" << syntax;
    QTest::newRow("pick without count") << "20/80 pick" << syntax;
    QTest::newRow("pick without end") << "20/80 pick 1-" << syntax;
    QTest::newRow("trailing junk") << "6/49x" << syntax;
    QTest::newRow("a name") << "Powerball" << syntax;
    // Five digits already fail as syntax, whereas "6/100" below is read as a number and refused by
    // the limit of 99.
    QTest::newRow("five digits") << "6/10000" << syntax;
    QTest::newRow("negative") << "-6/49" << syntax;
    QTest::newRow("21 main") << "21/80" << "a game draws 1 to 20 main numbers";
    QTest::newRow("no main") << "0/49" << "a game draws 1 to 20 main numbers";
    QTest::newRow("main above 99") << "6/100" << "the main numbers go up to 99 at most";
    QTest::newRow("pool smaller than the draw") << "6/5" << "6 main numbers cannot be drawn from 1..5";
    QTest::newRow("4 bonus") << "5/69+4/26" << "a bonus pool draws 1 to 3 numbers";
    QTest::newRow("0 bonus") << "5/69+0/26" << "a bonus pool draws 1 to 3 numbers";
    QTest::newRow("pool from 2") << "5/69+1/2-9" << "a bonus pool starts at 0 or 1";
    QTest::newRow("bonus above 99") << "5/69+1/100" << "the bonus numbers go up to 99 at most";
    QTest::newRow("pool too small") << "5/69+3/2" << "3 bonus numbers cannot be drawn from 1..2";
    // The range 0-0 holds one number, so two cannot be drawn from it; the size of a pool is
    // highest - lowest + 1.
    QTest::newRow("pool from 0 too small") << "5/69+2/0-0" << "2 bonus numbers cannot be drawn from 0..0";
    QTest::newRow("4 supplementaries") << "6/49+4s" << "a game draws 1 to 3 supplementary numbers";
    QTest::newRow("supplementaries beyond the pool") << "6/8+3s"
                                                     << "6 main and 3 supplementary numbers cannot be drawn from 1..8";
    QTest::newRow("ticket of 0") << "20/80 pick 0-10" << "a ticket marks 1 to 20 of the main numbers";
    QTest::newRow("ticket range reversed") << "20/80 pick 5-3" << "a ticket marks 1 to 20 of the main numbers";
    // The upper limit for a ticket is the count of main numbers drawn, not a fixed 20: with 10/80
    // the most is 10, so 11 is refused.
    QTest::newRow("ticket above the draw") << "10/80 pick 1-11" << "a ticket marks 1 to 10 of the main numbers";
}

void GameShapeTest::shapesRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QString why;
    QVERIFY(!parseShape(text, &why));
    // The reason is matched in part, because the message may carry more text around it, such as
    // the typed shape.
    QVERIFY2(why.contains(reason), qPrintable(why));
}

void GameShapeTest::classic_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("draws");
    QTest::addColumn<QString>("beyond"); // what a classic database cannot hold; empty: classic
    QTest::newRow("6/49") << "6/49" << 0 << "";
    // All three limits are met exactly: 10 numbers a draw, numbers up to 60 and 2000 draws. The
    // rows with 2001, 11 and 61 each go one past a limit.
    QTest::newRow("largest classic, fullest") << "10/60" << 2000 << "";
    QTest::newRow("one of one") << "1/1" << 1 << "";
    QTest::newRow("one draw too many") << "6/49" << 2001 << "2,001 draws";
    QTest::newRow("Polish Lotto's history") << "6/49" << 6334 << "6,334 draws";
    QTest::newRow("11 numbers") << "11/60" << 0 << "11 numbers a draw";
    QTest::newRow("above 60") << "6/61" << 0 << "numbers up to 61";
    QTest::newRow("supplementary") << "6/49+1s" << 0 << "the supplementary numbers";
    QTest::newRow("separate pool") << "5/50+2/12" << 0 << "the bonus numbers";
    // Both 10 and 60 are within the limits, yet the game is not classic, because a ticket may mark
    // a varying count of numbers.
    QTest::newRow("keno within the old limits") << "10/60 pick 1-10" << 0 << "a ticket of 1 to 10 numbers";
    // This shape exceeds several limits at once, and the exact comparison expects the count of
    // numbers a draw to be the one reported.
    QTest::newRow("keno") << "20/80 pick 1-10" << 0 << "20 numbers a draw";
}

void GameShapeTest::classic()
{
    QFETCH(QString, shape);
    QFETCH(int, draws);
    QFETCH(QString, beyond);
    // The optional is dereferenced unchecked, so every row of classic_data must hold a shape that
    // parses.
    const GameShape s = *parseShape(shape);
    QCOMPARE(beyondClassic(s, draws), beyond);
    // Whether the game is classic does not depend on how many draws a database holds.
    QCOMPARE(isClassic(s), beyond.isEmpty() || beyond.endsWith(QStringLiteral(" draws")));
}

void GameShapeTest::drawDaysAndPrices()
{
    // Case and repeated blanks between the day names do not matter; a comma is no separator, as
    // "Mon,Wed" below shows.
    const std::optional<DrawDays> days = parseDrawDays(u"mon  Wed SAT");
    QVERIFY(days);
    QVERIFY(days->has(Qt::Monday) && days->has(Qt::Wednesday) && days->has(Qt::Saturday));
    QVERIFY(!days->has(Qt::Sunday) && !days->has(Qt::Tuesday));
    QCOMPARE(formatDrawDays(*days), QStringLiteral("Mon Wed Sat"));
    QCOMPARE(formatDrawDays(*parseDrawDays(u"daily")), QStringLiteral("daily"));
    QCOMPARE(parseDrawDays(u"Sun Mon Tue Wed Thu Fri Sat"), parseDrawDays(u"daily"));
    // Empty text is a valid answer meaning no draw days. It differs from the empty optional that
    // an unknown day name gives.
    QCOMPARE(parseDrawDays(u""), std::optional<DrawDays>(DrawDays{}));
    QVERIFY(!parseDrawDays(u"Moon"));
    QVERIFY(!parseDrawDays(u"Mon,Wed"));

    // The raw value counts ten-thousandths: 2 gives 20000, 2.5 gives 25000 and 0.35 gives 3500.
    QCOMPARE(parsePrice(u"2")->raw(), qint64(20000));
    QCOMPARE(parsePrice(u" 2.5 ")->raw(), qint64(25000));
    QCOMPARE(parsePrice(u"0.35")->raw(), qint64(3500));
    QCOMPARE(formatPrice(*parsePrice(u"2.50")), QStringLiteral("2.5"));
    // Empty text is no price to parsePrice, unlike the empty day list above. A blank price field
    // in a preset line is nevertheless accepted, as "Good Two" in presetTableRefusesBadLines
    // shows.
    for (const char16_t* bad : {u"", u"-1", u"1e3", u"2,50", u"1.2.3", u".", u"2 EUR"})
        QVERIFY2(!parsePrice(bad), qPrintable(QString::fromUtf16(bad)));
}

void GameShapeTest::presetTableIsWhole()
{
    // NB_SOURCE_DATA must be defined by the build as a string literal, since it is joined with the
    // file name at compile time.
    QFile file(QStringLiteral(NB_SOURCE_DATA "/games.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const PresetTable table = readPresetTable(file.readAll());
    QVERIFY2(table.errors.isEmpty(), qPrintable(table.errors.join(QLatin1Char('\n'))));
    QVERIFY(table.games.size() >= 30);
    // The compiled-in table is this file.
    QCOMPARE(presetGames(), table.games);
    for (const Game& game : table.games) {
        QVERIFY2(shapeError(game.shape).isEmpty(), qPrintable(game.name));
        // The bar separates the fields of a preset line, so one inside a help text would point to
        // a wrongly split line.
        QVERIFY2(!game.help.isEmpty() && !game.help.contains(QLatin1Char('|')), qPrintable(game.name));
        QVERIFY(game.name.size() <= GameNameLength);
    }
    // Classic shapes are among them too (a long history makes a game database of one).
    QVERIFY(std::any_of(table.games.cbegin(), table.games.cend(), [](const Game& g) { return isClassic(g.shape); }));
}

void GameShapeTest::presetsTheIssueNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shape");
    const QList<std::pair<const char*, const char*>> games{
        {"Powerball", "5/69+1/26"},       {"EuroMillions", "5/50+2/12"},     {"Mega Millions", "5/70+1/24"},
        {"Cash4Life", "5/60+1/4"},        {"Loto France", "5/49+1/10"},      {"Lotto 6 aus 49", "6/49+1/0-9"},
        {"UK Lotto", "6/59+1s"},          {"Canada Lotto 6/49", "6/49+1s"},  {"Oz Lotto", "7/47+3s"},
        {"Saturday Lotto", "6/45+2s"},    {"La Primitiva", "6/49+1s"},       {"UK Thunderball", "5/39+1/14"},
        {"Set For Life", "5/47+1/10"},    {"Irish Lotto", "6/47+1s"},        {"EuroJackpot", "5/50+2/12"},
        {"SuperEnalotto", "6/90+1s"},     {"NY Lotto", "6/59+1s"},           {"NY Take 5", "5/39"},
        {"NY Pick 10", "20/80 pick 10-10"}, {"Lotto Max", "7/50+1s"},        {"Lotto Texas", "6/54"},
        {"Texas Two Step", "4/35+1/35"},  {"Polish Lotto", "6/49"},          {"Multi Multi", "20/80 pick 1-10"},
        {"Express Lotek", "5/42"},        {"Hungarian Keno", "20/80 pick 1-10"},
        {"Australian Powerball", "7/35+1/20"},
    };
    // QTest::newRow takes the plain char pointer as the row's name, while the columns were
    // declared as QString and need the conversion; QFETCH requires the declared type.
    for (const auto& [name, shape] : games)
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(shape);
}

void GameShapeTest::presetsTheIssueNames()
{
    QFETCH(QString, name);
    QFETCH(QString, shape);
    const Game* game = findPreset(name);
    QVERIFY(game);
    QCOMPARE(formatShape(game->shape), shape);
    // Typed in another case and spacing, it is the same preset.
    QCOMPARE(findPreset(QStringLiteral("  ") + name.toUpper().replace(QLatin1Char(' '), QStringLiteral("  "))), game);
}

void GameShapeTest::presetTableRefusesBadLines()
{
    const QByteArray text = "# a remark\n"
                            "\n"
                            "Good One | 6/49 | 1 | Wed Sat | Kept.\n"
                            "Four Fields | 6/49 | 1 | Kept?\n"
                            "Bad Shape | 6/100 | 1 | Wed | No.\n"
                            "Bad Price | 6/49 | two | Wed | No.\n"
                            "Bad Days | 6/49 | 2 | Wednesday | No.\n"
                            "good  one | 5/50+2/12 | | | A second of that name.\n"
                            " | 6/49 | | | No name.\n"
                            "Good Two | 20/80 pick 1-10 | | daily | Kept.\r\n";
    const PresetTable table = readPresetTable(text);
    // The bad lines do not stop the reading: "Good Two" after them is still kept. Checking the
    // size first also guards the indexing below.
    QCOMPARE(table.games.size(), 2);
    QCOMPARE(table.games[0].name, QStringLiteral("Good One"));
    QCOMPARE(table.games[0].price, std::optional<Currency>(Currency::fromRaw(10000)));
    QCOMPARE(table.games[1].help, QStringLiteral("Kept."));
    // One error is expected for each bad line, in file order. The second "good  one" is a
    // duplicate because names are compared without regard to case or repeated blanks, and it is
    // reported with single blanks.
    const QStringList expected{
        "line 4: 4 fields, a preset has 5 (name | shape | price | draw days | help)",
        "line 5: 6/100: the main numbers go up to 99 at most",
        "line 6: \"two\" is no price",
        "line 7: \"Wednesday\" are no draw days",
        "line 8: a second game named good one",
        "line 9: a name of 1 to 40 characters",
    };
    QCOMPARE(table.errors, expected);
}

void GameShapeTest::gameFromTyping()
{
    Game mine;
    mine.name = QStringLiteral("Club Lotto");
    mine.shape = GameShape::withSupplementaries(6, 40, 2);
    const QList<Game> own{mine};

    // A name is found in any case, among the presets as well as in the list of own games passed
    // in.
    QCOMPARE(gameFromText(u"powerball", own)->shape, GameShape::withPool(5, 69, 1, 1, 26));
    QCOMPARE(gameFromText(u"club   LOTTO", own), std::optional<Game>(mine));
    // Text that is a shape rather than a name still gives a game, named after the formatted shape,
    // so the typed blanks around the plus are gone from its name.
    const std::optional<Game> byShape = gameFromText(u"6/49 + 1/0-9", own);
    QVERIFY(byShape);
    QCOMPARE(byShape->name, QStringLiteral("6/49+1/0-9"));
    QCOMPARE(byShape->shape, GameShape::withPool(6, 49, 1, 0, 9));
    QString why;
    // When neither reading works, the reason covers both: no game has that name, and then why the
    // text is no shape.
    QVERIFY(!gameFromText(u"Powerbal", own, presetGames(), &why));
    QVERIFY2(why.startsWith(QStringLiteral("no game is named \"Powerbal\", and")), qPrintable(why));
    QVERIFY(!gameFromText(u"6/100", own, presetGames(), &why));
    QVERIFY2(why.contains(QStringLiteral("the main numbers go up to 99 at most")), qPrintable(why));
}

namespace {

// Builds a game with only a name and a shape; the other fields keep their defaults. The shape must
// be valid, as the parsed result is dereferenced unchecked.
Game ownGame(const char* name, const char* shape)
{
    Game g;
    g.name = QString::fromUtf8(name);
    g.shape = *parseShape(QString::fromUtf8(shape));
    return g;
}

} // namespace

void GameShapeTest::ownGamesRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("numbrava.conf"));
    Game club = ownGame("Club Lotto", "6/40+2s");
    // The equals sign, semicolons and quotes have a meaning of their own in an INI file, so this
    // text shows that values are escaped on writing and restored on reading.
    club.help = QStringLiteral("Friday at the club, = and ; and \"quotes\"");
    club.price = parsePrice(u"0.5");
    club.drawDays = *parseDrawDays(u"Fri");
    // Letters outside ASCII must survive the file as well. This game also has no price or draw
    // days, so absent values take part in the round trip.
    Game keno = ownGame("Ötös Keno ÿ", "20/70 pick 2-8");
    QString error;
    QVERIFY2(writeOwnGames(path, {club, keno}, &error), qPrintable(error));
    OwnGamesRead read = readOwnGames(path);
    QCOMPARE(read.skipped, QStringList());
    QCOMPARE(read.games, (QList<Game>{club, keno}));

    // A shorter list leaves nothing of the longer one behind, and other keys stay.
    {
        // The inner block ends this object's life before the next write; the QSettings destructor
        // writes pending changes to the file.
        QSettings other(path, QSettings::IniFormat);
        other.setValue(QStringLiteral("folders/draws"), QStringLiteral("/somewhere"));
    }
    // The file held two games until now. Reading must give just this one, in first place, with no
    // leftovers from the old second entry.
    QVERIFY(writeOwnGames(path, {keno}));
    read = readOwnGames(path);
    QCOMPARE(read.games, QList<Game>{keno});
    QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("folders/draws")).toString(),
             QStringLiteral("/somewhere"));

    // No file yet: no games.
    QVERIFY(readOwnGames(dir.filePath(QStringLiteral("none.conf"))).games.isEmpty());
}

void GameShapeTest::ownGamesSkipDamagedEntries()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("numbrava.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The entries are written by hand in the layout of a QSettings array: a size, then keys
    // numbered from 1. This puts damaged values into the file directly.
    file.write("[ownGames]\n"
               "size=5\n"
               "1\\name=Good\n1\\shape=6/49+1s\n1\\price=2\n"
               "2\\name=Broken\n2\\shape=6/100\n"
               "3\\name=\n3\\shape=5/50\n"
               "4\\name=good\n4\\shape=5/35\n"
               "5\\name=Also Good\n5\\shape=5/35\n5\\price=nonsense\n5\\days=Moonday\n");
    // Closing flushes QFile's buffer; without it readOwnGames could find an empty or partial file.
    file.close();
    const OwnGamesRead read = readOwnGames(path);
    // Of five entries, the first and the fifth remain. A bad shape, an empty name or a name
    // already used costs the whole entry.
    QCOMPARE(read.games.size(), 2);
    QCOMPARE(read.games[0].name, QStringLiteral("Good"));
    QCOMPARE(read.games[0].price, std::optional<Currency>(Currency::fromRaw(20000)));
    QCOMPARE(read.games[1].name, QStringLiteral("Also Good"));
    QVERIFY(!read.games[1].price); // a damaged price or day list is dropped, not the game
    QCOMPARE(read.games[1].drawDays, DrawDays{});
    // Each skipped entry is labelled with its name, or with its shape where the name is empty, as
    // in "5/50". The fourth entry clashes with "Good" because case is ignored.
    const QStringList skipped{
        "Broken: 6/100: the main numbers go up to 99 at most",
        "5/50: a game's name is 1 to 40 characters",
        "good: you have a game named good already",
    };
    QCOMPARE(read.skipped, skipped);
}

void GameShapeTest::ownGameRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("reason");
    // An empty reason means that the game is accepted.
    QTest::newRow("kept") << "House Game" << "6/45" << "";
    QTest::newRow("a preset's name") << "euromillions" << "6/45" << "euromillions is the name of a preset game";
    QTest::newRow("the classic choice") << "CLASSIC" << "6/45" << "\"Classic\" names the classic database";
    // The blanks are reduced to one before the name is compared and quoted, so the message says
    // "club lotto" although two blanks were typed.
    QTest::newRow("taken") << "club  lotto" << "6/45" << "you have a game named club lotto already";
    // Blanks alone count as an empty name, so the length is judged after trimming.
    QTest::newRow("empty") << "   " << "6/45" << "a game's name is 1 to 40 characters";
    QTest::newRow("41 characters") << QString(41, QLatin1Char('x')) << "6/45" << "a game's name is 1 to 40 characters";
    QTest::newRow("40 characters") << QString(40, QLatin1Char('x')) << "6/45" << "";
}

void GameShapeTest::ownGameRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, shape);
    QFETCH(QString, reason);
    Game game;
    game.name = name;
    game.shape = *parseShape(shape);
    QCOMPARE(ownGameError(game, {ownGame("Club Lotto", "6/40+2s")}), reason);
    // A shape built by hand outside the limits is refused too.
    game.name = QStringLiteral("Fine Name");
    // Setting the field directly bypasses parseShape. The name is now acceptable and the list of
    // own games empty, so the shape alone can cause the refusal.
    game.shape.mainHighest = 120;
    QCOMPARE(ownGameError(game, {}), QStringLiteral("the main numbers go up to 99 at most"));
}

void GameShapeTest::ownGamesWriteFailure()
{
    QTemporaryDir dir;
    // The settings file's path is a folder: nothing can be written there.
    const QString path = dir.filePath(QStringLiteral("numbrava.conf"));
    // A folder with the settings file's own name makes writing fail without relying on file
    // permissions.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("numbrava.conf")));
    QString error;
    QVERIFY(!writeOwnGames(path, {ownGame("Club Lotto", "6/40+2s")}, &error));
    QCOMPARE(error, path + QStringLiteral(" cannot be written"));
    QVERIFY(!writeChosenGame(path, QStringLiteral("Powerball"), &error));
    // Reading from such a path is no failure to the caller; it gives an empty list, as a missing
    // file does.
    QVERIFY(readOwnGames(path).games.isEmpty());
}

void GameShapeTest::chosenGame()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("numbrava.conf"));
    // Without a settings file the choice falls back to "Classic", which is why ownGameError
    // refuses that name for a user's own game.
    QCOMPARE(readChosenGame(path), QStringLiteral("Classic"));
    // The choice is stored as text with the outer blanks removed, and it may be a shape instead of
    // a game's name.
    QVERIFY(writeChosenGame(path, QStringLiteral(" 20/80 pick 1-10 ")));
    QCOMPARE(readChosenGame(path), QStringLiteral("20/80 pick 1-10"));
    // The own games and the chosen game share one file, so writing the list must leave the choice
    // in place.
    QVERIFY(writeOwnGames(path, {ownGame("Club Lotto", "6/40+2s")}));
    QCOMPARE(readChosenGame(path), QStringLiteral("20/80 pick 1-10"));
}

// The guiless main creates a QCoreApplication, so the tests need no display. The moc file included
// below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(GameShapeTest)
#include "test_game_shape.moc"
