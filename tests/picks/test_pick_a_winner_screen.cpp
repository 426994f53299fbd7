/*
 * Drives the Pick-a-Winner window through real clicks, keys and focus changes and compares what it
 * shows with the shared state behind it. A test prepares a SharedState, moves it into a Fixture,
 * opens the screen and then reads the boxes, the grid, the ball colours and the status picture.
 * The fake platform stands in for message boxes, pauses, random numbers and the printer, so that a
 * whole animation or printout can be examined afterwards. The later tests load a game database,
 * where a set is a complete ticket with its bonus numbers, and the last one checks the picture box
 * on its own.
 */
#include "games/game_database.h"
#include "picks/ball_animation.h"
#include "picks/pick_a_winner_screen.h"
#include "platform/balls.h"
#include "platform/grid.h"
#include "shell/shared_state.h"
#include "support/layout_check.h"
#include "support/game_fixture.h"
#include "support/screen_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>

using namespace nb;
using nb::test::FakeNavigator;
using nb::test::child;
using nb::test::startedState;
using nb::test::FakePlatform;

namespace {

// A database of `records` draws in which number n was drawn counts[n - 1] times.
void loadCounts(SharedState& s, int colCount, int highNum, const QList<int>& counts, const QString& title)
{
    // The column count is two more than the numbers in a set: a value of 7 opens the screen with 5
    // choices.
    s.DbColCount = static_cast<qint16>(colCount);
    s.DbHighNum = static_cast<qint16>(highNum);
    s.DbTitle = title;
    // One record is enough to make the screen treat the database as loaded. The counts go straight
    // into row 1 of NumCounts, where the index is the lottery number itself, so they need not
    // agree with the record count.
    s.RecCount = 1;
    for (int n = 1; n <= counts.size(); ++n)
        s.NumCounts.at(1, n) = static_cast<qint16>(counts.at(n - 1));
}


// Samples the picture as it is on the screen, not the kept one. The two can differ, as
// pictureBoxKeepsOnlyItsKeptImage shows.
QColor centre(PictureBox* box)
{
    const QImage image = box->shownImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Colour indices the six balls show now.
QList<int> ballColours(QWidget& w)
{
    QList<int> out;
    for (int b = 0; b < 6; ++b) {
        const QColor c = centre(child<PictureBox>(w, QStringLiteral("Balls%1").arg(b).toLatin1().constData()));
        // Stays -1 when the pixel matches none of the sixteen standard colours, so an unpainted or
        // wrongly painted ball fails the comparison instead of passing for a colour.
        int index = -1;
        for (int i = 0; i < 16; ++i)
            if (standardColor(i) == c)
                index = i;
        out << index;
    }
    return out;
}

// What the status box would show after Cls and Print of `text` ("" for Cls alone).
QImage statusImage(PictureBox* status, const QString& text)
{
    // Text drawn into a picture cannot be read back, so the same text is drawn into a second box
    // and the images are compared. Size, font and both colours must be copied before cls and
    // print, or equal texts would give different pixels.
    PictureBox reference;
    reference.resize(status->size());
    reference.setFont(status->font());
    reference.setBackColor(status->backColor());
    reference.setForeColor(status->foreColor());
    reference.cls();
    if (!text.isEmpty())
        reference.print(text);
    return reference.shownImage();
}

QList<int> gridRow(Grid* g, int row)
{
    // Column 0 holds the row number and is skipped. A blank cell does not convert and gives 0, so
    // 0 in an expected row means an empty place.
    QList<int> out;
    for (int c = 1; c < g->cols(); ++c)
        out << g->cell(row, c).toInt();
    return out;
}

// Inherits the base constructors, so a test hands over its prepared state when it makes the
// fixture and then calls open.
struct Fixture : nb::test::ScreenFixture<PickAWinnerScreen> {
    using ScreenFixture::ScreenFixture;

    Grid* grid() { return child<Grid>("Grid1"); }
    void clickOption(const char* name)
    {
        QRadioButton* o = child<QRadioButton>(name);
        // A radio button reacts only on its indicator and caption, and the widget may be wider
        // than both. A point 8 pixels from the left edge hits the indicator where the middle of
        // the widget could miss.
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
    }
    // Click into a box, type, then leave it for the next one.
    void type(const char* name, const QString& keys, const char* leaveTo)
    {
        QLineEdit* b = box(name);
        // The click is part of the test: it leaves the box ready for fresh input, so "4" replaces
        // " 6" and typing nothing counts as an empty box. Moving in with setFocus keeps the old
        // text, as leavingChoicesEmptiesTheGridOnly relies on.
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::keyClicks(b, keys);
        // Losing the focus is what runs the check of the box, so leaveTo must name a different box
        // from the one typed into.
        box(leaveTo)->setFocus(Qt::TabFocusReason);
    }
};

} // namespace

// Tests share nothing but the helpers above: each makes its own state and screen, so they can run
// singly and in any order.
class TestLotteryScreen : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheSettingsWhenNoDatabase()
    {
        SharedState s = startedState();
        s.DbColCount = 5; // an old shape with no records goes back to the settings
        s.DbHighNum = 20;
        Fixture sc(std::move(s));
        PickAWinnerScreen& w = sc.open();
        QCOMPARE(w.windowTitle(), QString("Pick-a-Winner"));
        QCOMPARE(sc.box("InColNum")->text(), QString(" 6"));
        QCOMPARE(sc.box("InHighNum")->text(), QString("49"));
        QCOMPARE(sc.box("InNumRows")->text(), QString("1"));
        // The old shape is overwritten with the settings: 6 choices are stored as 8, two more than
        // the numbers in a set.
        QCOMPARE(sc.state.DbColCount, qint16(8));
        QCOMPARE(sc.state.DbHighNum, qint16(49));
        QVERIFY(!child<QLabel>(w, "InfoLabel1")->isVisible());
        QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
        QCOMPARE(sc.state.PickSource, qint16(1));
        // This count includes the heading column, so 6 choices give 7, the same as the grid's
        // column count.
        QCOMPARE(sc.state.PickNumChoices, qint16(7));
        // The first index of PickSets is the place in a set and the second is the set. Its upper
        // bound is 11 on opening and 10 after Clear All, which printClearAndExit checks.
        QCOMPARE(sc.state.PickSets.maxFirst(), 11);
        Grid* g = sc.grid();
        QCOMPARE(g->cols(), 7);
        QCOMPARE(g->rows(), 11);
        // The width follows the number of columns: 7 * 690 - 250 = 4580 units, converted to pixels
        // by ui::px.
        QCOMPARE(g->width(), ui::px(7 * 690 - 250));
        QCOMPARE(g->colWidth(0), 400);
        QCOMPARE(g->cell(0, 0), QString("No."));
        QCOMPARE(g->cell(0, 6), QString(" 6"));
        QCOMPARE(g->cell(10, 0), QString(" 10"));
        // These are the colours at rest, ball 0 first. The animation starts from the same row and
        // has to end on it again.
        QCOMPARE(ballColours(w), (QList<int>{12, 14, 11, 10, 15, 13}));
        PictureBox* status = child<PictureBox>(w, "Picture7");
        QCOMPARE(status->shownImage(), statusImage(status, QString()));
    }

