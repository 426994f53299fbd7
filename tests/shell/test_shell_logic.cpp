#include "platform/text_file.h"
#include "shell/about.h"
#include "shell/cell_items.h"
#include "shell/database_printout.h"
#include "shell/field_entry.h"
#include "shell/file_chooser.h"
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

class ShellLogicTest : public QObject {
    Q_OBJECT
private slots:
    void rightJustify_data();
    void rightJustify();
    void digitKeyFilter_data();
    void digitKeyFilter();
    void leadingNumber_data();
    void leadingNumber();

    void readSettings_data();
    void readSettings();
    void writeSettingsByteExact();
    void settingsRoundTripWithQuote();
    void writeSettingsFailureKeepsOldFile_data();
    void writeSettingsFailureKeepsOldFile();

    void pageLines_data();
    void pageLines();
    void startUpDefaults();
    void tableCreateResetsEveryElement();
    void startUpReadsSettings();
    void pageLinesAtFirstPrintout_data();
    void pageLinesAtFirstPrintout();
    void startedStateMatchesStartUp_data();
    void startedStateMatchesStartUp();

    void fileChooser_data();
    void fileChooser();
    void fileChooserOtherModeRunsNoDialog();
    void fileChooserStartsWhereTheFilesAre();

    void printoutPagesAndFeet();
    void printoutRecordCells_data();
    void printoutRecordCells();
    void printoutDistributionBlock();
    void printoutRefusedOrDeclined();

    void aboutText();

    void cellItems();
};

void ShellLogicTest::rightJustify_data()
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

void ShellLogicTest::rightJustify()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(RightJustify(text, width), expected);
}

void ShellLogicTest::digitKeyFilter_data()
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
    QTest::newRow("enter") << 13 << 0 << 1;
    QTest::newRow("quote") << int('"') << 0 << 1;
}

void ShellLogicTest::digitKeyFilter()
{
    QFETCH(int, key);
    QFETCH(int, expected);
    QFETCH(int, beeps);
    FakePlatform platform;
    int k = key;
    QCOMPARE(DigitKeyFilter(k, platform), expected);
    QCOMPARE(k, expected); // stored back into the argument
    QCOMPARE(platform.beeps, beeps);
}

void ShellLogicTest::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("padded") << " 7" << 7;
    QTest::newRow("leading zero") << "05" << 5;
    QTest::newRow("letters after") << "12ab" << 12;
    QTest::newRow("letters first") << "ab12" << 0;
    QTest::newRow("half to even down") << "2.5" << 2;
    QTest::newRow("half to even up") << "3.5" << 4;
    QTest::newRow("huge pasted") << "99999999999" << 32767;
    QTest::newRow("negative") << "-3" << -3;
}

void ShellLogicTest::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(nb::leadingNumber(text), expected);
}

void ShellLogicTest::readSettings_data()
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
    QTest::newRow("repairs 12 75 0") << QByteArray("12,75,0,\"$\",\"Bo\"\r\n") << true << 6 << 49 << 1 << "$" << "Bo";
    QTest::newRow("eleven forms") << QByteArray("6,49,11,\"$\",\"\"\r\n") << true << 6 << 49 << 1 << "$" << "";
    QTest::newRow("empty symbol") << QByteArray("6,49,1,\"\",\"\"\r\n") << true << 6 << 49 << 1 << "$" << "";
    QTest::newRow("extra fields and lines") << QByteArray("7,35,2,\"E\",\"Kim\",9,\"x\"\r\nmore\r\n") << true << 7
                                            << 35 << 2 << "E" << "Kim";
    QTest::newRow("blanks before fields") << QByteArray("  4, 45, 2, \"$\", \"Al\"\r\n") << true << 4 << 45 << 2
                                          << "$" << "Al";
    QTest::newRow("missing file contents") << QByteArray() << false << 6 << 49 << 1 << "$" << "";
    QTest::newRow("short: symbol read kept") << QByteArray("5,40,2,\"E\"\r\n") << false << 6 << 49 << 1 << "E" << "";
    QTest::newRow("non-number") << QByteArray("x,40,2,\"E\",\"N\"\r\n") << false << 6 << 49 << 1 << "$" << "";
    QTest::newRow("huge number") << QByteArray("6,99999,1,\"$\",\"N\"\r\n") << false << 6 << 49 << 1 << "$" << "";
    QTest::newRow("lone quote") << QByteArray("6,49,1,\"") << false << 6 << 49 << 1 << "$" << "";
    QTest::newRow("binary junk") << QByteArray("\x00\xff\x01,\x80\x81\r\x1a", 9) << false << 6 << 49 << 1 << "$" << "";
}

