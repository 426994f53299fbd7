#pragma once

#include <vector>

namespace nb {

class Platform;
struct Game;
struct PickedTicket;
struct SharedState;

// "To &Printer": the sets in PickSets, one line of numbers per set at print columns
// 5, 10, 15, ..., each set underlined by a rule of five underscores per position.
// Positions follow PickNumChoices as it stands now, not as it was at Calculate.
void printPicks(SharedState& state, Platform& platform);

// The tickets of a game database's pick: a line naming the game and its shape, then one
// line per ticket, the main numbers at columns 5, 10, 15, ... as above, a "+" and the bonus
// numbers in the columns after them, each ticket underlined by a rule as long as its line.
void printGameTickets(const std::vector<PickedTicket>& tickets, const Game& game, Platform& platform);

} // namespace nb