    // Whatever the shape and the title in memory, with sets in the grid: nothing cut,
    // covered or outside the window, and the buttons in their row as users know it.
    void layoutAsSeen_data()
    {
        QTest::addColumn<int>("numbers");
        QTest::addColumn<QString>("title");
        QTest::newRow("settings") << 0 << QString();
        QTest::newRow("one number") << 1 << "One";
        QTest::newRow("ten numbers, a long title") << 10 << "Lotto Max with Extra, Tuesday and Friday";
    }
    void layoutAsSeen()
    {
        QFETCH(int, numbers);
        QFETCH(QString, title);
        SharedState s = startedState();
        // A row with 0 numbers skips this and so tests the screen as it opens on its settings.
        // With 10 numbers the stored column count is 12.
        if (numbers > 0)
            loadCounts(s, numbers + 2, 60, QList<int>(60, 1), title);
        Fixture sc(std::move(s));
        PickAWinnerScreen& w = sc.open();
        // Ten sets fill the grid down to its last row, so the layout is checked with as many rows
        // as the box allows.
        sc.type("InNumRows", "10", "InColNum");
        sc.click("CalcRandNo");
        QCOMPARE(nb::test::layoutFaults(w), QStringList());
        // The result holds one string with all five names, so the buttons must stand in a single
        // row as well as in this order.
        QCOMPARE(nb::test::readingOrder(w, {"Exit1", "Printer1", "ClearAll", "Helpbut", "CalcRandNo"}),
                 QStringList{"Exit1 | Printer1 | ClearAll | Helpbut | CalcRandNo"});
    }

    void opensWithTheDatabaseShape()
    {
        SharedState s = startedState();
        loadCounts(s, 7, 40, QList<int>(40, 1), "Lotto Max");
        // The number of sets is taken from here and not from the database, so it appears in the
        // rows box unchanged.
        s.SetNumLines = 3;
        Fixture sc(std::move(s));
        PickAWinnerScreen& w = sc.open();
        QLabel* info = child<QLabel>(w, "InfoLabel1");
        QVERIFY(info->isVisible());
        QCOMPARE(info->text(), QString(" File in Memory \r\n  Lotto Max  "));
        QVERIFY(info->geometry().right() < w.width());
        QCOMPARE(sc.box("InColNum")->text(), QString(" 5"));
        QCOMPARE(sc.box("InHighNum")->text(), QString("40"));
        QCOMPARE(sc.box("InNumRows")->text(), QString("3"));
        QCOMPARE(sc.grid()->cols(), 6);
        // With records in memory the stored shape must survive the opening, unlike the case
        // without records, where it is reset.
        QCOMPARE(sc.state.DbColCount, qint16(7));
    }