void ShellLogicTest::readSettings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, complete);
    SharedState state;
    QCOMPARE(ReadSettingsData(state, bytes), complete);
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
    QVERIFY(WriteSettings(state, path));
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
    state.SetCurSym = QStringLiteral("\"");
    state.SetMyName = QStringLiteral("Jo \"Lucky\" Smith  ");
    const QString path = platform.settingsPath();
    QVERIFY(WriteSettings(state, path));
    SharedState back;
    QVERIFY(ReadSettings(back, path));
    QCOMPARE(back.SetNumChoices, qint16(10));
    QCOMPARE(back.SetHighNum, qint16(60));
    QCOMPARE(back.SetNumLines, qint16(10));
    QCOMPARE(back.SetCurSym, QStringLiteral("'"));
    QCOMPARE(back.SetMyName, QStringLiteral("Jo 'Lucky' Smith  "));
}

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
    if (limit < 0) {
        const QString missing = QDir(platform.programDir()).filePath(QStringLiteral("no/such/dir/Personal.Lot"));
        QVERIFY(!WriteSettings(state, missing));
        QVERIFY(!QFile::exists(missing));
        return;
    }
    const QString path = platform.settingsPath();
    const QByteArray old("7,40,2,\"E\",\"Old Name\"\r\n");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    {
        test::FileSizeLimit full(limit);
        QVERIFY(full.active());
        QVERIFY(!WriteSettings(state, path));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
    QCOMPARE(QDir(platform.programDir()).entryList(QDir::Files), QStringList{"Personal.Lot"});
}

void ShellLogicTest::pageLines_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expected");
    QTest::newRow("240 twips") << 240 << 59;
    QTest::newRow("whole") << 176 << 83;          // 15840/176 = 90, minus 7
    QTest::newRow("half down to even") << 320 << 42; // 49.5 - 7 = 42.5
    QTest::newRow("half up to even") << 192 << 76;   // 82.5 - 7 = 75.5
    QTest::newRow("rounds 15840/250-7=56.36") << 250 << 56;
    QTest::newRow("no height") << 0 << 50;
    QTest::newRow("negative height") << -5 << 50;
    QTest::newRow("one twip") << 1 << 15833;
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
    QVERIFY(!startUp(state, platform));
    QCOMPARE(state.SetNumChoices, qint16(6));
    QCOMPARE(state.SetHighNum, qint16(49));
    QCOMPARE(state.SetNumLines, qint16(1));
    QCOMPARE(state.SetCurSym, QStringLiteral("$"));
    QVERIFY(state.SetMyName.isEmpty());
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
    QCOMPARE(QDir::current().absolutePath(), QDir(platform.programDir()).absolutePath());
}

void ShellLogicTest::tableCreateResetsEveryElement()
{
    Table<Cell> t;
    QVERIFY(!t.isAllocated());
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, t.at(0, 0));
    t.create(11, 2002);
    const Table<Cell>& read = t;
    QVERIFY(t.isAllocated());
    QVERIFY(read(11, 2002).isEmpty());
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, read(12, 0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, read(0, 2003));

    t(3, 7) = Cell::integer(5);
    QCOMPARE(read(3, 7), Cell::integer(5));
    QVERIFY(read(7, 3).isEmpty());
    QVERIFY(read(11, 2002).isEmpty());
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
    pageLinesAtPrintout(started, platform);
    const SharedState expected = startedState(choices, high, forms);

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
    const QString ltoOrResults = lto + QStringLiteral("|Published results (*.csv *.txt *.tsv)|*.csv;*.txt;*.tsv");
    QTest::newRow("open draws") << 1 << "/home/u/W.LTO" << int(FileDialogKind::Open) << ltoOrResults << "DRAWS.LTO"
                                << 1;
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
    FileDirectory(state, platform);
    QCOMPARE(platform.fileRequests.size(), 1);
    QTEST(int(platform.fileRequests.first().kind), "kind");
    QTEST(platform.fileRequests.first().filter, "filter");
    QTEST(platform.fileRequests.first().presetName, "preset");
    QTEST(int(state.AppMode), "modeAfter");
    QCOMPARE(state.FilePath, answer);
}

