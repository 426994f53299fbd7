#pragma once

// Wheels: tickets that spread a player's numbers so that a match is guaranteed.
//
// The logic of a wheel, in the order a screen or the command line uses it:
//   WheelRequest       the player's numbers, key numbers, ticket size and "t if m"
//   checkRequest()     a reason when the request cannot be wheeled, else empty
//   designShape()      the design the request needs on 1..v' (keys taken out)
//   lowerBound()       (wheel_bound.h) the fewest tickets any such wheel can have
//   searchDesign()     (wheel_search.h) the fewest tickets found in a time budget
//   buildWheel()       (wheel_build.h) request + cache + search + relabelling in one call
//   proveWheel()       (wheel_proof.h) the exhaustive check of the tickets as given
//   matchShares()      (wheel_proof.h) what the tickets give beyond the guarantee
//   wheel_file.h       the wheel file, the CSV export; wheel_cache.h the designs cache
//
// Key numbers: they are on every ticket, and the remaining k - |keys| places wheel the
// other numbers. The guarantee "t if m" then speaks of the draws that hold every key:
// whenever m of the player's numbers are drawn and the keys are among them, some ticket
// holds at least t of those m. So the design behind the wheel is a design on the v - |keys|
// other numbers with tickets of k - |keys|, guarantee (t - |keys|) if (m - |keys|). Keys
// must be fewer than t, else any one ticket would meet the guarantee.

#include "shell/binomial.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace nb {

// One ticket: its numbers in ascending order.
using Ticket = std::vector<int>;

// The largest number a wheel may hold; tickets are 128-bit masks in the search.
constexpr int MaxWheelNumber = 99;

// A design on 1..v: tickets of k numbers such that every m-subset of 1..v meets some
// ticket in at least t numbers. m == t is a covering design C(v,k,t); m > t a lotto
// design L(v,k,m,t); t == m == k the full wheel (every k-subset).
struct DesignShape {
    int v = 0;
    int k = 0;
    int t = 0;
    int m = 0;
    bool operator==(const DesignShape&) const = default;
};

struct WheelRequest {
    std::vector<int> numbers; // the player's numbers, each 1..MaxWheelNumber, distinct
    std::vector<int> keys;    // among `numbers`; on every ticket
    int ticketSize = 6;       // k
    int t = 3;                // guarantee: t if m
    int m = 3;
};

// A wheel as the player sees it: the request (numbers and keys ascending) and the tickets
// on the player's numbers.
struct Wheel {
    WheelRequest request;
    std::vector<Ticket> tickets;
};

// A reason when the request cannot be wheeled (numbers out of range or repeated, keys not
// among the numbers, t > m, m > k, too few numbers, keys not fewer than t), else empty.
QString checkRequest(const WheelRequest& request);

// The design behind the request (valid only when checkRequest() gave no reason).
DesignShape designShape(const WheelRequest& request);

// The request's numbers and keys sorted; the other fields as given.
WheelRequest normalizedRequest(const WheelRequest& request);

// The player's numbers that are not keys, ascending: design number i (1-based) is
// relabelled to the i-th of them.
std::vector<int> wheeledNumbers(const WheelRequest& request);

// Relabels a design on 1..v onto the request's numbers and adds the keys to every ticket.
// `design` must be a design of designShape(request).
Wheel wheelFromDesign(const WheelRequest& request, const std::vector<Ticket>& design);

// Relabels the tickets through `labels`: design number i becomes labels[i - 1]; each
// ticket is sorted again.
std::vector<Ticket> relabelled(const std::vector<Ticket>& design, const std::vector<int>& labels);

// Every k-subset of 1..v in lexicographic order: the full wheel.
std::vector<Ticket> fullDesign(int v, int k);

// "3 if 6", or "full wheel" when t == m == k.
QString guaranteeText(int t, int m, int k);

} // namespace nb
