#include "wheels/wheel_draws.h"

#include "draws/draw_list.h"
#include "platform/dates.h"
#include "shell/shared_state.h"

#include <algorithm>

namespace nb {

int wheelTicketSize(const SharedState& state)
{
    return numbersPerDraw(state);
}

namespace {

bool drawn(const Draw& draw, int number)
{
    return number >= 1 && number < 64 && (draw.mask & bitOf(number)) != 0;
}

QString timesText(int n)
{
    return n == 1 ? QStringLiteral("1 draw") : QStringLiteral("%1 draws").arg(n);
}

} // namespace

WheelDrawsCheck checkAgainstDraws(const Wheel& wheel, const DrawList& list)
{
    const WheelRequest& request = wheel.request;
    WheelDrawsCheck check;
    check.bestWhenMet.assign(std::size_t(request.ticketSize + 1), 0);
    check.draws.reserve(std::size_t(list.draws.size()));
    for (const Draw& draw : list.draws) {
        WheelDrawResult r;
        r.record = draw.record;
        r.date = draw.date;
        r.yoursDrawn = int(std::count_if(request.numbers.begin(), request.numbers.end(),
                                         [&](int n) { return drawn(draw, n); }));
        const bool keysDrawn =
            std::all_of(request.keys.begin(), request.keys.end(), [&](int n) { return drawn(draw, n); });
        r.condition = keysDrawn && r.yoursDrawn >= request.m;
        for (const Ticket& ticket : wheel.tickets)
            r.bestMatch = std::max(r.bestMatch, int(std::count_if(ticket.begin(), ticket.end(),
                                                                  [&](int n) { return drawn(draw, n); })));
        if (r.condition) {
            ++check.conditionMet;
            if (r.bestMatch < request.t)
                ++check.guaranteeMissed;
            ++check.bestWhenMet[std::size_t(std::min(r.bestMatch, request.ticketSize))];
        }
        check.draws.push_back(r);
    }
    return check;
}

QStringList drawsCheckLines(const Wheel& wheel, const WheelDrawsCheck& check, const DateService& dates)
{
    const WheelRequest& r = wheel.request;
    const QString condition = QStringLiteral("%1 or more of your %2 numbers drawn%3")
                                  .arg(r.m)
                                  .arg(r.numbers.size())
                                  .arg(r.keys.empty() ? QString() : QStringLiteral(", every key number among them"));
    QStringList lines;
    if (check.draws.empty()) {
        lines << QStringLiteral("There are no draws in memory to check against.");
        return lines;
    }
    lines << QStringLiteral("The guarantee's condition (%1) happened in %2 of %3.")
                 .arg(condition)
                 .arg(check.conditionMet)
                 .arg(timesText(int(check.draws.size())));
    if (check.conditionMet > 0) {
        QStringList matches;
        for (int j = int(check.bestWhenMet.size()) - 1; j >= 0; --j)
            if (check.bestWhenMet[std::size_t(j)] > 0)
                matches << QStringLiteral("%1 in %2").arg(j).arg(timesText(check.bestWhenMet[std::size_t(j)]));
        lines << QStringLiteral("Each time the best ticket matched: ") + matches.join(QStringLiteral(", ")) + u'.';
    }
    if (check.guaranteeMissed > 0)
        lines << QStringLiteral("The guarantee failed in %1: no ticket held %2 of the numbers drawn.")
                     .arg(timesText(check.guaranteeMissed))
                     .arg(r.t);
    if (check.conditionMet > 0) {
        lines << QString();
        for (const WheelDrawResult& d : check.draws) {
            if (!d.condition)
                continue;
            const QString date = d.date.isValid() ? dates.format(d.date) : QStringLiteral("no date");
            lines << QStringLiteral("Draw %1 (%2): %3 of your numbers drawn, the best ticket matched %4")
                         .arg(d.record)
                         .arg(date)
                         .arg(d.yoursDrawn)
                         .arg(d.bestMatch);
        }
    }
    return lines;
}

} // namespace nb
