/*
 * Computes a number of tickets that no design of a given shape can go below. lowerBound() uses
 * schoenheimBound() when m == t and otherwise the larger of two counting arguments. Products are
 * formed in 128 bits, and a result that does not fit 64 bits is reported as no bound.
 */
#include "wheels/wheel_bound.h"

#include <algorithm>
#include <limits>

namespace nb {

namespace {

// Doubles as the overflow mark, so a true result of exactly this value also counts as overflow.
constexpr std::uint64_t Overflow = std::numeric_limits<std::uint64_t>::max();

std::uint64_t ceilDiv(unsigned __int128 a, std::uint64_t b)
{
    const unsigned __int128 q = (a + b - 1) / b;
    return q > Overflow ? Overflow : std::uint64_t(q);
}

} // namespace

std::optional<std::uint64_t> schoenheimBound(int v, int k, int t)
{
    if (t < 1 || k < t || v < k)
        return std::nullopt;
    std::uint64_t value = 1;
    // Innermost first: ceil((v-t+1)/(k-t+1)), then outwards.
    for (int i = t - 1; i >= 0; --i) {
        // Each step rounds up before the next multiplies: v = 10, k = 6, t = 3 goes 8/4 = 2, 18/5
        // up to 4, 40/6 up to 7.
        value = ceilDiv((unsigned __int128)(v - i) * value, std::uint64_t(k - i));
        if (value == Overflow)
            return std::nullopt;
    }
    return value;
}

LowerBound lowerBound(const DesignShape& s)
{
    if (s.t < 1 || s.t > s.m || s.m > s.k || s.k > s.v)
        return {};
    if (s.m == s.t) {
        const std::optional<std::uint64_t> value = schoenheimBound(s.v, s.k, s.t);
        if (!value)
            return {};
        return {LowerBound::Kind::Schoenheim, *value};
    }
    const std::uint64_t all = binomial(s.v, s.m);
    unsigned __int128 perTicket = 0;
    for (int i = s.t; i <= std::min(s.k, s.m); ++i) {
        const std::uint64_t inTicket = binomial(s.k, i);
        const std::uint64_t outside = binomial(s.v - s.k, s.m - i);
        if (inTicket == Overflow || outside == Overflow)
            return {};
        perTicket += (unsigned __int128)inTicket * outside;
    }
    if (all == Overflow || perTicket == 0 || perTicket > Overflow)
        return {};
    // For v = 10, k = 6, m = 4, t = 3 a ticket meets 80 + 15 = 95 of the 210 m-sets, so counting
    // gives 3; the union bound gives 2.
    const std::uint64_t counting = ceilDiv(all, std::uint64_t(perTicket));
    const std::uint64_t unionBound = ceilDiv(std::uint64_t(s.v - s.m + s.t), std::uint64_t(s.k));
    return {LowerBound::Kind::Counting, std::max(counting, unionBound)};
}

} // namespace nb
