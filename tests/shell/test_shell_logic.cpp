/*
 * Checks the part of the shell that needs no window: key and number rules for entry boxes, the
 * settings file, start-up state, the file chooser, report paging and the text form of cells. Most
 * tests take their rows from a data function, build a fresh fake platform or state, call one free
 * function, and compare both its result and what it left in the state or in the fake's records.
 * Settings pass as bytes through the reader into the shared state, and start-up then derives the
 * database shape and tables from them. No test hands state to the next, so each can run alone.
 */
#include "platform/text_file.h"
#include "shell/about.h"
#include "shell/cell_items.h"
#include "shell/field_entry.h"
#include "shell/file_chooser.h"
#include "shell/key_press.h"
#include "shell/printout.h"
#include "shell/settings.h"
#include "shell/shared_state.h"
#include "shell/startup.h"
#include "support/fake_platform.h"
#include "support/file_size_limit.h"
#include "support/started_state.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace nb;
using nb::test::FakePlatform;

Q_DECLARE_METATYPE(nb::Cell)
using nb::test::startedState;

// Qt Test runs each private slot as a test, in the order declared. A slot ending in _data isn't a
// test itself: it fills the table for the slot of the same name, which then runs once per row. The
// two names must therefore stay in step when one is renamed.
class ShellLogicTest : public QObject {
    Q_OBJECT
private slots:
    void rightJustifyPads_data();
    void rightJustifyPads();
    void digitKeyFilterKeys_data();
    void digitKeyFilterKeys();
    void characterKeys_data();
    void characterKeys();
    void leadingNumber_data();
    void leadingNumber();

    void readSettingsCases_data();
    void readSettingsCases();
    void writeSettingsByteExact();
    void settingsRoundTripWithQuote();
    void writeSettingsFailureKeepsOldFile_data();
    void writeSettingsFailureKeepsOldFile();

    void pageLines_data();
    void pageLines();
    void startUpDefaults();
    void tableCreateResetsEveryElement();
    void startUpReadsSettings();
    void startedStateMatchesStartUp_data();
    void startedStateMatchesStartUp();

    void fileChooser_data();
    void fileChooser();
    void fileChooserOtherModeRunsNoDialog();
    void fileChooserStartsWhereTheFilesAre();

    void printedReportIsPagedAndNumbered();

    void aboutText();

    void cellItems();
};

// The result is exactly as wide as asked: short text gets blanks on the left, and text that is too
// long loses its right end, so "abc" in width 2 becomes "ab". Width 0 therefore gives an empty
// string.
void ShellLogicTest::rightJustifyPads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pad one") << "7" << 2 << " 7";
    QTest::newRow("empty") << "" << 2 << "  ";
    QTest::newRow("longer keeps left") << "abc" << 2 << "ab";
    QTest::newRow("width four") << "12" << 4 << "  12";
    QTest::newRow("exact") << "49" << 2 << "49";
    QTest::newRow("zero width") << "5" << 0 << "";
}

void ShellLogicTest::rightJustifyPads()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(rightJustify(text, width), expected);
}

// Only Backspace (8) and the digits pass unchanged; any other key becomes 0 and costs one beep.
// The slash and the colon are the direct neighbours of '0' and '9' in the character set, so those
// rows catch a range that is off by one at either end.
void ShellLogicTest::digitKeyFilterKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("beeps");
    QTest::newRow("backspace") << 8 << 8 << 0;
    QTest::newRow("zero") << int('0') << int('0') << 0;
    QTest::newRow("nine") << int('9') << int('9') << 0;
    QTest::newRow("letter") << int('a') << 0 << 1;
    QTest::newRow("slash below zero") << int('/') << 0 << 1;
    QTest::newRow("colon above nine") << int(':') << 0 << 1;
    // Enter is refused with a beep like a letter, so a caller that wants Enter to move on has to
    // handle it before it calls the filter.
    QTest::newRow("enter") << 13 << 0 << 1;
    QTest::newRow("quote") << int('"') << 0 << 1;
}