void ShellLogicTest::fileChooserStartsWhereTheFilesAre()
{
    FakePlatform platform;
    SharedState state;
    const auto choose = [&](qint16 mode, const QString& answer) {
        platform.filePaths.push_back(answer);
        state.AppMode = mode;
        FileDirectory(state, platform);
        return platform.fileRequests.last().folder;
    };
    // First use: the documents folder, for both kinds.
    QCOMPARE(choose(Mode::OpenDraws, QStringLiteral("/home/u/lotto/Week.lto")), platform.documentsDir());
    // Save after Open starts where the opened file is, not in the program's folder.
    QCOMPARE(choose(Mode::SaveDraws, QString()), QStringLiteral("/home/u/lotto"));
    // Each kind has its own folder; a cancel remembers nothing.
    QCOMPARE(choose(Mode::OpenLedger, QString()), platform.documentsDir());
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
    FileDirectory(state, platform);
    QVERIFY(platform.fileRequests.isEmpty());
    QCOMPARE(state.FilePath, QStringLiteral("kept"));
    QCOMPARE(state.AppMode, qint16(0));
}

namespace {

// `records` 6/49 draws dated from 1997-01-01, every record 1..6 + r % 40.
void fillRecords(SharedState& state, int records)
{
    state.RecCount = static_cast<qint16>(records);
    state.DbTitle = QStringLiteral("Lotto");
    for (int r = 1; r <= records; ++r) {
        state.DrawTable(0, r) = Cell::integer(static_cast<qint16>(r));
        state.DrawTable(1, r) = Cell::date(QDate(1997, 1, 1).addDays(r));
        for (int i = 2; i < 8; ++i)
            state.DrawTable(i, r) = Cell::number(i - 1 + (r % 40));
    }
}

// The same draws in a state as start-up leaves it with the default settings.
void fillDatabase(SharedState& state, int records)
{
    state = nb::test::startedState();
    fillRecords(state, records);
}

} // namespace

void ShellLogicTest::printoutPagesAndFeet()
{
    FakePlatform platform;
    platform.answers.push_back(Answer::Yes);
    SharedState state;
    fillDatabase(state, 120);
    printDatabase(state, platform);

    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.messages[0].text, QStringLiteral("Continue with Printout."));
    QCOMPARE(platform.messages[0].title, QStringLiteral("Printer"));
    QCOMPARE(platform.messages[0].buttons, Buttons::YesNo);
    QCOMPARE(platform.printDialogs, 1);

    const auto& pages = platform.printerDevice.lastJob();
    QCOMPARE(pages.size(), 3);
    const QString title = QStringLiteral("    Winning numbers in Lotto Draw");
    const QString rule = QStringLiteral("    ") + QString(45, QLatin1Char('_'));
    // Page 1: two empty lines, title, rule, empty line, records 1..53, empty line, foot.
    QCOMPARE(pages[0].mid(0, 5), (QStringList{"", "", title, rule, ""}));
    QCOMPARE(pages[0].size(), 5 + 53 + 2);
    QCOMPARE(pages[0].last(), QString(39, QLatin1Char(' ')) + QStringLiteral("Page 1"));
    // Record 1: 1997-01-02 in en_US, numbers 2..7 right-justified in four at 20, 25, ...
    QCOMPARE(pages[0][5], QStringLiteral("    01/02/1997        2    3    4    5    6    7"));
    QCOMPARE(pages[0][5 + 52].left(14), QStringLiteral("    02/23/1997"));
    // Page 2: empty line, title, rule, empty line, records 54..108, foot 2.
    QCOMPARE(pages[1].mid(0, 4), (QStringList{"", title, rule, ""}));
    QCOMPARE(pages[1][4].left(14), QStringLiteral("    02/24/1997"));
    QCOMPARE(pages[1].size(), 4 + 55 + 2);
    QCOMPARE(pages[1].last().trimmed(), QStringLiteral("Page 2"));
    // Page 3: records 109..120 then the block, no page number.
    QCOMPARE(pages[2][4].left(14), QStringLiteral("    04/20/1997"));
    QVERIFY(!pages[2].join(QLatin1Char('\n')).contains(QStringLiteral("Page")));
    QVERIFY(!state.TextCellsB.isAllocated());
}