    void setupBoxes_data()
    {
        QTest::addColumn<QByteArray>("boxName");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A bad entry is replaced by the largest allowed value whether it was too small, too big
        // or empty, so 0 rows turn into 10 and not into 1.
        QTest::newRow("choices empty") << QByteArray("InColNum") << "" << " Must be from 1 to 10" << "10";
        QTest::newRow("choices 25") << QByteArray("InColNum") << "25" << " Must be from 1 to 10" << "10";
        QTest::newRow("choices 4") << QByteArray("InColNum") << "4" << "" << " 4";
        QTest::newRow("high 61") << QByteArray("InHighNum") << "61" << " Must be from 1 to 60" << "60";
        QTest::newRow("high empty") << QByteArray("InHighNum") << "" << " Must be from 1 to 60" << "60";
        // An accepted entry is rewritten as a number padded to two characters: "07" becomes " 7"
        // without a message.
        QTest::newRow("high 07") << QByteArray("InHighNum") << "07" << "" << " 7";
        QTest::newRow("rows 0") << QByteArray("InNumRows") << "0" << " Must be 1 to 10" << "10";
        QTest::newRow("rows letters") << QByteArray("InNumRows") << "x" << " Must be 1 to 10" << "10";
        // Twenty nines do not fit a 64-bit integer. The entry must be refused like any other large
        // value and not wrap round into the range.
        QTest::newRow("choices beyond any integer") << QByteArray("InColNum") << "99999999999999999999"
                                                    << " Must be from 1 to 10" << "10";
    }
    void setupBoxes()
    {
        QFETCH(QByteArray, boxName);
        QFETCH(QString, keys);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        Fixture sc(startedState());
        sc.open();
        // The focus needs somewhere else to go, so the choices box is left for the rows box and
        // the other two are left for the choices box.
        const char* leaveTo = boxName == "InColNum" ? "InNumRows" : "InColNum";
        sc.type(boxName.constData(), keys, leaveTo);
        QCOMPARE(sc.platform.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(sc.platform.messages[0].title, QString("Help"));
        QCOMPARE(sc.box(boxName.constData())->text(), shown);
        QCOMPARE(sc.state.EditFlag, qint16(0));
        // The grid has one column per choice plus the heading column, so " 4" gives 5. Repairs in
        // the other two boxes must leave it at the 7 it opened with.
        if (boxName == "InColNum")
            QCOMPARE(sc.grid()->cols(), shown.trimmed().toInt() + 1);
        else
            QCOMPARE(sc.grid()->cols(), 7);
    }

    void enterMovesAlongTheBoxes()
    {
        Fixture sc(startedState());
        PickAWinnerScreen& w = sc.open();
        QTest::mouseClick(sc.box("InColNum"), Qt::LeftButton);
        QTest::keyClicks(sc.box("InColNum"), "5");
        QTest::keyClick(sc.box("InColNum"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), sc.box("InHighNum"));
        QCOMPARE(sc.box("InColNum")->text(), QString(" 5"));
        // Return is pressed here with the text untouched, so a valid entry must pass its check
        // silently and let the focus go on.
        QTest::keyClick(sc.box("InHighNum"), Qt::Key_Return);
        QTest::keyClick(sc.box("InNumRows"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "CalcRandNo"));
        QCOMPARE(sc.platform.pauses, 0); // focus only, no Calculate
        QVERIFY(sc.platform.messages.isEmpty());
    }

    // Leaving the choices box, even unchanged, empties the grid; the sets stay for the
    // printout.
    void leavingChoicesEmptiesTheGridOnly()
    {
        Fixture sc(startedState());
        sc.open();
        sc.click("CalcRandNo");
        QVERIFY(!sc.grid()->cell(1, 1).trimmed().isEmpty());
        // Remembered before the focus moves, to show later that the stored set is still the same
        // while the cells are blank.
        const qint16 first = sc.state.PickSets.at(1, 1);
        // Goes in and out by setFocus with no typing, so the contents are the same before and
        // after; leaving the box is enough to empty the grid.
        sc.box("InColNum")->setFocus(Qt::TabFocusReason);
        sc.box("InHighNum")->setFocus(Qt::TabFocusReason);
        QVERIFY(sc.grid()->cell(1, 1).trimmed().isEmpty());
        QCOMPARE(sc.grid()->cols(), 7);
        QCOMPARE(sc.state.PickSets.at(1, 1), first);
        QVERIFY(sc.platform.messages.isEmpty());
    }

    void thirdsNeedADatabase()
    {
        Fixture sc(startedState());
        PickAWinnerScreen& w = sc.open();
        sc.clickOption("Option2");
        QCOMPARE(sc.platform.messageTexts(), QStringList{" No database"});
        QCOMPARE(sc.platform.messages[0].title, QString("Help"));
        // The refused choice must be undone in both places, the button and the stored source, or
        // the next Calculate would work from a third without data.
        QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
        QCOMPARE(sc.state.PickSource, qint16(1));
    }

    void calculateFullRange()
    {
        SharedState s = startedState();
        Fixture sc(std::move(s));
        PickAWinnerScreen& w = sc.open();
        sc.type("InNumRows", "10", "InColNum");
        sc.click("CalcRandNo");
        QVERIFY(sc.platform.messages.isEmpty());
        Grid* g = sc.grid();
        for (int r = 1; r <= 10; ++r) {
            const QList<int> row = gridRow(g, r);
            QVERIFY(std::is_sorted(row.begin(), row.end()));
            QVERIFY(std::adjacent_find(row.begin(), row.end()) == row.end());
            for (int k = 1; k <= 6; ++k) {
                // The grid counts sets by row and places by column, while PickSets takes the place
                // first and the set second, so the indices are swapped here.
                QCOMPARE(row[k - 1], int(sc.state.PickSets.at(k, r)));
                QVERIFY(row[k - 1] >= 1 && row[k - 1] <= 49);
                // Cells are two characters wide, so 7 is stored as " 7" and the column stays
                // aligned.
                QCOMPARE(g->cell(r, k).size(), 2);
            }
        }
        // Six rounds of five frames make 30 pauses, and one more follows the closing frame. The
        // number does not depend on how many sets were asked for: ten here, one in
        // animationFrames.
        QCOMPARE(sc.platform.pauses, 31);
        QCOMPARE(sc.platform.pausedMs, 31 * BallPauseMs);
        // Busy is switched on once and off once, so it covers the whole run and does not flicker
        // between frames.
        QCOMPARE(sc.platform.busyHistory, (QList<bool>{true, false}));
        QCOMPARE(ballColours(w), (QList<int>{12, 14, 11, 10, 15, 13}));
        PictureBox* status = child<PictureBox>(w, "Picture7");
        // The status text must be gone at the end, which leaves the picture equal to one that was
        // just cleared.
        QCOMPARE(status->shownImage(), statusImage(status, QString()));
        QCOMPARE(sc.state.AppMode, qint16(0));
    }

    // What the screen shows at each pause: frames 0..4 of every round with "Shuffling"
    // up to frame 2 and "Picking" from frame 3, then frame 5 before the last rest.
    void animationFrames()
    {
        Fixture sc(startedState());
        PickAWinnerScreen& w = sc.open();
        PictureBox* status = child<PictureBox>(w, "Picture7");
        // The reference pictures copy the size and font of the live box, so they are made after
        // the screen has been opened.
        const QImage shuffling = statusImage(status, "Shuffling");
        const QImage picking = statusImage(status, "Picking");
        QList<QList<int>> frames;
        QList<int> statuses; // 1 Shuffling, 2 Picking, 0 other
        QList<bool> numbersShown;
        // A frame can be seen just while the platform pauses, so the hook takes its samples there:
        // the balls, the status and whether the first set is already in the grid.
        sc.platform.onPause = [&] {
            frames << ballColours(w);
            const QImage now = status->shownImage();
            statuses << (now == shuffling ? 1 : now == picking ? 2 : 0);
            numbersShown << !sc.grid()->cell(1, 1).trimmed().isEmpty();
            // Inside the lambda a failed QVERIFY returns from the lambda alone. The failure is
            // recorded, but the animation and the rest of the test go on.
            QVERIFY(sc.platform.isBusy());
        };
        sc.click("CalcRandNo");
        // The rest colours running one ball to the right per frame.
        const QList<int> sixFrames[6] = {
            {12, 14, 11, 10, 15, 13}, {13, 12, 14, 11, 10, 15}, {15, 13, 12, 14, 11, 10},
            {10, 15, 13, 12, 14, 11}, {11, 10, 15, 13, 12, 14}, {14, 11, 10, 15, 13, 12},
        };
        QCOMPARE(frames.size(), 31);
        for (int p = 0; p < 31; ++p) {
            // Pause 7 shows frame 7 % 5 = 2 of the second round. Pause 30 would give frame 0 by
            // the same sum, but it is the extra pause that shows frame 5, so it is singled out.
            const int frame = p == 30 ? 5 : p % 5;
            QCOMPARE(frames[p], sixFrames[frame]);
            QCOMPARE(statuses[p], frame <= 2 ? 1 : 2);
            // The sets are picked and written to the grid before the animation starts; the balls
            // do not decide when the numbers appear.
            QVERIFY(numbersShown[p]);
        }
        // The last frame, seen in the final pause: 14 11 10 15 13 12.
        QCOMPARE(frames[30], (QList<int>{14, 11, 10, 15, 13, 12}));
    }

    void calculateWithMissingNumber()
    {
        Fixture sc(startedState());
        sc.open();
        // Fills the grid and PickSets first, so that the checks at the end can tell cleared values
        // from ones that were empty from the start.
        sc.click("CalcRandNo");
        sc.box("InHighNum")->setText("0"); // as pasted, bypassing the key filter
        sc.click("CalcRandNo");
        QCOMPARE(sc.platform.messageTexts(), QStringList{"Cannot work with missing number "});
        QCOMPARE(sc.platform.messages[0].title, QString("Error"));
        QCOMPARE(sc.platform.pauses, 31); // only the first Calculate animated
        QVERIFY(sc.grid()->cell(1, 1).trimmed().isEmpty());
        // Here the stored set is wiped along with the cells, unlike when the choices box is left,
        // so the printout cannot use numbers from the earlier run.
        QCOMPARE(sc.state.PickSets.at(1, 1), qint16(0));
    }

    void acceleratorRunsTheBoxCheckFirst()
    {
        // Alt+C moves the focus to Calculate first, so the box left runs its repair; the
        // repair message stops the press, as it stops a click.
        Fixture sc(startedState());
        sc.open();
        QLineEdit* rows = sc.box("InNumRows");
        QTest::mouseClick(rows, Qt::LeftButton);
        QTest::keyClicks(rows, "0");
        // Sent to the box that holds the focus, as a user would press it, because the test is
        // about that box being left by the shortcut.
        QTest::keyClick(rows, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(sc.platform.messageTexts(), QStringList{" Must be 1 to 10"});
        QCOMPARE(rows->text(), QStringLiteral("10"));
        QVERIFY(sc.grid()->cell(1, 1).trimmed().isEmpty());
        QCOMPARE(sc.platform.pauses, 0);

        // With nothing left to repair the next Alt+C calculates all ten sets.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        // Still the one message from before: the repaired 10 passes its check, so this press gets
        // through to the calculation.
        QCOMPARE(sc.platform.messages.size(), 1);
        QCOMPARE(sc.state.PickNumLines, qint16(10));
        QVERIFY(!sc.grid()->cell(10, 1).trimmed().isEmpty());
    }

    // Pasted text bypasses the key filter; Calculate reads each box's leading number.
    void calculateWithPastedText_data()
    {
        QTest::addColumn<QString>("colNum");
        QTest::addColumn<QString>("highNum");
        QTest::addColumn<QString>("numRows");
        QTest::addColumn<QString>("message");
        // An empty list stands for a request refused before any number was drawn; otherwise it is
        // the exact content of the first grid row.
        QTest::addColumn<QList<int>>("firstSet");
        const QString missing = QStringLiteral("Cannot work with missing number ");
        QTest::newRow("letters") << "abc" << "49" << "1" << missing << QList<int>{};
        QTest::newRow("negative") << " 6" << "-7" << "1" << missing << QList<int>{};
        // A half goes to the even neighbour, so 0.5 counts as 0 and the rows are treated as
        // missing. Rounding up would have given one set.
        QTest::newRow("half rounds to 0") << " 6" << "49" << "0.5" << missing << QList<int>{};
        // "1x" reads as 1, so three places share a pool of one number. The 1 is drawn, the other
        // two places stay blank and the user is told.
        QTest::newRow("pool of one") << " 3" << "1x" << "1" << " No enough Data" << QList<int>{1, 0, 0};
        // "2." reads as 2. Two places from a pool of two can give just 1 and 2 once sorted, so the
        // row is certain without a scripted generator.
        QTest::newRow("leading number") << " 2" << "2." << "1" << QString() << QList<int>{1, 2};
    }
    void calculateWithPastedText()
    {
        QFETCH(QString, colNum);
        QFETCH(QString, highNum);
        QFETCH(QString, numRows);
        QFETCH(QString, message);
        QFETCH(QList<int>, firstSet);
        Fixture sc(startedState());
        sc.open();
        sc.box("InColNum")->setText(colNum);
        sc.box("InHighNum")->setText(highNum);
        sc.box("InNumRows")->setText(numRows);
        sc.click("CalcRandNo");
        QCOMPARE(sc.platform.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (firstSet.isEmpty()) {
            QCOMPARE(sc.platform.messages[0].title, QString("Error"));
            QCOMPARE(sc.platform.pauses, 0);
            QVERIFY(sc.grid()->cell(1, 1).trimmed().isEmpty());
            return;
        }
        QCOMPARE(gridRow(sc.grid(), 1), firstSet);
        // Both remaining rows get the full animation, including the one that ran out of numbers.
        QCOMPARE(sc.platform.pauses, 31);
    }

    // A damaged draws file can leave a shape beyond the screen's limits: the screen opens,
    // and a pick from the database keeps to ten numbers of at most 60.
    void databaseShapeBeyondTheLimits()
    {
        SharedState s = startedState();
        // 14 columns mean 12 numbers to a set and the highest number is 99. The boxes come down to
        // 10 and 60, and the grid to 11 columns with its heading.
        loadCounts(s, 14, 99, QList<int>(60, 2), "Damaged");
        Fixture sc(std::move(s));
        sc.open();
        sc.clickOption("Option2");
        sc.click("CalcRandNo");
        QVERIFY(sc.platform.messages.isEmpty());
        QCOMPARE(sc.box("InColNum")->text(), QString("10"));
        QCOMPARE(sc.box("InHighNum")->text(), QString("60"));
        QCOMPARE(sc.grid()->cols(), 11);
        const QList<int> row = gridRow(sc.grid(), 1);
        QVERIFY(std::is_sorted(row.begin(), row.end()));
        QVERIFY(std::adjacent_find(row.begin(), row.end()) == row.end());
        QVERIFY(row.first() >= 1 && row.last() <= 20); // the top third of 60 equal counts
    }

    void oversizedBoxesAreCutToTheirMaximum()
    {
        Fixture sc(startedState());
        sc.open();
        // setText moves no focus, so the check on leaving a box does not step in and Calculate has
        // to cut the three values itself.
        sc.box("InColNum")->setText("99");
        sc.box("InHighNum")->setText("75");
        sc.box("InNumRows")->setText("12");
        sc.click("CalcRandNo");
        QCOMPARE(sc.box("InColNum")->text(), QString("10"));
        QCOMPARE(sc.box("InHighNum")->text(), QString("60"));
        QCOMPARE(sc.box("InNumRows")->text(), QString("10"));
        QCOMPARE(sc.grid()->cols(), 11);
        // The far corner of the grid holds a number, so all ten sets were filled to all ten
        // places.
        QVERIFY(!sc.grid()->cell(10, 10).trimmed().isEmpty());
    }

    void thirdUsesTheDatabaseShape()
    {
        SharedState s = startedState();
        QList<int> counts;
        for (int n = 1; n <= 12; ++n)
            counts << n; // ranks 12, 11, ..., 1
        // A column count of 6 stands for four numbers in a set, exactly the size of a third of 12.
        loadCounts(s, 6, 12, counts, "Small");
        Fixture sc(std::move(s));
        sc.open();
        // The typed 2 and 30 are legal but differ from the database on purpose, so the boxes show
        // later which of the two was used.
        sc.type("InColNum", "2", "InHighNum");
        sc.type("InHighNum", "30", "InNumRows");
        sc.clickOption("Option2");
        QCOMPARE(sc.state.PickSource, qint16(2));
        sc.click("CalcRandNo");
        QVERIFY(sc.platform.messages.isEmpty());
        QCOMPARE(sc.box("InColNum")->text(), QString(" 4"));
        QCOMPARE(sc.box("InHighNum")->text(), QString("12"));
        // Four places from the four most drawn numbers leave one possible set. It is shown in
        // number order and not in rank order, which would start with 12.
        QCOMPARE(gridRow(sc.grid(), 1), (QList<int>{9, 10, 11, 12}));
    }

    // Twelve numbers ranked into thirds of four, of which the first `drawn` were drawn:
    // a third with a number never drawn cannot be picked from.
    void failedThirdFallsBackToFullRange_data()
    {
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<QString>("message");
        // The top third takes ranks 1 to 4, and with 3 drawn numbers rank 4 has a count of zero.
        QTest::newRow("top") << QByteArray("Option2") << 3 << " Not enough top data";
        // The middle third takes ranks 5 to 8. Six drawn numbers fill ranks 5 and 6 and leave two
        // places with a count of zero.
        QTest::newRow("middle") << QByteArray("Option3") << 6 << " Not enough middle data";
        // The bottom third takes ranks 9 to 12. One undrawn number out of twelve is enough to
        // refuse it.
        QTest::newRow("bottom") << QByteArray("Option4") << 11 << " Not enough bottom data";
    }
    void failedThirdFallsBackToFullRange()
    {
        QFETCH(QByteArray, option);
        QFETCH(int, drawn);
        QFETCH(QString, message);
        SharedState s = startedState();
        QList<int> counts(12, 0);
        for (int n = 0; n < drawn; ++n)
            counts[n] = 5;
        loadCounts(s, 4, 12, counts, "Two of twelve");
        Fixture sc(std::move(s));
        PickAWinnerScreen& w = sc.open();
        sc.clickOption(option.constData());
        sc.click("CalcRandNo");
        QCOMPARE(sc.platform.messageTexts(), QStringList{message});
        QCOMPARE(sc.platform.messages[0].title, QString("Help"));
        QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
        QCOMPARE(sc.state.PickSource, qint16(1));
        // The failure is found before the animation, so the balls must not move for a pick that
        // gives nothing.
        QCOMPARE(sc.platform.pauses, 0);
        QVERIFY(sc.grid()->cell(1, 1).trimmed().isEmpty());
    }

    void notEnoughDataShowsWhatWasDrawn()
    {
        Fixture sc(startedState());
        PickAWinnerScreen& w = sc.open();
        // Lowers the pool to five numbers while the sets keep six places, so the last place cannot
        // be filled without a repeat.
        sc.type("InHighNum", "5", "InNumRows");
        // A value v picks the whole part of v * 5, plus 1: 0.9 gives 4.5 and so 5, 0.1 gives 0.5
        // and so 1. The five values are all different, so they use up the pool.
        for (double v : {0.9, 0.1, 0.5, 0.3, 0.7}) // 5, 1, 3, 2, 4
            sc.platform.rng.script.push_back(v);
        sc.click("CalcRandNo");
        QCOMPARE(sc.platform.messageTexts(), QStringList{" No enough Data"});
        // The numbers stay in the order drawn, because a set that could not be completed is shown
        // without sorting. The 0 is the blank sixth place.
        QCOMPARE(gridRow(sc.grid(), 1), (QList<int>{5, 1, 3, 2, 4, 0}));
        QCOMPARE(sc.grid()->cell(1, 6), QString("  "));
        QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
        QCOMPARE(sc.platform.pauses, 31);
    }

    // Ten numbers from a top third of seven: the run gives up, the seven drawn numbers
    // show unsorted with blanks after them, and the third stays chosen.
    void notEnoughDataKeepsTheThird()
    {
        SharedState s = startedState();
        QList<int> counts;
        for (int n = 1; n <= 20; ++n)
            counts << 21 - n; // 1 is drawn most: the top third is 1..7
        // 12 columns stand for ten numbers in a set, three more than the seven that the top third
        // can offer.
        loadCounts(s, 12, 20, counts, "Ten of twenty");
        Fixture sc(std::move(s));
        PickAWinnerScreen& w = sc.open();
        sc.clickOption("Option2");
        sc.click("CalcRandNo");
        QCOMPARE(sc.platform.messageTexts(), QStringList{" No enough Data"});
        QVERIFY(child<QRadioButton>(w, "Option2")->isChecked());
        QCOMPARE(sc.state.PickSource, qint16(2));
        QList<int> row = gridRow(sc.grid(), 1);
        QCOMPARE(row.size(), 10);
        QCOMPARE(row.mid(7), (QList<int>{0, 0, 0}));
        // The order of the draw is left open here, so the seven numbers are sorted before the
        // comparison; what matters is that the whole third was used.
        row = row.mid(0, 7);
        std::sort(row.begin(), row.end());
        QCOMPARE(row, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(sc.platform.pauses, 31);
    }

    void helpPanel()
    {
        Fixture sc(startedState());
        PickAWinnerScreen& w = sc.open();
        QPushButton* help = child<QPushButton>(w, "Helpbut");
        QTextEdit* box = child<QTextEdit>(w, "HelpBox");
        sc.click("Helpbut");
        QCOMPARE(help->text(), QString("Close &Help"));
        QVERIFY(box->isVisible());
        // toPlainText gives line ends as a single newline, so the lines are split differently here
        // than in helpTextLayout, which works on the raw text.
        const QStringList lines = box->toPlainText().split('\n');
        QCOMPARE(lines.first(), QString(50, ' ') + "How to use Pick-a-Winner");
        QVERIFY(lines.contains("Click 'To Printer' for a printout of the sets. Click 'Clear All' to clear results."));
        // A button the open panel reaches lies under it whole: none sticks out with its
        // caption cut.
        for (QPushButton* b : w.findChildren<QPushButton*>()) {
            const QRect r = b->geometry();
            QVERIFY2(!r.intersects(box->geometry()) || box->geometry().contains(r), qPrintable(b->objectName()));
        }
        // The panel is for reading, so keys sent to it must leave the text as it was.
        QTest::keyClicks(box, "abc");
        QVERIFY(!box->toPlainText().contains("abc"));
        sc.click("Helpbut");
        QCOMPARE(help->text(), QString("&Help"));
        QVERIFY(!box->isVisible());
        // Calculate closes an open panel so the results show.
        sc.click("Helpbut");
        // Calculate is pressed with the panel open, so the click has to close it and put the
        // button caption back as well.
        sc.click("CalcRandNo");
        QCOMPARE(help->text(), QString("&Help"));
        QVERIFY(!box->isVisible());
    }

    void helpTextLayout()
    {
        const QStringList lines = PickAWinnerScreen::helpText().split("\r\n");
        // The text ends with a line break, so splitting it gives one empty piece after the last
        // real line.
        QCOMPARE(lines.size(), 34); // 33 lines, each ending in CR LF
        QCOMPARE(lines[1], QString());
        QCOMPARE(lines[2], QString("Pre-programmed on startup for the 6/49 Lottery. If a database is loaded, its "
                                   "settings will take effect."));
        QCOMPARE(lines[31], QString());
        QCOMPARE(lines[32], QString(70, ' ') + "End");
        QCOMPARE(lines[33], QString());
        // Lines of text stand at even indices with a blank line between them. The loop looks at 3,
        // 5 and so on up to 31.
        for (int i = 3; i < 32; i += 2)
            QCOMPARE(lines[i], QString());
    }

    void printClearAndExit()
    {
        Fixture sc(startedState());
        sc.open();
        sc.click("CalcRandNo");
        sc.platform.answers = {Answer::Yes};
        sc.click("Printer1");
        const QStringList printed = sc.platform.printerDevice.allLines();
        // Four heading lines and three for the single set: numbers, rule and blank.
        QCOMPARE(printed.size(), 7);
        // The first number ends at the seventh character of its line, so these three characters
        // hold it with one or two digits.
        QCOMPARE(printed[4].mid(4, 3).trimmed(), sc.grid()->cell(1, 1).trimmed());
        sc.click("ClearAll");
        QVERIFY(sc.grid()->cell(1, 1).trimmed().isEmpty());
        QCOMPARE(sc.grid()->cell(0, 1), QString(" 1"));
        // Clear All gives the stored sets a new bound of 10, where the screen had opened with 11,
        // and puts the column headings back at once.
        QCOMPARE(sc.state.PickSets.maxFirst(), 10);
        sc.click("Printer1");
        QCOMPARE(sc.platform.messageTexts().last(), QString("No numbers to print. Click Calculate"));
        // Still the job from the first printout: with nothing to print, no second one may be
        // started.
        QCOMPARE(sc.platform.printerDevice.jobs.size(), 1);
        sc.click("Exit1");
        // The order matters: the screen is unloaded first and the main menu shown after it.
        QCOMPARE(sc.nav.summary(), (QStringList{"unload:PickAWinner", "show:MainMenu"}));
    }

    // With a game database the game fixes the pools (only a keno ticket's count is the
    // player's) and a set is a whole ticket: the main numbers, then the separate pool's
    // numbers under headings of their own; supplementaries are never marked.
    void gameTickets_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("count"); // typed into the first box; empty: as opened
        QTest::addColumn<int>("mainPlaces");
        QTest::addColumn<QStringList>("bonusHeadings");
        QTest::newRow("Powerball") << "5/69+1/26" << "" << 5 << QStringList{"B1"};
        QTest::newRow("EuroMillions") << "5/50+2/12" << "" << 5 << QStringList{"B1", "B2"};
        QTest::newRow("Lotto 6 aus 49") << "6/49+1/0-9" << "" << 6 << QStringList{"B1"};
        QTest::newRow("UK Lotto") << "6/59+1s" << "" << 6 << QStringList();
        QTest::newRow("Oz Lotto") << "7/47+3s" << "" << 7 << QStringList();
        // Lowest and highest count are both 10, so the ticket size is fixed although the shape is
        // written as a range.
        QTest::newRow("NY Pick 10") << "20/80 pick 10-10" << "" << 10 << QStringList();
        QTest::newRow("keno, four marked") << "20/80 pick 1-10" << "4" << 4 << QStringList();
        // 20 main and 3 bonus places with the heading make 24 columns, the widest grid in this
        // table, which puts the layout check below under the most strain.
        QTest::newRow("the biggest ticket") << "20/99+3/0-99" << "" << 20 << QStringList{"B1", "B2", "B3"};
    }
    void gameTickets()
    {
        QFETCH(QString, shape);
        QFETCH(QString, count);
        QFETCH(int, mainPlaces);
        QFETCH(QStringList, bonusHeadings);
        SharedState s = startedState();
        takeGameDatabase(s, nb::test::gameOfCount(shape, 40, QStringLiteral("My game")), QStringLiteral("g.draws"));
        // Taken as a copy while s still owns the database, since the state is moved into the
        // fixture on the next line.
        const GameShape game = s.GameDb->game.shape;
        Fixture sc(std::move(s));
        PickAWinnerScreen& w = sc.open();
        QCOMPARE(sc.box("InHighNum")->text().trimmed(), QString::number(game.mainHighest));
        QVERIFY(!sc.box("InHighNum")->isEnabled());
        // The count can be edited for keno alone; in the other games the shape fixes it, so the
        // box is locked like the highest number.
        QCOMPARE(sc.box("InColNum")->isEnabled(), game.isKeno());
        if (!count.isEmpty())
            sc.type("InColNum", count, "InNumRows");
        sc.type("InNumRows", "10", "InColNum");
        sc.click("CalcRandNo");
        QCOMPARE(sc.platform.messageTexts(), QStringList());

        Grid* g = sc.grid();
        QCOMPARE(g->cols(), 1 + mainPlaces + bonusHeadings.size());
        QCOMPARE(g->cell(0, mainPlaces), QStringLiteral(" %1").arg(mainPlaces));
        for (qsizetype b = 0; b < bonusHeadings.size(); ++b)
            QCOMPARE(g->cell(0, mainPlaces + 1 + int(b)), bonusHeadings[b]);
        const QList<QList<int>> sets = w.setsInGrid();
        QCOMPARE(sets.size(), 10);
        for (int r = 0; r < 10; ++r) {
            const QList<int> main = sets[r].mid(0, mainPlaces);
            const QList<int> bonus = sets[r].mid(mainPlaces);
            QCOMPARE(bonus.size(), bonusHeadings.size());
            // Order and distinctness are checked for the main numbers by themselves. A bonus
            // number may be lower than the last main number or equal to one, so the set as a whole
            // need not rise.
            QVERIFY(std::is_sorted(main.begin(), main.end()));
            QVERIFY(std::adjacent_find(main.begin(), main.end()) == main.end());
            QVERIFY(main.first() >= 1 && main.last() <= game.mainHighest);
            for (int b : bonus)
                QVERIFY(b >= game.bonusLowest && b <= game.bonusHighest);
            // Lists count from 0, but grid row 0 and column 0 are headings, so set r and place c
            // stand in cell r + 1, c + 1.
            for (int c = 0; c < sets[r].size(); ++c)
                QCOMPARE(g->cell(r + 1, c + 1).trimmed().toInt(), sets[r][c]);
            // The Wheel window takes the main numbers of the last picks.
            QCOMPARE(int(sc.state.PickSets.at(1, r + 1)), main.first());
        }
        QCOMPARE(nb::test::layoutFaults(w), QStringList());

        sc.platform.answers = {Answer::Yes};
        sc.click("Printer1");
        const QStringList printed = sc.platform.printerDevice.allLines();
        // Four heading lines and three for each of the ten sets give 34.
        QCOMPARE(printed.size(), 4 + 3 * 10);
        QCOMPARE(printed[1], QStringLiteral("    My game  ") + formatShape(game));
        QStringList first;
        // The plus sign goes in front of the first bonus number only, so two bonus numbers read "+
        // 3 8". Without a bonus pool the index is not reached and no sign is expected.
        for (int c = 0; c < sets[0].size(); ++c)
            first << (c == mainPlaces ? QStringLiteral("+ ") : QString()) + QString::number(sets[0][c]);
        QCOMPARE(printed[4].simplified(), first.join(QLatin1Char(' ')));
    }

    // A third of a game database is a third of each pool; a keno count outside its ticket
    // range is refused with the range.
    void gameThirdsAndKenoRange()
    {
        SharedState s = startedState();
        takeGameDatabase(s, nb::test::gameOfCount(QStringLiteral("20/80 pick 2-10"), 40), QStringLiteral("k.draws"));
        Fixture sc(std::move(s));
        sc.open();
        sc.clickOption("Option2");
        QCOMPARE(sc.state.PickSource, qint16(Source::TopThird));
        sc.click("CalcRandNo");
        QCOMPARE(sc.platform.messageTexts(), QStringList());
        // Opens with the largest ticket of the range: ten places and the heading column.
        QCOMPARE(sc.grid()->cols(), 11);

        // 1 would pass the ordinary limits of 1 to 10 but lies below the 2 that this game starts
        // from, so the limits must come from the game's shape. The ten-number sets from the run
        // before have to go as well.
        sc.box("InColNum")->setText(QStringLiteral(" 1"));
        sc.click("CalcRandNo");
        QCOMPARE(sc.platform.messageTexts(), QStringList{" Must be from 2 to 10"});
        QVERIFY(sc.screen->setsInGrid().isEmpty());
    }

    // The Wheel button stands in the free area right of the widest grid, over no other
    // control; the open help panel covers it whole, as it covers the grid.
    void wheelButtonInTheFreeArea()
    {
        // Ten choices give the widest grid without a game database, so a button that is clear of
        // it here is clear of narrower ones too.
        Fixture sc(startedState(10, 60));
        PickAWinnerScreen& w = sc.open();
        QPushButton* wheel = sc.button("WheelButton");
        QCOMPARE(wheel->text(), QStringLiteral("&Wheel..."));
        QVERIFY(wheel->geometry().left() > sc.grid()->geometry().right());
        QVERIFY(w.rect().contains(wheel->geometry()));
        // The caption is measured without its & mark, which is not drawn, and 8 more pixels are
        // left for the button's edges.
        QVERIFY(wheel->fontMetrics().horizontalAdvance(QStringLiteral("Wheel...")) + 8 <= wheel->width());
        QTextEdit* help = child<QTextEdit>(w, "HelpBox");
        // Looks at direct children alone, since their geometry is in the same coordinates as the
        // button's. Geometry of deeper widgets is relative to their own parents and cannot be
        // compared.
        for (QWidget* other : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != wheel && other != help && other->isVisible())
                QVERIFY2(!other->geometry().intersects(wheel->geometry()), qPrintable(other->objectName()));
        sc.click("Helpbut");
        QVERIFY(help->geometry().contains(wheel->geometry()));
        // Among siblings the later child is drawn on top, so the panel must come after the button
        // to hide it.
        QVERIFY(w.children().indexOf(help) > w.children().indexOf(wheel));
        sc.click("Helpbut");
        // Sent to the window itself with the panel closed again, so the shortcut has to work
        // without the button holding the focus.
        QTest::keyClick(&w, Qt::Key_W, Qt::AltModifier);
        QCOMPARE(sc.nav.summary(), QStringList{QStringLiteral("wheel")});
    }

    // Screen-only drawing lasts until the next ordinary repaint, which shows the kept image.
    void pictureBoxKeepsOnlyItsKeptImage()
    {
        PictureBox box;
        box.resize(31, 31);
        box.setBackColor(Qt::blue);
        box.show();
        // The first paint must be over before anything is drawn, or it could arrive late and wipe
        // the screen-only circle.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Coordinates now run to 100 on both axes whatever the pixel size: the circle at 50, 50
        // with radius 40 is centred on pixel 15, 15 and does not reach pixel 1, 1.
        box.setScaleWidth(100);
        box.setScaleHeight(100);
        box.setFillStyle(0);
        box.setAutoRedraw(true);
        box.setFillColor(Qt::red);
        box.circle(50, 50, 40);
        // From here on drawing goes to the screen alone, so the green circle covers the red one
        // without changing the kept image.
        box.setAutoRedraw(false);
        box.setFillColor(Qt::green);
        box.circle(50, 50, 40);
        QCOMPARE(centre(&box), QColor(Qt::green));
        QCOMPARE(box.keptImage().pixelColor(15, 15), QColor(Qt::red));
        QCOMPARE(box.keptImage().pixelColor(1, 1), QColor(Qt::blue)); // outside the circle
        // Repaints at once and not through the event loop, so the next line already sees the kept
        // red circle.
        box.repaint();
        QCOMPARE(centre(&box), QColor(Qt::red));
    }
};

// Widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestLotteryScreen)
#include "test_pick_a_winner_screen.moc"