void ShellLogicTest::digitKeyFilterKeys()
{
    QFETCH(int, key);
    QFETCH(int, expected);
    QFETCH(int, beeps);
    FakePlatform platform;
    // The filter takes its key by reference, so it needs a variable here; the fetched value stays
    // untouched for the comparison.
    int k = key;
    QCOMPARE(digitKeyFilter(k, platform), expected);
    QCOMPARE(k, expected); // stored back into the argument
    QCOMPARE(platform.beeps, beeps);
}

// The rows a key goes by in every box: Enter moves on (the callers ask first); a character
// key is the box's rule to take or refuse; every other key does its usual work.
void ShellLogicTest::characterKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<bool>("character");
    QTest::addColumn<bool>("unclaimed"); // Alt with a key that reached the box
    using M = Qt::KeyboardModifiers;
    // Test rows must hold exactly the column's type. A bare Qt::NoModifier is a single enum value
    // rather than a flag set, which is why it and the other modifiers are converted to M before
    // they are streamed in.
    const M none = Qt::NoModifier;
    // Enter answers true to both questions, enter and character. Code that asked about the
    // character first would hand Enter to the box's own rule.
    QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << none << true << true << false;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "\r" << M(Qt::KeypadModifier) << true << true << false;
    QTest::newRow("digit") << int(Qt::Key_7) << "7" << none << false << true << false;
    QTest::newRow("keypad digit") << int(Qt::Key_7) << "7" << M(Qt::KeypadModifier) << false << true << false;
    QTest::newRow("letter") << int(Qt::Key_Q) << "q" << none << false << true << false;
    QTest::newRow("shifted letter") << int(Qt::Key_Q) << "Q" << M(Qt::ShiftModifier) << false << true << false;
    // Backspace counts as a character key, so it goes through the box's rule, while Delete further
    // down does not and simply edits.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << none << false << true << false;
    // AltGr can arrive as Ctrl and Alt together. The pair must count as typing, although Alt alone
    // makes an accelerator and Ctrl alone a shortcut; otherwise the euro sign could not be entered
    // on such keyboards.
    QTest::newRow("AltGr as Ctrl+Alt") << int(Qt::Key_E) << "\u20ac" << M(Qt::ControlModifier | Qt::AltModifier)
                                       << false << true << false;
    // X11 gives Delete and Escape a text, yet they type nothing.
    QTest::newRow("delete") << int(Qt::Key_Delete) << "\x7f" << none << false << false << false;
    QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b" << none << false << false << false;
    QTest::newRow("tab") << int(Qt::Key_Tab) << "\t" << none << false << false << false;
    QTest::newRow("back tab") << int(Qt::Key_Backtab) << "" << M(Qt::ShiftModifier) << false << false << false;
    QTest::newRow("arrow") << int(Qt::Key_Left) << "" << none << false << false << false;
    QTest::newRow("accelerator") << int(Qt::Key_A) << "a" << M(Qt::AltModifier) << false << false << true;
    // Ctrl+V brings a control character as its text, so having a text is not enough to make a key
    // a character key. It is not an unclaimed accelerator either, which leaves the box free to
    // paste.
    QTest::newRow("box shortcut") << int(Qt::Key_V) << "\x16" << M(Qt::ControlModifier) << false << false << false;
    QTest::newRow("meta") << int(Qt::Key_A) << "a" << M(Qt::MetaModifier) << false << false << false;
    QTest::newRow("Alt with a digit") << int(Qt::Key_5) << "5" << M(Qt::AltModifier) << false << false << true;
    // Pressing Alt by itself sets the Alt modifier but has no text, and must not be taken for an
    // accelerator that nobody claimed.
    QTest::newRow("Alt alone") << int(Qt::Key_Alt) << "" << M(Qt::AltModifier) << false << false << false;
}

void ShellLogicTest::characterKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, enter);
    QFETCH(bool, character);
    QFETCH(bool, unclaimed);
    QCOMPARE(isEnter(KeyPress{key, text, modifiers}), enter);
    QCOMPARE(isCharacterKey(KeyPress{key, text, modifiers}), character);
    QCOMPARE(isUnclaimedAccelerator(KeyPress{key, text, modifiers}), unclaimed);
}

