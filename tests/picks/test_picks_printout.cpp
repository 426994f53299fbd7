/*
 * Checks printPicks, which asks for confirmation, opens the print dialog and prints the stored
 * sets between ruled lines. The tests fill a SharedState by hand, queue the user's answer in a
 * FakePlatform and afterwards read back the recorded messages, dialogs and printed lines. State
 * and answer must be in place before the call, since the whole exchange happens inside it.
 */
#include "picks/picks_printout.h"
#include "shell/shared_state.h"
#include "support/fake_platform.h"

#include <QtTest>

using namespace nb;
using nb::test::FakePlatform;

namespace {

// Two sets of six as Calculate leaves them.
SharedState twoSetsOfSix()
{
    SharedState s;
    s.PickSets.create(11, 10);
    // Six numbers plus one, the way the engine counts choices.
    s.PickNumChoices = 7;
    s.PickNumLines = 2;
    const QList<QList<int>> sets{{1, 2, 5, 17, 30, 49}, {7, 8, 9, 10, 44, 45}};
    for (int j = 1; j <= 2; ++j)
        for (int k = 1; k <= 6; ++k)
            s.PickSets.at(k, j) = static_cast<qint16>(sets[j - 1][k - 1]);
    return s;
}

// A margin of four blanks, then five underscores for each of six numbers.
const QString Rule30 = QString(4, ' ') + QString(30, '_');

} // namespace

class TestPicksPrintout : public QObject {
    Q_OBJECT
private slots:
    void twoSetsOfSixLineForLine()
    {
        SharedState s = twoSetsOfSix();
        FakePlatform p;
        p.answers = {Answer::Yes};
        printPicks(s, p);
        QCOMPARE(p.messages.size(), 1);
        QCOMPARE(p.messages[0].text, QString("Continue with Printout."));
        QCOMPARE(p.messages[0].title, QString("Printer"));
        QCOMPARE(p.messages[0].buttons, Buttons::YesNo);
        QCOMPARE(p.printerDevice.jobs.size(), 1);
        QCOMPARE(p.printerDevice.jobs[0].size(), 1); // one page
        // A number takes three columns, with two blanks between neighbours. Four lines open the
        // page, and each set adds its numbers, a rule and an empty line: 4 + 3 * 2 = 10 lines.
        const QStringList expected{
            "", "", Rule30, "",
            "      1    2    5   17   30   49", Rule30, "",
            "      7    8    9   10   44   45", Rule30, "",
        };
        QCOMPARE(p.printerDevice.allLines(), expected);
    }

    // The printout follows the number of choices as it is now: more positions print
    // blank slots, fewer drop the last numbers; the rule follows.
    void followsTheCurrentNumberOfChoices_data()
    {
        QTest::addColumn<int>("choices");
        QTest::addColumn<QString>("firstSet");
        // Eight choices mean seven positions. The seventh holds 0 and prints as three blanks after
        // the gap of two, so five blanks follow the 49.
        QTest::newRow("eight") << 8 << "      1    2    5   17   30   49     ";
        QTest::newRow("four") << 4 << "      1    2    5";
    }
    void followsTheCurrentNumberOfChoices()
    {
        QFETCH(int, choices);
        QFETCH(QString, firstSet);
        SharedState s = twoSetsOfSix();
        s.PickNumChoices = static_cast<qint16>(choices);
        FakePlatform p;
        p.answers = {Answer::Yes};
        printPicks(s, p);
        const QStringList lines = p.printerDevice.allLines();
        QCOMPARE(lines.size(), 10);
        // Eight choices give 35 underscores, four give 15.
        const QString rule = QString(4, ' ') + QString(5 * (choices - 1), '_');
        QCOMPARE(lines[2], rule);
        QCOMPARE(lines[4], firstSet);
        QCOMPARE(lines[5], rule);
    }

    void partialSetsPrintBlankCells()
    {
        SharedState s;
        s.PickSets.create(10, 10);
        s.PickNumChoices = 4;
        s.PickNumLines = 2;
        // 3 is stored before 1 and must print in that order, since printing does not sort. The
        // third position stays unset and prints blank.
        s.PickSets.at(1, 1) = 3;
        s.PickSets.at(2, 1) = 1;
        FakePlatform p;
        p.answers = {Answer::Yes};
        printPicks(s, p);
        const QStringList lines = p.printerDevice.allLines();
        QCOMPARE(lines[4], QString("      3    1     "));
        // Set 2 holds no numbers but is counted in PickNumLines, so it still gets a line, made of
        // 17 blanks.
        QCOMPARE(lines[7], QString(QString(4, ' ') + "   " + "  " + "   " + "  " + "   "));
    }

    void nothingPrinted_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("dialogs"); // print dialogs opened, each cancelled
        // PickNumLines is still 2 in this row, so the sets have to be found empty from the table
        // itself.
        QTest::newRow("no sets") << true << Answer::Yes << QStringList{"No numbers to print. Click Calculate"} << 0;
        QTest::newRow("declined") << false << Answer::No << QStringList{"Continue with Printout."} << 0;
        QTest::newRow("dialog cancelled") << false << Answer::Yes << QStringList{"Continue with Printout."} << 1;
    }
    void nothingPrinted()
    {
        QFETCH(bool, empty);
        QFETCH(Answer, answer);
        QFETCH(QStringList, messages);
        QFETCH(int, dialogs);
        SharedState s = twoSetsOfSix();
        if (empty)
            s.PickSets.create(10, 10); // Clear All
        FakePlatform p;
        p.answers = {answer};
        // Cancels the dialog if one opens; in the first two rows the run must end before that
        // point.
        p.printDialogResult = false;
        printPicks(s, p);
        QCOMPARE(p.messageTexts(), messages);
        QCOMPARE(p.printDialogs, dialogs);
        QCOMPARE(p.messages[0].title, QString(empty ? "Help" : "Printer"));
        QVERIFY(p.printerDevice.jobs.isEmpty());
        QVERIFY(p.printerDevice.pages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPicksPrintout)
#include "test_picks_printout.moc"
