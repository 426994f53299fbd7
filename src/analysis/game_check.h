#pragma once

#include "analysis/matching.h"
#include "games/game_draws.h"
#include "games/prize_tiers.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nb {

class DateService;

// A ticket for a game: its main numbers, then a separate pool's numbers.
struct GameTicket {
    QList<int> main;
    QList<int> bonus;
};

// The main numbers, then after a '+' a separate pool's ("3 11 19 27 38 + 7"), blanks,
// commas or semicolons between them. A keno ticket holds any count in the ticket's range.
// nullopt with the first fault in `error`.
std::optional<GameTicket> parseGameTicket(const QString& text, const GameShape& shape, QString& error);
// "3 11 19 27 38 + 7"
QString gameTicketText(const GameTicket& ticket);

// Positions in `db.draws` of the draws in range, in table order.
QList<int> gameDrawsInRange(const GameDraws& db, const DrawRange& range);

// How one ticket fared in the draws checked: every tier it can reach, from the most matches
// down, with the draws that reached it and what a random ticket is expected to reach.
struct GameTicketCheck {
    struct Tier {
        PrizeTier tier;
        qint64 draws = 0;
        double expected = 0;
    };
    QList<Tier> tiers;
    int best = -1;     // the first tier (in that order) reached; -1 with no draws
    int bestDraw = -1; // the newest draw reaching it
    struct Hit {
        int draw = 0; // position in db.draws
        TierMatch match;
    };
    QList<Hit> hits;   // draws with at least `atLeast` main matches, table order, at most maxHits
    qint64 hitsLeftOut = 0;
};

GameTicketCheck checkGameTicket(const GameDraws& db, const QList<int>& draws, const GameTicket& ticket, int atLeast,
                                qsizetype maxHits);

// A tier as the reports name it: "5+1" with a bonus, "4 of 10" (matches of the ticket's
// count) without.
QString gameTierText(const GameShape& shape, const PrizeTier& tier, int ticketCount);

// The command line's tiers: "5+1:0 5+0:1 4+1:0 ..." (without a bonus "6:0 5:1 ...").
QString tierCountsText(const GameShape& shape, const GameTicketCheck& check);

// The report block of one ticket: the tiers with the draws, what a random ticket is
// expected to get in as many draws and the exact odds, then the best match.
QStringList gameSetReportLines(const GameDraws& db, int line, const GameTicket& ticket, const GameTicketCheck& check,
                               qsizetype draws, const DateService& dates);

// One hit as the table shows it: the set's line, record, date, the main and the bonus numbers
// drawn with the ticket's in brackets, and the tier reached; no Bonus column without a bonus.
QStringList gameHitHeadings(const GameShape& shape);
struct GameHitRow {
    int line = 0;
    int record = 0;
    QDate date;
    QString numbers;
    QString bonus;
    QString tier;
    int rank = 0; // sorts the tiers: the best first
};
GameHitRow gameHitRow(const GameDraws& db, int line, const GameTicket& ticket, const GameTicketCheck::Hit& hit);

} // namespace nb