// Reads the number at the start of a text: blanks before it are skipped, anything after it is
// ignored, and text with no number in front gives 0. There is no error result, so a caller can't
// tell "ab12" from a typed 0.
void ShellLogicTest::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("padded") << " 7" << 7;
    QTest::newRow("leading zero") << "05" << 5;
    QTest::newRow("letters after") << "12ab" << 12;
    QTest::newRow("letters first") << "ab12" << 0;
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Ordinary rounding away from
    // zero would give 3 for the first, so both rows are needed to pin the rule.
    QTest::newRow("half to even down") << "2.5" << 2;
    QTest::newRow("half to even up") << "3.5" << 4;
    // Too large a number stops at 32767, the top of a signed 16-bit integer, instead of wrapping
    // round to some small value that might pass a range check.
    QTest::newRow("huge pasted") << "99999999999" << 32767;
    QTest::newRow("negative") << "-3" << -3;
}

void ShellLogicTest::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    // The nb:: is required: inside this class the plain name finds the test slot itself, which
    // hides the function under test.
    QCOMPARE(nb::leadingNumber(text), expected);
}

// Two kinds of bad input are kept apart. Numbers that can be read but are out of range are
// repaired one by one and the read still counts as complete; input that ends early or can't be
// parsed makes it incomplete and puts all three numbers back to 6, 49 and 1.
void ShellLogicTest::readSettingsCases_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("choices");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("name");

    QTest::newRow("default line") << QByteArray("6,49,1,\"$\",\"\"\r\n") << true << 6 << 49 << 1 << "$" << "";
    QTest::newRow("own values") << QByteArray("5,39,3,\"\xA3\",\"Ann Lee\"\r\n") << true << 5 << 39 << 3
                                << QString(QChar(0xA3)) << "Ann Lee";
    // Each value out of range falls back to its default, not to the nearest limit: 12 choices
    // become 6 rather than 10, and 75 becomes 49 rather than 60. The name in the same line is
    // still taken.
    QTest::newRow("repairs 12 75 0") << QByteArray("12,75,0,\"$\",\"Bo\"\r\n") << true << 6 << 49 << 1 << "$" << "Bo";
    QTest::newRow("eleven forms") << QByteArray("6,49,11,\"$\",\"\"\r\n") << true << 6 << 49 << 1 << "$" << "";
    QTest::newRow("empty symbol") << QByteArray("6,49,1,\"\",\"\"\r\n") << true << 6 << 49 << 1 << "$" << "";
    // Reading stops after the fifth field, so further fields and lines neither spoil the result
    // nor show up in it.
    QTest::newRow("extra fields and lines") << QByteArray("7,35,2,\"E\",\"Kim\",9,\"x\"\r\nmore\r\n") << true << 7
                                            << 35 << 2 << "E" << "Kim";
    QTest::newRow("blanks before fields") << QByteArray("  4, 45, 2, \"$\", \"Al\"\r\n") << true << 4 << 45 << 2
                                          << "$" << "Al";
    QTest::newRow("missing file contents") << QByteArray() << false << 6 << 49 << 1 << "$" << "";
    // The numbers 5, 40 and 2 were readable, yet they are dropped because the name is missing. The
    // symbol had already been read and stays "E".
    QTest::newRow("short: symbol read kept") << QByteArray("5,40,2,\"E\"\r\n") << false << 6 << 49 << 1 << "E" << "";
    QTest::newRow("non-number") << QByteArray("x,40,2,\"E\",\"N\"\r\n") << false << 6 << 49 << 1 << "$" << "";
    // 99999 does not fit a 16-bit field, so it fails the read like a non-number. Compare 75 above,
    // which fits and is merely repaired.
    QTest::newRow("huge number") << QByteArray("6,99999,1,\"$\",\"N\"\r\n") << false << 6 << 49 << 1 << "$" << "";
    QTest::newRow("lone quote") << QByteArray("6,49,1,\"") << false << 6 << 49 << 1 << "$" << "";
    // The explicit length matters because the data begins with a zero byte; without it the array
    // would end there and the row would only repeat the empty case.
    QTest::newRow("binary junk") << QByteArray("\x00\xff\x01,\x80\x81\r\x1a", 9) << false << 6 << 49 << 1 << "$" << "";
}