void ShellLogicTest::pageLinesAtFirstPrintout_data()
{
    QTest::addColumn<int>("heightTwips");
    QTest::addColumn<bool>("dirChangeFails");
    QTest::addColumn<int>("pageLines");
    QTest::addColumn<int>("queries");
    QTest::newRow("printer font of 240 twips") << 240 << false << 59 << 1;
    QTest::newRow("printer font of 320 twips") << 320 << false << 42 << 1;
    QTest::newRow("no printer font") << 0 << false << 50 << 1;
    QTest::newRow("program folder cannot be made current") << 240 << true << 50 << 0;
}

void ShellLogicTest::pageLinesAtFirstPrintout()
{
    QFETCH(int, heightTwips);
    QFETCH(bool, dirChangeFails);
    QFETCH(int, pageLines);
    QFETCH(int, queries);
    const QString before = QDir::currentPath();
    FakePlatform platform;
    platform.printerDevice.heightTwips = heightTwips;
    if (dirChangeFails)
        QVERIFY(platform.dir.remove());
    SharedState state;
    startUp(state, platform);
    QDir::setCurrent(before);
    fillRecords(state, 130);

    // The measure is taken once, when the first printout begins; a later change of the
    // printer's font does not move it.
    for (int printout = 0; printout < 2; ++printout) {
        platform.answers.push_back(Answer::Yes);
        printDatabase(state, platform);
        QCOMPARE(state.PageLines, qint16(pageLines));
        QCOMPARE(platform.printerDevice.textHeightQueries, queries);
        // Page 1 holds PageLines - 6 records: 5 heading lines, the records, the foot.
        const QList<QStringList>& pages = platform.printerDevice.lastJob();
        QVERIFY(pages.size() >= 2);
        QCOMPARE(pages[0].size(), 5 + (pageLines - 6) + 2);
        QCOMPARE(pages[0].last().trimmed(), QStringLiteral("Page 1"));
        platform.printerDevice.heightTwips = 176;
    }
}

void ShellLogicTest::printoutRecordCells_data()
{
    QTest::addColumn<Cell>("date");
    QTest::addColumn<Cell>("number");
    QTest::addColumn<QString>("line");
    const QString plainDate = QStringLiteral("    01/02/1997");
    const Cell day = Cell::date(QDate(1997, 1, 2));
    const QString blank = plainDate + QString(9, QLatin1Char(' ')); // four blanks at column 20
    // Numbers: whole digits rounded half to even, nothing for 0 or what is no number.
    QTest::newRow("whole") << day << Cell::number(42) << plainDate + QStringLiteral("       42");
    QTest::newRow("half rounds to even, up") << day << Cell::number(7.5) << plainDate + QStringLiteral("        8");
    QTest::newRow("half rounds to even, down") << day << Cell::number(6.5) << plainDate + QStringLiteral("        6");
    QTest::newRow("integer cell") << day << Cell::integer(9) << plainDate + QStringLiteral("        9");
    QTest::newRow("zero") << day << Cell::number(0) << blank;
    QTest::newRow("rounds to zero") << day << Cell::number(0.4) << blank;
    QTest::newRow("empty") << day << Cell() << blank;
    QTest::newRow("text") << day << Cell::text(QStringLiteral("5")) << blank;
    // Dates: a date text in the user's format, any other text as it stands.
    QTest::newRow("date text") << Cell::text(QStringLiteral("12/25/1999")) << Cell::number(1)
                               << QStringLiteral("    12/25/1999        1");
    QTest::newRow("no date") << Cell::text(QStringLiteral("n/a")) << Cell::number(1)
                             << QStringLiteral("    n/a               1");
    QTest::newRow("empty date") << Cell() << Cell::number(1) << QString(19, QLatin1Char(' ')) + QStringLiteral("   1");
}

void ShellLogicTest::printoutRecordCells()
{
    QFETCH(Cell, date);
    QFETCH(Cell, number);
    QFETCH(QString, line);
    FakePlatform platform;
    platform.answers.push_back(Answer::Yes);
    SharedState state;
    fillDatabase(state, 1);
    state.DbColCount = 3; // one number per draw
    state.DrawTable(1, 1) = date;
    state.DrawTable(2, 1) = number;
    printDatabase(state, platform);
    const QList<QStringList>& pages = platform.printerDevice.lastJob();
    QVERIFY(!pages.isEmpty());
    QCOMPARE(pages[0].value(5), line);
}

