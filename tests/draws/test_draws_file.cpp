/*
 * Exercises loading and saving of draw database files, from the bare reader and writer up to the
 * menu commands with their messages and screen changes. Files come from the fixture folder or are
 * written to the fake platform's temporary folder, pass through SharedState, and are compared as
 * cells or as bytes. FakePlatform records messages and file requests and hands out answers and
 * paths, which a test must queue before the call that uses them. FakeNavigator records which
 * screens are hidden, shown and unloaded. A load that fails must leave an empty, clean database,
 * and a save that fails must leave both the file on disk and the unsaved state as they were.
 */
#include "draws/draws_file.h"
#include "draws/record_entry.h"
#include "draws_fixture.h"
#include "draws/unsaved_draws.h"
#include "support/fake_navigator.h"
#include "support/fake_platform.h"
#include "support/file_size_limit.h"

#include <QtTest>

using namespace nb;
using namespace nb::test;

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(NB_TEST_DATA "/draws/") + name;
}

// A file that cannot be opened reads as empty bytes, just like an empty file, so a test that must
// tell the two apart has to check for the file itself.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The QFile closes at the end of the function, so the bytes are on disk before the caller goes on.
// A failed check returns from this helper alone, and the calling test carries on after it.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Shown when the first attempt at reading fails and a second, for the older header, follows. If
// that fails too, NotFound comes after it, so a bad file gives both texts in this order, while a
// missing one gives NotFound alone.
const QString WrongFormat = QStringLiteral("File in wrong or old format. Will try to load it.");
const QString NotFound = QStringLiteral("File not found or wrong format. Check Filename and/or Directory.");

// A database in memory that a failed load must not leave behind.
SharedState stateWithOldDatabase()
{
    SharedState s = startedState();
    appendRecord(s, QDate(2001, 5, 5), {9, 9, 9, 9, 9, 9});
    s.DbTitle = QStringLiteral("Previous");
    s.DbFileName = QStringLiteral("previous.lto");
    // Marked as unsaved so that a test can see a load clear the flag, whether the load works or
    // fails.
    s.DbDirty = 1;
    return s;
}

} // namespace

class TestDrawsFile : public QObject {
    Q_OBJECT
private slots:
    void exampleFileRoundTripsByteForByte()
    {
        FakePlatform p;
        SharedState s = startedState();
        QVERIFY(loadDrawsFile(s, p, fixture("example.lto")));
        QVERIFY(p.messages.isEmpty());
        QCOMPARE(s.RecCount, qint16(2));
        QCOMPARE(s.DbColCount, qint16(8));
        QCOMPARE(s.DbHighNum, qint16(49));
        QCOMPARE(s.DbTitle, QStringLiteral("Weekly Draw"));
        QCOMPARE(s.AutoDateAdd, qint16(3));
        QCOMPARE(s.AutoDateDays, qint16(4));
        QCOMPARE(s.AutoDateNext, qint16(4));
        QCOMPARE(s.DbFileName, QStringLiteral("example.lto"));
        QCOMPARE(s.DrawTable.at(1, 2).toDate(p.dates()), QDate(1997, 1, 18));
        QCOMPARE(s.DrawTable.at(7, 2).toNumber(), 49.0);
        // Columns 2 to 7 hold the six numbers of a draw. Column 8 is the first one this lottery
        // does not use, and the file has a 0 there.
        QCOMPARE(s.DrawTable.at(8, 2).toNumber(), 0.0);
        QVERIFY(s.DrawTable.at(0, 3).isEmpty());
        QVERIFY(p.isBusy()); // the database screen's load restores the pointer

        const QString out = p.dir.filePath("out.lto");
        QVERIFY(saveDrawsFile(s, p, out));
        QCOMPARE(readAll(out), readAll(fixture("example.lto")));
        // A successful save takes over the new name, without its folder.
        QCOMPARE(s.DbFileName, QStringLiteral("out.lto"));
    }

