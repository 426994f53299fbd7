/*
 * Checks how a player's bonus numbers become the sets played on tickets, and how a wheel is scored
 * against a game's draws. The first part is table driven: a row gives a game shape, the numbers,
 * the way of play and either the expected sets or the refusal text. The second builds a small
 * database and wheel by hand, so that its counts can be worked out on paper.
 */
#include "games/game.h"
#include "support/game_fixture.h"
#include "wheels/wheel_bonus.h"
#include "wheels/wheel_draws.h"

#include <QtTest>

using namespace nb;
using nb::test::gameWith;

class TestWheelBonus : public QObject {
    Q_OBJECT
private slots:
    void bonusSets_data();
    void bonusSets();
    void checkAgainstAGameDatabase();
};

// Kept fixed: exactly B numbers, one set. Wheeled apart: every B of them. Each within the
// separate pool, none twice; the supplementaries of a game are nobody's to choose.
void TestWheelBonus::bonusSets_data()
{
    // The column names must match the QFETCH names in bonusSets(), which are looked up at run
    // time. An empty error stands for success, and only then is the sets column compared.
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<bool>("apart");
    QTest::addColumn<QList<QList<int>>>("sets");
    QTest::addColumn<QString>("error");
    QTest::newRow("Powerball fixed") << "5/69+1/26" << QList<int>{7} << false << QList<QList<int>>{{7}} << "";
    QTest::newRow("Powerball apart") << "5/69+1/26" << QList<int>{26, 1, 9} << true
                                     << QList<QList<int>>{{1}, {9}, {26}} << "";
    QTest::newRow("two stars apart") << "5/50+2/12" << QList<int>{3, 1, 12} << true
                                     << QList<QList<int>>{{1, 3}, {1, 12}, {3, 12}} << "";
    QTest::newRow("Superzahl 0 kept") << "6/49+1/0-9" << QList<int>{0} << false << QList<QList<int>>{{0}} << "";
    // A success with no sets, unlike the refusals below: the result holds a value, and that value
    // is an empty list.
    QTest::newRow("supplementaries: none") << "6/59+1s" << QList<int>{} << false << QList<QList<int>>{} << "";
    QTest::newRow("outside the pool") << "5/69+1/26" << QList<int>{27} << false << QList<QList<int>>{}
                                      << "Bonus number 27 is not in the bonus pool: it runs from 1 to 26.";
    QTest::newRow("below a pool from 1") << "5/50+2/12" << QList<int>{0, 5} << false << QList<QList<int>>{}
                                         << "Bonus number 0 is not in the bonus pool: it runs from 1 to 12.";
    QTest::newRow("twice") << "5/50+2/12" << QList<int>{5, 5} << false << QList<QList<int>>{}
                           << "Bonus number 5 is there twice.";
    QTest::newRow("fixed needs B") << "5/50+2/12" << QList<int>{5} << false << QList<QList<int>>{}
                                   << "Type 2 bonus number(s) to keep on every ticket.";
    QTest::newRow("apart needs B") << "5/50+2/12" << QList<int>{} << true << QList<QList<int>>{}
                                   << "Type at least 2 bonus number(s) to wheel apart.";
    // Ten numbers taken three at a time make 10*9*8/6 = 120 sets, over the limit of 100. The wide
    // pool keeps all ten in range.
    QTest::newRow("too many sets") << "5/50+3/0-99" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << true
                                   << QList<QList<int>>{} << "So many bonus numbers make more than 100 sets of 3: choose fewer.";
}

void TestWheelBonus::bonusSets()
{
    QFETCH(QString, shape);
    QFETCH(QList<int>, numbers);
    QFETCH(bool, apart);
    QFETCH(QList<QList<int>>, sets);
    QFETCH(QString, error);
    QString why;
    const auto got = nb::bonusSets(*parseShape(shape), std::vector<int>(numbers.begin(), numbers.end()),
                                   apart ? BonusPlay::Apart : BonusPlay::Fixed, &why);
    QCOMPARE(got.has_value(), error.isEmpty());
    QCOMPARE(why, error);
    if (!got)
        return;
    QList<QList<int>> gotSets;
    for (const Ticket& t : *got)
        gotSets.append(QList<int>(t.begin(), t.end()));
    // The comparison is by order too: 26, 1, 9 wheeled apart must come back as 1, 9, 26.
    QCOMPARE(gotSets, sets);
}

// A game database is checked on its main numbers, numbers above 63 included (the classic
// draw list holds a 64-bit mask), each draw numbered from 1 in the database's order.
void TestWheelBonus::checkAgainstAGameDatabase()
{
    const GameDraws db = gameWith(QStringLiteral("5/69+1/26"), {{{60, 64, 65, 66, 69}, {64}},
                                                               {{1, 2, 3, 64, 69}, {65}},
                                                               {{10, 11, 12, 13, 14}, {66}}});
    Wheel wheel;
    wheel.request.numbers = {64, 65, 66, 67, 68, 69};
    wheel.request.ticketSize = 5;
    wheel.request.t = 3;
    wheel.request.m = 3;
    // Not a full 3 if 3 wheel: 68 and 69 never share a ticket, so 64 68 69 is uncovered. The zero
    // misses below speak for these three draws only.
    wheel.tickets = {{64, 65, 66, 67, 68}, {64, 65, 66, 67, 69}};
    const WheelDrawsCheck check = checkAgainstDraws(wheel, db);
    QCOMPARE(check.draws.size(), size_t(3));
    QCOMPARE(check.draws[0].record, 1);
    QCOMPARE(check.draws[0].date, db.draws[0].date);
    // Drawn are 64, 65, 66 and 69, which meets the condition of 3. The second ticket holds all
    // four, the first only three, so the best match is 4.
    QCOMPARE(check.draws[0].yoursDrawn, 4);
    QVERIFY(check.draws[0].condition);
    QCOMPARE(check.draws[0].bestMatch, 4);
    // The bonus 65 of the second draw is no main number: two of the player's, no condition.
    QCOMPARE(check.draws[1].yoursDrawn, 2);
    QVERIFY(!check.draws[1].condition);
    QCOMPARE(check.draws[2].bestMatch, 0);
    QCOMPARE(check.conditionMet, 1);
    QCOMPARE(check.guaranteeMissed, 0);
}

QTEST_APPLESS_MAIN(TestWheelBonus)
#include "test_wheel_bonus.moc"
