#include "wheels/wheel.h"
#include "wheels/wheel_bound.h"
#include "wheels/wheel_proof.h"

#include <QTest>

using namespace nb;

namespace {

// The Fano plane: every pair of 1..7 on exactly one ticket, so any change breaks it.
const std::vector<Ticket> Fano = {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};

Wheel plainWheel(int v, int k, int t, int m, std::vector<Ticket> tickets)
{
    Wheel wheel;
    for (int n = 1; n <= v; ++n)
        wheel.request.numbers.push_back(n);
    wheel.request.ticketSize = k;
    wheel.request.t = t;
    wheel.request.m = m;
    wheel.tickets = std::move(tickets);
    return wheel;
}

} // namespace

class TestWheelLogic : public QObject {
    Q_OBJECT
private slots:
    void schoenheimBound_data();
    void schoenheimBound();
    void lottoBound();
    void proofCatchesOneChangedTicket_data();
    void proofCatchesOneChangedTicket();
    void proofOfLottoAndFullWheels();
    void relabellingKeepsTheGuarantee();
    void keysAreOnEveryTicketAndTheProofNeedsThem();
    void matchSharesOfTheFanoPlane();
    void requestRefusals_data();
    void requestRefusals();
};

void TestWheelLogic::schoenheimBound_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("t");
    QTest::addColumn<qulonglong>("bound"); // 0: none (overflow or no such shape)
    // Worked by hand, innermost ceiling first.
    QTest::newRow("C(7,3,2): ceil(7/3*3)") << 7 << 3 << 2 << 7ull;
    QTest::newRow("C(22,6,3): 5, 21, 77") << 22 << 6 << 3 << 77ull;
    QTest::newRow("C(23,6,3): 6, 27, 104") << 23 << 6 << 3 << 104ull;
    QTest::newRow("C(10,6,4): 3, 6, 11, 19") << 10 << 6 << 4 << 19ull;
    QTest::newRow("C(13,6,5): 5, 17, 47, 113, 245") << 13 << 6 << 5 << 245ull;
    QTest::newRow("C(49,6,3): 12, 116, 948") << 49 << 6 << 3 << 948ull;
    QTest::newRow("C(10,3,1): ceil(10/3)") << 10 << 3 << 1 << 4ull;
    QTest::newRow("full wheel C(10,6,6) = C(10,6)") << 10 << 6 << 6 << 210ull;
    QTest::newRow("one ticket C(6,6,3)") << 6 << 6 << 3 << 1ull;
    QTest::newRow("C(99,20,20) overflows") << 99 << 20 << 20 << 0ull;
    QTest::newRow("k > v") << 5 << 6 << 3 << 0ull;
}

void TestWheelLogic::schoenheimBound()
{
    QFETCH(int, v);
    QFETCH(int, k);
    QFETCH(int, t);
    QFETCH(qulonglong, bound);
    const std::optional<std::uint64_t> got = nb::schoenheimBound(v, k, t);
    QCOMPARE(got.value_or(0), bound);
    const LowerBound lb = lowerBound({v, k, t, t});
    QCOMPARE(lb.kind, bound ? LowerBound::Kind::Schoenheim : LowerBound::Kind::None);
    QCOMPARE(lb.value, bound);
}

void TestWheelLogic::lottoBound()
{
    // L(10,5,4,3): a ticket meets C(5,3)C(5,1) + C(5,4) = 55 of the 210 4-sets in 3 or more:
    // ceil(210/55) = 4; the union bound ceil((10-4+3)/5) = 2 is weaker.
    LowerBound lb = lowerBound({10, 5, 3, 4});
    QCOMPARE(lb.kind, LowerBound::Kind::Counting);
    QCOMPARE(lb.value, 4ull);
    // L(30,6,6,1): every 6-set meets a ticket: the tickets hold 25 numbers, ceil(25/6) = 5,
    // while counting gives only ceil(C(30,6) / (C(30,6) - C(24,6))) = 2.
    lb = lowerBound({30, 6, 1, 6});
    QCOMPARE(lb.value, 5ull);
}

void TestWheelLogic::proofCatchesOneChangedTicket_data()
{
    QTest::addColumn<int>("ticket");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("first ticket, 3 -> 4") << 0 << 3 << 4;
    QTest::newRow("first ticket, 1 -> 7") << 0 << 1 << 7;
    QTest::newRow("middle ticket, 6 -> 1") << 3 << 6 << 1;
    QTest::newRow("last ticket, 5 -> 2") << 6 << 5 << 2;
    QTest::newRow("number off the wheel, 7 -> 40") << 4 << 7 << 40;
}