    void enteredRecordsSaveAsTheExample()
    {
        // Records typed on the screen (dates as typed, unused columns empty) save exactly
        // like the example file.
        FakePlatform p;
        SharedState s = startedState();
        // The title and the AutoDate values belong to the header line, not to a record, so they
        // are set to what the example holds. Otherwise the first line could not match byte for
        // byte.
        s.DbTitle = QStringLiteral("Weekly Draw");
        s.AutoDateAdd = 3;
        s.AutoDateDays = 4;
        s.AutoDateNext = 4;
        QCOMPARE(addRecord(s, p, EntryRow{"1/15/97", {"3", "11", "19", "27", "38", "45"}}), EntryResult::Appended);
        QCOMPARE(addRecord(s, p, EntryRow{"01/18/1997", {"5", "12", "23", "34", "41", "49"}}), EntryResult::Appended);
        const QString out = p.dir.filePath("typed.lto");
        QVERIFY(saveDrawsFile(s, p, out));
        QCOMPARE(readAll(out), readAll(fixture("example.lto")));
        QCOMPARE(s.DbDirty, qint16(0));
    }

    void cellsThatAreNotDrawsSaveAsTheyWereRead()
    {
        // A gap or a text where a date is due, a text or a date among the numbers: the
        // file loads, so it saves, each cell in the form it was read. Only a gap among the
        // numbers becomes 0, as a column without a number does.
        FakePlatform p;
        SharedState s = stateWithOldDatabase();
        QVERIFY(loadDrawsFile(s, p, fixture("odd_cells.lto")));
        QVERIFY(s.DrawTable.at(1, 1).isEmpty());
        QCOMPARE(s.DrawTable.at(3, 2), Cell::text(QStringLiteral("twelve")));
        const QString out = p.dir.filePath("odd.lto");
        QVERIFY(saveDrawsFile(s, p, out));
        QVERIFY(p.messages.isEmpty());
        QCOMPARE(s.DbDirty, qint16(0));
        QByteArray expected = readAll(fixture("odd_cells.lto"));
        // The one change a save may make: the gap after this date comes back as 0. Everything else
        // must match the file that was read.
        expected.replace("#1997-02-01#,,0", "#1997-02-01#,0,0");
        QCOMPARE(readAll(out), expected);

        SharedState back = startedState();
        QVERIFY(loadDrawsFile(back, p, out));
        QVERIFY(p.messages.isEmpty());
        for (int r = 1; r <= 3; ++r)
            for (int c = 0; c <= 11; ++c)
                if (!(r == 3 && c == 8))
                    QCOMPARE(back.DrawTable.at(c, r), s.DrawTable.at(c, r));
        // Record 3, column 8 is the gap that was written as 0, so the loop leaves it out and it is
        // compared here with its new value.
        QCOMPARE(back.DrawTable.at(8, 3), Cell::number(0));
    }

    void olderHeaderLoadsOnTheSecondAttempt()
    {
        FakePlatform p;
        SharedState s = startedState();
        // Settings left from another database. The load must replace all three with 0, 7 and 7
        // instead of letting them live on beside the new records.
        s.AutoDateAdd = 3;
        s.AutoDateDays = 4;
        s.AutoDateNext = 3;
        QVERIFY(loadDrawsFile(s, p, fixture("old_format.lto")));
        // The first attempt fails and gives this message. The second succeeds, so NotFound must
        // not follow.
        QCOMPARE(p.messageTexts(), QStringList{WrongFormat});
        QCOMPARE(p.messages.first().title, QStringLiteral("Loading Error"));
        QCOMPARE(s.RecCount, qint16(2));
        QCOMPARE(s.DbTitle, QStringLiteral("Old Lotto"));
        QCOMPARE(s.AutoDateAdd, qint16(0));
        QCOMPARE(s.AutoDateDays, qint16(7));
        QCOMPARE(s.AutoDateNext, qint16(7));
        QCOMPARE(s.DrawTable.at(2, 1).toNumber(), 3.0);
    }

    // Qt Test runs badFiles once for each row added here. The column names must be the same as the
    // variable names in its QFETCH lines, or the values are not found.
    void badFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("records"); // -1: the load fails

