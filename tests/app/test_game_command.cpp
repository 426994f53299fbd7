/*
 * Exercises the command line's game options (--games, --check, --stats, --export and --import on
 * .draws files) by handing argument lists to run() and comparing the exit code, standard output
 * and standard error that come back. Tests that only read use the fixtures in place; those that
 * write do so in a QTemporaryDir, so a fixture is copied there before an import may change it.
 * Files left on disk are judged either by their exact bytes through contents() or by their draws
 * through drawLines(). The last test starts the program itself as a separate process.
 */
#include "app/command_line.h"
#include "support/command_line_run.h"
#include "games/game_draws_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using nb::test::Run;
using nb::test::run;

namespace {

QString fixture(const QString& name)
{
    // The path is joined from adjacent literals at compile time, so NB_TEST_DATA has to expand to
    // a string literal, and the slash after it is supplied here.
    return QStringLiteral(NB_TEST_DATA "/games/cli/") + name;
}

QByteArray contents(const QString& path)
{
    // Opened without QIODevice::Text, so the "\r\n" line ends that the expected byte strings spell
    // out are compared as they are stored. A file that cannot be opened reads as an empty array.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The draws of a .draws file as "date main... + bonus..." lines, or the reader's reason.
QStringList drawLines(const QString& path)
{
    const nb::GameDrawsRead read = nb::readGameDrawsFile(path);
    // A failed read becomes a list of one line holding the reason, so a QCOMPARE against the
    // expected draws fails with that reason in its output instead of dereferencing an empty
    // result.
    if (!read.draws)
        return {read.message()};
    QStringList lines;
    for (const nb::GameDraw& d : read.draws->draws) {
        QStringList cells{d.date.toString(Qt::ISODate)};
        for (const quint8 v : read.draws->mainOf(d))
            cells << QString::number(v);
        // The plus sign follows from the game's shape, not from the single draw: a Powerball draw
        // reads "2024-01-01 3 11 19 27 38 + 7", while a keno draw is the date and its twenty
        // numbers alone.
        if (read.draws->game.shape.hasBonus())
            cells << QStringLiteral("+");
        for (const quint8 v : read.draws->bonusOf(d))
            cells << QString::number(v);
        lines << cells.join(QLatin1Char(' '));
    }
    return lines;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot named without that ending, which then runs once per row. QFETCH finds a column by its
// name and type, so both have to agree with addColumn. The slots share no members; whatever a test
// writes lives in its own temporary directory and goes with it.
class GameCommandTest : public QObject {
    Q_OBJECT
private slots:
    void gamesListsThePresets()
    {
        const Run r = run({"--games"});
        QCOMPARE(r.code, std::optional<int>(0));
        QCOMPARE(r.err, QString());
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A lower bound, so that adding a preset does not break the test; the exact lines below
        // pin the format, name and shape separated by a tab.
        QVERIFY(lines.size() >= 30);
        // The three lines cover the three kinds of shape used throughout: 5/69+1/26 draws its
        // bonus from a separate pool of 26, 6/59+1s draws a supplementary from the main pool of
        // 59, and 20/80 pick 10-10 draws twenty numbers against a ticket of ten.
        QVERIFY(lines.contains(QStringLiteral("Powerball\t5/69+1/26")));
        QVERIFY(lines.contains(QStringLiteral("UK Lotto\t6/59+1s")));
        QVERIFY(lines.contains(QStringLiteral("NY Pick 10\t20/80 pick 10-10")));
    }

    // Tiers from the most matches down, counted by hand over the fixtures' draws.
    void checkCountsByTier_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QString>("expected");
        // The first ticket equals the draw of 2024-01-01 (5+1), misses only 38 on 2024-01-03
        // (4+1), shares 3 and 11 but not the bonus on 2024-01-06 (2+0), and shares nothing on
        // 2024-01-08 (0+0). The counts of a line therefore add up to the four draws. The second
        // ticket shows that commas serve as separators too and that a set is echoed as it was
        // typed.
        QTest::newRow("separate pool") << "powerball.draws"
                                       << QStringList{"3 11 19 27 38 + 7", "3,11,60,61,62+8"}
                                       << "3 11 19 27 38 + 7  5+1:1 5+0:0 4+1:1 4+0:0 3+1:0 3+0:0 2+1:0 2+0:1 "
                                          "1+1:0 1+0:0 0+1:0 0+0:1\n"
                                          "3,11,60,61,62+8  5+1:0 5+0:0 4+1:0 4+0:0 3+1:1 3+0:0 2+1:0 2+0:2 "
                                          "1+1:0 1+0:0 0+1:0 0+0:1\n";
        // The bonus tier is the ticket's numbers among the supplementaries; all six main
        // numbers leave no place for one.
        QTest::newRow("supplementary") << "uk_lotto.draws" << QStringList{"1 2 3 4 5 6"}
                                       << "1 2 3 4 5 6  6+0:1 5+1:1 5+0:0 4+1:0 4+0:0 3+1:0 3+0:0 2+1:0 2+0:0 "
                                          "1+1:0 1+0:0 0+1:1 0+0:0\n";
        // Without a bonus the tiers are plain match counts from 10 down to 0. The fixture has two
        // draws, and they give one ticket with five matches and one with three.
        QTest::newRow("keno") << "ny_pick10.draws" << QStringList{"1 2 3 4 5 21 22 23 61 62"}
                              << "1 2 3 4 5 21 22 23 61 62  10:0 9:0 8:0 7:0 6:0 5:1 4:0 3:1 2:0 1:0 0:0\n";
    }
    void checkCountsByTier()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, sets);
        QStringList args;
        // Each set gets a --check of its own, and the file name is appended after the last one.
        // Two sets in one call give two output lines, in the order of the sets.
        for (const QString& s : sets)
            args << QStringLiteral("--check") << s;
        const Run r = run(args << fixture(file));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, std::optional<int>(0));
        QTEST(r.out, "expected");
    }

    void checkRefusesATicketOutsideTheGame_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("message");
        // Main and bonus numbers are held to different limits: 70 is one above the main pool's 69,
        // and 27 is one above the bonus pool's 26, although 27 is a valid main number in the same
        // ticket.
        QTest::newRow("main outside") << "powerball.draws" << "3 11 19 27 70 + 7" << "70 is not within 1 to 69";
        QTest::newRow("bonus outside") << "powerball.draws" << "3 11 19 27 38 + 27" << "bonus number 27 is outside 1..26";
        QTest::newRow("no bonus") << "powerball.draws" << "3 11 19 27 38" << "a ticket has 1 bonus number(s) after a '+'";
        QTest::newRow("main twice") << "powerball.draws" << "3 3 19 27 38 + 7" << "3 is there twice";
        QTest::newRow("too few") << "powerball.draws" << "3 11 19 27 + 7" << "4 numbers where a ticket has 5";
        // A supplementary game has a bonus in its draws but none on its tickets, so here a '+' is
        // the mistake, whereas the "no bonus" row fails for leaving it out.
        QTest::newRow("bonus for supplementaries") << "uk_lotto.draws" << "1 2 3 4 5 6 + 7"
                                                   << "the supplementaries are drawn from the main pool: a ticket "
                                                      "has no bonus numbers";
        QTest::newRow("keno ticket too long") << "ny_pick10.draws" << "1 2 3 4 5 6 7 8 9 10 11"
                                              << "11 numbers where a ticket has 10";
        QTest::newRow("not a number") << "uk_lotto.draws" << "1 2 x 4 5 6" << "'x' is not a whole number";
    }
    void checkRefusesATicketOutsideTheGame()
    {
        QFETCH(QString, file);
        QFETCH(QString, set);
        QFETCH(QString, message);
        // A ticket that is valid for the fixture's game, so that the refusal can only come from
        // the second set. The last branch serves the keno fixture; a row with a fourth file would
        // need a branch here.
        const QString good = file == QLatin1String("powerball.draws") ? QStringLiteral("1 2 3 4 5 + 6")
                             : file == QLatin1String("uk_lotto.draws") ? QStringLiteral("1 2 3 4 5 6")
                                                                       : QStringLiteral("1 2 3 4 5 6 7 8 9 10");
        // The valid set goes first on purpose: were sets checked and printed one at a time, its
        // line would already be on standard output when the bad one is met.
        const Run r = run({"--check", good, "--check", set, fixture(file)});
        QCOMPARE(r.code, std::optional<int>(1));
        QCOMPARE(r.out, QString()); // nothing printed for the good set either
        QCOMPARE(r.err, QStringLiteral("numbrava: set '%1': %2.\n").arg(set, message));
    }

    void statsPrintsEachPool()
    {
        const Run r = run({"--stats", fixture("powerball.draws")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, std::optional<int>(0));
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One line per number and one chi2 line for each pool: 69 + 1 for the main numbers and 26
        // + 1 for the bonus, 97 in all. Number n of the main pool is at index n - 1, and number n
        // of the bonus pool at 70 + n - 1.
        QCOMPARE(lines.size(), 69 + 1 + 26 + 1);
        // 3 is in the first three of four draws: 4 x 5/69 expected.
        QCOMPARE(lines[2], QStringLiteral("main\t3\t3\t0.29\t2024-01-06\t1\t1"));
        // The last two columns are the draws since the number last came up and the longest run
        // without it. 69 came up only in the third of four draws: one draw since, but two before
        // it, hence 1 and 2.
        QCOMPARE(lines[68], QStringLiteral("main\t69\t1\t0.29\t2024-01-06\t1\t2"));
        QCOMPARE(lines[69], QStringLiteral("main\tchi2\t\t\t\ttoo few draws: 0.29 expected per number, the test needs 5"));
        // The bonus pool has its own expectation, 4 x 1/26 = 0.15. Bonus 7 came in the first two
        // draws, so two have passed since.
        QCOMPARE(lines[70 + 6], QStringLiteral("bonus\t7\t2\t0.15\t2024-01-03\t2\t2"));
        // A number never drawn keeps its line, with an empty date and all four draws in both of
        // the last columns.
        QCOMPARE(lines[70 + 25], QStringLiteral("bonus\t26\t0\t0.15\t\t4\t4"));
        QCOMPARE(lines[96], QStringLiteral("bonus\tchi2\t\t\t\ttoo few draws: 0.15 expected per number, the test needs 5"));
    }

    void statsOfSupplementariesSaysWhatTheTestAssumes()
    {
        const Run r = run({"--stats", fixture("uk_lotto.draws")});
        QCOMPARE(r.code, std::optional<int>(0));
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The supplementary comes from the main pool, so both pools list 59 numbers. Indexes 0 to
        // 58 are main, 59 its chi2 line, 60 to 118 bonus, 119 its chi2 line, and 120 the extra
        // line stating the assumption; 53 in it is 59 less the six main numbers.
        QCOMPARE(lines.size(), 59 + 1 + 59 + 1 + 1);
        // 6 is a main number once and a supplementary once: each pool counts its own.
        QCOMPARE(lines[5], QStringLiteral("main\t6\t1\t0.31\t2024-01-03\t2\t2"));
        QCOMPARE(lines[60 + 5], QStringLiteral("bonus\t6\t1\t0.05\t2024-01-06\t1\t1"));
        QVERIFY(lines[119].startsWith(QStringLiteral("bonus\tchi2\t")));
        QVERIFY2(lines[120].startsWith(QStringLiteral("bonus\tassumes\tThe supplementaries are drawn without "
                                                      "replacement from the 53 numbers the main draw leaves")),
                 qPrintable(lines[120]));
    }

    void statsOfKenoHasOnePool()
    {
        const Run r = run({"--stats", fixture("ny_pick10.draws")});
        QCOMPARE(r.code, std::optional<int>(0));
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Eighty numbers and one chi2 line, with no bonus section. The expected count for 80 is 2
        // draws x 20/80 = 0.50.
        QCOMPARE(lines.size(), 81);
        QCOMPARE(lines[79], QStringLiteral("main\t80\t0\t0.50\t\t2\t2"));
    }

    void exportWritesTheBonusColumns()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("out.csv"));
        const Run r = run({"--export", fixture("powerball.draws"), "--into", csv});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, std::optional<int>(0));
        QCOMPARE(r.out, fixture("powerball.draws") + QStringLiteral(": 4 draws written to ") + csv + "\n");
        // Compared byte for byte, since the import that follows relies on these lines: the "#
        // game:" line is what lets it report the game as named by the file, and B1 heads the bonus
        // column.
        QCOMPARE(contents(csv), QByteArray("# game: Powerball\r\n# shape: 5/69+1/26\r\nDate,1,2,3,4,5,B1\r\n2024-01-01,3,11,19,27,38,7\r\n"
                                           "2024-01-03,3,11,19,27,40,7\r\n2024-01-06,3,11,50,60,69,8\r\n"
                                           "2024-01-08,1,2,4,5,6,3\r\n"));

        // What the export wrote, the import reads back as the same draws of the game it names.
        const QString again = dir.filePath(QStringLiteral("again.draws"));
        const Run back = run({"--import", csv, "--into", again});
        QCOMPARE(back.code, std::optional<int>(0));
        QVERIFY2(back.out.contains(QStringLiteral("; game Powerball (5/69+1/26), as the file names it\n")),
                 qPrintable(back.out));
        QCOMPARE(drawLines(again), drawLines(fixture("powerball.draws")));

        // Imported again nothing changes, and the file is not rewritten.
        const QByteArray before = contents(again);
        const QDateTime written = QFileInfo(again).fileTime(QFileDevice::FileModificationTime);
        // Lets the clock move on, so that a rewrite with identical bytes would still show as a
        // later modification time.
        QTest::qWait(20);
        const Run same = run({"--import", csv, "--into", again});
        QCOMPARE(same.code, std::optional<int>(0));
        QVERIFY2(same.out.endsWith(": 0 added, 4 already present, 0 in conflict, 0 rejected, 0 left out by the limit of "
                                   "500000 draws\n"),
                 qPrintable(same.out));
        QCOMPARE(contents(again), before);
        QCOMPARE(QFileInfo(again).fileTime(QFileDevice::FileModificationTime), written);

        // Into a database of another game it is refused whole, naming both.
        const QString lotto = dir.filePath(QStringLiteral("lotto.draws"));
        QFile f(lotto);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A minimal valid database of another shape, 6/49. It has to be closed before its bytes
        // are read back, as buffered data might not have reached the file yet.
        f.write("# numbrava draws 1\r\n# shape: 6/49\r\nDate,1,2,3,4,5,6\r\n2024-01-02,1,2,3,4,5,6\r\n");
        f.close();
        const QByteArray lottoBefore = contents(lotto);
        const Run other = run({"--import", csv, "--into", lotto});
        QCOMPARE(other.code, std::optional<int>(1));
        QVERIFY2(other.err.endsWith("The file's draws are of 5/69+1/26 (its \"# shape:\" line); the database's game is "
                                    "6/49. Nothing was written.\n"),
                 qPrintable(other.err));
        QCOMPARE(contents(lotto), lottoBefore);
    }

    void importIntoANewFileTakesTheGame_data()
    {
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("errors");  // what standard error says, each line after "RESULTS:"
        QTest::addColumn<QString>("columns"); // the first line of standard output, after "RESULTS: "
        QTest::addColumn<QString>("summary"); // the second
        QTest::addColumn<QStringList>("draws");
        // The errors start with a bare colon because the path is only known in the test. The two
        // rejected rows match the two messages, and the remaining three are stored, so a bad row
        // costs only itself. The game is given in lower case here, as a shape in the next row and
        // by its preset name in the others.
        QTest::newRow("separate pool by name")
            << "powerball_results.csv" << "powerball"
            << ":3: number 70 is outside 1..69\n:4: bonus number 27 is outside 1..26\n"
            << "columns: 1 date, 2-6 main numbers, 7 bonus"
            << "3 added, 0 already present, 0 in conflict, 2 rejected, 0 left out by the limit of 500000 draws\n"
            << QStringList{"2024-01-01 3 11 19 27 38 + 7", "2024-01-10 5 12 33 61 69 + 26",
                           "2024-01-17 7 8 9 10 11 + 7"};
        QTest::newRow("supplementary by shape")
            << "uk_lotto_results.csv" << "6/59+1s"
            << ":3: supplementary 12 is one of the main numbers\n:5: supplementary 60 is outside 1..59\n"
            << "columns: 1 date, 2-7 main numbers, 8 bonus"
            << "3 added, 0 already present, 0 in conflict, 2 rejected, 0 left out by the limit of 500000 draws\n"
            << QStringList{"2024-01-13 4 17 23 35 48 59 + 12", "2024-01-20 2 9 14 31 40 57 + 7",
                           "2024-01-27 5 6 7 8 9 10 + 11"};
        QTest::newRow("keno by name")
            << "ny_pick10_results.csv" << "NY Pick 10" << ":4: number 1 is repeated\n"
            << "columns: 1 date, 2-21 main numbers"
            << "2 added, 0 already present, 0 in conflict, 1 rejected, 0 left out by the limit of 500000 draws\n"
            << QStringList{"2024-02-03 61 62 63 64 65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80",
                           "2024-02-04 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60"};
        QTest::newRow("the bonus by its heading, a multiplier left out")
            << "powerball_power_play.csv" << "Powerball" << ""
            << "columns: 1 date, 2-6 main numbers, 7 bonus, 8 left out"
            << "3 added, 0 already present, 0 in conflict, 0 rejected, 0 left out by the limit of 500000 draws\n"
            << QStringList{"2024-01-10 5 12 33 61 69 + 26", "2024-01-13 2 6 15 20 30 + 4", "2024-01-15 7 8 9 10 11 + 5"};
    }
    void importIntoANewFileTakesTheGame()
    {
        QFETCH(QString, results);
        QFETCH(QString, game);
        QFETCH(QString, errors);
        QFETCH(QStringList, draws);
        QTemporaryDir dir;
        const QString into = dir.filePath(QStringLiteral("new.draws"));
        const QString csv = fixture(results);
        const Run r = run({"--import", csv, "--into", into, "--game", game});
        QCOMPARE(r.code, std::optional<int>(0));
        QString expectedErrors = errors;
        // Puts the path before each colon that opens a line: ":3: number 70" becomes the path
        // followed by ":3: number 70". Colons inside a message stay as they are, since only the
        // start of the text or a newline may precede a match. An empty column stays empty, which
        // demands a silent standard error.
        expectedErrors.replace(QRegularExpression(QStringLiteral("(^|\n):")), QStringLiteral("\\1") + csv + ":");
        QCOMPARE(r.err, expectedErrors);
        QFETCH(QString, columns);
        QFETCH(QString, summary);
        QCOMPARE(r.out, csv + QStringLiteral(": ") + columns + "\n" + csv + QStringLiteral(": ") + summary);
        QCOMPARE(drawLines(into), draws);
        // A new database takes the name of the imported file, without its directory, as its title.
        QVERIFY(contents(into).contains("# title: " + results.toUtf8() + "\r\n"));
    }

    void importRecognisesTheGameOfANewFile()
    {
        QTemporaryDir dir;
        const QString into = dir.filePath(QStringLiteral("new.draws"));
        const QString csv = QStringLiteral(NB_TEST_DATA "/results/ball_set_before_numbers.csv");
        // No --game is given. Two presets fit the file, but both have the shape 6/59+1s, so the
        // draws are stored alike either way and the import goes ahead, naming the alternative.
        // Where the fitting games differ in shape, importRefusals expects a refusal.
        const Run r = run({"--import", csv, "--into", into});
        QCOMPARE(r.code, std::optional<int>(0));
        QVERIFY2(r.out.startsWith(csv + ": columns: 1 date, 2 left out, 3-8 main numbers, 9 bonus; game NY Lotto "
                                        "(6/59+1s), recognised from the file (UK Lotto has the same shape: --game "
                                        "names it)\n"),
                 qPrintable(r.out));
        QVERIFY(contents(into).contains("# shape: 6/59+1s\r\n"));
        QCOMPARE(drawLines(into).first(), QStringLiteral("2024-12-04 3 22 31 36 48 52 + 9"));
    }

    void importIntoAnExistingFileKeepsItsGame()
    {
        QTemporaryDir dir;
        const QString into = dir.filePath(QStringLiteral("pb.draws"));
        QVERIFY(QFile::copy(fixture("powerball.draws"), into));
        const QByteArray before = contents(into);
        const QString csv = fixture("powerball_results.csv");

        // Mega Millions resolves to 5/70+1/24, and the message compares shapes, not names. The
        // first run has to leave the file untouched, because the second starts from it.
        Run r = run({"--import", csv, "--into", into, "--game", "Mega Millions"});
        QCOMPARE(r.code, std::optional<int>(1));
        QCOMPARE(r.err, QStringLiteral("numbrava: %1 holds draws of 5/69+1/26; --game 5/70+1/24 cannot change that.\n")
                            .arg(into));
        QCOMPARE(contents(into), before);

        r = run({"--import", csv, "--into", into});
        QCOMPARE(r.code, std::optional<int>(0));
        // Of the five rows, 2024-01-01 is already among the fixture's four draws, two are rejected
        // and two are new, which makes the six draws counted below. The title stays "Four draws"
        // rather than becoming the name of the imported file.
        QCOMPARE(r.out, csv + ": columns: 1 date, 2-6 main numbers, 7 bonus\n" + csv
                            + ": 2 added, 1 already present, 0 in conflict, 2 rejected, 0 left out by the limit "
                              "of 500000 draws\n");
        const QStringList draws = drawLines(into);
        QCOMPARE(draws.size(), 6);
        QCOMPARE(draws[4], QStringLiteral("2024-01-10 5 12 33 61 69 + 26")); // oldest first
        QVERIFY2(contents(into).contains("# title: Four draws\r\n"), contents(into).constData());
    }

    void importRefusals_data()
    {
        QTest::addColumn<QStringList>("args"); // NEW stands for a .draws file not yet there, JUNK for a damaged one
        QTest::addColumn<QString>("message");  // what standard error ends with
        const QString pb = fixture("powerball_results.csv");
        const QString stars = QStringLiteral(NB_TEST_DATA "/results/euromillions_lucky_stars.csv");
        // The counts are compared by shape: five main numbers and one bonus make 6, and the file
        // has 7 in each draw.
        QTest::newRow("another game's bonus")
            << QStringList{"--import", stars, "--into", "NEW", "--game", "Powerball"}
            << "The file has 7 numbers a draw; a 5/69+1/26 draw needs exactly 6 (5 main numbers, then 1 bonus). "
               "Nothing was written.\n";
        QTest::newRow("another game's numbers")
            << QStringList{"--import", stars, "--into", "NEW", "--game", "NY Take 5"}
            << "The numbers in this file go up to 50 in most rows; a 5/39 draw's go up to 39. Nothing was written.\n";
        QTest::newRow("a new file of no game known")
            << QStringList{"--import", pb, "--into", "NEW"}
            << "fit no game of --games; --game GAME names the game of a new one.\n";
        QTest::newRow("a new file of several games")
            << QStringList{"--import", QStringLiteral(NB_TEST_DATA "/results/six_up_to_47.csv"), "--into", "NEW"}
            << "could be those of Lotto Texas (6/54), Florida Lotto (6/53), Polish Lotto (6/49), Mega-Sena (6/60); "
               "--game GAME names the game of a new one.\n";
        QTest::newRow("no such game") << QStringList{"--import", pb, "--into", "NEW", "--game", "Powerbal"}
                                      << "--game 'Powerbal': ";
        // Exceeding the game's range in most rows refuses the file as a whole, while the single 70
        // in a Powerball import above costs only its row. The next row passes this check, as 70 is
        // allowed, but its bonus pool ends at 3 and no draw survives.
        QTest::newRow("numbers above the game's in most rows")
            << QStringList{"--import", pb, "--into", "NEW", "--game", "5/30+1/3"}
            << "The numbers in this file go up to 70 in most rows; a 5/30+1/3 draw's go up to 30. Nothing was written.\n";
        QTest::newRow("every row rejected")
            << QStringList{"--import", pb, "--into", "NEW", "--game", "5/70+1/3"}
            << "no draw could be read; nothing was written.\n";
        QTest::newRow("--numbers is for .lto")
            << QStringList{"--import", pb, "--into", "NEW", "--numbers", "5"}
            << "--numbers is for a .lto database; a .draws file takes --game.\nUsage: numbrava [options] [FILE.lto | FILE.inv]\nTry 'numbrava --help' for more information.\n";
        QTest::newRow("--into twice")
            << QStringList{"--import", pb, "--into", "NEW", "--into", "NEW", "--game", "Powerball"}
            << "--into is given more than once.\nUsage: numbrava [options] [FILE.lto | FILE.inv]\nTry 'numbrava --help' for more information.\n";
        QTest::newRow("--game is for .draws")
            << QStringList{"--import", pb, "--into", "x.lto", "--game", "Powerball"}
            << "--game names the game of a .draws file; --into names no .draws file.\nUsage: numbrava [options] [FILE.lto | FILE.inv]\nTry 'numbrava --help' for more "
               "information.\n";
        QTest::newRow("a damaged .draws file")
            << QStringList{"--import", pb, "--into", "JUNK"} << "as a game draws file: line 1: not a draws file: its first line must be \"# numbrava draws 1\".\n";
    }
    void importRefusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString created = dir.filePath(QStringLiteral("new.draws"));
        const QString junk = dir.filePath(QStringLiteral("junk.draws"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Date,1,2,3\r\n2024-01-01,1,2,3\r\n");
        f.close();
        // The rows are built before the temporary directory exists, so they carry placeholders.
        // The anchors limit the replacement to arguments that are exactly NEW or JUNK, leaving
        // longer paths alone.
        args.replaceInStrings(QRegularExpression("^NEW$"), created);
        args.replaceInStrings(QRegularExpression("^JUNK$"), junk);
        const Run r = run(args);
        QCOMPARE(r.code, std::optional<int>(1));
        // A message is normally the end of standard error. One ending in ": " is only an opening,
        // as for the misspelt "Powerbal", and may stand anywhere, so the wording after it is left
        // open.
        QVERIFY2(r.err.endsWith(message) || (message.endsWith(QStringLiteral(": ")) && r.err.contains(message)),
                 qPrintable(r.err));
        QCOMPARE(r.out, QString());
        // Holds for each row, including those that never mention NEW or JUNK: a refused import
        // creates no database and leaves an existing file as it was.
        QVERIFY(!QFile::exists(created));
        QCOMPARE(contents(junk), QByteArray("Date,1,2,3\r\n2024-01-01,1,2,3\r\n"));
    }

    void theProgramRunsThemWithoutADisplay()
    {
        QProcess* p = nb::test::startWithoutDisplay(QStringLiteral(NB_PROGRAM),
            {QStringLiteral("--check"), QStringLiteral("3 11 19 27 38 + 7"), fixture("powerball.draws")}, this);
        // The exit code is only meaningful once the process has finished, so the wait comes first;
        // it gives up after 20 seconds.
        QVERIFY(p->waitForFinished(20000));
        QCOMPARE(p->exitCode(), 0);
        QVERIFY(p->readAllStandardOutput().startsWith("3 11 19 27 38 + 7  5+1:1 5+0:0 4+1:1 "));
    }
};

QTEST_GUILESS_MAIN(GameCommandTest)
#include "test_game_command.moc"
