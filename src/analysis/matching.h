#pragma once

#include "draws/draw_list.h"
#include "shell/binomial.h"

#include <QDate>
#include <QList>

#include <algorithm>

namespace nb {

// Which draws a check covers.
struct DrawRange {
    enum class Kind { All, Last, Dates };
    Kind kind = Kind::All;
    int last = 0;     // Last: the newest `last` records (table order)
    QDate from, to;   // Dates: both ends included; a record with no date is outside
};

// Positions in `draws` (any list whose items carry a `date`) of those in range, in table order.
template <typename Draws>
QList<int> drawsInRangeOf(const Draws& draws, const DrawRange& range)
{
    QList<int> out;
    const int n = int(draws.size());
    switch (range.kind) {
    case DrawRange::Kind::All:
        for (int i = 0; i < n; ++i)
            out.append(i);
        break;
    case DrawRange::Kind::Last:
        for (int i = std::max(0, n - std::max(range.last, 0)); i < n; ++i)
            out.append(i);
        break;
    case DrawRange::Kind::Dates:
        for (int i = 0; i < n; ++i) {
            const QDate& d = draws[i].date;
            if (d.isValid() && d >= range.from && d <= range.to)
                out.append(i);
        }
        break;
    }
    return out;
}

// Positions in `list.draws` of the draws in range, in table order.
QList<int> drawsInRange(const DrawList& list, const DrawRange& range);

// How one set fared against the draws in range.
struct SetMatches {
    QList<int> byCount;   // [k] = draws holding exactly k of the set's numbers, k = 0..K
    int best = -1;        // highest k reached; -1 with no draws
    int bestDraw = -1;    // position of the newest draw reaching it
    struct Hit {
        int draw = 0;     // position in list.draws
        int matched = 0;
        std::uint64_t matchedMask = 0;
    };
    QList<Hit> hits;      // draws with at least `atLeast` matches, table order
};

SetMatches matchSet(const DrawList& list, const QList<int>& draws, const QList<int>& set, int atLeast);

// Chance that a random set of `setSize` numbers shares exactly `k` with a draw of
// `drawSize` numbers from 1..highest (hypergeometric).
double matchProbability(int k, int setSize, int drawSize, int highest);

} // namespace nb
