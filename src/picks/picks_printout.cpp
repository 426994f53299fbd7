/*
 * Prints picked numbers as text at fixed columns, from the shared pick table or from a list of
 * game tickets. Both paths first refuse an empty pick with a message, then ask for confirmation,
 * and touch the printer after that. They write sets line by line, with a rule under each, and hand
 * the printer to finishPrinting() at the end.
 */
#include "picks/picks_printout.h"

#include "games/game.h"
#include "picks/game_picks.h"
#include "platform/platform.h"
#include "platform/print_device.h"
#include "shell/printout.h"
#include "shell/field_entry.h"
#include "shell/shared_state.h"

namespace nb {

namespace {

// Reads 0, the mark of an empty place, for a position or set beyond the table, because
// PickNumChoices and PickNumLines may no longer match its size. Callers count from 1; lower bounds
// are not checked.
qint16 slot(const SharedState& state, int position, int set)
{
    const Table<qint16>& sets = state.PickSets;
    if (!sets.isAllocated() || position > sets.maxFirst() || set > sets.maxSecond())
        return 0;
    return sets.at(position, set);
}

QString numberCell(qint16 value)
{
    return rightJustify(value == 0 ? QString() : QString::number(value), 3);
}

} // namespace

void printPicks(SharedState& state, Platform& platform)
{
    // The engine fills position 1 of set 1 first, so a 0 there means nothing was drawn.
    if (slot(state, 1, 1) == 0) {
        platform.message(QStringLiteral("No numbers to print. Click Calculate"), QStringLiteral("Help"));
        return;
    }
    if (!confirmPrintout(platform))
        return;

    // PickNumChoices is one more than the numbers in a set: 7 gives 6 positions and a rule of 30
    // underscores.
    const int positions = state.PickNumChoices - 1;
    const QString rule(5 * qMax(positions, 0), QLatin1Char('_'));
    PrintDevice& printer = platform.printer();
    printer.endLine();
    printer.endLine();
    printer.printLine(5, rule);
    printer.endLine();
    for (int i = 1; i <= state.PickNumLines; ++i) {
        for (int j = 1; j <= positions; ++j)
            printer.print(5 * j, numberCell(slot(state, j, i)));
        printer.printLine(5, rule); // past column 5, so it starts the next line
        printer.endLine();
    }
    finishPrinting(printer);
}

void printGameTickets(const std::vector<PickedTicket>& tickets, const Game& game, Platform& platform)
{
    if (tickets.empty()) {
        platform.message(QStringLiteral("No numbers to print. Click Calculate"), QStringLiteral("Help"));
        return;
    }
    if (!confirmPrintout(platform))
        return;

    // The first ticket sets the rule's length for the whole printout, so the tickets must share
    // one shape. Five main numbers and one bonus take 5 + 1 + 1 = 7 places, or 35 underscores,
    // with the "+" at column 30 and the bonus at 35.
    const size_t mainPlaces = tickets.front().main.size();
    const size_t bonusPlaces = tickets.front().bonus.size();
    // The "+" takes a place of its own between the pools.
    const size_t places = mainPlaces + (bonusPlaces > 0 ? 1 + bonusPlaces : 0);
    const QString rule(5 * int(places), QLatin1Char('_'));
    PrintDevice& printer = platform.printer();
    printer.endLine();
    printer.printLine(5, game.name + QStringLiteral("  ") + formatShape(game.shape));
    printer.printLine(5, rule);
    printer.endLine();
    for (const PickedTicket& ticket : tickets) {
        int column = 5;
        for (int n : ticket.main) {
            printer.print(column, numberCell(qint16(n)));
            column += 5;
        }
        if (!ticket.bonus.empty()) {
            printer.print(column, QStringLiteral("  +"));
            column += 5;
            for (int n : ticket.bonus) {
                // A bonus 0 (a Superzahl) is a number, not an empty place.
                printer.print(column, rightJustify(QString::number(n), 3));
                column += 5;
            }
        }
        printer.printLine(5, rule);
        printer.endLine();
    }
    finishPrinting(printer);
}

} // namespace nb
