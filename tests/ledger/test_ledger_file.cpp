/*
 * Checks ledger files by reading, calculating and saving them, and comparing the outcome with
 * expected rows, totals and bytes. A test fills the table of a SharedState by hand or from a file,
 * then runs calcLedger. That call has to come before rows are compared, because it sets the row
 * count that shownRows loops over and fills in the sub-totals. The failure tests check that a bad
 * file empties the ledger, and that a failed save leaves both the old file and the remembered file
 * name as they were. Scratch files go into one temporary folder that the tests share.
 */
#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "shell/shared_state.h"
#include "support/fake_platform.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace nb;

namespace {


QString fixture(const char* name)
{
    return QStringLiteral(NB_TEST_DATA "/ledger/") + QLatin1String(name);
}

// A file that cannot be opened gives the same empty array as a file with nothing in it.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// WriteOnly truncates, so earlier content is replaced. A short write counts as failure, and the
// QFile destructor closes the file before the caller goes on to use the path.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Column 0 holds descriptions and column 1 amounts. Rows count from 1, so rows[0] lands in table
// row 1, and at most 111 rows fit. Neither LedgerRowCount nor the sub-totals are set here, so a
// calcLedger call has to follow.
void setRows(SharedState& state, const QList<std::pair<QString, Cell>>& rows)
{
    state.LedgerTable.create(1, 111);
    for (int i = 0; i < rows.size(); ++i) {
        state.LedgerTable(0, i + 1) = Cell::text(rows[i].first);
        state.LedgerTable(1, i + 1) = rows[i].second;
    }
}

// "description|row amount" for each calculated row.
QStringList shownRows(const SharedState& state, const DateService& dates)
{
    QStringList out;
    // LedgerRowCount is a float, hence the cast. Table rows after it are not shown, even when they
    // hold text.
    for (int r = 1; r <= int(state.LedgerRowCount); ++r)
        out << state.LedgerTable(0, r).toText(dates) + QLatin1Char('|') + formatRowAmount(state.LedgerTable(1, r));
    return out;
}

// A made-up season of play: the ledger shipped as Sample.INV.
void sampleLedger(SharedState& state)
{
    // The sub-total amounts stay empty for calcLedger to fill: -13.00, 60.15 and -29.00, together
    // 18.15. The description of a single blank makes a spacer row that still counts as a row. A
    // change to this list changes the bytes expected of Sample.INV, and may change the row count
    // and total checked in sampleFileIsTheProgramsOwnOutput.
    setRows(state, {
                       {QStringLiteral("Tickets 6/49, draws of Jan 3 and 7"), Cell::number(-6)},
                       {QStringLiteral("Tickets 6/49, draws of Jan 10 and 14"), Cell::number(-6)},
                       {QStringLiteral("Winnings Jan 14, 3 of 6"), Cell::number(10)},
                       {QStringLiteral("Tickets 6/49, draws of Jan 17 and 21"), Cell::number(-6)},
                       {QStringLiteral("Tickets Daily Pick, Jan 24"), Cell::number(-5)},
                       {QStringLiteral("Sub Total"), Cell()},
                       {QStringLiteral("Tickets 6/49, 10-draw pack from Feb 1"), Cell::number(-30)},
                       {QStringLiteral("Free play won Feb 4"), Cell::number(3)},
                       {QStringLiteral("Winnings Feb 11, 4 of 6"), Cell::number(82.4)},
                       {QStringLiteral("Office pool share, Feb 18"), Cell::number(-12.5)},
                       {QStringLiteral("Winnings Feb 25, 3 of 6 plus bonus"), Cell::number(17.25)},
                       {QStringLiteral("Sub Total"), Cell()},
                       {QStringLiteral(" "), Cell()},
                       {QStringLiteral("Tickets 6/49, draws of Mar 4 to Mar 28"), Cell::number(-24)},
                       {QStringLiteral("Scratch tickets"), Cell::number(-15)},
                       {QStringLiteral("Winnings Mar 21, 3 of 6"), Cell::number(10)},
                       {QStringLiteral("Sub Total"), Cell()},
                   });
}

} // namespace

