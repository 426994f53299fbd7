/*
 * Checks how draws are typed in, corrected and erased, by calling the functions behind the entry
 * screen on a state built for each test. A fake platform stands in for the user and the clock: it
 * records the messages, gives prepared answers and supplies a fixed today. The key tests need no
 * state, but the others turn on it: AppMode and CorrectRecNo decide whether addRecord appends the
 * row or writes over a record. After a refusal the tests also look at what must have stayed the
 * same. In the date tests the order of calls matters, since every nextDrawDate switches the step
 * kept in the state.
 */
#include "draws/correction.h"
#include "draws/distribution.h"
#include "draws/entry_keys.h"
#include "draws/record_entry.h"
#include "draws_fixture.h"
#include "shell/key_press.h"
#include "support/fake_platform.h"

#include <QtTest>

using namespace nb;
using namespace nb::test;

// Lets QTest::addColumn and QFETCH carry the enum. The macro has to stand at global scope, outside
// any namespace, with the type's full name.
Q_DECLARE_METATYPE(nb::EntryResult)

namespace {

// Both the date and the numbers stay text exactly as typed, so that entries such as "07", "x3" or
// an impossible date reach the code under test unchanged.
EntryRow row(const QString& date, const QStringList& numbers)
{
    return EntryRow{date, numbers};
}

// A valid date for the rows in which only the numbers should decide the outcome. It is month
// first, and a Wednesday.
const QString Jan15 = QStringLiteral("01/15/1997");

} // namespace

class TestRecordEntry : public QObject {
    Q_OBJECT
private slots:
    // The New row's keys, in a row of six number boxes: what each box takes, and where
    // Enter sends the focus.
    void entryKeys_data()
    {
        QTest::addColumn<int>("box"); // -1 the date box
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<EntryKey>("action");
        // Within this function the lambda hides the row helper above. Its values are streamed in
        // the order the columns were added, which Qt Test requires.
        const auto row = [](const char* name, int box, int key, const QString& text, EntryKey action) {
            QTest::newRow(name) << box << key << text << action;
        };
        row("date: Enter", -1, Qt::Key_Return, QStringLiteral("\r"), EntryKey::ToFirstNumber);
        row("date: keypad Enter", -1, Qt::Key_Enter, QStringLiteral("\r"), EntryKey::ToFirstNumber);
        // Key code 0 leaves only the text to go by, so these rows pin down the rule for
        // characters. The date box takes digits and the three separators.
        for (const char* c : {"0", "9", "/", ".", "-"})
            row(qPrintable(QStringLiteral("date: ") + QLatin1String(c)), -1, 0, QLatin1String(c), EntryKey::Pass);
        row("date: backspace", -1, Qt::Key_Backspace, QStringLiteral("\b"), EntryKey::Pass);
        row("date: DEL", -1, 0, QStringLiteral("\x7f"), EntryKey::Pass);
        for (const char* c : {"a", " ", ",", "+"})
            row(qPrintable(QStringLiteral("date: ") + QLatin1String(c)), -1, 0, QLatin1String(c), EntryKey::Refuse);
        row("date: Delete key", -1, Qt::Key_Delete, QStringLiteral("\x7f"), EntryKey::Pass);
        // A key that types nothing has empty text and must pass, or the cursor couldn't be moved
        // within the box.
        row("date: arrow", -1, Qt::Key_Left, QString(), EntryKey::Pass);

        // Boxes count from 0, so in a row of six the box with index 5 is the last, and its Enter
        // leads to the button instead of another box.
        row("first number: Enter", 0, Qt::Key_Return, QStringLiteral("\r"), EntryKey::ToNextNumber);
        row("fifth number: Enter", 4, Qt::Key_Return, QStringLiteral("\r"), EntryKey::ToNextNumber);
        row("last number: Enter", 5, Qt::Key_Return, QStringLiteral("\r"), EntryKey::ToAddRecord);
        row("number: digit", 2, 0, QStringLiteral("7"), EntryKey::Pass);
        row("number: backspace", 2, Qt::Key_Backspace, QStringLiteral("\b"), EntryKey::Pass);
        row("number: DEL", 2, 0, QStringLiteral("\x7f"), EntryKey::Pass);
        // The separators the date box accepts are refused here, as a number box takes digits only.
        for (const char* c : {"/", ".", "-", "q", "\""})
            row(qPrintable(QStringLiteral("number: ") + QLatin1String(c)), 2, 0, QLatin1String(c), EntryKey::Refuse);
        // Tab arrives with the text "\t", which is no digit, yet it has to pass or the keyboard
        // could no longer leave the box that way.
        row("number: Tab", 2, Qt::Key_Tab, QStringLiteral("\t"), EntryKey::Pass);
    }
    void entryKeys()
    {
        QFETCH(int, box);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(EntryKey, action);
        const KeyPress press{key, text, Qt::NoModifier};
        QCOMPARE(box < 0 ? dateBoxKey(press) : numberBoxKey(press, box, 6), action);
    }