void TestWheelLogic::proofCatchesOneChangedTicket()
{
    QFETCH(int, ticket);
    QFETCH(int, from);
    QFETCH(int, to);
    Wheel wheel = plainWheel(7, 3, 2, 2, Fano);
    WheelProof proof = proveWheel(wheel);
    QVERIFY(proof.holds());
    QCOMPARE(proof.checked, 21ull);
    QCOMPARE(proofText(wheel, proof), QStringLiteral("Checked: every 2 of your 7 numbers are on one ticket (21 of 21)"));

    Ticket& changed = wheel.tickets[std::size_t(ticket)];
    *std::find(changed.begin(), changed.end(), from) = to;
    proof = proveWheel(wheel);
    QVERIFY(!proof.holds());
    // The two pairs of `from` with the others were on that ticket alone.
    QCOMPARE(proof.checked, 21ull);
    QCOMPARE(proof.covered, 19ull);
    QCOMPARE(proof.failure.size(), 2u);
    QVERIFY(std::find(proof.failure.begin(), proof.failure.end(), from) != proof.failure.end());
    QVERIFY(proofText(wheel, proof).startsWith(QStringLiteral("Check failed: 2 of 21 sets of 2")));
}

void TestWheelLogic::proofOfLottoAndFullWheels()
{
    // "2 if 3" on 7 numbers: two tickets {1,2,3}, {4,5,6} leave 7 with one of each: {1,4,7}
    // meets both in one number only.
    Wheel lotto = plainWheel(7, 3, 2, 3, {{1, 2, 3}, {4, 5, 6}});
    WheelProof proof = proveWheel(lotto);
    QCOMPARE(proof.checked, 35ull);
    QVERIFY(!proof.holds());
    // 3-sets meeting a ticket in two or more: per ticket its pairs with any of the four
    // others (12) and itself (1); none meets both tickets so (that needs four numbers).
    QCOMPARE(proof.covered, 26ull);
    lotto.tickets.push_back({1, 4, 7});
    lotto.tickets.push_back({2, 5, 7});
    lotto.tickets.push_back({3, 6, 7});
    proof = proveWheel(lotto);
    QCOMPARE(proof.covered, proof.checked);
    QVERIFY(proofText(lotto, proof).startsWith(QStringLiteral("Checked: every 3 of your 7 numbers meet one ticket in at least 2")));

    Wheel full = plainWheel(8, 5, 5, 5, fullDesign(8, 5));
    QCOMPARE(full.tickets.size(), 56u);
    QVERIFY(proveWheel(full).holds());
    full.tickets.pop_back();
    QCOMPARE(proveWheel(full).covered, 55ull);
}

void TestWheelLogic::relabellingKeepsTheGuarantee()
{
    WheelRequest request;
    request.numbers = {44, 5, 31, 12, 19, 40, 23};
    request.ticketSize = 3;
    request.t = request.m = 2;
    QVERIFY(checkRequest(request).isEmpty());
    QCOMPARE(designShape(request), (DesignShape{7, 3, 2, 2}));
    const Wheel wheel = wheelFromDesign(request, Fano);
    QCOMPARE(wheel.request.numbers, (std::vector<int>{5, 12, 19, 23, 31, 40, 44}));
    QCOMPARE(wheel.tickets.front(), (Ticket{5, 12, 19}));
    QCOMPARE(wheel.tickets.back(), (Ticket{19, 31, 40}));
    QVERIFY(proveWheel(wheel).holds());
}

void TestWheelLogic::keysAreOnEveryTicketAndTheProofNeedsThem()
{
    // Keys 3 and 8 and "4 if 4" on tickets of 5: the other seven numbers carry a "2 if 2"
    // design on tickets of 3.
    WheelRequest request;
    request.numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    request.keys = {8, 3};
    request.ticketSize = 5;
    request.t = request.m = 4;
    QVERIFY(checkRequest(request).isEmpty());
    QCOMPARE(designShape(request), (DesignShape{7, 3, 2, 2}));
    QCOMPARE(wheeledNumbers(request), (std::vector<int>{1, 2, 4, 5, 6, 7, 9}));
    Wheel wheel = wheelFromDesign(request, Fano);
    QCOMPARE(wheel.tickets.size(), 7u);
    for (const Ticket& ticket : wheel.tickets) {
        QCOMPARE(ticket.size(), 5u);
        QVERIFY(std::binary_search(ticket.begin(), ticket.end(), 3));
        QVERIFY(std::binary_search(ticket.begin(), ticket.end(), 8));
    }
    WheelProof proof = proveWheel(wheel);
    QVERIFY(proof.holds());
    QCOMPARE(proof.checked, 21ull); // the 4-sets with both keys: C(7,2)
    QVERIFY(proofText(wheel, proof).contains(QStringLiteral("with your key numbers")));

    // A key struck from one ticket: the draws of that ticket's pairs with both keys fail.
    Ticket& first = wheel.tickets.front();
    first.erase(std::find(first.begin(), first.end(), 8));
    first.push_back(9);
    std::sort(first.begin(), first.end());
    proof = proveWheel(wheel);
    QVERIFY(!proof.holds());
    QVERIFY(std::find(proof.failure.begin(), proof.failure.end(), 3) != proof.failure.end());
    QVERIFY(std::find(proof.failure.begin(), proof.failure.end(), 8) != proof.failure.end());
}

