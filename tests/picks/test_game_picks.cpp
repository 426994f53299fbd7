/*
 * Checks how whole tickets are picked for a lottery game, how its two number pools are ranked by
 * past draws, and how tickets are printed. The table-driven tests build a game from a shape text
 * such as 5/69+1/26, pass it with a request to pickGameTickets, and check the result code before
 * the tickets. One test writes its own draw history so that the thirds are known in advance. The
 * printout test skips the picking: it hands fixed tickets to printGameTickets and reads back the
 * messages and printed lines recorded by the fake platform.
 */
#include "draws/distribution.h"
#include "draws/game_pool_numbers.h"
#include "games/game.h"
#include "picks/game_picks.h"
#include "picks/picks_printout.h"
#include "support/fake_platform.h"
#include "support/game_fixture.h"

#include <QtTest>

#include <algorithm>
#include <set>

using namespace nb;
using nb::test::FakePlatform;
using nb::test::FakeRandom;
using nb::test::gameOfCount;
using nb::test::gameWith;

// Columns and QFETCH carry values in a QVariant, so both types must be declared as metatypes, at
// global scope and ahead of their first use in a table.
Q_DECLARE_METATYPE(nb::GameDraws)
Q_DECLARE_METATYPE(nb::PickResult)

namespace {

// One search proves both order and distinctness: it looks for a neighbour pair that does not rise,
// so {3, 3} and {5, 3} fail and {3, 5} passes. An empty list passes whatever the limits are, which
// lets shapes without a bonus pool use the same check.
bool ascendingDistinctWithin(const std::vector<int>& numbers, int lowest, int highest)
{
    return std::adjacent_find(numbers.begin(), numbers.end(), [](int a, int b) { return a >= b; }) == numbers.end() &&
           std::all_of(numbers.begin(), numbers.end(), [&](int n) { return n >= lowest && n <= highest; });
}

} // namespace

// Qt Test pairs a slot with the slot of the same name plus _data and runs it once per row, so
// renaming one of a pair means renaming the other.
class TestGamePicks : public QObject {
    Q_OBJECT
private slots:
    void wholeTicketsPoolByPool_data();
    void wholeTicketsPoolByPool();
    void thirdsAreTakenPerPool();
    void thirdsThatCannotGiveATicket_data();
    void thirdsThatCannotGiveATicket();
    void printoutCarriesTheBonusColumns();
};

// A ticket is the main numbers of the ticket's count from 1..N, then B numbers of a
// separate pool from L..M; supplementaries are drawn by the lottery, never marked. No
// number twice within a pool, but a bonus may equal a main number.
void TestGamePicks::wholeTicketsPoolByPool_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("asked");   // the ticket count asked for
    QTest::addColumn<int>("mainSize");
    QTest::addColumn<int>("bonusSize");
    QTest::newRow("Powerball") << "5/69+1/26" << 5 << 5 << 1;
    QTest::newRow("EuroMillions: two stars") << "5/50+2/12" << 5 << 5 << 2;
    // This bonus pool starts at 0, so 0 must count as a real number and not as an empty place.
    QTest::newRow("Superzahl from 0") << "6/49+1/0-9" << 6 << 6 << 1;
    QTest::newRow("UK Lotto: no bonus marked") << "6/59+1s" << 6 << 6 << 0;
    QTest::newRow("Oz Lotto: three supplementaries") << "7/47+3s" << 7 << 7 << 0;
    QTest::newRow("keno: the ticket's count") << "20/80 pick 1-10" << 7 << 7 << 0;
    // 15 lies above the range 2 to 10, so the tickets come back with 10 main numbers and the
    // result is still Picked.
    QTest::newRow("keno: brought into its range") << "20/80 pick 2-10" << 15 << 10 << 0;
    // With three numbers for three places, each ticket must hold exactly 1, 2 and 3; a repeated
    // draw has to be replaced for the ticket to fill up.
    QTest::newRow("a bonus pool as big as the ticket") << "5/5+3/1-3" << 5 << 5 << 3;
}