void ShellLogicTest::readSettingsCases()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, complete);
    SharedState state;
    // The fields are compared for failed reads too, since the state must hold usable values
    // whichever way the call returns.
    QCOMPARE(readSettingsData(state, bytes), complete);
    // QTEST compares with the named column and wants the same type on both sides, hence the casts
    // from the 16-bit fields to int.
    QTEST(int(state.SetNumChoices), "choices");
    QTEST(int(state.SetHighNum), "high");
    QTEST(int(state.SetNumLines), "lines");
    QTEST(state.SetCurSym, "symbol");
    QTEST(state.SetMyName, "name");
}

void ShellLogicTest::writeSettingsByteExact()
{
    FakePlatform platform;
    SharedState state = startedState();
    const QString path = platform.settingsPath();
    QVERIFY(writeSettings(state, path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(bytes, QByteArray("6,49,1,\"$\",\"\"\r\n"));
    QCOMPARE(bytes.size(), 15); // 13 characters and CR LF
}

void ShellLogicTest::settingsRoundTripWithQuote()
{
    FakePlatform platform;
    SharedState state;
    state.SetNumChoices = 10;
    state.SetHighNum = 60;
    state.SetNumLines = 10;
    // The file encloses its strings in double quotes, so one inside a value would end the field
    // early. The writer puts an apostrophe in its place, which means the values come back changed
    // on purpose, while the blanks at the end of the name survive.
    state.SetCurSym = QStringLiteral("\"");
    state.SetMyName = QStringLiteral("Jo \"Lucky\" Smith  ");
    const QString path = platform.settingsPath();
    QVERIFY(writeSettings(state, path));
    SharedState back;
    QVERIFY(readSettings(back, path));
    QCOMPARE(back.SetNumChoices, qint16(10));
    QCOMPARE(back.SetHighNum, qint16(60));
    QCOMPARE(back.SetNumLines, qint16(10));
    QCOMPARE(back.SetCurSym, QStringLiteral("'"));
    QCOMPARE(back.SetMyName, QStringLiteral("Jo 'Lucky' Smith  "));
}

// The rows fail at different moments: before a file can be opened, at the first byte, and after
// part of the data has been accepted. With a name of 12000 characters the line is 12015 bytes
// long, so a limit of 8192 breaks it off in the middle.
void ShellLogicTest::writeSettingsFailureKeepsOldFile_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<int>("limit"); // -1: no limit, the folder is missing
    QTest::newRow("no such folder") << 0 << -1;
    QTest::newRow("full disk") << 0 << 0;
    QTest::newRow("full disk, 8 KiB fit") << 12000 << 8192;
    QTest::newRow("full disk, name beyond 16 KiB") << 20000 << 8192;
}

void ShellLogicTest::writeSettingsFailureKeepsOldFile()
{
    QFETCH(int, nameLength);
    QFETCH(int, limit);
    FakePlatform platform;
    SharedState state;
    state.SetNumChoices = 3;
    state.SetHighNum = 49;
    state.SetNumLines = 1;
    state.SetCurSym = QStringLiteral("$");
    state.SetMyName = QString(nameLength, QLatin1Char('n'));
    // Without a folder there is no old file to protect, so this row only asks for a reported
    // failure and no new file, and skips the rest.
    if (limit < 0) {
        const QString missing = QDir(platform.programDir()).filePath(QStringLiteral("no/such/dir/Personal.Lot"));
        QVERIFY(!writeSettings(state, missing));
        QVERIFY(!QFile::exists(missing));
        return;
    }
    const QString path = platform.settingsPath();
    const QByteArray old("7,40,2,\"E\",\"Old Name\"\r\n");
    {
        // The inner block closes the file, and so flushes the old contents to disk, before the
        // failing write starts.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    {
        // The guard has a block of its own so that its life ends before the file is read back.
        // Asking whether it is active separates a system where the limit can't be set from a write
        // that wrongly succeeded.
        test::FileSizeLimit full(limit);
        QVERIFY(full.active());
        QVERIFY(!writeSettings(state, path));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
    // The settings file must be the only one in the folder: a failed write may not leave a partial
    // or temporary file beside it.
    QCOMPARE(QDir(platform.programDir()).entryList(QDir::Files), QStringList{"Personal.Lot"});
}

void ShellLogicTest::pageLines_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expected");
    QTest::newRow("240 twips") << 240 << 59;
    QTest::newRow("whole") << 176 << 83;          // 15840/176 = 90, minus 7
    // The 7 is taken off before rounding, and the order shows: 49.5 - 7 = 42.5 goes to the even
    // 42, whereas rounding 49.5 first would give 50 - 7 = 43.
    QTest::newRow("half down to even") << 320 << 42; // 49.5 - 7 = 42.5
    QTest::newRow("half up to even") << 192 << 76;   // 82.5 - 7 = 75.5
    QTest::newRow("rounds 15840/250-7=56.36") << 250 << 56;
    // A height of zero or less can't be divided by sensibly, so the result is a fixed 50 lines.
    QTest::newRow("no height") << 0 << 50;
    QTest::newRow("negative height") << -5 << 50;
    QTest::newRow("one twip") << 1 << 15833;
    // 15840/3000 - 7 is below zero; the result is held at 1 so that a page always takes at least
    // one line.
    QTest::newRow("huge font") << 3000 << 1;
}

void ShellLogicTest::pageLines()
{
    QFETCH(int, height);
    QFETCH(int, expected);
    QCOMPARE(pageLinesFor(height), expected);
}

void ShellLogicTest::startUpDefaults()
{
    FakePlatform platform;
    SharedState state;
    const QString before = QDir::currentPath();
    // With no settings file start-up returns false, but it still leaves a complete state with
    // defaults, so false here is not a reason to stop.
    QVERIFY(!startUp(state, platform));
    QCOMPARE(state.SetNumChoices, qint16(6));
    QCOMPARE(state.SetHighNum, qint16(49));
    QCOMPARE(state.SetNumLines, qint16(1));
    QCOMPARE(state.SetCurSym, QStringLiteral("$"));
    QVERIFY(state.SetMyName.isEmpty());
    // The column count is the number of choices plus two: 6 gives 8 here, and the settings test
    // further down has 4 giving 6.
    QCOMPARE(state.DbColCount, qint16(8));
    QCOMPARE(state.DbHighNum, qint16(49));
    QCOMPARE(state.AutoDateAdd, qint16(0));
    QCOMPARE(state.AutoDateDays, qint16(7));
    // The page length waits for the first printout: start-up never builds the printer.
    QCOMPARE(platform.printerDevice.textHeightQueries, 0);
    QCOMPARE(state.DrawTable.maxFirst(), 11);
    QCOMPARE(state.DrawTable.maxSecond(), 2002);
    QCOMPARE(state.NumCounts.maxSecond(), 60);
    QCOMPARE(state.TextCellsC.max(), 1);
    // Settings are found by their path: the current folder stays the user's.
    QCOMPARE(QDir::currentPath(), before);
}

void ShellLogicTest::tableCreateResetsEveryElement()
{
    Table<Cell> t;
    QVERIFY(!t.isAllocated());
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, t.at(0, 0));
    t.create(11, 2002);
    // This is a reference to t, not a copy, so it follows every later write and create(). Being
    // const, it can only use the reading form of the access operator, which keeps the checks from
    // going through the writing one.
    const Table<Cell>& read = t;
    QVERIFY(t.isAllocated());
    // The sizes passed to create() are the highest valid indexes, not counts: element (11, 2002)
    // exists, while 12 in the first place or 2003 in the second throws.
    QVERIFY(read(11, 2002).isEmpty());
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, read(12, 0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, read(0, 2003));

    t(3, 7) = Cell::integer(5);
    QCOMPARE(read(3, 7), Cell::integer(5));
    // The mirrored position must stay empty, which would show up indexes that had been swapped.
    QVERIFY(read(7, 3).isEmpty());
    QVERIFY(read(11, 2002).isEmpty());
    // The copy has to be independent: it is checked again after t has been created anew and
    // written to, and must still hold its 5.
    Table<Cell> copy = t;
    QCOMPARE(copy(3, 7), Cell::integer(5));

    // Creating again discards what was there, before and after the next write.
    t.create(11, 2002);
    QVERIFY(read(3, 7).isEmpty());
    t(0, 0) = Cell::number(1.5);
    QVERIFY(read(3, 7).isEmpty());
    QCOMPARE(read(0, 0), Cell::number(1.5));
    QCOMPARE(copy(3, 7), Cell::integer(5));
    t.create(2, 9);
    QVERIFY(read(0, 0).isEmpty());
    // The table can shrink. Index 3 is now beyond the new first bound of 2, although 7 is still
    // within 9, so a position that was valid before throws.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, t.at(3, 7));
}

