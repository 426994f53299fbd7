/*
 * Replays past draws against a wheel and words the outcome for the player. Both
 * checkAgainstDraws() overloads walk their own kind of database, reduce each draw to a test of
 * whether a number was drawn, and pass that test to the shared checkDraw(), which works out one
 * result and adds it to the running tallies. The tallies must have their slots before the first
 * draw is checked, because checkDraw() indexes them without growing them. drawsCheckLines() takes
 * the finished check and needs the same wheel it was made from, since it reads m, t and the keys
 * from there.
 */
#include "wheels/wheel_draws.h"

#include "draws/draw_list.h"
#include "games/game_database.h"
#include "games/game_draws.h"
#include "platform/dates.h"
#include "shell/shared_state.h"

#include <algorithm>
#include <bitset>

namespace nb {

int wheelTicketSize(const SharedState& state)
{
    if (isGameDatabase(state))
        return state.GameDb->game.shape.ticketMax;
    return numbersPerDraw(state);
}

namespace {

bool drawn(const Draw& draw, int number)
{
    // The range is tested before the mask, so bitOf() is asked only for 1..63. A wheel number such
    // as 70 simply counts as not drawn.
    return number >= 1 && number < 64 && (draw.mask & bitOf(number)) != 0;
}

QString timesText(int n)
{
    return n == 1 ? QStringLiteral("1 draw") : QStringLiteral("%1 draws").arg(n);
}

} // namespace

namespace {

// One draw against the wheel; `drawn(n)` says whether n is among the draw's numbers.
template <typename Drawn>
void checkDraw(const Wheel& wheel, WheelDrawResult r, Drawn isDrawn, WheelDrawsCheck& check)
{
    const WheelRequest& request = wheel.request;
    r.yoursDrawn = int(std::count_if(request.numbers.begin(), request.numbers.end(), isDrawn));
    // With no keys all_of() is true, so the condition then rests on m alone.
    const bool keysDrawn = std::all_of(request.keys.begin(), request.keys.end(), isDrawn);
    r.condition = keysDrawn && r.yoursDrawn >= request.m;
    // The best match is worked out for every draw, whether or not the condition holds, and kept in
    // its result; only the tallies below are limited to draws that meet the condition.
    for (const Ticket& ticket : wheel.tickets)
        r.bestMatch = std::max(r.bestMatch, int(std::count_if(ticket.begin(), ticket.end(), isDrawn)));
    if (r.condition) {
        ++check.conditionMet;
        if (r.bestMatch < request.t)
            ++check.guaranteeMissed;
        // The slots run from 0 to ticketSize, so the min() keeps a ticket longer than the request
        // says from indexing past the last one.
        ++check.bestWhenMet[std::size_t(std::min(r.bestMatch, request.ticketSize))];
    }
    check.draws.push_back(r);
}

} // namespace

WheelDrawsCheck checkAgainstDraws(const Wheel& wheel, const DrawList& list)
{
    WheelDrawsCheck check;
    check.bestWhenMet.assign(std::size_t(wheel.request.ticketSize + 1), 0);
    check.draws.reserve(std::size_t(list.draws.size()));
    for (const Draw& draw : list.draws) {
        WheelDrawResult r;
        r.record = draw.record;
        r.date = draw.date;
        checkDraw(wheel, r, [&draw](int n) { return drawn(draw, n); }, check);
    }
    return check;
}

WheelDrawsCheck checkAgainstDraws(const Wheel& wheel, const GameDraws& db)
{
    WheelDrawsCheck check;
    check.bestWhenMet.assign(std::size_t(wheel.request.ticketSize + 1), 0);
    check.draws.reserve(db.draws.size());
    for (std::size_t i = 0; i < db.draws.size(); ++i) {
        const GameDraw& draw = db.draws[i];
        // A set of bits makes each lookup cheap, as checkDraw() asks once for every player number
        // and again for every number on every ticket. Values beyond the set are skipped, because
        // set() throws on them.
        std::bitset<GameLimits::MaxMainHighest + 1> numbers;
        for (quint8 n : db.mainOf(draw))
            if (n < numbers.size())
                numbers.set(n);
        WheelDrawResult r;
        r.record = int(i) + 1;
        r.date = draw.date;
        // The sign is tested before the cast, since a negative number would turn into a huge
        // index, and test() throws when the index is out of range.
        checkDraw(
            wheel, r, [&numbers](int n) { return n >= 0 && std::size_t(n) < numbers.size() && numbers.test(std::size_t(n)); },
            check);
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
        // Goes from the best match down and leaves out empty slots: counts of 0, 0, 1, 4, 2 for
        // matches 0 to 4 read "4 in 2 draws, 3 in 4 draws, 2 in 1 draw".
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