    // Alt with a key no button took is refused in every box of the row; a character typed
    // with AltGr (Ctrl+Alt) goes by the box's rule.
    void entryKeysUnderAlt()
    {
        const Qt::KeyboardModifiers altGr = Qt::ControlModifier | Qt::AltModifier;
        // The date box, the first number box and the last one: the boxes whose handling of Enter
        // differs, so the Alt rule is shown to hold whichever branch is taken.
        for (int box : {-1, 0, 5}) {
            auto action = [box](const KeyPress& press) { return box < 0 ? dateBoxKey(press) : numberBoxKey(press, box, 6); };
            QCOMPARE(action(KeyPress{Qt::Key_Q, QStringLiteral("q"), Qt::AltModifier}), EntryKey::Refuse);
            QCOMPARE(action(KeyPress{Qt::Key_5, QStringLiteral("5"), Qt::AltModifier}), EntryKey::Refuse);
            QCOMPARE(action(KeyPress{Qt::Key_At, QStringLiteral("@"), altGr}), EntryKey::Refuse);
            QCOMPARE(action(KeyPress{Qt::Key_2, QStringLiteral("2"), altGr}), EntryKey::Pass);
            // Ctrl+V comes as a control character and passes, so pasted text never goes through
            // the character rule. That is why addRecord has to check for letters itself, as the
            // "pasted letters" row shows.
            QCOMPARE(action(KeyPress{Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier}), EntryKey::Pass); // paste
        }
    }

    // With one number per draw the only box's Enter goes straight to Add Record.
    void entryKeysOfOneNumber()
    {
        QCOMPARE(numberBoxKey(KeyPress{Qt::Key_Return, QStringLiteral("\r"), {}}, 0, 1), EntryKey::ToAddRecord);
    }

    void nextDrawDateWeekly()
    {
        FakePlatform p;
        SharedState s = startedState();
        s.AutoDateNext = 7;
        QCOMPARE(nextDrawDate(s, p.dates()), QDate(2026, 12, 20)); // no records: today
        // appendRecord puts the draw straight into the state, without the checks and messages of
        // addRecord.
        appendRecord(s, QDate(1997, 1, 18), {1, 2, 3, 4, 5, 6});
        QCOMPARE(nextDrawDate(s, p.dates()), QDate(1997, 1, 25));
        QCOMPARE(nextDrawDate(s, p.dates()), QDate(1997, 1, 25)); // always from the last record
        QCOMPARE(s.AutoDateNext, qint16(7));
    }

    void nextDrawDateAlternatesTwiceWeekly()
    {
        FakePlatform p;
        SharedState s = startedState();
        // The two steps, 3 and 4 days, take turns, and AutoDateNext holds the one used last. A
        // call switches it first and adds it afterwards: 4 becomes 3 and Wednesday the 15th gives
        // Saturday the 18th; then 3 becomes 4 and the 18th gives Wednesday the 22nd.
        s.AutoDateAdd = 3;
        s.AutoDateDays = 4;
        s.AutoDateNext = 4; // the New row shows a Wednesday reached by +4
        appendRecord(s, QDate(1997, 1, 15), {1, 2, 3, 4, 5, 6}); // Wednesday
        const QDate sat = nextDrawDate(s, p.dates());
        QCOMPARE(sat, QDate(1997, 1, 18));
        appendRecord(s, sat, {1, 2, 3, 4, 5, 6});
        const QDate wed = nextDrawDate(s, p.dates());
        QCOMPARE(wed, QDate(1997, 1, 22));
        QCOMPARE(wed.dayOfWeek(), Qt::Wednesday);
        // Two steps in a row (a refresh) come back to the same alternation.
        const qint16 before = s.AutoDateNext;
        // The dates are ignored here; what counts is the side effect. The step goes from 4 to 3
        // and back to 4, so an even number of calls leaves the alternation where it was, while an
        // odd number would shift it.
        nextDrawDate(s, p.dates());
        nextDrawDate(s, p.dates());
        QCOMPARE(s.AutoDateNext, before);
    }

