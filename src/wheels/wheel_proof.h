#pragma once

#include "wheels/wheel.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace nb {

// The exhaustive check of a wheel's guarantee on its tickets as given: every m-subset of
// the player's numbers that holds every key is checked against every ticket. Numbers on a
// ticket that are not among the player's numbers count for nothing.
struct WheelProof {
    std::uint64_t checked = 0; // m-subsets checked: C(v - |keys|, m - |keys|)
    std::uint64_t covered = 0; // of them, those that meet some ticket in t or more numbers
    bool complete = true;      // false when stopped before the end (the counts are then partial)
    std::vector<int> failure;  // the first m-subset that no ticket meets in t, when there is one
    bool holds() const { return complete && covered == checked; }
};

// Checks `wheel` (its request and tickets). `stop`, when given, is polled and ends the
// check early. The request must pass checkRequest().
WheelProof proveWheel(const Wheel& wheel, const std::atomic<bool>* stop = nullptr);

// "Checked: every 3 of your 22 numbers are on one ticket (1,540 of 1,540)", or the count
// of m-sets that meet a ticket in at least t numbers, or where the guarantee fails.
QString proofText(const Wheel& wheel, const WheelProof& proof);

// What the tickets give beyond the guarantee: over the `drawn`-subsets of the player's
// numbers that hold every key, how many have their best ticket match exactly j of them
// (index j, 0..min(k, drawn)).
struct MatchShares {
    int drawn = 0;
    std::vector<std::uint64_t> bestMatch; // bestMatch[j]: subsets whose best ticket matches j
    std::uint64_t total = 0;
    bool complete = true;
    // The share (0..1) of the subsets whose best ticket matches at least j.
    double atLeast(int j) const;
};

// Exhaustive like the proof; C(v - |keys|, drawn - |keys|) subsets. `drawn` must be at
// least the number of keys and at most the count of the player's numbers.
MatchShares matchShares(const Wheel& wheel, int drawn, const std::atomic<bool>* stop = nullptr);

// "4 if 6: 23 % of such draws".
QString shareText(const MatchShares& shares, int j);

} // namespace nb