void TestGamePicks::wholeTicketsPoolByPool()
{
    QFETCH(QString, shape);
    QFETCH(int, asked);
    QFETCH(int, mainSize);
    QFETCH(int, bonusSize);
    const GameDraws db = gameWith(shape, {});
    const GameShape& s = db.game.shape;
    FakeRandom random;
    bool bonusMetMain = false;
    std::set<int> seenBonus;
    for (int run = 0; run < 20; ++run) {
        const GamePicks picks = pickGameTickets(db, {10, asked, Source::FullRange}, random);
        QCOMPARE(picks.result, PickResult::Picked);
        QCOMPARE(picks.tickets.size(), size_t(10));
        for (const PickedTicket& t : picks.tickets) {
            QCOMPARE(int(t.main.size()), mainSize);
            QCOMPARE(int(t.bonus.size()), bonusSize);
            QVERIFY(ascendingDistinctWithin(t.main, 1, s.mainHighest));
            QVERIFY(ascendingDistinctWithin(t.bonus, s.bonusLowest, s.bonusHighest));
            // Both records run across all twenty rounds, because a single ticket can show neither
            // the reach of the pool nor an overlap between the pools.
            for (int b : t.bonus) {
                seenBonus.insert(b);
                bonusMetMain = bonusMetMain || std::find(t.main.begin(), t.main.end(), b) != t.main.end();
            }
        }
    }
    if (bonusSize > 0) {
        // Two hundred tickets reach both ends of a small pool, and the pools are apart.
        QVERIFY(seenBonus.count(s.bonusLowest) == 1 && seenBonus.count(s.bonusHighest) == 1);
        // In 5/5+3/1-3 the overlap is certain, as the main numbers are 1 to 5 and the bonus
        // numbers 1 to 3. For bigger bonus pools it is left to chance and not demanded.
        if (s.bonusHighest <= 12)
            QVERIFY(bonusMetMain);
    }
}

// A third is a third of each pool's own ranking: the main numbers of a ticket come from
// the main pool's top third, the bonus from the bonus pool's.
void TestGamePicks::thirdsAreTakenPerPool()
{
    // 5/15 + 1/1-6: main 1..5 drawn most, then 6..10, then 11..15; bonus 6 most, 1 least.
    GameDraws db = gameWith(QStringLiteral("5/15+1/6"), {});
    // Appends the same draw several times, so the last argument is what each of its numbers gains
    // in the ranking. The arrays of a draw are filled from index 0.
    auto add = [&db](std::vector<int> main, int bonus, int times) {
        for (int i = 0; i < times; ++i) {
            GameDraw d;
            for (size_t k = 0; k < main.size(); ++k)
                d.main[k] = quint8(main[k]);
            d.bonus[0] = quint8(bonus);
            db.draws.push_back(d);
        }
    };
    // After the six calls 1 has been drawn 7 times, 2 to 6 and 11 to 13 five times, and 7 to 10,
    // 14 and 15 three times. The top five are therefore 1 and then, by number order among equals,
    // 2 to 5.
    add({1, 2, 3, 4, 5}, 6, 5);
    add({6, 7, 8, 9, 10}, 5, 3);
    add({11, 12, 13, 14, 15}, 4, 2);
    add({11, 12, 13, 14, 15}, 3, 1);
    add({1, 6, 11, 12, 13}, 2, 1);
    add({1, 6, 11, 12, 13}, 1, 1);
    // thirdRanks splits 15 numbers 5 / 5 / 5 and 6 numbers 2 / 2 / 2.
    QCOMPARE(gamePoolNumbers(db, false, Source::TopThird), (std::vector<int>{1, 2, 3, 4, 5}));
    QCOMPARE(gamePoolNumbers(db, true, Source::TopThird), (std::vector<int>{6, 5}));
    // 1, 2 and 3 were drawn once each: equal counts rank in number order.
    QCOMPARE(gamePoolNumbers(db, true, Source::BottomThird), (std::vector<int>{2, 3}));

    FakeRandom random;
    const GamePicks top = pickGameTickets(db, {10, 5, Source::TopThird}, random);
    QCOMPARE(top.result, PickResult::Picked);
    for (const PickedTicket& t : top.tickets) {
        // Five places and a top third of five numbers leave one possible set, so the test needs no
        // knowledge of the random sequence.
        QCOMPARE(t.main, (std::vector<int>{1, 2, 3, 4, 5}));
        QVERIFY(t.bonus == std::vector<int>{5} || t.bonus == std::vector<int>{6});
    }
    const GamePicks bottom = pickGameTickets(db, {10, 5, Source::BottomThird}, random);
    QCOMPARE(bottom.result, PickResult::Picked);
    for (const PickedTicket& t : bottom.tickets)
        QVERIFY(t.bonus == std::vector<int>{2} || t.bonus == std::vector<int>{3});
}