// Qt Test runs the private slots as tests in the order declared. A slot whose name ends in _data
// supplies the rows for the test of the same name, and init runs before each test and each of its
// data rows.
class TestLedgerFile : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void calculatedLedgerRoundTripsByteForByte();
    void openingRecalculatesWhatTheFileHolds_data();
    void openingRecalculatesWhatTheFileHolds();
    void badFilesLeaveAnEmptyLedger_data();
    void badFilesLeaveAnEmptyLedger();
    void quotesAndUnwritableCells();
    void openSaveOpenKeepsTheLedger_data();
    void openSaveOpenKeepsTheLedger();
    void failedSaveKeepsTheOldFile();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void sampleFileIsTheProgramsOwnOutput();

private:
    // One object runs all the tests, so files left by one are still there for the next. A new test
    // needs a file name of its own, and NOTHERE.INV must never be created.
    QTemporaryDir m_dir;
};

void TestLedgerFile::calculatedLedgerRoundTripsByteForByte()
{
    test::FakePlatform platform;
    SharedState state;
    TrackerVars vars;
    // The Sub Total row gets no amount here. The calculation puts -10 + 25.5 = 15.5 into it, and
    // that is what the file must hold.
    setRows(state, {{QStringLiteral("Tickets"), Cell::number(-10)},
                    {QStringLiteral("Winnings"), Cell::number(25.5)},
                    {QStringLiteral("Sub Total"), Cell()}});
    calcLedger(state, vars, platform);

    const QString path = m_dir.filePath(QStringLiteral("MINE.INV"));
    QVERIFY(writeLedgerFile(state, path));
    QCOMPARE(state.LedgerFileName, QStringLiteral("MINE.INV"));

    // The file is a row count, then a line for each of the 111 table rows, used or not: 1 + 3 +
    // 108 = 112 lines. Amounts are written as plain numbers, 25.5 and not the 25.50 shown on
    // screen, and an unused row is a lone comma.
    QByteArray expected = "3\r\n\"Tickets\",-10\r\n\"Winnings\",25.5\r\n\"Sub Total\",15.5\r\n";
    for (int i = 0; i < 108; ++i)
        expected += ",\r\n";
    const QByteArray written = readAll(path);
    QCOMPARE(written, expected);
    QCOMPARE(written.count("\r\n"), 112);

    SharedState loaded;
    TrackerVars loadedVars;
    QVERIFY(readLedgerFile(loaded, path));
    calcLedger(loaded, loadedVars, platform);
    QCOMPARE(shownRows(loaded, platform.dates()), shownRows(state, platform.dates()));
    QCOMPARE(loadedVars.NetTotal, vars.NetTotal);
    QCOMPARE(loaded.LedgerFileName, QStringLiteral("MINE.INV"));

    // Saving what was loaded must give the same bytes again, which shows that reading and
    // recalculating added and lost nothing.
    const QString again = m_dir.filePath(QStringLiteral("AGAIN.INV"));
    QVERIFY(writeLedgerFile(loaded, again));
    QCOMPARE(readAll(again), expected);
    QVERIFY(platform.messages.isEmpty());
}

void TestLedgerFile::openingRecalculatesWhatTheFileHolds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("messages");

    // The sub-total starts again after each sub-total row: -10 - 10 = -20.00, then 45.50 alone.
    // Sub-total rows do not count towards the total, which is -20 + 45.50 - 5 = 20.50. The
    // lower-case "sub total" is recognised too and keeps its spelling.
    QTest::newRow("gaps close, stale sub-totals are replaced")
        << fixture("gaps_stale_subtotals.inv")
        << QStringList{"Tickets|-10.00", "Tickets|-10.00", "Sub Total|-20.00", "Winnings|45.50", "sub total|45.50",
                       "Tickets|-5.00"}
        << "20.50" << QStringList{};
    // The comma of line 2's extra item moves every later item on by one, so slot 2's
    // description is the text "Extra" and its amount the next description.
    QTest::newRow("an item too many shifts the rest")
        << fixture("item_too_many.inv") << QStringList{"Tickets|-10.00", "Extra|.00", "20|"} << "-10.00"
        << QStringList{};
    // The total is -12.50 + 0 + 7 + 3 = -2.50. The huge amount, a 1 with 308 zeros, is still shown
    // in its row but left out of the sums, and the user is told from which row on.
    QTest::newRow("odd items")
        << fixture("odd_items.inv")
        << QStringList{"Text amount|-12.50", "Minus zero|.00", "Unquoted words|7.00", "Broken |3.00",
                       "Huge|100" + QString(QStringLiteral(",000")).repeated(102) + ".00", "Sub Total|-2.50"}
        << "-2.50"
        << QStringList{" The Total is too large to count. Amounts from row 5 on are not in the Total or the Sub Totals."};
}

