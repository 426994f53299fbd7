#pragma once

#include "wheels/wheel.h"

#include <cstdint>
#include <optional>

namespace nb {

// The fewest tickets any design of a shape can have, as far as this program can prove.
struct LowerBound {
    enum class Kind {
        Schoenheim, // m == t: Schönheim's bound for C(v,k,t), exact
        Counting,   // m > t: each ticket meets at most so many m-sets in t or more numbers
        None,       // no bound given (the numbers overflow 64 bits)
    };
    Kind kind = Kind::None;
    std::uint64_t value = 0;
};

// Schönheim's bound for C(v,k,t): ceil(v/k * ceil((v-1)/(k-1) * ... ceil((v-t+1)/(k-t+1)))),
// in exact integers; nullopt when a step overflows 64 bits or the shape is not 1 <= t <= k <= v.
std::optional<std::uint64_t> schoenheimBound(int v, int k, int t);

// For m == t Schönheim's bound. For m > t the larger of two bounds that hold for every
// lotto design L(v,k,m,t):
//  - counting: a ticket meets N = sum over i >= t of C(k,i) C(v-k,m-i) of the C(v,m)
//    m-sets in t or more numbers, so at least ceil(C(v,m) / N) tickets are needed;
//  - union: if m - t + 1 numbers were on no ticket, the m-set of them and t - 1 others
//    would meet every ticket in fewer than t, so the tickets hold at least v - m + t
//    numbers: at least ceil((v - m + t) / k) tickets.
LowerBound lowerBound(const DesignShape& shape);

} // namespace nb