void TestGamePicks::thirdsThatCannotGiveATicket_data()
{
    QTest::addColumn<GameDraws>("db");
    QTest::addColumn<int>("source");
    QTest::addColumn<PickResult>("result");
    QTest::newRow("no draws") << gameWith(QStringLiteral("5/69+1/26"), {}) << Source::TopThird << PickResult::NoRecords;
    // Three draws of five cover at most 15 of the 69 numbers, so the bottom third must hold some
    // with a count of zero.
    QTest::newRow("a main number never drawn")
        << gameOfCount(QStringLiteral("5/69+1/26"), 3) << Source::BottomThird << PickResult::ThirdNotDrawn;
    // Twelve draws with one bonus each leave at least 14 of the 26 bonus numbers undrawn, more
    // than a third of that pool.
    QTest::newRow("a bonus number never drawn")
        << gameOfCount(QStringLiteral("5/10+1/26"), 12) << Source::BottomThird << PickResult::ThirdNotDrawn;
    // Twelve numbers split into thirds of 4, and a ticket needs 5 different ones.
    QTest::newRow("a third smaller than a ticket")
        << gameOfCount(QStringLiteral("5/12"), 20) << Source::TopThird << PickResult::GaveUp;
    QTest::newRow("full range needs no draws") << gameWith(QStringLiteral("5/12"), {}) << Source::FullRange
                                               << PickResult::Picked;
}

void TestGamePicks::thirdsThatCannotGiveATicket()
{
    QFETCH(GameDraws, db);
    QFETCH(int, source);
    QFETCH(PickResult, result);
    FakeRandom random;
    const GamePicks picks = pickGameTickets(db, {3, db.game.shape.ticketMax, source}, random);
    QCOMPARE(picks.result, result);
    // A failed request gives back no tickets at all, not the part that was finished.
    QCOMPARE(picks.tickets.size(), size_t(result == PickResult::Picked ? 3 : 0));
}

// The main numbers keep the classic columns 5, 10, ...; a "+" and the bonus follow, and a
// Superzahl 0 prints as 0.
void TestGamePicks::printoutCarriesTheBonusColumns()
{
    Game game;
    game.name = QStringLiteral("Lotto 6 aus 49");
    game.shape = *parseShape(u"6/49+1/0-9");
    FakePlatform p;
    // This answers the "Continue with Printout." question; the printed lines below depend on it.
    p.answers = {Answer::Yes};
    printGameTickets({{{1, 2, 5, 17, 30, 49}, {0}}, {{7, 8, 9, 10, 44, 45}, {9}}}, game, p);
    QCOMPARE(p.messages.size(), 1);
    QCOMPARE(p.messages[0].text, QString("Continue with Printout."));
    const QString rule = QString(4, ' ') + QString(40, '_');
    // Four heading lines come first, then three for each ticket: numbers, rule and blank. Numbers
    // are right-aligned five characters apart, and the "+" takes up a whole column of its own, so
    // the bonus ends ten characters after the last main number.
    const QStringList expected{
        "", "    Lotto 6 aus 49  6/49+1/0-9", rule, "",
        "      1    2    5   17   30   49    +    0", rule, "",
        "      7    8    9   10   44   45    +    9", rule, "",
    };
    QCOMPARE(p.printerDevice.allLines(), expected);

    FakePlatform none;
    printGameTickets({}, game, none);
    QCOMPARE(none.messages.size(), 1);
    QCOMPARE(none.messages[0].text, QString("No numbers to print. Click Calculate"));
    QVERIFY(none.printerDevice.jobs.isEmpty());
}

// No application object is created, as these tests open no widgets. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestGamePicks)
#include "test_game_picks.moc"