void TestLedgerFile::openingRecalculatesWhatTheFileHolds()
{
    QFETCH(QString, file);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    QFETCH(QStringList, messages);

    test::FakePlatform platform;
    SharedState state;
    TrackerVars vars;
    QVERIFY(readLedgerFile(state, file));
    calcLedger(state, vars, platform);
    QCOMPARE(shownRows(state, platform.dates()), rows);
    QCOMPARE(formatTotal(vars.NetTotal), total);
    QCOMPARE(platform.messageTexts(), messages);
}

void TestLedgerFile::badFilesLeaveAnEmptyLedger_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // written to a temporary file when not empty
    QTest::addColumn<bool>("unreadable");  // cannot be read at all, rather than not a ledger

    // A valid file to spoil: the count, one used row and 110 unused ones make the 112 lines. The
    // cases below cut it at byte offsets, so a change to its first two lines means new offsets
    // there.
    QByteArray full = "1\r\n\"Tickets\",-10\r\n";
    for (int i = 0; i < 110; ++i)
        full += ",\r\n";

    QTest::newRow("missing") << QString() << QByteArray() << true;
    QTest::newRow("empty") << QStringLiteral("empty") << QByteArray("\0", 0) << false;
    QTest::newRow("111 lines") << fixture("short_111_lines.inv") << QByteArray() << false;
    QTest::newRow("line without its comma") << fixture("missing_comma.inv") << QByteArray() << false;
    // mid(3) drops the count line, "1" with its line break, and a quoted text takes its place. The
    // number of lines stays right, so only the count is wrong.
    QTest::newRow("count is a text") << QStringLiteral("text") << QByteArray("\"Title\"\r\n" + full.mid(3)) << false;
    // The bytes include zeros, so the length is passed explicitly; the -1 leaves out the
    // terminating zero of the literal.
    static const char junk[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe,\x01\x02\"";
    QTest::newRow("binary junk") << QStringLiteral("junk") << QByteArray(junk, sizeof junk - 1) << false;
    QTest::newRow("a folder") << QStringLiteral("<dir>") << QByteArray() << true;
    // mid(18) drops the count line (3 bytes) and the Tickets line (15 bytes), leaving the 110
    // unused rows. The new description is one byte longer than 64 KiB.
    QTest::newRow("description beyond 64 KiB")
        << QStringLiteral("long") << QByteArray("1\r\n\"" + QByteArray(64 * 1024 + 1, 'd') + "\",-10\r\n" + full.mid(18)) << false;
}

void TestLedgerFile::badFilesLeaveAnEmptyLedger()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);

    // The file column selects the case: no name means a file that does not exist, "<dir>" the
    // temporary folder itself, a name with a slash a fixture used as it is, and another name a
    // file made here from bytes.
    QString path = file;
    if (file.isEmpty())
        path = m_dir.filePath(QStringLiteral("NOTHERE.INV"));
    else if (file == QLatin1String("<dir>"))
        path = m_dir.path();
    else if (!file.contains(QLatin1Char('/'))) {
        path = m_dir.filePath(file + QStringLiteral(".inv"));
        QVERIFY(writeBytes(path, bytes));
    }

    test::FakePlatform platform;
    SharedState state;
    TrackerVars vars;
    // The ledger starts out filled and named, so the checks below can tell a reader that clears it
    // from one that merely leaves it alone.
    setRows(state, {{QStringLiteral("Kept in memory"), Cell::number(5)}});
    state.LedgerRowCount = 1;
    state.LedgerFileName = QStringLiteral("OLD.INV");

    const ReadResult read = readLedgerFile(state, path);
    QFETCH(bool, unreadable);
    QCOMPARE(read.fault, unreadable ? ReadResult::Fault::CannotRead : ReadResult::Fault::NotThisKind);
    // The reader says nothing itself: the screen that opened the file does.
    QVERIFY(platform.messages.isEmpty());
    QCOMPARE(state.LedgerFileName, QString());
    // Calculating after the failed read shows that the table itself was emptied: a leftover row
    // would bring back a count of 1 and a total of 5.
    calcLedger(state, vars, platform);
    QCOMPARE(state.LedgerRowCount, 0.0f);
    QCOMPARE(vars.NetTotal.raw(), qint64(0));
}

