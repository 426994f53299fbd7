/*
 * Works out the exact chance of each result a ticket can have, and the result of one ticket
 * against one draw. prizeTiers counts the tickets for each pair of main and bonus matches with
 * exactBinomial, divides by all possible tickets and has reduced shorten the fraction. matchTicket
 * gives its matches as the same kind of pair, so the two must count a bonus alike for every bonus
 * kind.
 */
#include "games/prize_tiers.h"

#include <algorithm>

namespace nb {

BigCount exactBinomial(int n, int k)
{
    // Zero for an impossible choice is what lets prizeTiers drop tiers that cannot occur without
    // testing for them.
    if (k < 0 || n < 0 || k > n)
        return 0;
    // The smaller side gives fewer rounds and smaller products. For n = 5, k = 3 it becomes k = 2,
    // and the loop gives 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10.
    k = std::min(k, n - k);
    BigCount result = 1;
    // Each partial product is itself a binomial coefficient, so the division is exact.
    for (int i = 1; i <= k; ++i)
        result = result * BigCount(n - k + i) / BigCount(i);
    return result;
}

QString toDecimal(BigCount value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString digits;
    while (value > 0) {
        digits.prepend(QChar(u'0' + char16_t(value % 10)));
        value /= 10;
    }
    return digits;
}

namespace {

BigCount gcd(BigCount a, BigCount b)
{
    while (b != 0) {
        const BigCount r = a % b;
        a = b;
        b = r;
    }
    return a;
}

Chance reduced(BigCount ways, BigCount outOf)
{
    const BigCount g = gcd(ways, outOf);
    // The test also keeps 0 out of 0, whose divisor is 0, from being divided.
    return g > 1 ? Chance{ways / g, outOf / g} : Chance{ways, outOf};
}

} // namespace

// `c` is how many main numbers the ticket carries, which may differ from the number drawn. Tiers
// come with the most main matches first, then the most bonus matches; a bad shape or a `c` outside
// the ticket's limits gives an empty list.
QList<PrizeTier> prizeTiers(const GameShape& s, int c)
{
    QList<PrizeTier> tiers;
    if (!shapeError(s).isEmpty() || c < s.ticketMin || c > s.ticketMax)
        return tiers;
    const int k = s.mainCount;
    const int n = s.mainHighest;
    const BigCount tickets = exactBinomial(n, c);
    for (int i = std::min(c, k); i >= 0; --i) {
        switch (s.bonusKind) {
        case BonusKind::None: {
            const BigCount ways = exactBinomial(k, i) * exactBinomial(n - k, c - i);
            if (ways)
                tiers.append(PrizeTier{i, 0, reduced(ways, tickets)});
            break;
        }
        case BonusKind::SeparatePool: {
            const int b = s.bonusCount;
            const int pool = s.bonusPoolSize();
            const BigCount mainWays = exactBinomial(k, i) * exactBinomial(n - k, c - i);
            for (int j = b; j >= 0 && mainWays; --j) {
                // The ticket's b bonus numbers split into j drawn and b - j not drawn. For 5 of 69
                // and 1 of 26 with c = 5, tier 5+1 has 1 way and 5+0 has 25, each out of 11238513
                // * 26 = 292201338.
                const BigCount ways = mainWays * exactBinomial(b, j) * exactBinomial(pool - b, b - j);
                if (ways)
                    tiers.append(PrizeTier{i, j, reduced(ways, tickets * exactBinomial(pool, b))});
            }
            break;
        }
        case BonusKind::Supplementary: {
            const int sup = s.bonusCount;
            for (int j = std::min(sup, c - i); j >= 0; --j) {
                // One pool falls into k main numbers, sup supplementaries and the rest, and the
                // ticket's c numbers are shared among the three. No second pool is drawn, so the
                // total stays `tickets`.
                const BigCount ways = exactBinomial(k, i) * exactBinomial(sup, j) * exactBinomial(n - k - sup, c - i - j);
                if (ways)
                    tiers.append(PrizeTier{i, j, reduced(ways, tickets)});
            }
            break;
        }
        }
    }
    return tiers;
}

QList<PrizeTier> prizeTiers(const GameShape& shape)
{
    return prizeTiers(shape, shape.ticketMax);
}

QString tierLabel(const GameShape& shape, const PrizeTier& tier)
{
    return shape.hasBonus() ? QStringLiteral("%1+%2").arg(tier.main).arg(tier.bonus) : QString::number(tier.main);
}

namespace {

int common(std::span<const quint8> a, std::span<const quint8> b)
{
    // Each entry of `a` counts by itself, so a number repeated there would be counted twice.
    int n = 0;
    for (const quint8 x : a)
        n += std::find(b.begin(), b.end(), x) != b.end() ? 1 : 0;
    return n;
}

} // namespace

TierMatch matchTicket(const GameShape& shape, std::span<const quint8> ticketMain, std::span<const quint8> ticketBonus,
                      std::span<const quint8> drawMain, std::span<const quint8> drawBonus)
{
    TierMatch m;
    m.main = common(ticketMain, drawMain);
    switch (shape.bonusKind) {
    case BonusKind::None:
        break;
    case BonusKind::SeparatePool:
        m.bonus = common(ticketBonus, drawBonus);
        break;
    case BonusKind::Supplementary:
        // A supplementary never equals a main number, so only the ticket's misses can meet one.
        m.bonus = common(ticketMain, drawBonus);
        break;
    }
    return m;
}

} // namespace nb