    void nextDrawDateOnEmptyDatabaseStillAlternates()
    {
        FakePlatform p;
        SharedState s = startedState();
        s.AutoDateAdd = 3;
        s.AutoDateDays = 4;
        s.AutoDateNext = 3;
        QCOMPARE(nextDrawDate(s, p.dates()), QDate(2026, 12, 20));
        // Without records the date is simply today, but the step is switched all the same, here
        // from 3 to 4.
        QCOMPARE(s.AutoDateNext, qint16(4));
        s.AutoDateAdd = 0;
        s.AutoDateDays = 7;
        s.AutoDateNext = 7;
        nextDrawDate(s, p.dates()); // 7 -> 0 -> 7: a zero step is never used
        QCOMPARE(s.AutoDateNext, qint16(7));
    }

    void addRecordChecks_data()
    {
        QTest::addColumn<int>("perDraw");
        QTest::addColumn<int>("highNum");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("dirty");
        QTest::addColumn<EntryResult>("result");

        const QString help = QStringLiteral("Help");
        const QString entry = QStringLiteral("Entry Error");
        // The second box decides whether there is a record at all: if it is empty or holds no
        // number, the answer is a plain notice and the database stays unmarked. Once it holds a
        // number, even a refused row leaves DbDirty at 1, as the following rows expect.
        QTest::newRow("second box empty") << 6 << 49 << QStringList{"5", "", "", "", "", ""} << Jan15
                                          << " No record to add to database." << help << 0 << EntryResult::Nothing;
        QTest::newRow("second box letters") << 6 << 49 << QStringList{"5", "x", "1", "2", "3", "4"} << Jan15
                                            << " No record to add to database." << help << 0 << EntryResult::Nothing;
        QTest::newRow("first box empty") << 6 << 49 << QStringList{"", "5", "1", "2", "3", "4"} << Jan15
                                         << " Correct: missing number." << entry << 1 << EntryResult::Nothing;
        QTest::newRow("last box empty") << 6 << 49 << QStringList{"1", "5", "7", "2", "3", ""} << Jan15
                                        << " Correct: missing number." << entry << 1 << EntryResult::Nothing;
        QTest::newRow("zero") << 6 << 49 << QStringList{"1", "5", "0", "2", "3", "4"} << Jan15
                              << " Correct: number 0 not allowed in Draw." << entry << 1 << EntryResult::Nothing;
        // The message quotes the text as typed, "07" and not 7. The highest number is 5 here, so
        // the 1 and the 5 before it still pass.
        QTest::newRow("07 above 5 as typed") << 6 << 5 << QStringList{"1", "5", "07", "2", "3", "4"} << Jan15
                                             << " Correct: number 07 is higher than allowed in Draw." << entry << 1
                                             << EntryResult::Nothing;
        QTest::newRow("55 above 49") << 6 << 49 << QStringList{"55", "5", "7", "2", "3", "4"} << Jan15
                                     << " Correct: number 55 is higher than allowed in Draw." << entry << 1
                                     << EntryResult::Nothing;
        QTest::newRow("pasted letters") << 6 << 49 << QStringList{"1", "5", "a7", "2", "3", "4"} << Jan15
                                        << "Check for wrong entry." << entry << 1 << EntryResult::Nothing;
        // The numbers are valid in both date rows, so only the date can fail. The result is
        // BadDate instead of Nothing, which lets the caller tell the two kinds of refusal apart.
        QTest::newRow("date not a date") << 6 << 49 << QStringList{"1", "5", "7", "2", "3", "4"} << "31/31/97"
                                         << "Not a proper date, try again. " << "Entry error" << 1 << EntryResult::BadDate;
        QTest::newRow("date empty") << 6 << 49 << QStringList{"1", "5", "7", "2", "3", "4"} << ""
                                    << "Not a proper date, try again. " << "Entry error" << 1 << EntryResult::BadDate;
        QTest::newRow("one number per draw") << 1 << 49 << QStringList{"9"} << Jan15 << "" << "" << 1
                                             << EntryResult::Appended;
        // With one number per draw there is no second box, so the only box takes over its part and
        // an empty one means there is no record.
        QTest::newRow("one number, empty") << 1 << 49 << QStringList{""} << Jan15
                                           << " No record to add to database." << help << 0 << EntryResult::Nothing;
        QTest::newRow("repeats are kept") << 6 << 49 << QStringList{"5", "5", "12", "19", "30", "41"} << Jan15
                                          << "" << "" << 1 << EntryResult::Appended;
    }

