#include "analysis/number_stats.h"

#include "analysis/chi_square.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace nb {

namespace {

ChiSquareFit fitOf(const NumberStatistics& s)
{
    ChiSquareFit fit;
    const int h = s.highest;
    const int k = s.numbersPerDraw;
    if (s.draws == 0 || h < 2 || h <= k)
        return fit;
    const double expected = double(s.draws) * k / h;
    double sum = 0;
    for (const NumberStat& n : s.numbers)
        sum += (n.drawn - expected) * (n.drawn - expected) / expected;
    fit.computable = true;
    fit.enoughDraws = expected >= 5;
    // A draw's K numbers are distinct, which makes the counts vary less than
    // independent picks would; the factor puts X² back on the χ² scale.
    fit.x2 = sum * (h - 1) / (h - k);
    fit.df = h - 1;
    fit.p = chiSquarePValue(fit.x2, fit.df);
    return fit;
}

} // namespace

NumberStatistics numberStatistics(const DrawList& list)
{
    NumberStatistics s;
    s.draws = list.draws.size();
    s.numbersPerDraw = list.numbersPerDraw;
    s.highest = list.highest;
    const double expected = s.highest > 0 ? double(s.draws) * s.numbersPerDraw / s.highest : 0;

    // Per number: position of its last draw so far (-1 before the first), the longest run
    // without it and the sum of the runs between two of its draws.
    struct Track {
        int drawn = 0;
        int last = -1;
        int longest = 0;
        int innerSum = 0;
    };
    std::array<Track, Limits::HighestNumber + 1> t{};
    for (int i = 0; i < s.draws; ++i) {
        std::uint64_t mask = list.draws[i].mask;
        while (mask) {
            const int n = std::countr_zero(mask);
            mask &= mask - 1;
            Track& x = t[n];
            const int run = i - x.last - 1;
            x.longest = std::max(x.longest, run);
            if (x.last >= 0)
                x.innerSum += run;
            x.last = i;
            ++x.drawn;
        }
    }
    for (int n = 1; n <= s.highest; ++n) {
        const Track& x = t[n];
        NumberStat st;
        st.number = n;
        st.drawn = x.drawn;
        st.expected = expected;
        st.drawsSince = s.draws - x.last - 1;
        st.longestGap = std::max(x.longest, st.drawsSince);
        if (x.last >= 0) {
            st.lastRecord = list.draws[x.last].record;
            st.lastDate = list.draws[x.last].date;
        }
        if (x.drawn >= 2)
            st.averageGap = double(x.innerSum) / (x.drawn - 1);
        s.numbers.append(st);
    }
    s.fit = fitOf(s);
    return s;
}

QString fitSentence(const NumberStatistics& stats)
{
    const ChiSquareFit& fit = stats.fit;
    if (stats.draws == 0)
        return QStringLiteral("There are no draws to test.");
    if (!fit.computable)
        return QStringLiteral("Every number is in every draw, so there is nothing to test.");
    if (!fit.enoughDraws) {
        const double expected = double(stats.draws) * stats.numbersPerDraw / stats.highest;
        return QStringLiteral("Too few draws for the test: a fair draw gives each number %1 times in %2 draws, "
                              "and the test needs at least 5.")
            .arg(expected, 0, 'f', 2)
            .arg(stats.draws);
    }
    const int inHundred = int(std::lround(fit.p * 100));
    QString share;
    if (inHundred < 1)
        share = QStringLiteral("fewer than 1 of 100");
    else if (inHundred > 99)
        share = QStringLiteral("more than 99 of 100");
    else
        share = QStringLiteral("%1 of 100").arg(inHundred);
    return QStringLiteral("The counts differ from a fair draw about as much as chance makes them differ in %1 "
                          "databases of this size.")
        .arg(share);
}

} // namespace nb