        const QStringList both{WrongFormat, NotFound};
        // With no file to open there is nothing to try in the older format, so the first message
        // is left out.
        QTest::newRow("missing") << "no_such_file.lto" << QStringList{NotFound} << -1;
        QTest::newRow("empty") << "empty.lto" << both << -1;
        QTest::newRow("header only") << "header_only.lto" << both << -1;
        QTest::newRow("short records") << "short_records.lto" << both << -1;
        QTest::newRow("count -1") << "count_negative.lto" << both << -1;
        QTest::newRow("count 40000") << "count_40000.lto" << both << -1;
        QTest::newRow("impossible date") << "impossible_date.lto" << both << -1;
        QTest::newRow("1e400") << "huge_number.lto" << both << -1;
        QTest::newRow("letters") << "letters_in_field.lto" << both << -1;
        QTest::newRow("no numbers per draw") << "zero_columns.lto" << both << -1;
        QTest::newRow("binary junk") << "binary_junk.lto" << both << -1;
        // From here on the files are odd but usable: they load without a message, and the last
        // value is the number of records expected in memory.
        QTest::newRow("too many records") << "too_many_records.lto" << QStringList{} << 2;
        QTest::newRow("CR without LF") << "cr_only.lto" << QStringList{} << 2;
        QTest::newRow("quotes in title") << "quote_in_title.lto" << QStringList{} << 1;
        QTest::newRow("500-character title") << "long_title.lto" << QStringList{} << 1;
    }

    void badFiles()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, messages);
        QFETCH(int, records);

        FakePlatform p;
        // Starting from a filled, unsaved database shows that a failed load clears it. From an
        // empty state the checks for a failure would pass even if nothing had been cleared.
        SharedState s = stateWithOldDatabase();
        const bool loaded = loadDrawsFile(s, p, fixture(file));
        QCOMPARE(p.messageTexts(), messages);
        for (const RecordedMessage& m : p.messages)
            QCOMPARE(m.title, QStringLiteral("Loading Error"));
        if (records < 0) {
            QVERIFY(!loaded);
            QCOMPARE(s.RecCount, qint16(0));
            QVERIFY(s.DrawTable.at(2, 1).isEmpty());
            // The table is emptied but keeps its full size, so records up to 2002 still have a row
            // after a failed load.
            QCOMPARE(s.DrawTable.maxSecond(), 2002);
            QVERIFY(s.DbTitle.isEmpty());
            QVERIFY(s.DbFileName.isEmpty());
            QCOMPARE(s.DbDirty, qint16(0));
            QCOMPARE(s.AppMode, qint16(0));
            // On failure the load restores the pointer itself. After success it stays busy until
            // the database screen has loaded.
            QVERIFY(!p.isBusy());
        } else {
            QVERIFY(loaded);
            QCOMPARE(int(s.RecCount), records);
            QCOMPARE(s.DbDirty, qint16(0)); // what is in memory is the file
            // The row after the last record must be empty, so nothing past the new end is left in
            // the table.
            QVERIFY(s.DrawTable.at(0, records + 1).isEmpty());
        }
    }

    void readerSaysWhy_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << "no_such_file.lto" << "No such file or directory";
        QTest::newRow("empty") << "empty.lto" << "it is empty";
        QTest::newRow("header only") << "header_only.lto" << "it ends in record 1 of the 2 its first line announces";
        QTest::newRow("count -1") << "count_negative.lto" << "line 1: -1 records, where a database holds 0 to 2002";
        QTest::newRow("1e400") << "huge_number.lto" << "line 2: field 3 of record 1 is 1e400, which a draw cannot hold";
        // The count is the header's column number less the two columns for record number and date:
        // 0 - 2 = -2.
        QTest::newRow("no numbers per draw") << "zero_columns.lto" << "line 1: -2 numbers per draw";
        QTest::newRow("impossible date")
            << "impossible_date.lto" << "line 2: field 2 of record 1 is #1997-02-30#, which a draw cannot hold";
    }

    void readerSaysWhy()
    {
        QFETCH(QString, file);
        QFETCH(QString, why);
        SharedState s = startedState();
        // The reader takes no platform, so it shows no message and makes its reason part of the
        // result. loadDrawsFile turns such failures into the two fixed texts tested above.
        const ReadResult read = readDrawsFile(s, fixture(file));
        QVERIFY(!read);
        QCOMPARE(read.reason, why);
    }

    void shapeItsReaderRefusesIsNotWritten_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("colCount");
        QTest::addColumn<int>("highest");
        QTest::addColumn<QString>("why");
        // Two columns are just the record number and the date, which leaves 2 - 2 = 0 numbers.
        QTest::newRow("no number per draw") << 1 << 2 << 49 << "the database has 0 numbers per draw";
        QTest::newRow("highest number 0") << 1 << 8 << 0 << "the database has a highest number of 0";
        // One more than the 2002 records a database holds, so this row tests the exact limit.
        QTest::newRow("more records than rows") << 2003 << 8 << 49
                                                << "the database has 2003 records, where a database holds 0 to 2002";
    }

    void shapeItsReaderRefusesIsNotWritten()
    {
        QFETCH(int, records);
        QFETCH(int, colCount);
        QFETCH(int, highest);
        QFETCH(QString, why);
        FakePlatform p;
        SharedState s = startedState();
        // One proper record goes in first, and the fields below are then overwritten directly. The
        // shape is thus the one thing wrong with the database, and RecCount may say 2003 without
        // that many rows being filled.
        appendRecord(s, QDate(1997, 1, 15), {3, 11, 19, 27, 38, 45});
        s.RecCount = qint16(records);
        s.DbColCount = qint16(colCount);
        s.DbHighNum = qint16(highest);
        const QString path = p.dir.filePath("shape.lto");
        const SaveResult r = writeDrawsFile(s, p.dates(), path);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, why);
        // The shape must be refused before anything is created on disk, so not even an empty file
        // may appear.
        QVERIFY(!QFile::exists(path));
    }

    void longTitleIsTakenUnchanged()
    {
        FakePlatform p;
        SharedState s = startedState();
        QVERIFY(loadDrawsFile(s, p, fixture("long_title.lto")));
        QCOMPARE(s.DbTitle, QString(500, QLatin1Char('T')));
    }

    void textsBeyond64KiBAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("loads");
        // The limit itself, 65536 bytes. A title of this length loads, and one more byte makes the
        // file unreadable. The last row shows that the same limit holds for a text among the
        // numbers of a record.
        const QByteArray longest(64 * 1024, 'T');
        const QByteArray record = "1,#1997-01-15#,3,11,19,27,38,45,0,0,0,0\r\n";
        QTest::newRow("64 KiB title") << "1,8,49,\"" + longest + "\",0,7,7\r\n" + record << true;
        QTest::newRow("longer title") << "1,8,49,\"" + longest + "T\",0,7,7\r\n" + record << false;
        QTest::newRow("longer text in a record")
            << "1,8,49,\"t\",0,7,7\r\n1,#1997-01-15#,\"" + longest + "T\",11,19,27,38,45,0,0,0,0\r\n" << false;
    }

    void textsBeyond64KiBAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, loads);
        FakePlatform p;
        SharedState s = stateWithOldDatabase();
        const QString path = p.dir.filePath("long.lto");
        writeAll(path, bytes);
        QCOMPARE(loadDrawsFile(s, p, path), loads);
        // A text that is too long is refused in both attempts, so both messages appear, as for
        // other bad files.
        QCOMPARE(p.messageTexts(), loads ? QStringList() : (QStringList{WrongFormat, NotFound}));
        QCOMPARE(s.RecCount, qint16(loads ? 1 : 0));
        // After a refusal the title is empty, not the "Previous" that was in memory before.
        QCOMPARE(s.DbTitle.size(), loads ? 64 * 1024 : 0);
    }

    void titleQuotesAndLineBreaksCannotBreakTheFile()
    {
        FakePlatform p;
        SharedState s = startedState();
        appendRecord(s, QDate(1997, 1, 15), {3, 11, 19, 27, 38, 45});
        // Holds a quote, which would end the title field early, a CR and LF, which would end the
        // header line, and a euro sign, which lies outside Latin-1.
        s.DbTitle = QStringLiteral("Joe\"s\r\nDraw \u20ac2");
        s.AutoDateNext = 7;
        const QString out = p.dir.filePath("quoted.lto");
        QVERIFY(saveDrawsFile(s, p, out));
        // The quote becomes an apostrophe, CR and LF become a space each, hence the two spaces,
        // and the euro sign is the single byte 0x80. The literal is split after \x80 because the 2
        // would otherwise be read as another hex digit. Splitting at the line feed leaves the CR
        // at the end.
        QCOMPARE(readAll(out).split('\n').first(), QByteArray("1,8,49,\"Joe's  Draw \x80" "2\",0,7,7\r"));
        SharedState back = startedState();
        QVERIFY(loadDrawsFile(back, p, out));
        QCOMPARE(back.DbTitle, QStringLiteral("Joe's  Draw \u20ac2"));
        QCOMPARE(back.RecCount, qint16(1));
    }

    void failedSaveLeavesTheOldFileWhole_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("target"); // "full": the old file on a full disk
        // The number of bytes that still fit on the disk; -1 means that no limit is set.
        QTest::addColumn<int>("limit");
        // About 42 bytes a record: 250 records stay below the save file's 16 KiB buffer.
        QTest::newRow("full disk, 10 KiB") << 250 << "full" << 0;
        QTest::newRow("full disk, 10 KiB, 8 KiB fit") << 250 << "full" << 8192;
        // About 500 * 42 = 21000 bytes, more than the buffer holds, so the limit strikes while
        // records are still being written. With 250 records it shows when the buffer is flushed.
        QTest::newRow("full disk, 21 KiB") << 500 << "full" << 8192;
        QTest::newRow("path is a folder") << 2 << "folder" << -1;
        QTest::newRow("no such folder") << 2 << "no/such/folder/x.lto" << -1;
    }

    void failedSaveLeavesTheOldFileWhole()
    {
        QFETCH(int, records);
        QFETCH(QString, target);
        QFETCH(int, limit);
        FakePlatform p;
        SharedState s = startedState();
        for (int r = 0; r < records; ++r)
            appendRecord(s, QDate(1997, 1, 15).addDays(7 * r), {3, 11, 19, 27, 38, 45});
        s.DbFileName = QStringLiteral("keep.lto");
        s.DbDirty = 1;
        const QByteArray old("1,8,49,\"Old\",0,7,7\r\n1,#1990-01-01#,1,2,3,4,5,6,0,0,0,0\r\n");
        // "full" and "folder" are keywords, and any other target is a path inside the temporary
        // folder. The folder case uses the temporary folder itself as the file name.
        const QString out = target == QLatin1String("full") ? p.dir.filePath("old.lto")
                            : target == QLatin1String("folder") ? p.dir.path()
                                                                : p.dir.filePath(target);
        if (target == QLatin1String("full"))
            writeAll(out, old);
        bool saved = true;
        if (limit >= 0) {
            // The limit lasts until the end of this block, so it covers the save alone. The old
            // file has to be written before it, and the checks that read the file back come after
            // it.
            FileSizeLimit full(limit);
            QVERIFY(full.active());
            saved = saveDrawsFile(s, p, out);
        } else {
            saved = saveDrawsFile(s, p, out);
        }
        QVERIFY(!saved);
        // Every cause gives the same message, whether the disk is full or the path is wrong.
        QCOMPARE(p.messageTexts(), QStringList{" Bad Filename. Must be in the form MYFILE.LTO"});
        QCOMPARE(p.messages.first().title, QStringLiteral("Saving Error"));
        if (target == QLatin1String("full"))
            QCOMPARE(readAll(out), old);
        QCOMPARE(s.DbFileName, QStringLiteral("keep.lto"));
        QCOMPARE(s.DbDirty, qint16(1)); // Exit still asks
        // The listing must hold nothing but the old file, which also shows that a failed save
        // leaves no partly written file behind.
        QCOMPARE(QDir(p.dir.path()).entryList(QDir::Files), target == QLatin1String("full") ? QStringList{"old.lto"} : QStringList{});
    }

    void saveOverAFileChangedOnDiskAsks_data()
    {
        QTest::addColumn<QString>("change"); // what another program did after the file was opened
        QTest::addColumn<int>("answer");     // -1: no question is asked
        QTest::addColumn<bool>("saved");
        QTest::newRow("unchanged") << "none" << -1 << true;
        QTest::newRow("saved over, No") << "saved over" << int(Answer::No) << false;
        QTest::newRow("saved over, Yes") << "saved over" << int(Answer::Yes) << true;
        // A file that is gone has no changes to lose, and the next row saves to a path that was
        // not opened, so neither asks.
        QTest::newRow("removed") << "removed" << -1 << true;
        QTest::newRow("saved as another file") << "other path" << -1 << true;
    }

    void saveOverAFileChangedOnDiskAsks()
    {
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(bool, saved);
        FakePlatform p;
        SharedState s = startedState();
        const QString path = p.dir.filePath("Lotto.lto");
        writeAll(path, readAll(fixture("example.lto")));
        QVERIFY(loadDrawsFile(s, p, path));
        // Brings the two records of the example to three, so the saved file starts with "3," and
        // cannot be confused with the other program's, which starts with "1,".
        appendRecord(s, QDate(1997, 1, 22), {1, 2, 3, 4, 5, 6});
        s.DbDirty = 1;
        const QByteArray theirs = "1,8,49,\"Theirs\",0,7,7\r\n1,#2001-01-01#,1,2,3,4,5,6,0,0,0,0\r\n";
        if (change == "saved over")
            writeAll(path, theirs);
        else if (change == "removed")
            QVERIFY(QFile::remove(path));
        // The answer must be queued before the save asks. Rows with -1 queue nothing, and the
        // message list checked below must then be empty.
        if (answer >= 0)
            p.answers.push_back(Answer(answer));
        const QString target = change == "other path" ? p.dir.filePath("Other.lto") : path;

        QCOMPARE(saveDrawsFile(s, p, target), saved);
        if (answer >= 0) {
            QCOMPARE(p.messageTexts(), QStringList{"Lotto.lto was changed on disk by another program after it was "
                                                   "opened. Do you want to save over it and lose those changes?"});
            QCOMPARE(p.messages[0].title, QStringLiteral("Changed File on Disk"));
            QCOMPARE(p.messages[0].buttons, Buttons::YesNoDefaultNo);
        } else {
            QCOMPARE(p.messageTexts(), QStringList{});
        }
        // The first two bytes are enough to tell whose file is on disk: "3," after a save, "1,"
        // when the answer was No.
        QCOMPARE(readAll(target).left(2), saved ? QByteArray("3,") : theirs.left(2));
        // Answering No keeps the draws marked as unsaved, so they are not lost without a question
        // later.
        QCOMPARE(s.DbDirty, qint16(saved ? 0 : 1));
        if (!saved)
            return;
        // The program's own save is no other program's: the next save asks nothing.
        p.messages.clear();
        QVERIFY(saveDrawsFile(s, p, target));
        QCOMPARE(p.messageTexts(), QStringList{});
    }

    void saveFromMenu()
    {
        FakePlatform p;
        FakeNavigator nav;
        SharedState s = startedState();

        // Nothing to save.
        s.DbDirty = 1;
        // With no records the command stops before the file dialog, clears the unsaved mark and
        // returns to the menu.
        saveDrawsFromMenu(s, p, nav);
        QCOMPARE(p.messageTexts(), QStringList{"No Records to Save"});
        QCOMPARE(nav.summary(), (QStringList{"hide:MainMenu", "show:MainMenu"}));
        QVERIFY(p.fileRequests.isEmpty());
        QCOMPARE(s.DbDirty, qint16(0));

        // Cancelled: the draws stay unsaved.
        appendRecord(s, QDate(1997, 1, 15), {3, 11, 19, 27, 38, 45});
        s.DbDirty = 1;
        s.DbFileName = QStringLiteral("mine.lto");
        // An empty path is how the file dialog reports a cancel.
        p.filePaths = {QString()};
        saveDrawsFromMenu(s, p, nav);
        QCOMPARE(p.fileRequests.size(), 1);
        QCOMPARE(p.fileRequests.last().kind, FileDialogKind::Save);
        QCOMPARE(p.fileRequests.last().presetName, QStringLiteral("mine.lto"));
        QCOMPARE(s.DbDirty, qint16(1));
        QCOMPARE(s.AppMode, qint16(0));

        // Written.
        const QString out = p.dir.filePath("sub.lto");
        p.filePaths = {out};
        saveDrawsFromMenu(s, p, nav);
        QCOMPARE(s.DbDirty, qint16(0));
        QCOMPARE(s.DbFileName, QStringLiteral("sub.lto"));
        QCOMPARE(s.AppMode, qint16(0));
        QVERIFY(s.FilePath.isEmpty());
        // The header holds the record count, 8 columns, the highest number 49, the empty title and
        // the three AutoDate values. The record has its number, the date, six draws and a 0 for
        // each of the four unused columns.
        QVERIFY(readAll(out).startsWith("1,8,49,\"\",0,7,0\r\n1,#1997-01-15#,3,11,19,27,38,45,0,0,0,0\r\n"));
        // The two earlier runs left a hide and a show each, so the entries of this one start at
        // index 4.
        QCOMPARE(nav.summary().mid(4), (QStringList{"hide:MainMenu", "show:MainMenu"}));
    }

    void loadFromMenu()
    {
        FakePlatform p;
        FakeNavigator nav;
        FakeFileCommands files(nav);
        SharedState s = stateWithOldDatabase();

        // Unsaved records: Yes goes back to the menu with nothing changed.
        p.answers = {Answer::Yes};
        loadDrawsFromMenu(s, p, nav, files);
        QCOMPARE(p.messageTexts(),
                 QStringList{"previous.lto file in memory will be erased. Do you want to go back and Save File to Disk?."});
        QCOMPARE(p.messages.first().title, QStringLiteral("Changed File in Memory"));
        QCOMPARE(p.messages.first().buttons, Buttons::YesNo);
        QVERIFY(p.fileRequests.isEmpty());
        QCOMPARE(nav.summary(), (QStringList{"hide:MainMenu", "show:MainMenu"}));
        QCOMPARE(s.DbTitle, QStringLiteral("Previous"));

        // No: the chooser runs; a cancel keeps the database and opens the screen.
        nav.calls.clear();
        // The database is still marked as unsaved after the first run, so the question comes again
        // and needs its own answer. The cancel below does not clear the mark either, which is why
        // the third run asks too.
        p.answers = {Answer::No};
        p.filePaths = {QString()};
        loadDrawsFromMenu(s, p, nav, files);
        QCOMPARE(p.fileRequests.last().kind, FileDialogKind::Open);
        QCOMPARE(p.fileRequests.last().filter, QStringLiteral("Lottery Winning Numbers Database (*.lto)|*.lto|"
                                                              "Game Database (*.draws)|*.draws|"
                                                              "Published results (*.csv *.txt *.tsv)|*.csv;*.txt;*.tsv"));
        QCOMPARE(s.RecCount, qint16(1));
        QCOMPARE(s.AppMode, qint16(0));
        QCOMPARE(nav.summary(), (QStringList{"hide:MainMenu", "show:Database"}));

        // No, then a file chosen: the file loaded is clean, so nothing asks about it again.
        // A load while the database screen is still loaded reloads it afresh.
        nav.calls.clear();
        p.answers = {Answer::No};
        p.filePaths = {fixture("example.lto")};
        loadDrawsFromMenu(s, p, nav, files);
        // One question for each of the three runs. The messages are not cleared in between, and
        // loading the example adds none.
        QCOMPARE(p.messages.size(), 3);
        QCOMPARE(s.DbDirty, qint16(0));
        // With a clean database the question is skipped and the result is false, so the count of
        // messages stays at 3.
        QVERIFY(!goBackToSaveDraws(s, p));
        QCOMPARE(p.messages.size(), 3);
        QCOMPARE(s.RecCount, qint16(2));
        QCOMPARE(s.DbTitle, QStringLiteral("Weekly Draw"));
        QVERIFY(s.FilePath.isEmpty());
        // The second run left the database screen shown, so it is unloaded first and then shown
        // again with the new records.
        QCOMPARE(nav.summary(), (QStringList{"hide:MainMenu", "unload:Database", "show:Database"}));
    }
};

QTEST_GUILESS_MAIN(TestDrawsFile)
#include "test_draws_file.moc"