void ShellLogicTest::startUpReadsSettings()
{
    FakePlatform platform;
    QVERIFY(platform.writeSettingsFile("4,36,2,\"E\",\"Mia\"\r\n"));
    SharedState state;
    QVERIFY(startUp(state, platform));
    QCOMPARE(state.DbColCount, qint16(6));
    QCOMPARE(state.DbHighNum, qint16(36));
    QCOMPARE(state.SetMyName, QStringLiteral("Mia"));
}

// The tests' after-start-up state is what start-up (and the first printout's page
// measure) leaves with the same settings file.
void ShellLogicTest::startedStateMatchesStartUp_data()
{
    QTest::addColumn<int>("choices");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("forms");
    QTest::newRow("the defaults") << 6 << 49 << 1;
    QTest::newRow("ten of sixty, three forms") << 10 << 60 << 3;
}

void ShellLogicTest::startedStateMatchesStartUp()
{
    QFETCH(int, choices);
    QFETCH(int, high);
    QFETCH(int, forms);
    FakePlatform platform;
    QVERIFY(platform.writeSettingsFile(QStringLiteral("%1,%2,%3,\"$\",\"\"\r\n").arg(choices).arg(high).arg(forms).toLatin1()));
    SharedState started;
    startUp(started, platform);
    // Start-up leaves the page length unmeasured, so this step must follow it for the PageLines
    // comparison below to hold.
    pageLinesAtPrintout(started, platform);
    const SharedState expected = startedState(choices, high, forms);

    // The states are compared field by field, and tables only by allocation and bounds, not by
    // contents. A field added to the shared state is not covered until it gets a line here.
    QCOMPARE(expected.SetNumChoices, started.SetNumChoices);
    QCOMPARE(expected.SetHighNum, started.SetHighNum);
    QCOMPARE(expected.SetNumLines, started.SetNumLines);
    QCOMPARE(expected.SetCurSym, started.SetCurSym);
    QCOMPARE(expected.SetMyName, started.SetMyName);
    QCOMPARE(expected.DbColCount, started.DbColCount);
    QCOMPARE(expected.DbHighNum, started.DbHighNum);
    QCOMPARE(expected.AutoDateAdd, started.AutoDateAdd);
    QCOMPARE(expected.AutoDateDays, started.AutoDateDays);
    QCOMPARE(expected.PageLines, started.PageLines);
    QCOMPARE(expected.RecCount, started.RecCount);
    QCOMPARE(expected.AppMode, started.AppMode);
    QCOMPARE(expected.DrawTable.isAllocated(), started.DrawTable.isAllocated());
    QCOMPARE(expected.DrawTable.maxFirst(), started.DrawTable.maxFirst());
    QCOMPARE(expected.DrawTable.maxSecond(), started.DrawTable.maxSecond());
    QCOMPARE(expected.NumCounts.maxFirst(), started.NumCounts.maxFirst());
    QCOMPARE(expected.NumCounts.maxSecond(), started.NumCounts.maxSecond());
    QCOMPARE(expected.TextCellsC.max(), started.TextCellsC.max());
    QCOMPARE(expected.LedgerTable.isAllocated(), started.LedgerTable.isAllocated());
    QCOMPARE(expected.PickSets.isAllocated(), started.PickSets.isAllocated());
}