    void addRecordChecks()
    {
        QFETCH(int, perDraw);
        QFETCH(int, highNum);
        QFETCH(QStringList, numbers);
        QFETCH(QString, date);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, dirty);
        QFETCH(EntryResult, result);

        FakePlatform p;
        SharedState s = startedState(perDraw, highNum);
        QCOMPARE(addRecord(s, p, row(date, numbers)), result);
        QCOMPARE(int(s.DbDirty), dirty);
        if (message.isEmpty()) {
            QVERIFY(p.messages.isEmpty());
            QCOMPARE(s.RecCount, qint16(1));
        } else {
            QCOMPARE(p.messageTexts(), QStringList{message});
            QCOMPARE(p.messages.first().title, title);
            QCOMPARE(p.messages.first().buttons, Buttons::Ok);
            QCOMPARE(s.RecCount, qint16(0));
            // A refused row must leave nothing behind in the slot the next record will use, not
            // even its date.
            QVERIFY(s.DrawTable.at(1, 1).isEmpty());
        }
    }

    void appendStoresTheRowAndRecounts()
    {
        FakePlatform p;
        SharedState s = startedState();
        // This earlier draw makes the counts below depend on the whole database and not just on
        // the added row.
        appendRecord(s, QDate(1997, 1, 11), {1, 2, 3, 4, 5, 6});
        int seenCount = -1;
        const EntryResult r = addRecord(s, p, row("1/18/97", {"5", "5", "12", "19", "30", "41"}),
                                        [&] { seenCount = s.RecCount; });
        QCOMPARE(r, EntryResult::Appended);
        QCOMPARE(seenCount, 1); // the grid grows before the count changes
        QCOMPARE(s.RecCount, qint16(2));
        QCOMPARE(s.DrawTable.at(0, 2), Cell::integer(2));
        QCOMPARE(s.DrawTable.at(1, 2).toDate(p.dates()), QDate(1997, 1, 18));
        QCOMPARE(s.DrawTable.at(2, 2), Cell::number(5));
        QCOMPARE(s.DrawTable.at(7, 2), Cell::number(41));
        // Six numbers fill columns 2 to 7, so the column after them must stay empty.
        QVERIFY(s.DrawTable.at(8, 2).isEmpty());
        // The 5 occurs once in the first draw and twice in the second, and a repeat within a draw
        // counts each time: 1 + 2 = 3.
        QCOMPARE(s.NumCounts.at(1, 5), qint16(3));
        QCOMPARE(s.NumCounts.at(1, 41), qint16(1));
    }

    void recordLimit()
    {
        FakePlatform p;
        SharedState s = startedState();
        // Filling up to one below the limit lets the same row be accepted as number 2000 and
        // refused as number 2001. Its date is earlier than that of the last record, which is no
        // ground for refusal.
        for (int i = 0; i < 1999; ++i)
            appendRecord(s, QDate(1990, 1, 6).addDays(7 * i), {1, 2, 3, 4, 5, 6});
        const EntryRow full = row("1/18/97", {"1", "2", "3", "4", "5", "6"});
        QCOMPARE(addRecord(s, p, full), EntryResult::Appended);
        QCOMPARE(s.RecCount, qint16(2000));
        QCOMPARE(addRecord(s, p, full), EntryResult::Nothing);
        QCOMPARE(p.messageTexts(), QStringList{"Max amount of records = 2000"});
        QCOMPARE(p.messages.first().title, QStringLiteral("Help"));
        QCOMPARE(s.RecCount, qint16(2000));
        // With an empty row (the screen's load) the notice comes as well.
        QCOMPARE(addDrawRecord(s, p, EntryRow{}), EntryResult::Nothing);
        QCOMPARE(p.messages.size(), 2);
        // Below the limit an empty row passes silently.
        SharedState empty = startedState();
        QCOMPARE(addDrawRecord(empty, p, EntryRow{}), EntryResult::Nothing);
        QCOMPARE(p.messages.size(), 2);
    }

    void correctionStart()
    {
        FakePlatform p;
        SharedState s = startedState();
        QVERIFY(!canCorrectRecord(s, p));
        QCOMPARE(p.messageTexts(), QStringList{" No records to correct "});
        // The last number is 10 + i, which makes each record recognizable: record 3 has i = 2, so
        // it ends in 12 and is dated 14 days after January 4.
        for (int i = 0; i < 10; ++i)
            appendRecord(s, QDate(1997, 1, 4).addDays(7 * i), {1, 2, 3, 4, 5, double(10 + i)});
        QVERIFY(canCorrectRecord(s, p));
        // The valid numbers are 1 to 10. Tried are the values just outside on both sides and the
        // largest a qint16 can hold.
        for (int n : {0, 11, 32767}) {
            s.CorrectRecNo = static_cast<qint16>(n);
            QVERIFY(!beginCorrection(s, p));
            QCOMPARE(s.AppMode, qint16(0));
        }
        // The first message came from the empty database and is skipped. Three refused numbers
        // bring only two messages, so one of the attempts ends silently.
        QCOMPARE(p.messageTexts().mid(1),
                 (QStringList{" Record Number does not exist.", " Record Number does not exist."}));
        s.CorrectRecNo = 3;
        QVERIFY(beginCorrection(s, p));
        QCOMPARE(s.AppMode, Mode::Correction);
        // The view gives the fields back as text in the form the New row edits: the date with a
        // four-digit year, the numbers without padding, and a caption with a leading space.
        const CorrectionView v = correctionView(s, p.dates(), 3);
        QCOMPARE(v.caption, QStringLiteral(" 3"));
        QCOMPARE(v.row.date, QStringLiteral("01/18/1997"));
        QCOMPARE(v.row.numbers, (QStringList{"1", "2", "3", "4", "5", "12"}));
    }

    // Corrections have wordings of their own for a missing or too high number. The third box is
    // the faulty one in each row, which is column 4 in the table.
    void storeCorrectionChecks_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QStringList{"1", "2", "", "4", "5", "6"} << " Missing number";
        QTest::newRow("too high") << QStringList{"1", "2", "50", "4", "5", "6"}
                                  << " One number is higher than allowed in Draw";
        QTest::newRow("zero") << QStringList{"1", "2", "0", "4", "5", "6"} << " Correct: number 0 not allowed in Draw.";
    }

    void storeCorrectionChecks()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QString, message);
        FakePlatform p;
        SharedState s = startedState();
        appendRecord(s, QDate(1997, 1, 4), {1, 2, 3, 4, 5, 6});
        s.CorrectRecNo = 1;
        // Setting the mode and the record number by hand stands in for beginCorrection; with these
        // two set, addRecord stores over a record instead of appending.
        s.AppMode = Mode::Correction;
        QCOMPARE(addRecord(s, p, row("01/04/1997", numbers)), EntryResult::Nothing);
        QCOMPARE(p.messageTexts(), QStringList{message});
        QCOMPARE(p.messages.first().title, QStringLiteral("Entry Error"));
        // The record and the mode stay, so the user can fix the row.
        QCOMPARE(s.AppMode, Mode::Correction);
        QCOMPARE(s.CorrectRecNo, qint16(1));
        QCOMPARE(s.DrawTable.at(4, 1), Cell::number(3));
        // A refused correction leaves the database unmarked, unlike a refused new record, which
        // the addRecordChecks table expects to set the flag.
        QCOMPARE(s.DbDirty, qint16(0));
    }

    void storeCorrectionOfPastedJunkFailsAndEnds()
    {
        FakePlatform p;
        SharedState s = startedState();
        appendRecord(s, QDate(1997, 1, 4), {1, 2, 3, 4, 5, 6});
        s.CorrectRecNo = 1;
        s.AppMode = Mode::Correction;
        // The result is Corrected although nothing was stored: it tells the caller that the
        // correction has ended, not that it succeeded. Whether the record changed shows only in
        // the table and in DbDirty.
        QCOMPARE(addRecord(s, p, row("01/04/1997", {"1", "2", "x3", "4", "5", "6"})), EntryResult::Corrected);
        QCOMPARE(p.messageTexts(), QStringList{"Unknown error3"});
        QCOMPARE(p.messages.first().title, QStringLiteral("Help"));
        QCOMPARE(s.DrawTable.at(4, 1), Cell::number(3));
        // The New row is refreshed to "New", so no correction may stay pending behind it.
        QCOMPARE(s.AppMode, qint16(0));
        QCOMPARE(s.CorrectRecNo, qint16(0));
        QCOMPARE(s.DbDirty, qint16(0));
    }

    void storeCorrectionWritesOverTheRecord()
    {
        FakePlatform p;
        SharedState s = startedState();
        for (int i = 0; i < 10; ++i)
            appendRecord(s, QDate(1997, 1, 4).addDays(7 * i), {1, 2, 3, 4, 5, double(10 + i)});
        countNumbers(s);
        s.CorrectRecNo = 3;
        s.AppMode = Mode::Correction;
        // The date and all six numbers differ from the old record, so a field that wasn't written
        // over would show up below.
        const EntryResult r = addRecord(s, p, row("01/19/1997", {"7", "8", "9", "20", "21", "22"}));
        QCOMPARE(r, EntryResult::Corrected);
        QVERIFY(p.messages.isEmpty());
        // A correction must neither add a record nor renumber one: the count stays at 10, and
        // column 0 of the record still holds 3.
        QCOMPARE(s.RecCount, qint16(10));
        QCOMPARE(s.DrawTable.at(0, 3), Cell::integer(3));
        QCOMPARE(s.DrawTable.at(1, 3).toDate(p.dates()), QDate(1997, 1, 19));
        QCOMPARE(s.DrawTable.at(2, 3), Cell::number(7));
        QCOMPARE(s.DrawTable.at(7, 3), Cell::number(22));
        QCOMPARE(s.AppMode, qint16(0));
        QCOMPARE(s.CorrectRecNo, qint16(0));
        QCOMPARE(s.DbDirty, qint16(1)); // a stored correction must be saved like an added record
    }

    void deleteAll()
    {
        FakePlatform p;
        SharedState s = startedState();
        appendRecord(s, QDate(1997, 1, 4), {1, 2, 3, 4, 5, 6});
        countNumbers(s);
        // Everything the erase should clear is given a value first, so that the checks after Yes
        // can't pass by accident.
        s.DbTitle = QStringLiteral("Lotto");
        s.DbFileName = QStringLiteral("L.lto");
        s.DbDirty = 1;
        s.AutoDateAdd = 3;
        s.AppMode = Mode::Correction;
        s.CorrectRecNo = 1;

        p.answers = {Answer::No};
        // Declining has to leave both the draws and the title as they were, and the question is
        // recorded as the first message.
        QVERIFY(!deleteAllDraws(s, p));
        QCOMPARE(s.RecCount, qint16(1));
        QCOMPARE(s.DbTitle, QStringLiteral("Lotto"));
        QCOMPARE(p.messages.first().title, QStringLiteral("Erase Database"));
        QCOMPARE(p.messages.first().text, QStringLiteral("Yes will delete the database file in memory."));
        QCOMPARE(p.messages.first().buttons, Buttons::YesNoDefaultNo); // one Enter must not erase

        p.answers = {Answer::Yes};
        QVERIFY(deleteAllDraws(s, p));
        QCOMPARE(s.RecCount, qint16(0));
        QVERIFY(s.DrawTable.at(2, 1).isEmpty());
        // Erasing empties the table but keeps its full size, so records can be added again
        // straight away without resizing it.
        QCOMPARE(s.DrawTable.maxSecond(), 2002);
        QCOMPARE(s.NumCounts.at(1, 1), qint16(0));
        QVERIFY(s.DbTitle.isEmpty());
        QVERIFY(s.DbFileName.isEmpty());
        QCOMPARE(s.AppMode, qint16(0));
        QCOMPARE(s.CorrectRecNo, qint16(0));
        // The flag stays set, since the emptied database differs from what was last saved. The
        // date steps survive as well: AutoDateAdd keeps its 3.
        QCOMPARE(s.DbDirty, qint16(1));
        QCOMPARE(s.AutoDateAdd, qint16(3));
    }
};

// Runs on a QCoreApplication, which needs no display. That is enough because keys are passed as
// KeyPress values and messages go to the fake platform, so no widget is ever created here.
QTEST_GUILESS_MAIN(TestRecordEntry)
#include "test_record_entry.moc"
