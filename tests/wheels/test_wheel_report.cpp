// The texts a wheel is shown and printed with, and the check against the draws.
#include "draws/draw_list.h"
#include "platform/dates.h"
#include "wheels/wheel_draws.h"
#include "wheels/wheel_report.h"

#include <QTest>

using namespace nb;

namespace {

// The Fano plane: every pair of 1..7 on one of the seven triples.
Wheel fano()
{
    WheelRequest request;
    request.numbers = {1, 2, 3, 4, 5, 6, 7};
    request.ticketSize = 3;
    request.t = request.m = 2;
    return wheelFromDesign(request, {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}});
}

// The record number doubles as the day of January 2024, so it must lie between 1 and 31 for the
// date to be valid.
Draw draw(int record, std::initializer_list<int> numbers)
{
    Draw d;
    d.record = record;
    d.date = QDate(2024, 1, record);
    int i = 0;
    for (int n : numbers) {
        // The slots fill from 0 in the order given, and the mask gets the same numbers as bits, so
        // the two forms of the draw agree.
        d.numbers[std::size_t(i++)] = n;
        d.mask |= bitOf(n);
    }
    return d;
}

} // namespace

class TestWheelReport : public QObject {
    Q_OBJECT
private slots:
    void countBesideTheBound_data()
    {
        // The kind travels as an int and is cast back to LowerBound::Kind in the test body.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("covering") << int(LowerBound::Kind::Schoenheim)
                                  << "1,540 tickets; the lower bound is 1,200 (Schönheim's bound)";
        QTest::newRow("lotto") << int(LowerBound::Kind::Counting)
                               << "1,540 tickets; the lower bound is 1,200 (by counting the sets each ticket meets)";
        QTest::newRow("none") << int(LowerBound::Kind::None) << "1,540 tickets; lower bound: none known";
    }
    void countBesideTheBound()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        // The value 1200 is passed for Kind::None too, so that row also shows that a bound of no
        // known kind keeps its value out of the text.
        QCOMPARE(ticketCountText(1540, LowerBound{LowerBound::Kind(kind), 1200}), text);
    }

    void costAtThePrice()
    {
        QCOMPARE(costText(77, 1, QStringLiteral("$")), QStringLiteral("Cost at $1.00 a ticket: $77.00"));
        // 1540 tickets at 2.5 make 3850: the price gets two decimals, the total a thousands comma,
        // and the currency text stands directly before both.
        QCOMPARE(costText(1540, 2.5, QStringLiteral("E")), QStringLiteral("Cost at E2.50 a ticket: E3,850.00"));
    }

    void sharesBeyondTheGuarantee()
    {
        const Wheel wheel = fano();
        const std::vector<MatchShares> shares = sharesBeyondGuarantee(wheel);
        // Draws of 2 and 3 of the numbers: a ticket of 3 can hold all 3 only.
        QCOMPARE(shares.size(), std::size_t(2));
        // Of the 35 draws of 3 the seven tickets match one each in full, and 7/35 is 20 %. The
        // draws of 2 are counted in the shares but get no lines, since two numbers cannot give
        // more than the guaranteed 2.
        QCOMPARE(shareLines(wheel, shares), (QStringList{QStringLiteral("If 3 of your numbers are drawn:"),
                                                         QStringLiteral("  3 if 3: 20 % of such draws")}));
        // A count too large to walk is said so, not walked.
        const std::vector<MatchShares> capped = sharesBeyondGuarantee(wheel, nullptr, 30);
        // The limit of 30 lies between the 21 draws of 2 and the 35 draws of 3, so it is the draws
        // of 3 that go uncounted. Their heading stays, with the reason in place of a percentage.
        QCOMPARE(shareLines(wheel, capped), (QStringList{QStringLiteral("If 3 of your numbers are drawn:"),
                                                         QStringLiteral("  too many draws to count")}));
    }

    void printedLinesInFixedColumns()
    {
        WheelReport report;
        report.wheel = fano();
        report.bound = {LowerBound::Kind::Schoenheim, 7};
        report.proof = QStringLiteral("Checked.");
        const QStringList lines = wheelReportLines(report);
        QCOMPARE(lines.mid(0, 5), (QStringList{QStringLiteral("Your numbers: 1 2 3 4 5 6 7"),
                                               QStringLiteral("Key numbers:  none"),
                                               QStringLiteral("Guarantee: 2 if 2, tickets of 3 numbers"),
                                               QStringLiteral("7 tickets; the lower bound is 7 (Schönheim's bound)"),
                                               QStringLiteral("Checked.")}));
        // The tickets start at index 6. Each number is set right in four places after the ticket's
        // own number, which needs one digit here as there are seven tickets.
        QCOMPARE(lines[6], QStringLiteral("1.   1   2   3"));
        QCOMPARE(lines.last(), QStringLiteral("7.   3   5   6"));
        // A long text is broken at blanks to stay on the page.
        report.proof = QStringLiteral("Check failed: 3 of 1,540 sets of 3 of your numbers with your key numbers meet "
                                      "no ticket in 3, for example 1 2 3");
        const QStringList broken = wheelReportLines(report);
        // This line is 72 characters long and the next word would make it 77, so the break falls
        // before "meet". The rest goes on at index 5, indented by two blanks.
        QCOMPARE(broken[4], QStringLiteral("Check failed: 3 of 1,540 sets of 3 of your numbers with your key numbers"));
        QCOMPARE(broken[5], QStringLiteral("  meet no ticket in 3, for example 1 2 3"));
        // Many numbers wrap under their heading.
        report.wheel.request.numbers.clear();
        // Only the heading's numbers change; the tickets stay those of the seven-number wheel,
        // which is enough to test the wrapping.
        for (int n = 1; n <= 25; ++n)
            report.wheel.request.numbers.push_back(n);
        const QStringList wrapped = wheelReportLines(report);
        // The row ends after twenty numbers, and the next one is indented by 14 blanks, the length
        // of "Your numbers: ", so that the numbers line up.
        QVERIFY(wrapped[0].endsWith(QStringLiteral(" 19 20")));
        QCOMPARE(wrapped[1], QStringLiteral("              21 22 23 24 25"));
    }

    // A wheel with a ticket changed breaks its guarantee in a draw: the check says so.
    void againstTheDraws()
    {
        Wheel wheel = fano();
        wheel.tickets[0] = {1, 2, 4}; // the pair 2 3 is on no ticket now
        DrawList list;
        // Draw 1 has 2 and 3, which now share no ticket, so its best match is 1. Draw 2 is a whole
        // ticket and matches 3. Draw 3 has only the 1 from the wheel, below the two numbers the
        // guarantee asks for, so it counts neither as met nor as missed.
        list.draws = {draw(1, {2, 3, 9}), draw(2, {1, 4, 5}), draw(3, {1, 8, 9})};
        const WheelDrawsCheck check = checkAgainstDraws(wheel, list);
        QCOMPARE(check.conditionMet, 2);
        QCOMPARE(check.guaranteeMissed, 1);
        QCOMPARE(check.draws[0].bestMatch, 1);
        QCOMPARE(check.draws[1].bestMatch, 3);
        QVERIFY(!check.draws[2].condition);
        QCOMPARE(check.draws[2].yoursDrawn, 1);
        // The locale is fixed because the date in the last line compared depends on it; the
        // machine's own locale could write 01/01/2024 differently.
        const DateService dates{QLocale(QLocale::English, QLocale::UnitedStates)};
        const QStringList lines = drawsCheckLines(wheel, check, dates);
        QCOMPARE(lines[0], QStringLiteral("The guarantee's condition (2 or more of your 7 numbers drawn) happened in 2 "
                                          "of 3 draws."));
        // Only the two draws that met the condition are counted here, with the higher match first.
        QCOMPARE(lines[1], QStringLiteral("Each time the best ticket matched: 3 in 1 draw, 1 in 1 draw."));
        QCOMPARE(lines[2], QStringLiteral("The guarantee failed in 1 draw: no ticket held 2 of the numbers drawn."));
        QCOMPARE(lines[4], QStringLiteral("Draw 1 (01/01/2024): 2 of your numbers drawn, the best ticket matched 1"));
    }
};

QTEST_GUILESS_MAIN(TestWheelReport)
#include "test_wheel_report.moc"