// Modes 1 and 2 open and save draws, 3 and 4 open and save the ledger. A filter is a list of
// description and pattern pairs split by bars; opening draws offers extra file types, saving them
// only the one.
void ShellLogicTest::fileChooser_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("modeAfter");
    const QString lto = QStringLiteral("Lottery Winning Numbers Database (*.lto)|*.lto");
    const QString inv = QStringLiteral("Investment Tracker Databases (*.inv)|*.inv");
    const QString ltoOrResults =
        lto + QStringLiteral("|Game Database (*.draws)|*.draws|Published results (*.csv *.txt *.tsv)|*.csv;*.txt;*.tsv");
    QTest::newRow("open draws") << 1 << "/home/u/W.LTO" << int(FileDialogKind::Open) << ltoOrResults << "DRAWS.LTO"
                                << 1;
    // An empty answer stands for a cancelled dialog and moves the mode to 6, while a chosen path
    // leaves the mode as it was.
    QTest::newRow("save draws cancelled") << 2 << "" << int(FileDialogKind::Save) << lto << "DRAWS.LTO" << 6;
    QTest::newRow("open ledger cancelled") << 3 << "" << int(FileDialogKind::Open) << inv << "MINE.INV" << 6;
    QTest::newRow("save ledger") << 4 << "/tmp/x/MINE.INV" << int(FileDialogKind::Save) << inv << "MINE.INV" << 4;
}

