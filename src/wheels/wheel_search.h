#pragma once

#include "wheels/wheel.h"
#include "wheels/wheel_bound.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace nb {

// The search for the fewest tickets of a shape: a greedy start, then local search in the
// manner of Nurmela and Östergård. With b tickets fixed it minimises the m-sets that no
// ticket meets in t numbers, moving one number of one ticket at a time towards an uncovered
// m-set, with incremental cost updates over a ranked index of the m-sets; when no m-set is
// left uncovered the design is kept and the ticket that covers least alone is dropped, so
// the search goes on at b - 1. Of the moves towards a random uncovered m-set (a sample of the
// nearest tickets, each number that could leave) the best is made; when even that uncovers
// more than it covers, the uncovered m-set weighs more instead (once in 50 the move is made
// all the same), which takes the search out of local minima where annealing stalled. Beside
// the plain search run searches for designs that a group of permutations maps onto
// themselves, far fewer choices and the way to the Steiner systems among the smallest
// designs: cyclic groups of one, two or three cycles with or without a fixed number, and
// where the cycles have prime length p the maps x -> ax + b of order 2p, 3p, 4p. Then:
//  - where the bound would be a Steiner system (every t-set on exactly one ticket), an exact
//    cover of each group's t-set orbits by k-set orbits is tried first;
//  - after a quarter of the budget, the split C(v,k,t) <= C(v-1,k,t) + C(v-1,k-1,t-1): both
//    parts searched (two levels deep) with shares of the rest, joined, and improved on.
// Turns are counted in steps, so a seed gives the same sequence of designs on any machine;
// only where the clock stops depends on the machine (set maxSteps for a fixed result). It
// ends at the lower bound, at the time budget, after maxSteps or at `stop`.
struct SearchOptions {
    double seconds = 5;
    std::uint64_t seed = 1;
    std::uint64_t maxSteps = 0;           // 0: only the clock (and stop) end the search
    const std::atomic<bool>* stop = nullptr;
    // Called on the searching thread with the best size so far and the share of the time
    // (or of maxSteps) used, when the best improves and about ten times a second.
    std::function<void(int bestSize, double fraction)> progress;
    // A complete design of the shape to start from (the cache's); ignored when it is not one.
    std::vector<Ticket> start;
};

struct SearchResult {
    std::vector<Ticket> tickets; // a complete design on 1..v, each ticket and the list ascending
    LowerBound bound;
    QString error;               // why there is no design (the shape is too large to search)
    std::uint64_t steps = 0;     // search steps taken
    bool stopped = false;        // ended by `stop`
    bool reachedBound() const { return bound.kind != LowerBound::Kind::None && tickets.size() == bound.value; }
};

// Why the shape cannot be searched, or empty. A shape is searched while its m-sets number at
// most MaxSearchTargets; a full wheel is written out while it has at most MaxFullWheelTickets.
constexpr std::uint64_t MaxSearchTargets = 4'000'000;
constexpr std::uint64_t MaxFullWheelTickets = 1'000'000;
QString searchRefusal(const DesignShape& shape);

// Searches a design of `shape` (1 <= t <= m <= k <= v <= MaxWheelNumber). Returns the best
// complete design found; whenever the search started, that is a design even if stopped at once.
SearchResult searchDesign(const DesignShape& shape, const SearchOptions& options);

} // namespace nb
