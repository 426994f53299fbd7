/*
 * Works out how often and at what intervals each number of a pool was drawn, and how well the
 * counts fit a fair draw. numberStatistics feeds the draws, oldest first, to a NumberTracker,
 * reads its figures back and then calls chiSquareFit, whose result fitSentence puts into words.
 * The fit comes last because it reads the draw count, pool bounds and number counts from the same
 * struct.
 */
#include "analysis/number_stats.h"

#include "analysis/chi_square.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace nb {

ChiSquareFit chiSquareFit(const NumberStatistics& s)
{
    ChiSquareFit fit;
    const int h = s.poolSize();
    const int k = s.numbersPerDraw;
    // If a draw takes the whole pool, h - k is zero and the scaling below would divide by it; the
    // default fit returned here is marked not computable.
    if (s.draws == 0 || h < 2 || h <= k)
        return fit;
    // 100 draws of 6 from 49 give about 12.24 per number, and a scaling factor of 48 / 43.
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

NumberTracker::NumberTracker(int lowest, int highest)
    : m_lowest(lowest)
    , m_tracks(size_t(std::max(0, highest - lowest + 1)))
{
}

void NumberTracker::add(int index, int number)
{
    const int at = number - m_lowest;
    if (at < 0 || at >= int(m_tracks.size()))
        return;
    Track& x = m_tracks[size_t(at)];
    if (x.last == index)
        return;
    // Since `last` starts at -1, a number first seen in draw 4 gets a run of 4, the draws before
    // it.
    const int run = index - x.last - 1;
    x.longest = std::max(x.longest, run);
    // The run before the first draw counts towards the longest but not the average.
    if (x.last >= 0)
        x.innerSum += run;
    x.last = index;
    ++x.drawn;
}

NumberStat NumberTracker::figuresOf(int number, int draws, double expected) const
{
    const Track& x = m_tracks[size_t(number - m_lowest)];
    NumberStat st;
    st.number = number;
    st.drawn = x.drawn;
    st.expected = expected;
    st.drawsSince = draws - x.last - 1;
    // add() closes a run only when the number comes again, so the run still open at the end is
    // compared here.
    st.longestGap = std::max(x.longest, st.drawsSince);
    if (x.drawn >= 2)
        st.averageGap = double(x.innerSum) / (x.drawn - 1);
    return st;
}

NumberStatistics numberStatistics(const DrawList& list)
{
    NumberStatistics s;
    s.draws = list.draws.size();
    s.numbersPerDraw = list.numbersPerDraw;
    s.highest = list.highest;
    const double expected = s.highest > 0 ? double(s.draws) * s.numbersPerDraw / s.highest : 0;

    NumberTracker tracker(1, s.highest);
    for (int i = 0; i < s.draws; ++i) {
        std::uint64_t mask = list.draws[i].mask;
        while (mask) {
            // Bit n stands for number n, so the lowest set bit is the number itself; the next line
            // clears it.
            tracker.add(i, std::countr_zero(mask));
            mask &= mask - 1;
        }
    }
    s.numbers = tracker.figures(
        s.draws, expected, [&](int i) { return list.draws[i].record; }, [&](int i) { return list.draws[i].date; });
    s.fit = chiSquareFit(s);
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
        const double expected = double(stats.draws) * stats.numbersPerDraw / stats.poolSize();
        return QStringLiteral("Too few draws for the test: a fair draw gives each number %1 times in %2 draws, "
                              "and the test needs at least 5.")
            .arg(expected, 0, 'f', 2)
            .arg(stats.draws);
    }
    // Rounding comes first: p = 0.004 gives 0, "fewer than 1", and 0.996 gives 100, "more than
    // 99".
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