void ShellLogicTest::fileChooser()
{
    QFETCH(int, mode);
    QFETCH(QString, answer);
    FakePlatform platform;
    platform.filePaths.push_back(answer);
    SharedState state;
    state.DbFileName = QStringLiteral("DRAWS.LTO");
    state.LedgerFileName = QStringLiteral("MINE.INV");
    state.FilePath = QStringLiteral("stale");
    state.AppMode = static_cast<qint16>(mode);
    fileDirectory(state, platform);
    QCOMPARE(platform.fileRequests.size(), 1);
    QTEST(int(platform.fileRequests.first().kind), "kind");
    QTEST(platform.fileRequests.first().filter, "filter");
    QTEST(platform.fileRequests.first().presetName, "preset");
    QTEST(int(state.AppMode), "modeAfter");
    // The old path must be gone after a cancel as well, so callers see an empty path rather than
    // the stale one.
    QCOMPARE(state.FilePath, answer);
}

void ShellLogicTest::fileChooserStartsWhereTheFilesAre()
{
    FakePlatform platform;
    SharedState state;
    // Queues the answer first, because the dialog is answered during the call, and returns the
    // folder that the request started in. All calls share one state, so each depends on the
    // folders remembered by those before it and their order can't be changed.
    const auto choose = [&](qint16 mode, const QString& answer) {
        platform.filePaths.push_back(answer);
        state.AppMode = mode;
        fileDirectory(state, platform);
        return platform.fileRequests.last().folder;
    };
    // First use: the documents folder, for both kinds.
    QCOMPARE(choose(Mode::OpenDraws, QStringLiteral("/home/u/lotto/Week.lto")), platform.documentsDir());
    // Save after Open starts where the opened file is, not in the program's folder.
    QCOMPARE(choose(Mode::SaveDraws, QString()), QStringLiteral("/home/u/lotto"));
    // Each kind has its own folder; a cancel remembers nothing.
    QCOMPARE(choose(Mode::OpenLedger, QString()), platform.documentsDir());
    // This request still starts in the documents folder, since the ledger dialog before it was
    // cancelled; its own answer only shows in the next ledger request.
    QCOMPARE(choose(Mode::SaveLedger, QStringLiteral("/home/u/money/MINE.INV")), platform.documentsDir());
    QCOMPARE(choose(Mode::OpenLedger, QString()), QStringLiteral("/home/u/money"));
    QCOMPARE(choose(Mode::OpenDraws, QString()), QStringLiteral("/home/u/lotto"));
}

void ShellLogicTest::fileChooserOtherModeRunsNoDialog()
{
    FakePlatform platform;
    SharedState state;
    state.AppMode = Mode::Idle;
    state.FilePath = QStringLiteral("kept");
    fileDirectory(state, platform);
    QVERIFY(platform.fileRequests.isEmpty());
    // Unlike a cancel, a mode that asks for no file leaves the path alone.
    QCOMPARE(state.FilePath, QStringLiteral("kept"));
    QCOMPARE(state.AppMode, qint16(0));
}