void ShellLogicTest::printoutDistributionBlock()
{
    FakePlatform platform;
    platform.answers.push_back(Answer::Yes);
    SharedState state;
    fillDatabase(state, 1);
    state.DbTitle.clear();
    state.NumCounts(1, 2) = 1;
    state.NumCounts(1, 19) = 12;
    printDatabase(state, platform);
    const QStringList all = platform.printerDevice.allLines();
    QVERIFY(all.contains(QStringLiteral("    Winning numbers in  Draw")));
    const qsizetype top = all.indexOf(QStringLiteral("  "));
    QVERIFY(top > 0); // the top-numbers line was never built: two spaces only
    QCOMPARE(all[top + 1], QStringLiteral("  ") + QString(70, QLatin1Char('_')));
    QCOMPARE(all[top + 2], QString());
    QString labels1, labels3;
    for (int n = 1; n <= 18; ++n)
        labels1 += RightJustify(QString::number(n), 4);
    for (int n = 19; n <= 36; ++n)
        labels3 += RightJustify(QString::number(n), 4);
    QCOMPARE(all[top + 3], labels1);
    QCOMPARE(all[top + 3].size(), 72);
    QCOMPARE(all[top + 4], QString(7, QLatin1Char(' ')) + QStringLiteral("1") + QString(64, QLatin1Char(' ')));
    QCOMPARE(all[top + 6], labels3);
    QCOMPARE(all[top + 7].left(4), QStringLiteral("  12"));
    // 37..49 on lines 5 and 6; lines 7 and 8 are empty.
    QCOMPARE(all[top + 9].size(), 13 * 4);
    QCOMPARE(all[top + 12], QString());
    QCOMPARE(all[top + 13], QString());
    QCOMPARE(all.size(), top + 14);
}

void ShellLogicTest::printoutRefusedOrDeclined()
{
    FakePlatform platform;
    SharedState state;
    fillDatabase(state, 0);
    printDatabase(state, platform);
    QCOMPARE(platform.messageTexts(), QStringList{QStringLiteral("No Records in Database to print.")});
    QCOMPARE(platform.messages[0].title, QStringLiteral("Help"));

    QCOMPARE(platform.printDialogs, 0);

    fillDatabase(state, 5);
    platform.answers.push_back(Answer::No);
    printDatabase(state, platform);
    QCOMPARE(platform.messages.size(), 2);
    QCOMPARE(platform.printDialogs, 0); // No never opens the print dialog
    QVERIFY(platform.printerDevice.jobs.isEmpty());

    // Yes, then Cancel in the print dialog: nothing printed either.
    platform.answers.push_back(Answer::Yes);
    platform.printDialogResult = false;
    printDatabase(state, platform);
    QCOMPARE(platform.messages.size(), 3);
    QCOMPARE(platform.printDialogs, 1);
    QVERIFY(platform.printerDevice.jobs.isEmpty());
    QVERIFY(platform.printerDevice.pages.isEmpty());
    QVERIFY(!state.TextCellsB.isAllocated());

    platform.answers.push_back(Answer::Yes);
    platform.printDialogResult = true;
    printDatabase(state, platform);
    QCOMPARE(platform.printDialogs, 2);
    QCOMPARE(platform.printerDevice.jobs.size(), 1);
}

void ShellLogicTest::aboutText()
{
    FakePlatform platform;
    ShowAbout(platform);
    QCOMPARE(platform.messages.size(), 1);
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
    QCOMPARE(f.readAll(), QByteArray(",7,-2.5,#1997-01-15#,\"Sub Total\"\r\n"));

    TextReader r;
    QVERIFY(r.open(path));
    const QList<Cell> numbersAsRead = {Cell(), Cell::number(7), Cell::number(-2.5), Cell::date(QDate(1997, 1, 15)),
                                       Cell::text(QStringLiteral("Sub Total"))};
    for (const Cell& expected : numbersAsRead) {
        const std::optional<TextItem> item = r.next();
        QVERIFY(item);
        QCOMPARE(cellFromItem(*item), std::optional<Cell>(expected));
    }

    r.setData("junk,#1997-02-30#\r\n");
    for (int i = 0; i < 2; ++i) {
        const std::optional<TextItem> item = r.next();
        QVERIFY(item);
        QVERIFY(!cellFromItem(*item));
    }
}

QTEST_GUILESS_MAIN(ShellLogicTest)
#include "test_shell_logic.moc"
