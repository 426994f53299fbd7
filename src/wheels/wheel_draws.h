#pragma once

#include "wheels/wheel.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace nb {

class DateService;
struct DrawList;
struct GameDraws;
struct SharedState;

// The ticket size k of a wheel played in the database in memory: its numbers per draw, or
// a game database's ticket count (the most a keno ticket marks).
int wheelTicketSize(const SharedState& state);

// A wheel against the draws of the database. The guarantee's condition holds in a draw
// that has m or more of the player's numbers among its numbers, every key among them;
// for each draw, what the best ticket (the one holding most of the drawn numbers) matched.
struct WheelDrawResult {
    int record = 0;
    QDate date;
    int yoursDrawn = 0; // the player's numbers among the drawn ones
    bool condition = false;
    int bestMatch = 0;
};

struct WheelDrawsCheck {
    std::vector<WheelDrawResult> draws; // in the database's order
    int conditionMet = 0;
    int guaranteeMissed = 0;      // draws with the condition whose best ticket matched fewer than t
    std::vector<int> bestWhenMet; // [j]: draws with the condition whose best ticket matched j
};

WheelDrawsCheck checkAgainstDraws(const Wheel& wheel, const DrawList& list);
// The same against a game database's main numbers (the bonus is the window's), records
// numbered 1.. in the database's order.
WheelDrawsCheck checkAgainstDraws(const Wheel& wheel, const GameDraws& db);

// How often the condition happened and what the best ticket matched, then one line for
// each draw where it happened.
QStringList drawsCheckLines(const Wheel& wheel, const WheelDrawsCheck& check, const DateService& dates);

} // namespace nb
