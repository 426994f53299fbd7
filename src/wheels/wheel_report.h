#pragma once

#include "wheels/wheel.h"
#include "wheels/wheel_bound.h"
#include "wheels/wheel_proof.h"

#include <QStringList>

#include <atomic>
#include <optional>
#include <vector>

namespace nb {

// The texts a wheel is shown, copied and printed with; the window and the command line
// share them.

// "77 tickets; the lower bound is 77 (Schönheim's bound)", or "...; lower bound: none known".
QString ticketCountText(std::size_t tickets, const LowerBound& bound);

// "Cost at $1.50 a ticket: $115.50" (two decimals).
QString costText(std::size_t tickets, double price, const QString& currency);

// One ticket a line, its numbers separated by blanks, each line ended by LF.
QString ticketsText(const Wheel& wheel);

// What the tickets give beyond the guarantee: for each count d of the player's numbers
// drawn, from m up to min(k, v), matchShares(wheel, d). A count whose subsets number more
// than `limit` is left out (`complete` false, `total` 0) rather than walked.
std::vector<MatchShares> sharesBeyondGuarantee(const Wheel& wheel, const std::atomic<bool>* stop = nullptr,
                                               std::uint64_t limit = 50'000'000);

// For each count of numbers drawn with a share above the guarantee, a line "If 6 of your
// numbers are drawn:" and under it one line a share ("  4 if 6: 23 % of such draws");
// empty when there is none.
QStringList shareLines(const Wheel& wheel, const std::vector<MatchShares>& shares);

// The printout: the player's numbers and keys, the guarantee, the count and bound, the
// cost, the proof and the shares (long texts broken into lines of 72 characters), then
// the tickets numbered, in fixed columns.
struct WheelReport {
    Wheel wheel;
    LowerBound bound;
    QString cost;
    QString proof;
    QStringList shares;
};
QStringList wheelReportLines(const WheelReport& report);

} // namespace nb
