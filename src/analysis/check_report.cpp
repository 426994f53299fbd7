/*
 * Matches sets against a classic draw list and turns the result into text and table rows.
 * checkSets produces a CheckResult; setReportLines writes one block per set from it, while hitRows
 * and hitTableRows flatten its hits for the sortable table. checkReportLines joins the blocks with
 * the table's cells for print. Draws are passed as positions in the draw list, so the functions
 * that look them up need the same list the check was made with.
 */
#include "analysis/check_report.h"

#include "analysis/number_set.h"
#include "platform/dates.h"
#include "shell/field_entry.h"

namespace nb {

// The range is resolved once, so all sets are compared with the same draws and their counts can be
// set side by side.
CheckResult checkSets(const DrawList& list, const QList<QPair<int, QList<int>>>& sets, const DrawRange& range,
                      int atLeast)
{
    CheckResult r;
    r.draws = drawsInRange(list, range);
    r.atLeast = atLeast;
    for (const auto& [line, numbers] : sets)
        r.sets.append({line, numbers, matchSet(list, r.draws, numbers, atLeast)});
    return r;
}

// Cells longer than their width are not cut but push the rest of the line along. The cells "3" and
// "19" with widths -3 and -6 give "  3", two blanks, then "    19".
QString fixedColumns(const QStringList& cells, const QList<int>& widths)
{
    QString out;
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += QStringLiteral("  ");
        // A column without a width gets 0 and is added unpadded.
        const int w = widths.value(i);
        if (w < 0)
            out += cells[i].rightJustified(-w);
        else if (i + 1 < cells.size())
            out += cells[i].leftJustified(w);
        else
            out += cells[i];
    }
    return out;
}

QStringList setReportLines(const DrawList& list, const CheckResult& result, const CheckResult::Set& set,
                           const DateService& dates)
{
    const int k = list.numbersPerDraw;
    const int draws = result.draws.size();
    const QList<int> widths{-8, -7, -10};
    QStringList lines;
    lines << QStringLiteral("Set %1:  %2").arg(set.line).arg(numberSetText(set.numbers));
    lines << fixedColumns({QStringLiteral("Matched"), QStringLiteral("Draws"), QStringLiteral("Expected")}, widths)
                 + QStringLiteral("  (a random set)");
    for (int m = k; m >= 0; --m) {
        // The chance of exactly m matches times the draws in the check: a probability of 0.02 over
        // 500 draws prints as 10.00.
        const double expected = matchProbability(m, k, k, list.highest) * draws;
        lines << fixedColumns({QStringLiteral("%1 of %2").arg(m).arg(k), QString::number(set.matches.byCount.value(m)),
                               QString::number(expected, 'f', 2)},
                              widths);
    }
    // A negative position means there is no best draw, so this must be tested before it is used as
    // an index.
    if (set.matches.bestDraw < 0) {
        lines << QStringLiteral("No draws in this range.");
    } else {
        const Draw& best = list.draws[set.matches.bestDraw];
        const QString when = best.date.isValid() ? dates.format(best.date) : QStringLiteral("no date");
        lines << QStringLiteral("Best match: %1 of %2 on %3 (record %4)")
                     .arg(set.matches.best)
                     .arg(k)
                     .arg(when)
                     .arg(best.record);
    }
    return lines;
}

QString markedNumbers(const Draw& draw, int numbersPerDraw, std::uint64_t matchedMask)
{
    QString out;
    for (int i = 0; i < numbersPerDraw; ++i) {
        const int n = draw.numbers[i];
        if (i > 0)
            out += QLatin1Char(' ');
        // Zero marks an empty place. Four blanks keep the later numbers in their columns, and the
        // test comes before bitOf, which is then not asked about 0.
        if (n == 0)
            out += QStringLiteral("    ");
        else if (matchedMask & bitOf(n))
            out += rightJustify(QStringLiteral("[%1]").arg(n), 4);
        else
            out += rightJustify(QString::number(n), 3) + QLatin1Char(' ');
    }
    return out;
}

// One row per set and hit, in set order, so a draw matched by two sets gives two rows.
QList<HitRow> hitRows(const DrawList& list, const CheckResult& result)
{
    QList<HitRow> rows;
    for (const CheckResult::Set& set : result.sets) {
        for (const SetMatches::Hit& hit : set.matches.hits) {
            const Draw& d = list.draws[hit.draw];
            rows.append({set.line, d.record, d.date, markedNumbers(d, list.numbersPerDraw, hit.matchedMask),
                         hit.matched});
        }
    }
    return rows;
}

// The order here must agree with the cells in hitTableRows and the widths in checkReportLines.
QStringList hitHeadings()
{
    return {QStringLiteral("Set"), QStringLiteral("Record"), QStringLiteral("Date"), QStringLiteral("Numbers"),
            QStringLiteral("Matched")};
}

QList<TableRow> hitTableRows(const QList<HitRow>& hits, const DateService& dates)
{
    QList<TableRow> rows;
    for (const HitRow& h : hits) {
        TableRow r;
        r.cells << QString::number(h.line) << QString::number(h.record)
                << (h.date.isValid() ? dates.format(h.date) : QString()) << h.numbers << QString::number(h.matched);
        // The keys keep numbers and dates as values, so 10 sorts after 9; a draw without a date
        // gets -1.
        r.keys << h.line << h.record << (h.date.isValid() ? h.date.toJulianDay() : qint64(-1)) << h.numbers
               << h.matched;
        rows.append(r);
    }
    return rows;
}

// The hits arrive as finished cell texts in the caller's order, so the print follows the sorting
// on screen. printResults relies on the first two lines being the range and a blank.
QStringList checkReportLines(const DrawList& list, const CheckResult& result, const QList<QStringList>& hitCells,
                             const QString& rangeText, const DateService& dates)
{
    QStringList lines;
    lines << rangeText << QString();
    for (const CheckResult::Set& set : result.sets)
        lines << setReportLines(list, result, set, dates) << QString();
    if (hitCells.isEmpty()) {
        lines << QStringLiteral("No draw matched %1 or more numbers of a set.").arg(result.atLeast);
        return lines;
    }
    lines << QStringLiteral("Draws with at least %1 matching numbers:").arg(result.atLeast);
    // Six numbers per draw give 29 for the numbers column: six times four characters and five
    // blanks between.
    const QList<int> widths{-3, -6, 10, 5 * list.numbersPerDraw - 1, -7};
    lines << fixedColumns(hitHeadings(), widths);
    for (const QStringList& cells : hitCells)
        lines << fixedColumns(cells, widths);
    return lines;
}

QString checkLine(const QString& given, const SetMatches& matches, int numbersPerDraw)
{
    QStringList counts;
    // Counts down from a full match to none, so a line has numbersPerDraw + 1 counts.
    for (int k = numbersPerDraw; k >= 0; --k)
        counts << QStringLiteral("%1:%2").arg(k).arg(matches.byCount.value(k));
    return given + QStringLiteral("  ") + counts.join(QLatin1Char(' '));
}

} // namespace nb
