#pragma once

#include "analysis/draw_list.h"

#include <QDate>
#include <QList>
#include <QString>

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
    QList<NumberStat> numbers; // 1..highest
    ChiSquareFit fit;
};

NumberStatistics numberStatistics(const DrawList& list);

// The fit in one plain sentence.
QString fitSentence(const NumberStatistics& stats);

} // namespace nb