void TestLedgerFile::quotesAndUnwritableCells()
{
    test::FakePlatform platform;
    SharedState state;
    TrackerVars vars;
    // A double quote cannot be typed, but a hand-edited file can bring one in.
    setRows(state, {{QStringLiteral("Say \"hi\""), Cell::number(1)}, {QStringLiteral("Row two"), Cell::number(2)}});
    calcLedger(state, vars, platform);
    const QString path = m_dir.filePath(QStringLiteral("QUOTES.INV"));
    QVERIFY(writeLedgerFile(state, path));
    // Descriptions stand between double quotes in the file, so a quote inside one would end it
    // early. The writer puts single quotes in their place, and the original ones do not come back
    // on loading.
    QVERIFY(readAll(path).startsWith("2\r\n\"Say 'hi'\",1\r\n\"Row two\",2\r\n"));

    SharedState loaded;
    QVERIFY(readLedgerFile(loaded, path));
    calcLedger(loaded, vars, platform);
    QCOMPARE(shownRows(loaded, platform.dates()), (QStringList{"Say 'hi'|1.00", "Row two|2.00"}));
}

void TestLedgerFile::openSaveOpenKeepsTheLedger_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("total");
    // A text amount with a line break before its digits: the break is written as a blank.
    QTest::newRow("break before an amount") << fixture("break_in_amount.inv") << "15.50";
    QTest::newRow("odd items") << fixture("odd_items.inv") << "-2.50";
    QTest::newRow("gaps and stale sub-totals") << fixture("gaps_stale_subtotals.inv") << "20.50";
    QTest::newRow("an item too many") << fixture("item_too_many.inv") << "-10.00";
}

void TestLedgerFile::openSaveOpenKeepsTheLedger()
{
    QFETCH(QString, file);
    QFETCH(QString, total);

    test::FakePlatform platform;
    SharedState opened;
    TrackerVars openedVars;
    QVERIFY(readLedgerFile(opened, file));
    calcLedger(opened, openedVars, platform);
    QCOMPARE(formatTotal(openedVars.NetTotal), total);

    // The first save may differ from the fixture, since gaps are closed and odd items are written
    // in the program's own form. From then on nothing may change, so the second save is compared
    // with the first and not with the fixture.
    const QString first = m_dir.filePath(QStringLiteral("FIRST.INV"));
    QVERIFY(writeLedgerFile(opened, first));
    SharedState reopened;
    TrackerVars reopenedVars;
    QVERIFY(readLedgerFile(reopened, first));
    calcLedger(reopened, reopenedVars, platform);
    QCOMPARE(shownRows(reopened, platform.dates()), shownRows(opened, platform.dates()));
    QCOMPARE(formatTotal(reopenedVars.NetTotal), total);

    const QString second = m_dir.filePath(QStringLiteral("SECOND.INV"));
    QVERIFY(writeLedgerFile(reopened, second));
    QCOMPARE(readAll(second), readAll(first));
}

