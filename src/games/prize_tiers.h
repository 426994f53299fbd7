#pragma once

#include "games/game.h"

#include <QList>
#include <QString>

#include <span>

namespace nb {

// Counts of tickets: C(99,20) * C(99,3), the largest a game needs, is about 6.7e25, beyond
// 64 bits but far inside 128.
using BigCount = unsigned __int128;

// The number of ways to choose k of n (0 when k is outside 0..n).
BigCount exactBinomial(int n, int k);
// In decimal digits.
QString toDecimal(BigCount value);

// An exact chance as a fraction in lowest terms: `ways` of `outOf` equally likely tickets.
struct Chance {
    BigCount ways = 0;
    BigCount outOf = 1;

    double probability() const { return double(ways) / double(outOf); }
    // The expected number of hits in `draws` draws.
    double expected(qint64 draws) const { return double(draws) * probability(); }
    bool operator==(const Chance&) const = default;
};

// A prize tier: `main` of the ticket's main numbers drawn and `bonus` of its bonus numbers
// (a separate pool's numbers on the ticket drawn, or the ticket's other numbers among the
// supplementaries).
struct PrizeTier {
    int main = 0;
    int bonus = 0;
    Chance chance;
};

// Every tier a ticket of `ticketCount` main numbers can reach (for a lotto the game's K;
// for keno a count in the ticket's range), from the most matches down: main matches first,
// then bonus matches ("5+1, 5+0, 4+1, ..."). Tiers that cannot happen are left out, so the
// chances add up to one. Empty when the count is outside the ticket's range or the shape is
// outside the limits.
//
//   separate pool (B of L..M, P = M-L+1 numbers, independent of the main draw):
//     P(i, j) = C(K,i) C(N-K, c-i) / C(N,c)  *  C(B,j) C(P-B, B-j) / C(P,B)
//   supplementaries (S drawn from the N-K main numbers left):
//     P(i, j) = C(K,i) C(S,j) C(N-K-S, c-i-j) / C(N,c)
//   none (lotto or keno): P(i) = C(K,i) C(N-K, c-i) / C(N,c)
QList<PrizeTier> prizeTiers(const GameShape& shape, int ticketCount);
QList<PrizeTier> prizeTiers(const GameShape& shape); // a ticket of the largest count

// "5+1" for a game with a bonus, "5" without.
QString tierLabel(const GameShape& shape, const PrizeTier& tier);

// The tier a ticket reaches in one draw: main matches, and bonus matches (the ticket's
// bonus numbers among a separate pool's, or its main numbers among the supplementaries).
struct TierMatch {
    int main = 0;
    int bonus = 0;
    bool operator==(const TierMatch&) const = default;
};
TierMatch matchTicket(const GameShape& shape, std::span<const quint8> ticketMain, std::span<const quint8> ticketBonus,
                      std::span<const quint8> drawMain, std::span<const quint8> drawBonus);

} // namespace nb
