#pragma once

#include "wheels/wheel.h"

#include <QString>

#include <optional>
#include <vector>

namespace nb {

struct GameShape;

// A game with a separate bonus pool plays a bonus with every ticket. The wheel spreads the
// main numbers; the bonus numbers the player chooses are either kept fixed (the same B on
// every ticket) or wheeled apart (every set of B of them with every main ticket, so that
// whichever of them is drawn, the main guarantee holds on a ticket carrying it).
enum class BonusPlay { Fixed, Apart };

// The most bonus sets a wheel is played with: each multiplies the tickets bought.
constexpr int MaxBonusSets = 100;

// The bonus sets the tickets are played with, each ascending; nullopt with the reason in
// `error` when the numbers do not fit the pool, repeat, or do not make the sets asked
// (fixed: exactly B numbers; apart: at least B, at most MaxBonusSets sets).
std::optional<std::vector<Ticket>> bonusSets(const GameShape& shape, std::vector<int> numbers, BonusPlay play,
                                             QString* error = nullptr);

// A ticket with its bonus, as copied: "3 11 19 27 38 + 7".
QString ticketWithBonusText(const Ticket& main, const Ticket& bonus);

} // namespace nb
