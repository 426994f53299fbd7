#pragma once

#include "draws/draw_list.h"

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

namespace nb {

// How one number has fared in the draws (table order, oldest first).
struct NumberStat {
    int number = 0;
    int drawn = 0;           // draws holding it
    double expected = 0;     // draws × K / H
    int lastRecord = 0;      // record number of the last draw holding it; 0 when never
    QDate lastDate;
    int drawsSince = 0;      // draws after the last one holding it; all draws when never
    int longestGap = 0;      // longest run of draws without it, the runs before its first
                             // and after its last draw included
    double averageGap = -1;  // mean run of draws without it between two of its draws;
                             // -1 when it was drawn fewer than twice
    double difference() const { return drawn - expected; }
};

// Goodness of fit of the counts against a fair draw.
struct ChiSquareFit {
    bool computable = false; // there are draws and at least one number outside a draw
    bool enoughDraws = false; // expected count per number at least 5
    double x2 = 0;           // scaled for the K distinct numbers of a draw
    int df = 0;              // H - 1
    double p = 0;            // chance of an X² at least this large
};

struct NumberStatistics {
    int draws = 0;
    int numbersPerDraw = 0;
    int highest = 0;
    int lowest = 1;            // a game's bonus pool may start at 0
    QList<NumberStat> numbers; // lowest..highest
    ChiSquareFit fit;

    int poolSize() const { return highest - lowest + 1; }
};

NumberStatistics numberStatistics(const DrawList& list);

// Each number's count, last draw and gaps in a pool lowest..highest, fed the numbers of
// the draws in table order (oldest first).
class NumberTracker {
public:
    NumberTracker(int lowest, int highest);
    // A number of draw `index` (0-based, never going back); a number outside the pool, or
    // given twice for one draw, is left out.
    void add(int index, int number);
    // Every number's figures after `draws` draws, each expected `expected` times;
    // `record(i)` and `date(i)` give draw i's record number and date.
    template <typename Record, typename Date>
    QList<NumberStat> figures(int draws, double expected, Record record, Date date) const
    {
        QList<NumberStat> out;
        for (int n = m_lowest; n < m_lowest + int(m_tracks.size()); ++n) {
            NumberStat st = figuresOf(n, draws, expected);
            const int last = m_tracks[size_t(n - m_lowest)].last;
            if (last >= 0) {
                st.lastRecord = record(last);
                st.lastDate = date(last);
            }
            out.append(st);
        }
        return out;
    }

private:
    struct Track {
        int drawn = 0;
        int last = -1;    // the last draw holding it so far, -1 before the first
        int longest = 0;  // the longest run without it
        int innerSum = 0; // the sum of the runs between two of its draws
    };
    NumberStat figuresOf(int number, int draws, double expected) const;

    int m_lowest = 1;
    std::vector<Track> m_tracks;
};

// The fit of the counts in `stats.numbers` against a fair draw of `numbersPerDraw`
// different numbers from the pool.
ChiSquareFit chiSquareFit(const NumberStatistics& stats);

// The fit in one plain sentence.
QString fitSentence(const NumberStatistics& stats);

} // namespace nb