void ShellLogicTest::printedReportIsPagedAndNumbered()
{
    FakePlatform platform;
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("line %1").arg(i);
    lines.insert(3, QString());
    // Of the 10 lines on a page, the title, its underline and a blank take three, and a blank and
    // the page number take two. That leaves 5 for text, so 13 lines fill pages of 5, 5 and 3.
    printReport(platform.printerDevice, QStringLiteral("Numbers checked"), lines, 10);
    const QList<QStringList>& pages = platform.printerDevice.lastJob();
    QCOMPARE(pages.size(), 3);
    QCOMPARE(pages[0].mid(0, 4), (QStringList{QStringLiteral("    Numbers checked"),
                                              QStringLiteral("    _______________"), QString(),
                                              QStringLiteral("    line 1")}));
    QCOMPARE(pages[0].mid(5), (QStringList{QStringLiteral("    line 3"), QString(), QStringLiteral("    line 4"),
                                           QString(), QString(39, QLatin1Char(' ')) + QStringLiteral("Page 1")}));
    QCOMPARE(pages[1][3], QStringLiteral("    line 5"));
    QVERIFY(pages[2].contains(QString(39, QLatin1Char(' ')) + QStringLiteral("Page 3")));
    QVERIFY(pages[2].contains(QStringLiteral("    line 12")));
}

void ShellLogicTest::aboutText()
{
    FakePlatform platform;
    showAbout(platform);
    QCOMPARE(platform.messages.size(), 1);
    // The blanks in front and the CR LF are part of the text and are compared exactly.
    QCOMPARE(platform.messages[0].text, QStringLiteral("             Numbrava Win95 v1.48\r\n       ")
                                            + QString(35, QLatin1Char('_')));
    QCOMPARE(platform.messages[0].title, QStringLiteral(" Numbrava Win95"));
    QCOMPARE(platform.messages[0].icon, Icon::Information);
    QCOMPARE(platform.messages[0].buttons, Buttons::Ok);
}

// Every kind of cell is written as the item it is, and the item reads back as that cell;
// the items that stand for no cell are refused.
void ShellLogicTest::cellItems()
{
    FakePlatform platform;
    const QString path = QDir(platform.programDir()).filePath(QStringLiteral("cells.txt"));
    const QList<Cell> cells = {Cell(), Cell::integer(7), Cell::number(-2.5), Cell::date(QDate(1997, 1, 15)),
                               Cell::text(QStringLiteral("Sub Total"))};
    {
        TextWriter w(path);
        QVERIFY(w.open());
        for (const Cell& c : cells)
            writeCellItem(w, c);
        w.endLine();
        QVERIFY(w.commit());
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // An empty cell writes nothing between the separators, so the line starts with a comma. Dates
    // stand between number signs with the year first, and only text is quoted, which is how the
    // reader can tell the kinds apart.
    QCOMPARE(f.readAll(), QByteArray(",7,-2.5,#1997-01-15#,\"Sub Total\"\r\n"));

    TextReader r;
    QVERIFY(r.open(path));
    // The integer 7 comes back as the number 7, because the written form is the same for both; the
    // other cells return as they were.
    const QList<Cell> numbersAsRead = {Cell(), Cell::number(7), Cell::number(-2.5), Cell::date(QDate(1997, 1, 15)),
                                       Cell::text(QStringLiteral("Sub Total"))};
    for (const Cell& expected : numbersAsRead) {
        const std::optional<TextItem> item = r.next();
        QVERIFY(item);
        QCOMPARE(cellFromItem(*item), std::optional<Cell>(expected));
    }

    // Neither unquoted text nor 30 February can become a cell. The reader still delivers both as
    // items, so the refusal has to come from the conversion, and callers must check its result.
    r.setData("junk,#1997-02-30#\r\n");
    for (int i = 0; i < 2; ++i) {
        const std::optional<TextItem> item = r.next();
        QVERIFY(item);
        QVERIFY(!cellFromItem(*item));
    }
}

// This main starts Qt without a GUI application, so nothing in these tests may create a widget.
// The generated moc source is included after it because the class with Q_OBJECT is defined in a
// source file, not a header.
QTEST_GUILESS_MAIN(ShellLogicTest)
#include "test_shell_logic.moc"
