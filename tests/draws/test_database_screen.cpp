/*
 * Drives the database screen as a user would, with keys, clicks, shortcuts and scripted dialogs,
 * and checks the boxes, the grids and the shared state behind them. OpenScreen owns the state, the
 * fake platform and the navigation log; a test prepares the state or loads a file into it, calls
 * open(), and then acts. Answers, file names and the modal script must be set before the click
 * that needs them, because the dialogs run inside that click. Grid 1 lists the draws with the
 * newest on top, and grids 2 to 4 show the counts for 1..20, 21..40 and 41..60.
 */
#include "draws/database_screen.h"
#include "draws/draws_file.h"
#include "draws/import_dialog.h"
#include "draws/record_number_dialog.h"
#include "draws_fixture.h"
#include "platform/grid.h"
#include "platform/ui_kit.h"
#include "support/layout_check.h"
#include "support/screen_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace nb;
using namespace nb::test;

namespace {

// NB_TEST_DATA has to be defined as a quoted string, because it is joined to the literal beside it
// at compile time.
QString fixture(const QString& name)
{
    return QStringLiteral(NB_TEST_DATA "/draws/") + name;
}

// One screen on a fake platform, shown and active so that focus changes arrive.
struct OpenScreen : ScreenFixture<DatabaseScreen> {
    using ScreenFixture::ScreenFixture;

    DatabaseScreen& open()
    {
        platform.setBusy(true); // the menu opens the screen under the hourglass
        return ScreenFixture::open();
    }
    // The boxes are numbered from 0, so num(0) takes the first number of the draw. The temporary
    // name lives until the whole expression is done, which is long enough for the lookup.
    QLineEdit* num(int i) const { return box(QByteArray("InNum" + QByteArray::number(i)).constData()); }
    Grid* grid(int n) const { return child<Grid>(QByteArray("Grid" + QByteArray::number(n)).constData()); }

    // setText goes past the key filter and leaves the focus where it is, so filling a row sets off
    // no lost-focus step in another box.
    void typeRow(const QStringList& numbers)
    {
        for (int i = 0; i < numbers.size(); ++i)
            num(i)->setText(numbers.at(i));
    }
    // Takes in the full width of the grid, so comparing with a list also checks the number of
    // columns. Row 0 holds the headings.
    QStringList gridRow(int n, int row) const
    {
        QStringList out;
        for (int c = 0; c < grid(n)->cols(); ++c)
            out << grid(n)->cell(row, c);
        return out;
    }
};

// A QVERIFY returns without a value, which a function returning a string cannot do, so a failed
// write ends the run through qFatal. The folder must outlive the use of the path, as it is deleted
// with its QTemporaryDir.
QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", name);
    return path;
}

// Ten weekly Saturday draws from 4 January to 8 March 1997. 1 to 5 are in each of them and the
// sixth number runs from 10 to 19, so one draw can be told from another by its last number. The
// counts and the dirty mark are not touched here.
SharedState tenRecords()
{
    SharedState s = startedState();
    for (int i = 0; i < 10; ++i)
        appendRecord(s, QDate(1997, 1, 4).addDays(7 * i), {1, 2, 3, 4, 5, double(10 + i)});
    // Seven days after 8 March makes 03/15/1997 the next date offered, which several tests expect.
    s.AutoDateNext = 7;
    return s;
}

} // namespace

// Each slot builds its own OpenScreen, so no state passes from one test to the next and they can
// run singly or in any order.
class TestDatabaseScreen : public QObject {
    Q_OBJECT
private slots:
    void emptyDatabaseTakesTheSettings()
    {
        OpenScreen sc(startedState(5, 39));
        sc.state.DbColCount = 8; // a stale shape is replaced by the settings
        sc.open();
        // Five numbers plus the record and date columns.
        QCOMPARE(sc.state.DbColCount, qint16(7));
        QCOMPARE(sc.state.DbHighNum, qint16(39));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(sc.num(i)->isVisible(), i < 5);
        QCOMPARE(sc.grid(1)->cols(), 7);
        QCOMPARE(sc.grid(1)->rows(), 24);
        QCOMPARE(sc.grid(1)->widthTwips(), 5520);
        QCOMPARE(sc.gridRow(1, 0), (QStringList{"Record", "Date", " 1", " 2", " 3", " 4", " 5"}));
        QCOMPARE(sc.grid(2)->cell(0, 0), QStringLiteral(" 1"));
        // Grid 3 starts at 21, so column 18 is 39, the highest number of the settings. Cells
        // beyond it stay without a label, and so does the whole of grid 4.
        QCOMPARE(sc.grid(3)->cell(0, 18), QStringLiteral(" 39"));
        QCOMPARE(sc.grid(3)->cell(0, 19), QString());
        QCOMPARE(sc.grid(4)->cell(0, 0), QString());
        QCOMPARE(sc.box("InDate")->text(), QStringLiteral("12/20/2026"));
        QCOMPARE(sc.box("NumCol")->text(), QStringLiteral("5"));
        QCOMPARE(sc.child<QLabel>("InNew")->text(), QStringLiteral("New"));
        QCOMPARE(sc.state.AutoDateNext, qint16(7));
        QVERIFY(sc.platform.messages.isEmpty());
        QVERIFY(!sc.platform.isBusy());
    }

    // Keys go to whichever widget has the focus, so this also checks that Enter leads from the
    // date through the six number boxes to the Add Record button.
    void keyingInRecords()
    {
        OpenScreen sc;
        sc.open();
        QLineEdit* date = sc.box("InDate");
        date->setFocus();
        date->selectAll();
        QTest::keyClicks(date, "1/15/97");
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(date->text(), QStringLiteral("01/15/1997")); // reformatted when left
        QVERIFY(sc.num(0)->hasFocus());
        for (const char* n : {"45", "3", "38", "11", "27", "19"}) {
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClicks(focused, n);
            QTest::keyClick(focused, Qt::Key_Return);
        }
        QVERIFY(sc.button("Calc")->hasFocus());
        QTest::keyClick(sc.button("Calc"), Qt::Key_Return); // Enter on the focused button presses it

        QVERIFY(sc.platform.messages.isEmpty());
        QCOMPARE(sc.state.RecCount, qint16(1));
        QCOMPARE(sc.state.DbDirty, qint16(1));
        // The draw is kept in the order typed, while the top numbers below come in rising order.
        QCOMPARE(sc.gridRow(1, 1),
                 (QStringList{"   1", "01/15/1997", " 45", "  3", " 38", " 11", " 27", " 19"}));
        // Adding a record moves the offered date on by the seven days of the default step.
        QCOMPARE(date->text(), QStringLiteral("01/22/1997"));
        QCOMPARE(sc.num(0)->text(), QString());
        QVERIFY(sc.num(0)->hasFocus());
        QCOMPARE(sc.child<QLabel>("Label4")->text(),
                 QStringLiteral("Distribution of numbers in database.  Top 6 =  3  11  19  27  38  45  "));
        // In a count grid the column is the number less the grid's first: 3 is column 2 of grid 2,
        // and 45 is column 45 - 41 = 4 of grid 4. A number never drawn shows an empty cell, not a
        // 0.
        QCOMPARE(sc.grid(2)->cell(1, 2), QStringLiteral("1")); // number 3
        QCOMPARE(sc.grid(2)->cell(1, 3), QString());
        QCOMPARE(sc.grid(4)->cell(1, 4), QStringLiteral("1")); // number 45
        QVERIFY(!sc.platform.isBusy());

        sc.typeRow({"5", "5", "12", "19", "30", "41"});
        sc.button("Calc")->click();
        // The new draw goes in at row 1 and pushes the older one down, so a grid row is not a
        // record number.
        QCOMPARE(sc.gridRow(1, 1).mid(0, 3), (QStringList{"   2", "01/22/1997", "  5"}));
        QCOMPARE(sc.gridRow(1, 2).mid(0, 2), (QStringList{"   1", "01/15/1997"}));
        // The same number twice in a draw is accepted, and both are counted.
        QCOMPARE(sc.grid(2)->cell(1, 4), QStringLiteral("2")); // 5 drawn twice in one record
    }

