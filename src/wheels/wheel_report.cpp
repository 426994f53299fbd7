/*
 * Turns a wheel and the results worked out for it into English text. The functions keep no state
 * between calls, and the printout is put together from a WheelReport whose cost, proof and shares
 * are already text. The costly step is sharesBeyondGuarantee(), which can be stopped; shareLines()
 * words its result. Ticket counts, bounds and money use a fixed US locale, so they read the same
 * whatever the system's settings.
 */
#include "wheels/wheel_report.h"

#include "wheels/wheel_file.h"

#include <QLocale>

#include <algorithm>

namespace nb {

namespace {

QString grouped(std::uint64_t n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qulonglong(n));
}

// A list of numbers in lines of at most `perLine`, the first after `lead`, the others
// indented under it.
QStringList wrappedNumbers(const QString& lead, const std::vector<int>& numbers, std::size_t perLine)
{
    QStringList lines;
    if (numbers.empty())
        return {lead + QStringLiteral("none")};
    // 45 numbers at 20 a line give parts from 0, 20 and 40, the last cut to 5. `perLine` must be
    // above 0, or i would never advance.
    for (std::size_t i = 0; i < numbers.size(); i += perLine) {
        const std::vector<int> part(numbers.begin() + std::ptrdiff_t(i),
                                    numbers.begin() + std::ptrdiff_t(std::min(numbers.size(), i + perLine)));
        lines << (i == 0 ? lead : QString(lead.size(), QLatin1Char(' '))) + numberListText(part);
    }
    return lines;
}

// A text in lines of at most `width` characters, broken at blanks; the lines after the
// first indented by two.
QStringList wrapped(const QString& text, int width = 72)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the joining blank: at width 72 a line of 70 characters still takes a one-letter
        // word, but not one of two. Words are not split, so a longer one overruns the width.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line = QStringLiteral("  ");
        } else if (!line.isEmpty()) {
            line += QLatin1Char(' ');
        }
        line += word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

QString ticketCountText(std::size_t tickets, const LowerBound& bound)
{
    const QString count = tickets == 1 ? QStringLiteral("1 ticket") : QStringLiteral("%1 tickets").arg(grouped(tickets));
    switch (bound.kind) {
    case LowerBound::Kind::Schoenheim:
        return QStringLiteral("%1; the lower bound is %2 (Schönheim's bound)").arg(count, grouped(bound.value));
    case LowerBound::Kind::Counting:
        return QStringLiteral("%1; the lower bound is %2 (by counting the sets each ticket meets)")
            .arg(count, grouped(bound.value));
    case LowerBound::Kind::None:
        break;
    }
    return count + QStringLiteral("; lower bound: none known");
}

QString costText(std::size_t tickets, double price, const QString& currency)
{
    const auto money = [&](double amount) {
        return currency + QLocale(QLocale::English, QLocale::UnitedStates).toString(amount, 'f', 2);
    };
    // The total is rounded after multiplying: 3 tickets at 0.333 show 0.33 each but 1.00 together.
    return QStringLiteral("Cost at %1 a ticket: %2").arg(money(price), money(price * double(tickets)));
}

QString ticketsText(const Wheel& wheel)
{
    QString text;
    for (const Ticket& ticket : wheel.tickets)
        text += numberListText(ticket) + QLatin1Char('\n');
    return text;
}

std::vector<MatchShares> sharesBeyondGuarantee(const Wheel& wheel, const std::atomic<bool>* stop,
                                               std::uint64_t limit)
{
    const WheelRequest& r = wheel.request;
    const int keys = int(r.keys.size());
    const int v = int(r.numbers.size());
    std::vector<MatchShares> all;
    for (int d = r.m; d <= std::min(r.ticketSize, v); ++d) {
        // The keys count as drawn, so just the other d - keys numbers vary: 20 numbers with 2 keys
        // and d = 6 give C(18,4) = 3060 draws.
        if (binomial(v - keys, d - keys) > limit) {
            MatchShares skipped;
            skipped.drawn = d;
            skipped.complete = false;
            all.push_back(skipped);
            // Goes on rather than ending, since a larger d can have fewer draws: C(30,19) is over
            // 54 million, C(30,20) about 30 million.
            continue;
        }
        all.push_back(matchShares(wheel, d, stop));
        // Tested after the push, so the count during which the stop came is still in the list, as
        // its last entry.
        if (stop && stop->load())
            break;
    }
    return all;
}

QStringList shareLines(const Wheel& wheel, const std::vector<MatchShares>& shares)
{
    QStringList lines;
    for (const MatchShares& s : shares) {
        QStringList parts;
        // t numbers are guaranteed, so shares start at t + 1: with t = 3 and 6 drawn on tickets of
        // 6, lines for 4, 5 and 6. A count broken off with a `total` above 0 gets no line.
        if (s.complete)
            for (int j = wheel.request.t + 1; j <= std::min(wheel.request.ticketSize, s.drawn); ++j)
                parts << QStringLiteral("  ") + shareText(s, j);
        else if (s.total == 0)
            parts << QStringLiteral("  too many draws to count");
        if (!parts.isEmpty())
            lines << QStringLiteral("If %1 of your numbers are drawn:").arg(s.drawn) << parts;
    }
    return lines;
}

QStringList wheelReportLines(const WheelReport& report)
{
    const WheelRequest& r = report.wheel.request;
    QStringList lines;
    lines << wrappedNumbers(QStringLiteral("Your numbers: "), r.numbers, 20);
    lines << wrappedNumbers(QStringLiteral("Key numbers:  "), r.keys, 20);
    lines << QStringLiteral("Guarantee: %1, tickets of %2 numbers").arg(guaranteeText(r.t, r.m, r.ticketSize)).arg(r.ticketSize);
    lines << ticketCountText(report.wheel.tickets.size(), report.bound);
    // An empty cost or proof wraps to no lines, so it leaves no gap.
    for (const QString& text : QStringList{report.cost, report.proof})
        lines << wrapped(text);
    for (const QString& share : report.shares)
        lines << wrapped(share);
    lines << QString();
    // As wide as the last row number: with 120 tickets, row 7 is padded to three places and the
    // columns stay aligned.
    const int numberWidth = int(QString::number(std::max<std::size_t>(report.wheel.tickets.size(), 1)).size());
    int row = 0;
    for (const Ticket& ticket : report.wheel.tickets) {
        QString line = QString::number(++row).rightJustified(numberWidth) + QLatin1Char('.');
        for (int n : ticket)
            line += QString::number(n).rightJustified(4);
        lines << line;
    }
    return lines;
}

} // namespace nb
