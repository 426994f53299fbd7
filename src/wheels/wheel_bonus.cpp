/*
 * Builds the sets of bonus numbers that go with a wheel's tickets and formats a ticket together
 * with its bonus. bonusSets() checks the chosen numbers against the game's pool, then lists their
 * subsets through addSubsets(). Crossing these sets with the main tickets is left to the caller.
 */
#include "wheels/wheel_bonus.h"

#include "games/game.h"

#include <QStringList>

#include <algorithm>

namespace nb {

namespace {

// Extends `current` with numbers from position `from` on, so each subset comes out once and in the
// order of `numbers`. Every push is undone after its recursive call, which leaves `current` as the
// caller had it.
void addSubsets(const std::vector<int>& numbers, int size, size_t from, Ticket& current, std::vector<Ticket>& out)
{
    if (int(current.size()) == size) {
        out.push_back(current);
        return;
    }
    // Stops at one set over MaxBonusSets: enough for the caller to see the excess without listing
    // the rest. Twenty numbers taken two at a time would make 190 sets, but the list ends at 101.
    for (size_t i = from; i < numbers.size() && out.size() <= size_t(MaxBonusSets); ++i) {
        current.push_back(numbers[i]);
        addSubsets(numbers, size, i + 1, current, out);
        current.pop_back();
    }
}

} // namespace

std::optional<std::vector<Ticket>> bonusSets(const GameShape& shape, std::vector<int> numbers, BonusPlay play,
                                             QString* error)
{
    auto refuse = [error](const QString& why) -> std::optional<std::vector<Ticket>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // No separate pool means no bonus to play: an empty list, not a refusal, and the numbers are
    // not looked at.
    if (shape.bonusKind != BonusKind::SeparatePool)
        return std::vector<Ticket>{};
    const int perTicket = shape.bonusCount;
    // Sorting puts repeats side by side for adjacent_find and makes every set ascending.
    std::sort(numbers.begin(), numbers.end());
    for (int n : numbers)
        if (n < shape.bonusLowest || n > shape.bonusHighest)
            return refuse(QStringLiteral("Bonus number %1 is not in the bonus pool: it runs from %2 to %3.")
                              .arg(n)
                              .arg(shape.bonusLowest)
                              .arg(shape.bonusHighest));
    if (std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end())
        return refuse(QStringLiteral("Bonus number %1 is there twice.")
                          .arg(*std::adjacent_find(numbers.begin(), numbers.end())));
    if (play == BonusPlay::Fixed && int(numbers.size()) != perTicket)
        return refuse(QStringLiteral("Type %1 bonus number(s) to keep on every ticket.").arg(perTicket));
    if (play == BonusPlay::Apart && int(numbers.size()) < perTicket)
        return refuse(QStringLiteral("Type at least %1 bonus number(s) to wheel apart.").arg(perTicket));

    std::vector<Ticket> sets;
    Ticket current;
    // A fixed play has exactly perTicket numbers here and so yields one set; four numbers wheeled
    // apart in twos yield six.
    addSubsets(numbers, perTicket, 0, current, sets);
    if (int(sets.size()) > MaxBonusSets)
        return refuse(QStringLiteral("So many bonus numbers make more than %1 sets of %2: choose fewer.")
                          .arg(MaxBonusSets)
                          .arg(perTicket));
    return sets;
}

QString ticketWithBonusText(const Ticket& main, const Ticket& bonus)
{
    QStringList words;
    for (int n : main)
        words.append(QString::number(n));
    if (!bonus.empty()) {
        words.append(QStringLiteral("+"));
        for (int n : bonus)
            words.append(QString::number(n));
    }
    return words.join(QLatin1Char(' '));
}

} // namespace nb