void TestLedgerFile::failedSaveKeepsTheOldFile()
{
    test::FakePlatform platform;
    SharedState state;
    TrackerVars vars;
    setRows(state, {{QStringLiteral("Tickets"), Cell::number(-10)}});
    calcLedger(state, vars, platform);
    const QString path = m_dir.filePath(QStringLiteral("KEEP.INV"));
    QVERIFY(writeLedgerFile(state, path));
    const QByteArray old = readAll(path);

    // A cell the format cannot hold makes the write fail after the file was opened.
    state.LedgerTable(1, 1) = Cell::number(std::numeric_limits<double>::infinity());
    // The successful save above stored KEEP.INV as the name. A different one here shows that a
    // failed save does not set it.
    state.LedgerFileName = QStringLiteral("BEFORE.INV");
    QVERIFY(!writeLedgerFile(state, path));
    QCOMPARE(readAll(path), old);
    QCOMPARE(state.LedgerFileName, QStringLiteral("BEFORE.INV"));

    // A path that names a folder cannot be created at all.
    QVERIFY(!writeLedgerFile(state, m_dir.path()));
    QVERIFY(!writeLedgerFile(state, m_dir.filePath(QStringLiteral("no/such/folder/X.INV"))));
}

void TestLedgerFile::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("descriptionLength");
    QTest::addColumn<int>("limit");
    // The sizes in the names below come from the three rows of the test: 3 x 4000 is about 12 KiB
    // and 3 x 8000 about 24 KiB, both above the limit of 8192 bytes. With a limit of 0 even the
    // small ledger does not fit.
    QTest::newRow("a small ledger") << 10 << 0;
    QTest::newRow("12 KiB, 8 KiB fit") << 4000 << 8192;
    QTest::newRow("24 KiB, 8 KiB fit") << 8000 << 8192;
}

void TestLedgerFile::fullDiskKeepsTheOldFile()
{
    QFETCH(int, descriptionLength);
    QFETCH(int, limit);
    test::FakePlatform platform;
    SharedState state;
    TrackerVars vars;
    const QString path = m_dir.filePath(QStringLiteral("FULL.INV"));
    const QByteArray old = "1\r\n\"Old\",5\r\n";
    // Written afresh for each data row and before the limit applies, so there is always an old
    // file to lose.
    QVERIFY(writeBytes(path, old));
    const QString description(descriptionLength, QLatin1Char('d'));
    setRows(state, {{description, Cell::number(-10)}, {description, Cell::number(2)}, {description, Cell::number(3)}});
    calcLedger(state, vars, platform);
    state.LedgerFileName = QStringLiteral("BEFORE.INV");
    {
        // The limit object lives only in this block, around the save, and is gone before the
        // results are checked.
        test::FileSizeLimit full(limit);
        QVERIFY(full.active());
        QVERIFY(!writeLedgerFile(state, path));
    }
    QCOMPARE(readAll(path), old);
    QCOMPARE(state.LedgerFileName, QStringLiteral("BEFORE.INV"));
    // The pattern also matches longer names that begin with FULL.INV, so a partly written file
    // left beside the old one under such a name fails the test.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("FULL.INV*")}, QDir::Files), QStringList{"FULL.INV"});
}

void TestLedgerFile::sampleFileIsTheProgramsOwnOutput()
{
    test::FakePlatform platform;
    SharedState state;
    TrackerVars vars;
    sampleLedger(state);
    calcLedger(state, vars, platform);
    QCOMPARE(state.LedgerRowCount, 17.0f);
    QCOMPARE(formatTotal(vars.NetTotal), QStringLiteral("18.15"));

    // The variable counts as set whatever its value, even 0. The run then overwrites the file in
    // the source data before comparing it.
    const QString shipped = QStringLiteral(NB_SOURCE_DATA "/Sample.INV");
    // NB_WRITE_SAMPLE=1 writes the sample afresh after a change to the ledger above.
    if (qEnvironmentVariableIsSet("NB_WRITE_SAMPLE"))
        QVERIFY(writeLedgerFile(state, shipped));

    const QString path = m_dir.filePath(QStringLiteral("Sample.INV"));
    QVERIFY(writeLedgerFile(state, path));
    QCOMPARE(readAll(shipped), readAll(path));

    SharedState loaded;
    TrackerVars loadedVars;
    QVERIFY(readLedgerFile(loaded, shipped));
    calcLedger(loaded, loadedVars, platform);
    QCOMPARE(shownRows(loaded, platform.dates()), shownRows(state, platform.dates()));
    QCOMPARE(loaded.LedgerFileName, QStringLiteral("Sample.INV"));
}

// Starts a QCoreApplication, so no display is needed. The include after it brings in the moc
// output, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestLedgerFile)
#include "test_ledger_file.moc"