void TestWheelLogic::matchSharesOfTheFanoPlane()
{
    const Wheel wheel = plainWheel(7, 3, 2, 2, Fano);
    // Of the 35 draws of 3, the 7 tickets match all 3; every other draw holds a pair, so 2.
    MatchShares shares = matchShares(wheel, 3);
    QVERIFY(shares.complete);
    QCOMPARE(shares.total, 35ull);
    QCOMPARE(shares.bestMatch, (std::vector<std::uint64_t>{0, 0, 28, 7}));
    QCOMPARE(shareText(shares, 3), QStringLiteral("3 if 3: 20 % of such draws"));
    QCOMPARE(shareText(shares, 2), QStringLiteral("2 if 3: 100 % of such draws"));
    // Of the 35 draws of 4, 28 hold a whole ticket (each ticket with any of the 4 others; no
    // 4-set holds two, they would need 5 numbers); the other 7 still hold a pair.
    shares = matchShares(wheel, 4);
    QCOMPARE(shares.total, 35ull);
    QCOMPARE(shares.bestMatch[3], 28ull);
    QCOMPARE(shares.bestMatch[2], 7ull);
    // One ticket on 40 numbers: a 6-draw matching 6 of them is 1 in C(40,6).
    Wheel single = plainWheel(40, 6, 6, 6, {{1, 2, 3, 4, 5, 6}});
    shares = matchShares(single, 6);
    QCOMPARE(shares.total, 3838380ull);
    QCOMPARE(shares.bestMatch[6], 1ull);
    QCOMPARE(shareText(shares, 6), QStringLiteral("6 if 6: under 1 % of such draws"));
}

void TestWheelLogic::requestRefusals_data()
{
    QTest::addColumn<std::vector<int>>("numbers");
    QTest::addColumn<std::vector<int>>("keys");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("m");
    QTest::addColumn<QString>("reason");
    const std::vector<int> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("fine") << ten << std::vector<int>{7} << 6 << 3 << 4 << QString();
    QTest::newRow("zero") << std::vector<int>{0, 1, 2, 3, 4, 5} << std::vector<int>{} << 6 << 3 << 3 << QStringLiteral("The number 0 is not between 1 and 99.");
    QTest::newRow("100") << std::vector<int>{1, 2, 3, 4, 5, 100} << std::vector<int>{} << 6 << 3 << 3 << QStringLiteral("The number 100 is not between 1 and 99.");
    QTest::newRow("twice") << std::vector<int>{1, 2, 3, 4, 5, 5, 6} << std::vector<int>{} << 6 << 3 << 3 << QStringLiteral("The number 5 is given twice.");
    QTest::newRow("key elsewhere") << ten << std::vector<int>{11} << 6 << 3 << 3 << QStringLiteral("The key number 11 is not among your numbers.");
    QTest::newRow("t > m") << ten << std::vector<int>{} << 6 << 4 << 3 << QStringLiteral("The guarantee 4 if 3 asks for more matches than numbers drawn.");
    QTest::newRow("m > k") << ten << std::vector<int>{} << 6 << 3 << 7 << QStringLiteral("The guarantee 3 if 7 needs tickets of at least 7 numbers.");
    QTest::newRow("too few") << std::vector<int>{1, 2, 3, 4, 5} << std::vector<int>{} << 6 << 3 << 3 << QStringLiteral("A wheel of tickets of 6 numbers needs at least 6 numbers; 5 given.");
    QTest::newRow("keys not fewer than t") << ten << std::vector<int>{1, 2, 3} << 6 << 3 << 3 << QStringLiteral("Key numbers must be fewer than the guarantee (3).");
}

void TestWheelLogic::requestRefusals()
{
    QFETCH(std::vector<int>, numbers);
    QFETCH(std::vector<int>, keys);
    QFETCH(int, k);
    QFETCH(int, t);
    QFETCH(int, m);
    QFETCH(QString, reason);
    WheelRequest request;
    request.numbers = numbers;
    request.keys = keys;
    request.ticketSize = k;
    request.t = t;
    request.m = m;
    QCOMPARE(checkRequest(request), reason);
}

QTEST_GUILESS_MAIN(TestWheelLogic)
#include "test_wheel_logic.moc"