    void refusedKeys()
    {
        OpenScreen sc;
        sc.open();
        QLineEdit* date = sc.box("InDate");
        date->setFocus();
        date->clear();
        // The date box takes digits and the separators slash, dash and dot. The x and the a are
        // dropped with a beep each, and the keys after them still arrive.
        QTest::keyClicks(date, "1x/2-3.a");
        QCOMPARE(date->text(), QStringLiteral("1/2-3."));
        QCOMPARE(sc.platform.beeps, 2);
        // Any of the separators the box takes makes a date, shown in the locale's form.
        date->clear();
        QTest::keyClicks(date, "1-18-2027");
        sc.num(0)->setFocus();
        QCOMPARE(date->text(), QStringLiteral("01/18/2027"));
        QVERIFY(sc.platform.messages.isEmpty());
        sc.num(0)->setFocus();
        QTest::keyClicks(sc.num(0), "a7");
        QCOMPARE(sc.num(0)->text(), QStringLiteral("7"));
        QCOMPARE(sc.platform.beeps, 3);
        // Backspace must get past the filter, or a wrong digit could not be taken back.
        QTest::keyClick(sc.num(0), Qt::Key_Backspace);
        QCOMPARE(sc.num(0)->text(), QString());
    }

    // Alt with a letter that is no accelerator, and a character typed with AltGr, reach the
    // box past the shortcuts: they type nothing into the date, a number or a setup box.
    void altKeysTypeNothing_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("afterDigit"); // a digit typed with AltGr still counts
        QTest::newRow("number box") << QStringLiteral("InNum") << QStringLiteral("12");
        QTest::newRow("date box") << QStringLiteral("InDate") << QStringLiteral("12");
        QTest::newRow("setup box") << QStringLiteral("HighNum") << QStringLiteral("2"); // the first key replaces
    }

    void altKeysTypeNothing()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, afterDigit);
        OpenScreen sc;
        sc.open();
        // InNum is not the name of a box by itself, so it is mapped to the first of the numbered
        // ones.
        QLineEdit* box = boxName == QLatin1String("InNum") ? sc.num(0) : sc.box(qPrintable(boxName));
        box->setFocus();
        box->setText(QStringLiteral("1"));
        // Three refused keys, three beeps. The digit 5 is refused along with the letters, so Alt
        // alone is enough to turn a key away.
        QTest::keyClick(box, Qt::Key_Q, Qt::AltModifier);
        QTest::keyClick(box, Qt::Key_Z, Qt::AltModifier);
        QTest::keyClick(box, Qt::Key_5, Qt::AltModifier);
        QCOMPARE(box->text(), QStringLiteral("1"));
        QCOMPARE(sc.platform.beeps, 3);
        QVERIFY(box->hasFocus());
        QTest::keyClick(box, '@', Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(sc.platform.beeps, 4);
        QVERIFY(!box->text().contains(QLatin1Char('@')));
        // Control with Alt is how AltGr arrives, and a digit typed that way must still count,
        // unlike the @ before it.
        QTest::keyClick(box, '2', Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(box->text(), afterDigit);
    }

    // The date is checked in two places: when the box loses the focus and when a record is added.
    // The steps below reach each of them alone and then both in one click, which must give a
    // single message.
    void badDateIsRefusedWhenLeavingAndWhenAdding()
    {
        OpenScreen sc;
        sc.open();
        QLineEdit* date = sc.box("InDate");
        date->setFocus();
        date->setText(QStringLiteral("31/31/97"));
        sc.num(2)->setFocus();
        QCOMPARE(sc.platform.messageTexts(), QStringList{"Not a proper date, try again. "});
        QCOMPARE(sc.platform.messages.first().title, QStringLiteral("Entry error"));
        // The focus comes back through the event loop after the message, so the check waits for it
        // instead of looking once.
        QTRY_VERIFY(date->hasFocus());

        // A click on Add Record with the text still there stores nothing.
        sc.typeRow({"1", "2", "3", "4", "5", "6"});
        // click() presses the button without moving the focus, so the lost-focus check does not
        // run and the adding step has to find the bad date itself.
        sc.button("Calc")->click();
        QCOMPARE(sc.state.RecCount, qint16(0));
        QCOMPARE(sc.platform.messages.size(), 2);
        QCOMPARE(sc.platform.messages.last().text, QStringLiteral("Not a proper date, try again. "));
        QVERIFY(date->hasFocus());
        QCOMPARE(sc.num(0)->text(), QStringLiteral("1")); // the row stays for fixing

        // A real click moves the focus out of the date box first: one message, not two.
        sc.click("Calc");
        QCOMPARE(sc.platform.messages.size(), 3);
        QCOMPARE(sc.state.RecCount, qint16(0));
        QTRY_VERIFY(date->hasFocus());

        // Once the date is mended, the next click adds the row.
        date->setText(QStringLiteral("1/15/97"));
        sc.click("Calc");
        QCOMPARE(sc.platform.messages.size(), 3);
        // The six numbers typed before the refusals were still in their boxes and went in with the
        // mended date.
        QCOMPARE(sc.state.RecCount, qint16(1));
    }

    void acceleratorsActLikeClicks()
    {
        // The shortcut moves the focus to its button first, so the box being left runs its
        // lost-focus step before the press.
        OpenScreen sc;
        sc.open();
        QLineEdit* title = sc.box("InFileName");
        QTest::mouseClick(title, Qt::LeftButton);
        QTest::keyClicks(title, "Lotto");
        QTest::keyClick(title, Qt::Key_X, Qt::AltModifier);
        QCOMPARE(sc.state.DbTitle, QStringLiteral("Lotto"));
        // The title is in the message, so it was stored before the exit ran.
        QCOMPARE(sc.nav.summary(), (QStringList{"info: File in Memory \r\n  Lotto  ", "unload:Database", "show:MainMenu"}));

        // A new Auto Date value left with Alt+A dates the records as when left by a click.
        QStringList offered;
        // Runs the click first and the shortcut second, each on a new screen, and collects the
        // date offered afterwards. If the shortcut pressed the button before ADA1 was stored, the
        // second date would still follow the old step.
        for (bool shortcut : {false, true}) {
            OpenScreen entry;
            entry.open();
            QLineEdit* ada1 = entry.box("ADA1");
            QTest::mouseClick(ada1, Qt::LeftButton);
            QTest::keyClicks(ada1, "3");
            entry.typeRow({"1", "2", "3", "4", "5", "6"});
            if (shortcut) {
                QTest::keyClick(ada1, Qt::Key_A, Qt::AltModifier);
            } else {
                entry.click("Calc");
            }
            QCOMPARE(entry.state.RecCount, qint16(1));
            QCOMPARE(entry.state.AutoDateAdd, qint16(3));
            offered << entry.box("InDate")->text();
        }
        QCOMPARE(offered.last(), offered.first());
    }

    // Guards the link between a refused date and the button press it has to stop. The stop may
    // hold for that one press only, also when its release never arrives.
    void refusedDateAndAddRecordShortcut()
    {
        OpenScreen sc;
        sc.open();
        QLineEdit* date = sc.box("InDate");
        date->setFocus();
        date->setText(QStringLiteral("31/31/97"));
        sc.typeRow({"1", "2", "3", "4", "5", "6"});

        // Alt+A leaves the date box first: its message stops the press.
        QTest::keyClick(date, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(sc.platform.messageTexts(), QStringList{"Not a proper date, try again. "});
        QCOMPARE(sc.state.RecCount, qint16(0));
        QTRY_VERIFY(date->hasFocus());

        // A click whose release the message box took...
        QTest::mousePress(sc.button("Calc"), Qt::LeftButton);
        // Leaving the date box for the press brings the second message. No release is sent, just
        // as when a message box takes it.
        QCOMPARE(sc.platform.messages.size(), 2);
        QTRY_VERIFY(date->hasFocus());
        // ...does not swallow the first Alt+A once the date is mended.
        date->setText(QStringLiteral("1/15/97"));
        QTest::keyClick(date, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(sc.state.RecCount, qint16(1));
        QCOMPARE(sc.platform.messages.size(), 2);
        QCOMPARE(sc.gridRow(1, 1).at(1), QStringLiteral("01/15/1997"));
    }

    // The grid starts with 24 rows, one of them for the headings, and stays so up to 20 records.
    // The 21st adds 20 rows although 22 would have been enough, so the grid grows before it is
    // full.
    void gridGrowsByTwentyRows()
    {
        OpenScreen sc;
        sc.open();
        QCOMPARE(sc.grid(1)->rows(), 24);
        for (int i = 0; i < 20; ++i) {
            sc.typeRow({"1", "2", "3", "4", "5", "6"});
            sc.button("Calc")->click();
        }
        QCOMPARE(sc.state.RecCount, qint16(20));
        QCOMPARE(sc.grid(1)->rows(), 24);
        sc.typeRow({"7", "2", "3", "4", "5", "6"});
        sc.button("Calc")->click();
        QCOMPARE(sc.grid(1)->rows(), 44);
        // RecIdx follows the number of rows of the grid, not the number of records.
        QCOMPARE(sc.state.RecIdx, qint16(44));
        QCOMPARE(sc.grid(1)->cell(1, 2), QStringLiteral("  7"));
        QCOMPARE(sc.grid(1)->cell(21, 0), QStringLiteral("   1"));
        // NumCounts is indexed by the number itself, so 2 is at column 2, while the count grid has
        // it one column to the left.
        QCOMPARE(sc.state.NumCounts.at(1, 2), qint16(21));
    }

    void openingALoadedFile()
    {
        OpenScreen sc;
        // The file goes into the state before the screen opens, since the screen fills its boxes
        // and grids from the state at that moment.
        QVERIFY(loadDrawsFile(sc.state, sc.platform, fixture("example.lto")));
        sc.open();
        QVERIFY(!sc.platform.isBusy());
        QCOMPARE(sc.box("NumCol")->text(), QStringLiteral(" 6"));
        QCOMPARE(sc.box("HighNum")->text(), QStringLiteral("49"));
        QCOMPARE(sc.box("InFileName")->text(), QStringLiteral("Weekly Draw"));
        QCOMPARE(sc.box("ADA1")->text(), QStringLiteral("3"));
        // The two parts of the step always make a week: 3 days typed leaves 7 - 3 = 4.
        QCOMPARE(sc.child<QLabel>("ADA2")->text(), QStringLiteral("4"));
        QCOMPARE(sc.gridRow(1, 1),
                 (QStringList{"   2", "01/18/1997", "  5", " 12", " 23", " 34", " 41", " 49"}));
        // On opening, the grid gets 24 rows more than there are records: 2 + 24 here.
        QCOMPARE(sc.grid(1)->rows(), 26);
        // Saturday the 18th, then the Wednesday after it, then Saturday again.
        QCOMPARE(sc.box("InDate")->text(), QStringLiteral("01/22/1997"));
        sc.typeRow({"1", "2", "3", "4", "5", "6"});
        sc.button("Calc")->click();
        // The steps take turns: 18 January plus 4 is the 22nd, and that plus 3 is the 25th.
        QCOMPARE(sc.box("InDate")->text(), QStringLiteral("01/25/1997"));
        QCOMPARE(sc.grid(3)->cell(1, 2), QStringLiteral("1")); // 23
    }

    void longTitleFromAFileStaysWhole()
    {
        OpenScreen sc;
        QVERIFY(loadDrawsFile(sc.state, sc.platform, fixture("long_title.lto")));
        sc.open();
        QLineEdit* title = sc.box("InFileName");
        QCOMPARE(title->text().size(), 500);
        // Entering and leaving the box writes its text back to the state. A limit of 40 in force
        // here would cut the stored title merely because the user passed through.
        title->setFocus();
        sc.num(0)->setFocus();
        QCOMPARE(sc.state.DbTitle, QString(500, QLatin1Char('T')));
        sc.platform.answers = {Answer::Yes};
        sc.button("delDbase")->click();
        QCOMPARE(title->maxLength(), 40); // a typed title is held to 40 again
    }

    void shapeFromAFileIsCapped()
    {
        OpenScreen sc;
        QVERIFY(loadDrawsFile(sc.state, sc.platform, fixture("wide_shape.lto")));
        // The file asks for 16 columns, which is 14 numbers. The screen has ten number boxes, so
        // opening it brings the shape down to 10 + 2 = 12 columns.
        QCOMPARE(sc.state.DbColCount, qint16(16));
        sc.open();
        QCOMPARE(sc.box("NumCol")->text(), QStringLiteral("10"));
        QCOMPARE(sc.box("HighNum")->text(), QStringLiteral("60"));
        QCOMPARE(sc.state.DbColCount, qint16(12));
        QCOMPARE(sc.state.DbHighNum, qint16(60));
        QCOMPARE(sc.grid(1)->cols(), 12);
        QVERIFY(sc.num(9)->isVisible());
        // Capping the shape leaves the drawn numbers alone: a 70 is still listed although the
        // count grids end at 60.
        QCOMPARE(sc.grid(1)->cell(2, 8), QStringLiteral(" 70"));
        QCOMPARE(sc.grid(4)->cell(0, 19), QStringLiteral(" 60"));
    }

    // The database is full at 2000 records, and the user hears of it when the screen opens, not
    // first when adding a draw fails.
    void fullDatabaseNoticeOnOpening()
    {
        SharedState s = startedState();
        for (int i = 0; i < 2000; ++i)
            appendRecord(s, QDate(1980, 1, 5).addDays(7 * i), {1, 2, 3, 4, 5, 6});
        OpenScreen sc(std::move(s));
        sc.open();
        QCOMPARE(sc.platform.messageTexts(), QStringList{"Max amount of records = 2000"});
        // 2000 + 24 rows. With the newest on top, record 1 is at row 2000.
        QCOMPARE(sc.grid(1)->rows(), 2024);
        QCOMPARE(sc.grid(1)->cell(2000, 0), QStringLiteral("   1"));
    }

    void shapeBoxes()
    {
        OpenScreen sc;
        sc.open();
        QLineEdit* numCol = sc.box("NumCol");
        // Clicked and left empty: the range message and the old value.
        QTest::mouseClick(numCol, Qt::LeftButton);
        QCOMPARE(numCol->text(), QString());
        // A click empties the box, so leaving it untouched afterwards counts as an entry out of
        // range. The old value is then put back, padded to two places.
        sc.num(0)->setFocus();
        QCOMPARE(sc.platform.messageTexts(), QStringList{" Must be from 1 to 10"});
        QCOMPARE(numCol->text(), QStringLiteral(" 6"));
        QCOMPARE(sc.state.EditFlag, qint16(0));

        // Accepted with no records: the New row follows.
        QTest::mouseClick(numCol, Qt::LeftButton);
        QTest::keyClicks(numCol, "04");
        QTest::keyClick(numCol, Qt::Key_Return);
        QCOMPARE(numCol->text(), QStringLiteral(" 4"));
        QVERIFY(sc.box("HighNum")->hasFocus());
        // Four numbers and the two fixed columns. The leading zero of the entry is gone and the
        // fifth box is hidden.
        QCOMPARE(sc.state.DbColCount, qint16(6));
        QVERIFY(!sc.num(4)->isVisible());
        QCOMPARE(sc.grid(1)->cols(), 6);

        // HighNum 25 relabels the count grids at once.
        QTest::keyClicks(sc.box("HighNum"), "25"); // reached by Enter: the first key replaces
        sc.num(0)->setFocus();
        QCOMPARE(sc.state.DbHighNum, qint16(25));
        // Grid 3 begins at 21, so 25 is its column 4 and is now the last label.
        QCOMPARE(sc.grid(3)->cell(0, 4), QStringLiteral(" 25"));
        QCOMPARE(sc.grid(3)->cell(0, 5), QString());
        QCOMPARE(sc.grid(4)->cell(0, 0), QString());

        // Once records exist the shape is fixed, even for the same value.
        sc.typeRow({"1", "2", "3", "4"});
        sc.button("Calc")->click();
        QCOMPARE(sc.state.RecCount, qint16(1));
        // Empties the log so that the next comparison sees just the messages brought on by the
        // fixed shape.
        sc.platform.messages.clear();
        QTest::mouseClick(numCol, Qt::LeftButton);
        QTest::keyClicks(numCol, "4");
        sc.num(0)->setFocus();
        QCOMPARE(sc.platform.messageTexts(),
                 QStringList{" Cannot change while records exist in a database. 'Delete All' first."});
        QCOMPARE(numCol->text(), QStringLiteral(" 4"));
        QTest::mouseClick(sc.box("HighNum"), Qt::LeftButton);
        QTest::keyClicks(sc.box("HighNum"), "70");
        sc.num(0)->setFocus();
        // The range is checked before the rule about existing records: 70 gets the range message
        // although the database holds a draw.
        QCOMPARE(sc.platform.messageTexts().last(), QStringLiteral(" Must be from 1 to 60"));
        QCOMPARE(sc.box("HighNum")->text(), QStringLiteral("25"));
        QCOMPARE(sc.state.DbHighNum, qint16(25));
    }

    void autoDateBox()
    {
        OpenScreen sc;
        sc.open();
        QLineEdit* ada1 = sc.box("ADA1");
        const QString offered = sc.box("InDate")->text();
        QTest::mouseClick(ada1, Qt::LeftButton);
        QTest::keyClicks(ada1, "3");
        sc.num(0)->setFocus();
        QCOMPARE(sc.state.AutoDateAdd, qint16(3));
        // The second part is worked out, not typed: 7 - 3 = 4. This is also why the box takes no
        // more than 6, as each part needs at least one day.
        QCOMPARE(sc.state.AutoDateDays, qint16(4));
        QCOMPARE(sc.child<QLabel>("ADA2")->text(), QStringLiteral("4"));
        QCOMPARE(sc.box("InDate")->text(), offered); // takes effect at the next record

        QTest::mouseClick(ada1, Qt::LeftButton);
        QTest::keyClicks(ada1, "9");
        sc.num(0)->setFocus();
        QCOMPARE(sc.platform.messageTexts(), QStringList{" Must be from 1 to 6"});
        // A refused value changes neither the box nor the stored step.
        QCOMPARE(ada1->text(), QStringLiteral("3"));
        QCOMPARE(sc.state.AutoDateAdd, qint16(3));
    }

    // Covers what a title may hold and what leaving the screen does: the title is reported, a
    // correction under way is dropped, and the main menu takes the place of the screen.
    void titleAndExitToMenu()
    {
        OpenScreen sc;
        sc.open();
        QLineEdit* title = sc.box("InFileName");
        QTest::mouseClick(title, Qt::LeftButton);
        title->selectAll();
        // The quotation mark is refused with the first of the two beeps expected below, and the
        // rouble sign causes the other.
        QTest::keyClicks(title, "Lo\"tto");
        // What the file cannot hold is refused: Windows-1252 has the euro, not the rouble.
        for (const char16_t c : {u'\u20bd', u'\u20ac'})
            QTest::sendKeyEvent(QTest::Click, title, Qt::Key_unknown, QString(QChar(c)), Qt::NoModifier);
        QCOMPARE(title->text(), QStringLiteral("Lotto\u20ac"));
        QCOMPARE(sc.platform.beeps, 2);
        sc.num(0)->setFocus();
        QCOMPARE(sc.state.DbTitle, QStringLiteral("Lotto\u20ac"));
        // Puts the state into the middle of a correction, so that the zeros after the exit show it
        // was ended and not just never begun.
        sc.state.AppMode = Mode::Correction;
        sc.state.CorrectRecNo = 2;
        sc.button("ExitDbase")->click();
        QCOMPARE(sc.state.AppMode, qint16(0));
        QCOMPARE(sc.state.CorrectRecNo, qint16(0));
        QCOMPARE(sc.nav.summary(), (QStringList{QStringLiteral("info: File in Memory \r\n  Lotto\u20ac  "), "unload:Database", "show:MainMenu"}));

        OpenScreen untitled;
        untitled.open();
        untitled.button("ExitDbase")->click();
        // Without a title the menu gets an empty text, not the file line with a blank name.
        QCOMPARE(untitled.nav.summary().first(), QStringLiteral("info:"));
    }

    // Corrects one record through the whole path: the number dialog, the record loaded into the
    // New row, the change, and the return to adding. The date offered before must come back
    // afterwards, since a correction is not a new draw.
    void correction()
    {
        OpenScreen sc(tenRecords());
        sc.open();
        const QString offered = sc.box("InDate")->text();
        QCOMPARE(offered, QStringLiteral("03/15/1997"));
        // The script stands in for the user and runs while the click on CorrectRec is still under
        // way. It returns the dialog's result, which tells the screen whether OK was pressed.
        sc.platform.modalScript = [](QDialog& d) {
            auto* curVal = child<QLineEdit>(d, "CurVal");
            QTest::keyClicks(curVal, "3");
            child<QPushButton>(d, "Accept")->click();
            return d.result();
        };
        sc.button("CorrectRec")->click();
        QCOMPARE(sc.state.AppMode, qint16(1));
        QCOMPARE(sc.child<QLabel>("InNew")->text(), QStringLiteral(" 3"));
        QCOMPARE(sc.box("InDate")->text(), QStringLiteral("01/18/1997"));
        QCOMPARE(sc.num(5)->text(), QStringLiteral("12"));

        sc.num(5)->setText(QStringLiteral("49"));
        sc.button("Calc")->click();
        QVERIFY(sc.platform.messages.isEmpty());
        QCOMPARE(sc.state.RecCount, qint16(10));
        // With ten records and the newest on top, record 3 is at row 10 - 3 + 1 = 8.
        QCOMPARE(sc.grid(1)->cell(8, 0), QStringLiteral("   3"));
        QCOMPARE(sc.grid(1)->cell(8, 7), QStringLiteral(" 49"));
        QCOMPARE(sc.child<QLabel>("InNew")->text(), QStringLiteral("New"));
        QCOMPARE(sc.box("InDate")->text(), offered);
        QCOMPARE(sc.num(5)->text(), QString());
        QCOMPARE(sc.grid(3)->cell(1, 11), QString()); // 32: never drawn
        QCOMPARE(sc.grid(1)->cell(0, 0), QStringLiteral("Record"));
        // The 12 was in record 3 alone, so its count falls to 0 while 49 rises to 1. The replaced
        // number has to be taken out of the counts as well as the new one put in.
        QCOMPARE(sc.state.NumCounts.at(1, 12), qint16(0));
        QCOMPARE(sc.state.NumCounts.at(1, 49), qint16(1));
        QCOMPARE(sc.state.DbDirty, qint16(1));
    }

    void correctionRefusals()
    {
        OpenScreen sc;
        sc.open();
        sc.button("CorrectRec")->click();
        QCOMPARE(sc.platform.messageTexts(), QStringList{" No records to correct "});
        // With nothing to correct the dialog does not open at all.
        QCOMPARE(sc.platform.modalRuns, 0);

        OpenScreen ten(tenRecords());
        ten.open();
        // Nothing typed, zero, one past the last record, and a value too large for a 16-bit
        // integer. None may start a correction, and just two messages come from the four.
        for (const char* typed : {"", "0", "11", "99999"}) {
            ten.platform.modalScript = [typed](QDialog& d) {
                QTest::keyClicks(child<QLineEdit>(d, "CurVal"), typed);
                child<QPushButton>(d, "Accept")->click();
                return d.result();
            };
            ten.button("CorrectRec")->click();
            QCOMPARE(ten.state.AppMode, qint16(0));
            QCOMPARE(ten.child<QLabel>("InNew")->text(), QStringLiteral("New"));
        }
        QCOMPARE(ten.platform.messageTexts(),
                 (QStringList{" Record Number does not exist.", " Record Number does not exist."}));
        ten.platform.modalScript = {}; // closed without OK
        ten.button("CorrectRec")->click();
        QCOMPARE(ten.state.CorrectRecNo, qint16(0));
        QCOMPARE(ten.platform.messages.size(), 2);
    }

    void recordNumberDialogKeys()
    {
        FakePlatform p;
        SharedState s;
        RecordNumberDialog d(s, p);
        d.show();
        // Focus checks need an active window, so the test waits until the window system has made
        // it one.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QLineEdit* curVal = d.curVal();
        curVal->setFocus();
        QTest::keyClicks(curVal, "1a2");
        QCOMPARE(curVal->text(), QStringLiteral("12"));
        QCOMPARE(p.beeps, 1);
        QTest::keyClick(curVal, Qt::Key_Return);
        QVERIFY(d.isVisible()); // Enter only moves on to OK
        QVERIFY(child<QPushButton>(d, "Accept")->hasFocus());
        QCOMPARE(child<QLabel>(d, "Label1")->text(),
                 QStringLiteral(" Type in Record           Number to Correct"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Input "));
        child<QPushButton>(d, "NoAccept")->click();
        // Cancelling leaves the typed 12 out of the shared state.
        QCOMPARE(s.CorrectRecNo, qint16(0));
    }

    // No must leave everything as it was. Yes clears the draws, the counts, the title and the top
    // numbers but keeps the headings, the labels and the offered date.
    void deleteAll()
    {
        OpenScreen sc(tenRecords());
        sc.state.DbTitle = QStringLiteral("Lotto");
        sc.open();
        const QString offered = sc.box("InDate")->text();
        sc.platform.answers = {Answer::No};
        sc.button("delDbase")->click();
        QCOMPARE(sc.state.RecCount, qint16(10));
        QCOMPARE(sc.grid(1)->cell(1, 0), QStringLiteral("  10"));

        sc.platform.answers = {Answer::Yes};
        sc.button("delDbase")->click();
        QCOMPARE(sc.state.RecCount, qint16(0));
        // The grid shrinks to its starting size again. Each cell below the headings is read, so a
        // row left over from the old draws would be found.
        QCOMPARE(sc.grid(1)->rows(), 24);
        for (int r = 1; r < 24; ++r)
            for (int c = 0; c < 8; ++c)
                QCOMPARE(sc.grid(1)->cell(r, c), QString());
        QCOMPARE(sc.grid(1)->cell(0, 1), QStringLiteral("Date"));
        for (int g = 2; g <= 4; ++g)
            for (int c = 0; c < 20; ++c)
                QCOMPARE(sc.grid(g)->cell(1, c), QString());
        QCOMPARE(sc.grid(2)->cell(0, 0), QStringLiteral(" 1"));
        QCOMPARE(sc.box("InFileName")->text(), QString());
        QCOMPARE(sc.child<QLabel>("Label4")->text(), QString());
        QCOMPARE(sc.box("InDate")->text(), offered);

        // The table takes records again, and the shape can change again.
        sc.typeRow({"1", "2", "3", "4", "5", "6"});
        sc.button("Calc")->click();
        // Numbering starts again at 1.
        QCOMPARE(sc.state.RecCount, qint16(1));
        QCOMPARE(sc.grid(1)->cell(1, 0), QStringLiteral("   1"));
    }

    void showGraphHidesTheScreen()
    {
        OpenScreen sc(tenRecords());
        sc.open();
        sc.button("ShowGrp")->click();
        // The state notes which screen asked for the graphs. This screen is hidden and not
        // unloaded, unlike on exit, where the log shows an unload.
        QCOMPARE(sc.state.GraphCaller, GraphOpener::Database);
        QCOMPARE(sc.nav.summary(), (QStringList{"hide:Database", "show:Graphs"}));
    }

    void helpPanel()
    {
        OpenScreen sc;
        sc.open();
        auto* box = sc.child<QTextEdit>("HelpBoxD");
        QPushButton* help = sc.button("Help3But");
        QVERIFY(!box->isVisible());
        help->click();
        QCOMPARE(help->text(), QStringLiteral("Close &Help"));
        QVERIFY(box->isVisible());
        QVERIFY(box->hasFocus());
        const QStringList lines = box->toPlainText().split(QLatin1Char('\n'));
        // 33 lines have 32 breaks between them. The help text holds them as CR LF, while the box
        // gives back plain line feeds.
        QCOMPARE(lines.size(), 33);
        QCOMPARE(lines.first(), QStringLiteral("  Start a new File  (more..PgDn)"));
        QCOMPARE(lines.last(), QStringLiteral("                 End"));
        QCOMPARE(DatabaseScreen::helpText().count(QStringLiteral("\r\n")), 32);
        // The panel takes the focus for scrolling but must not take text: a key brings a beep and
        // the lines stay as they were.
        QTest::keyClicks(box, "x");
        QCOMPARE(sc.platform.beeps, 1);
        QCOMPARE(box->toPlainText().split(QLatin1Char('\n')), lines);
        help->click();
        QCOMPARE(help->text(), QStringLiteral("&Help"));
        QVERIFY(!box->isVisible());
    }

    // The smallest shape: Enter in the first box has to lead straight to the button, because the
    // next box is hidden.
    void oneNumberLottery()
    {
        OpenScreen sc(startedState(1, 49));
        sc.open();
        QVERIFY(sc.num(0)->isVisible());
        QVERIFY(!sc.num(1)->isVisible());
        sc.num(0)->setFocus();
        QTest::keyClicks(sc.num(0), "9");
        QTest::keyClick(sc.num(0), Qt::Key_Return);
        QVERIFY(sc.button("Calc")->hasFocus());
        sc.button("Calc")->click();
        QVERIFY(sc.platform.messages.isEmpty());
        QCOMPARE(sc.gridRow(1, 1), (QStringList{"   1", "12/20/2026", "  9"}));
    }

    // The preview's counts and rows, then OK merges, renumbers and refreshes the screen.
    void importResultsPreviewAndOk()
    {
        OpenScreen sc(tenRecords());
        sc.state.DbTitle = QStringLiteral("Weekly");
        sc.open();
        QTemporaryDir dir;
        // One line for each fate of a draw. The draw of 1 March is record 9 with other numbers,
        // and that of 11 January is record 2 with its numbers in reverse, which counts as the same
        // draw.
        const QString path = writeFile(dir, "draws.csv",
                                       "Date,1,2,3,4,5,6\n"
                                       "1997-03-22,4,9,16,28,33,47\n"  // new
                                       "1997-03-15,1,12,20,25,39,44\n" // new
                                       "1997-03-01,2,11,19,27,38,45\n" // in conflict
                                       "1997-01-11,11,5,4,3,2,1\n"     // already there
                                       "1997-03-29,1,2,3,4,5,50\n");  // rejected
        sc.platform.filePaths = {path};
        QStringList seen;
        // Reads the preview before pressing OK, since the dialog and its widgets are within reach
        // only while the script runs.
        sc.platform.modalScript = [&](QDialog& d) {
            seen << (child<QSpinBox>(d, "numbers")->isEnabled() ? "shape free" : "shape held")
                 << child<QLabel>(d, "counts")->text()
                 << child<QPlainTextEdit>(d, "notTaken")->toPlainText()
                 << QString::number(child<QTableWidget>(d, "rows")->rowCount());
            child<QPushButton>(d, "ok")->click();
            return d.result();
        };
        sc.button("ImportResults")->click();
        QCOMPARE(sc.platform.fileRequests.last().filter,
                 QStringLiteral("Published results (*.csv *.txt *.tsv)|*.csv;*.txt;*.tsv"));
        QCOMPARE(seen, (QStringList{"shape held", "Draws to add: 2     Already in the database: 1     "
                                    "In conflict (not added): 1     Rows rejected: 1",
                                    "Line 4: 1997-03-01 is in the database with other numbers\n"
                                    "Line 6: number 50 out of range 1..49",
                                    "5"}));
        QVERIFY(sc.platform.messages.isEmpty());
        QCOMPARE(sc.state.RecCount, qint16(12));
        QCOMPARE(sc.state.DbDirty, qint16(1));
        // A database with a title keeps it; an untitled one takes the name of the file, as
        // importResultsShapeFromFile shows.
        QCOMPARE(sc.state.DbTitle, QStringLiteral("Weekly"));
        QCOMPARE(sc.gridRow(1, 1), (QStringList{"  12", "03/22/1997", "  4", "  9", " 16", " 28", " 33", " 47"}));
        QCOMPARE(sc.gridRow(1, 12).mid(0, 2), (QStringList{"   1", "01/04/1997"}));
        // One week after 22 March, the latest draw after the merge, although the file does not
        // list its draws by date.
        QCOMPARE(sc.box("InDate")->text(), QStringLiteral("03/29/1997"));
        QCOMPARE(sc.grid(2)->cell(1, 3), QStringLiteral("11")); // 4 drawn in ten records and once more
        QVERIFY(!sc.platform.busyState);
    }

    // A table with a line of 200 fields: the preview shows its first columns and says so.
    void importPreviewOfAWideTable()
    {
        OpenScreen sc;
        sc.open();
        QTemporaryDir dir;
        // Seven fields here and 193 more below make the line of 200.
        QByteArray wide = "1997-03-08,1,2,3,4,5,6";
        for (int i = 0; i < 193; ++i)
            wide += ",x";
        const QString path = writeFile(dir, "wide.csv",
                                       "Date,1,2,3,4,5,6\n1997-03-01,2,11,19,27,38,45\n" + wide + "\n"
                                           + "1997-03-15,1,12,20,25,39,44\n");
        sc.platform.filePaths = {path};
        QStringList seen;
        sc.platform.modalScript = [&](QDialog& d) {
            const auto* rows = child<QTableWidget>(d, "rows");
            // Row 1 is the second draw of the file and column 39 the last one shown. item() gives
            // null for a cell that was never filled, which is told apart from an empty text.
            const QTableWidgetItem* last = rows->item(1, 39);
            seen << child<QLabel>(d, "rowsLabel")->text() << QString::number(rows->columnCount())
                 << (last ? last->text() : QStringLiteral("no cell"));
            child<QPushButton>(d, "ok")->click();
            return d.result();
        };
        sc.button("ImportResults")->click();
        QCOMPARE(seen, (QStringList{"First rows as read (the first 40 of 200 columns):", "40", "x"}));
        // The surplus fields do not cost the wide line its draw: all three are taken.
        QCOMPARE(sc.state.RecCount, qint16(3));
    }

    // Two ways for an import to end without a change: cancelled in the preview, or a file that
    // cannot be read. The database must stay unmarked, or the user would be taken to have changes
    // to save.
    void importResultsCancelOrUnreadable()
    {
        OpenScreen sc(tenRecords());
        sc.open();
        const QStringList before = sc.gridRow(1, 1);
        sc.platform.filePaths = {QStringLiteral(NB_TEST_DATA "/results/comma_iso_header.csv")};
        sc.platform.modalScript = [](QDialog& d) {
            child<QPushButton>(d, "cancel")->click();
            return d.result();
        };
        sc.button("ImportResults")->click();
        QCOMPARE(sc.platform.modalRuns, 1);
        QCOMPARE(sc.state.RecCount, qint16(10));
        QCOMPARE(sc.state.DbDirty, qint16(0));
        QCOMPARE(sc.gridRow(1, 1), before);

        // A folder for a file: a message, and no preview.
        sc.platform.filePaths = {QStringLiteral(NB_TEST_DATA)};
        sc.button("ImportResults")->click();
        // Still one run, so the unreadable file never got as far as the preview.
        QCOMPARE(sc.platform.modalRuns, 1);
        QCOMPARE(sc.platform.messageTexts(),
                 QStringList{QStringLiteral("The results file cannot be read: " NB_TEST_DATA)});
        QCOMPARE(sc.state.RecCount, qint16(10));
    }

    // The preview is read, not typed in: Tab leaves its table in one step, Enter takes it,
    // and its buttons have their letters.
    void importDialogKeys()
    {
        // The state is const, so the dialog works out a plan and leaves carrying it out to the
        // screen.
        const SharedState s = tenRecords();
        FakePlatform p;
        ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"),
                       "Date,1,2,3,4,5,6\n1997-03-22,4,9,16,28,33,47\n1997-03-15,1,12,20,25,39,44\n", false);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(child<QPushButton>(d, "ok")->text(), QStringLiteral("&OK"));
        QCOMPARE(child<QPushButton>(d, "cancel")->text(), QStringLiteral("&Cancel"));
        auto* rows = child<QTableWidget>(d, "rows");
        rows->setFocus();
        // A table widget normally uses Tab to go from cell to cell, which would hold a keyboard
        // user inside the preview.
        QTest::keyClick(rows, Qt::Key_Tab);
        QVERIFY(!rows->hasFocus());
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != rows);
        rows->setFocus();
        QTest::keyClick(rows, Qt::Key_Return);
        // Enter in the table counts as OK, so result() is set although no button was pressed.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.plan().changes());
    }

    // An import that would push out draws the database held asks first; No keeps them.
    void importAsksBeforePushingOutOldDraws()
    {
        SharedState full = startedState();
        // The draws run weekly into 2018, so the one from 2030 below is the newest and record 1 of
        // 1980 is the one to go.
        for (int i = 0; i < 2000; ++i)
            appendRecord(full, QDate(1980, 1, 5).addDays(7 * i), {1, 2, 3, 4, 5, double(6 + i % 40)});
        OpenScreen sc(full);
        sc.open();
        QTemporaryDir dir;
        const QString path = writeFile(dir, "new.csv", "Date,1,2,3,4,5,6\n2030-01-05,1,2,3,4,5,9\n");
        sc.platform.filePaths = {path};
        QString counts;
        sc.platform.modalScript = [&](QDialog& d) {
            counts = child<QLabel>(d, "counts")->text();
            child<QPushButton>(d, "ok")->click();
            return d.result();
        };
        sc.platform.answers = {Answer::No};
        sc.platform.messages.clear(); // the full database's own notice on opening
        sc.button("ImportResults")->click();
        QVERIFY2(counts.endsWith("the 1 oldest will be left out. 1 of them are in the database now."), qPrintable(counts));
        QCOMPARE(sc.platform.messageTexts(),
                 QStringList{"The database holds 2000 draws: importing pushes out its 1 oldest. Import anyway?"});
        // After No the count, the dirty mark and the oldest date are all checked, since a count of
        // 2000 would look the same after an exchange.
        QCOMPARE(sc.state.RecCount, qint16(2000));
        QCOMPARE(sc.state.DbDirty, qint16(0));
        QCOMPARE(sc.state.DrawTable.at(1, 1).toDate(sc.platform.dates()), QDate(1980, 1, 5));

        sc.platform.answers = {Answer::Yes};
        sc.platform.filePaths = {path};
        sc.button("ImportResults")->click();
        QCOMPARE(sc.state.RecCount, qint16(2000));
        QCOMPARE(sc.state.DbDirty, qint16(1));
        // The draw of 5 January 1980 is gone and the next one, a week later, has become record 1.
        QCOMPARE(sc.state.DrawTable.at(1, 1).toDate(sc.platform.dates()), QDate(1980, 1, 12));
    }

    // An empty database takes the file's shape, which the preview can change.
    void importResultsShapeFromFile()
    {
        OpenScreen sc;
        sc.open();
        sc.platform.filePaths = {QStringLiteral(NB_TEST_DATA "/results/semicolon_dots_1252.csv")};
        QString format;
        QList<int> offered;
        sc.platform.modalScript = [&](QDialog& d) {
            auto* numbers = child<QSpinBox>(d, "numbers");
            // Read before the change below, so these are the values taken from the file. The
            // enabled state of the order box is stored as 0 or 1 beside the two numbers.
            offered << numbers->value() << child<QSpinBox>(d, "highest")->value()
                    << child<QComboBox>(d, "order")->isEnabled();
            // Changing the count works the preview out again at once, so the format text read next
            // already has the sixth column among those left out.
            numbers->setValue(5);
            format = child<QLabel>(d, "format")->text();
            child<QPushButton>(d, "ok")->click();
            return d.result();
        };
        sc.button("ImportResults")->click();
        QCOMPARE(offered, (QList<int>{6, 48, 1}));
        QCOMPARE(format, QString::fromUtf8("Separator: semicolon;  encoding: Windows-1252;  header line: yes\n"
                                           "Date: column 2 (Datum)\n"
                                           "Numbers: columns 3 (Z1), 4 (Z2), 5 (Z3), 6 (Z4), 7 (Z5)\n"
                                           "Bonus and other balls left out: 8 (Z6), 9 (Superzahl)"));
        // The highest number is the largest of the numbers now taken.
        QCOMPARE(sc.state.DbColCount, qint16(7));
        // With six numbers the highest offered was 48. Without the sixth column the largest number
        // left is 39, so the value follows the columns taken.
        QCOMPARE(sc.state.DbHighNum, qint16(39));
        QCOMPARE(sc.box("NumCol")->text(), QStringLiteral(" 5"));
        QCOMPARE(sc.box("HighNum")->text(), QStringLiteral("39"));
        QCOMPARE(sc.box("InFileName")->text(), QStringLiteral("semicolon_dots_1252.csv"));
        QCOMPARE(sc.state.RecCount, qint16(4));
        // Wednesdays and Saturdays: 3 + 4, the last a Saturday.
        QCOMPARE(sc.box("ADA1")->text(), QStringLiteral("3"));
        QCOMPARE(sc.child<QLabel>("ADA2")->text(), QStringLiteral("4"));
        // The last draw is Saturday 14 December, and 4 days on is Wednesday the 18th.
        QCOMPARE(sc.box("InDate")->text(), QStringLiteral("12/18/2024"));
    }

    void exportTable()
    {
        OpenScreen sc(tenRecords());
        sc.state.DbFileName = QStringLiteral("WEEK.LTO");
        sc.open();
        QTemporaryDir dir;
        // The name is given without an extension, and the file is looked for under week.csv, so
        // the export has to add it.
        sc.platform.filePaths = {dir.filePath(QStringLiteral("week"))};
        sc.button("ExportTable")->click();
        QCOMPARE(sc.platform.fileRequests.last().kind, FileDialogKind::Save);
        // The suggestion is the name of the open file with its extension exchanged.
        QCOMPARE(sc.platform.fileRequests.last().presetName, QStringLiteral("WEEK.csv"));
        QFile f(dir.filePath(QStringLiteral("week.csv")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Splitting at the line feed leaves the carriage return on each line, which shows that
        // lines end in CR LF. Twelve ended lines give 13 parts, the last one empty.
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 13); // the game, header, ten draws, nothing after the last line end
        QCOMPARE(lines[0], QByteArray("# shape: 6/49\r"));
        QCOMPARE(lines[1], QByteArray("Date,1,2,3,4,5,6\r"));
        // The tenth draw. Dates are written with the year first, whatever form the screen shows
        // them in.
        QCOMPARE(lines[11], QByteArray("1997-03-08,1,2,3,4,5,19\r"));
        QVERIFY(sc.platform.messages.isEmpty());

        // Into a folder: the saving error, and the folder stays.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.csv")));
        sc.platform.filePaths = {dir.filePath(QStringLiteral("folder.csv"))};
        sc.button("ExportTable")->click();
        QCOMPARE(sc.platform.messageTexts(),
                 QStringList{QStringLiteral("The table could not be written to ") + dir.filePath("folder.csv")});
        QCOMPARE(sc.platform.messages.first().title, QStringLiteral("Saving Error"));
        // A failed export must not remove or replace what already has that name.
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.csv"))).isDir());

        OpenScreen empty;
        empty.open();
        empty.button("ExportTable")->click();
        QCOMPARE(empty.platform.messageTexts(), QStringList{QStringLiteral("No Records to Save")});
        // With no records the user is told before being asked for a file name.
        QVERIFY(empty.platform.fileRequests.isEmpty());
    }

    // An export imported into an empty database of other settings is the same game: 6/49,
    // though no draw holds more than 19; imported again, nothing changes.
    void exportImportsBackAsTheSameGame()
    {
        OpenScreen from(tenRecords());
        from.open();
        QTemporaryDir dir;
        from.platform.filePaths = {dir.filePath(QStringLiteral("week.csv"))};
        from.button("ExportTable")->click();
        QVERIFY(from.platform.messages.isEmpty());

        // Begins with settings of 5 from 39, so a 6/49 at the end can only have come from the
        // file.
        OpenScreen sc(startedState(5, 39));
        sc.open();
        QList<int> offered;
        QString format;
        sc.platform.modalScript = [&](QDialog& d) {
            offered << child<QSpinBox>(d, "numbers")->value() << child<QSpinBox>(d, "highest")->value();
            format = child<QLabel>(d, "format")->text();
            child<QPushButton>(d, "ok")->click();
            return d.result();
        };
        sc.platform.filePaths = {dir.filePath(QStringLiteral("week.csv"))};
        sc.button("ImportResults")->click();
        // The draws alone would suggest 19 as the highest number. The 49 comes from the shape line
        // that the export writes at the top.
        QCOMPARE(offered, (QList<int>{6, 49}));
        QVERIFY2(format.endsWith("\nGame named by the file: 6/49"), qPrintable(format));
        QCOMPARE(sc.state.DbColCount, qint16(8));
        QCOMPARE(sc.state.DbHighNum, qint16(49));
        QCOMPARE(sc.box("HighNum")->text(), QStringLiteral("49"));
        QCOMPARE(sc.state.RecCount, qint16(10));
        // Compares the two databases cell by cell, dates as dates and numbers as numbers, so a
        // difference in the kind of cell does not matter.
        for (int r = 1; r <= 10; ++r) {
            QCOMPARE(sc.state.DrawTable.at(1, r).toDate(sc.platform.dates()),
                     from.state.DrawTable.at(1, r).toDate(from.platform.dates()));
            for (int c = 2; c < 8; ++c)
                QCOMPARE(sc.state.DrawTable.at(c, r).toNumber(), from.state.DrawTable.at(c, r).toNumber());
        }

        // The first import marked the database as changed. The mark is cleared by hand so that the
        // second import, which finds each draw already there, can be seen to leave it alone.
        sc.state.DbDirty = 0;
        sc.platform.filePaths = {dir.filePath(QStringLiteral("week.csv"))};
        sc.button("ImportResults")->click();
        QCOMPARE(sc.state.RecCount, qint16(10));
        QCOMPARE(sc.state.DbDirty, qint16(0));
    }

    // The two buttons stand at the top of the column right of the grid, whole, and move
    // with the grid's width; nothing on the screen is cut or covered.
    void sideButtonsRightOfTheGrid_data()
    {
        QTest::addColumn<int>("numbers");
        for (int k : {1, 5, 6, 7, 8, 9, 10})
            QTest::newRow(qPrintable(QString::number(k))) << k;
    }
    // Measures the laid-out screen for one shape per row of the table, because the grid's width
    // changes with the count of numbers and the boxes and buttons must follow it.
    void sideButtonsRightOfTheGrid()
    {
        QFETCH(int, numbers);
        OpenScreen sc(startedState(numbers, 49));
        sc.open();
        QCOMPARE(layoutFaults(*sc.screen), QStringList());
        // Every column of the draws in view, none too narrow for its number.
        Grid* draws = sc.grid(1);
        // The columns together fit the visible part, so no draw has to be scrolled sideways.
        QVERIFY(draws->horizontalHeader()->length() <= draws->viewport()->width());
        // Column numbers + 1 is the last number, after the record and date columns. It has to be
        // wide enough for a two-digit number with a blank on each side.
        QVERIFY(ui::px(draws->colWidth(numbers + 1)) >= draws->fontMetrics().horizontalAdvance(QStringLiteral(" 10 ")));
        // The New row's boxes stand over their columns.
        int columnLeft = draws->geometry().left() + ui::px(draws->colWidth(0) + draws->colWidth(1));
        for (int i = 0; i < numbers; ++i) {
            const int columnRight = columnLeft + ui::px(draws->colWidth(i + 2));
            // The middle of a box needs to lie between the edges of its column, which allows for
            // small differences in width. The edges are added up from the column widths, beginning
            // after the record and date columns.
            const int middle = sc.child<QLineEdit>(QByteArray("InNum" + QByteArray::number(i)).constData())
                                   ->geometry().center().x();
            QVERIFY2(middle > columnLeft && middle < columnRight, qPrintable(QString::number(i)));
            columnLeft = columnRight;
        }
        const QRect grid = draws->geometry();
        QPushButton* import = sc.button("ImportResults");
        QPushButton* exportButton = sc.button("ExportTable");
        QCOMPARE(import->geometry().top(), grid.top());
        QVERIFY(exportButton->geometry().top() > import->geometry().bottom());
        for (QPushButton* b : {import, exportButton}) {
            QVERIFY2(b->geometry().left() > grid.right(), qPrintable(b->objectName()));
            QVERIFY(b->geometry().right() < sc.screen->width());
            // A button narrower than its size hint would cut its caption.
            QVERIFY(b->width() >= b->sizeHint().width());
            QVERIFY(b->geometry().bottom() < grid.bottom());
        }
    }
};

// The screens are real widgets, so these tests need a full QApplication, unlike those of the
// printout.
QTEST_MAIN(TestDatabaseScreen)
#include "test_database_screen.moc"
