/*
 * Turns computed statistics into text for three uses: table rows with sort keys for the window,
 * tab-separated lines for the clipboard, and the command line's output. All three only format; the
 * counts and the fit arrive finished in NumberStatistics.
 */
#include "analysis/stats_report.h"

#include "platform/dates.h"

namespace nb {

QStringList statsHeadings()
{
    // The order here fixes the columns: statsRows must add its cells and keys in the same order.
    return {QStringLiteral("Number"),      QStringLiteral("Drawn"),       QStringLiteral("Expected"),
            QStringLiteral("Difference"),  QStringLiteral("Last drawn"),  QStringLiteral("Record"),
            QStringLiteral("Draws since"), QStringLiteral("Longest gap"), QStringLiteral("Average gap")};
}

QList<TableRow> statsRows(const NumberStatistics& stats, const DateService& dates)
{
    QList<TableRow> rows;
    for (const NumberStat& n : stats.numbers) {
        // A number never drawn has no last date or record to show, so those cells stay empty
        // instead of holding a placeholder.
        const bool seen = n.drawn > 0;
        TableRow r;
        // One cell and one key per column, in step, because the model sorts column c by the key at
        // position c. A negative average gap marks one that does not exist and is shown empty.
        r.cells << QString::number(n.number) << QString::number(n.drawn) << QString::number(n.expected, 'f', 2)
                << QString::number(n.difference(), 'f', 2)
                << (seen && n.lastDate.isValid() ? dates.format(n.lastDate) : QString())
                << (seen ? QString::number(n.lastRecord) : QString()) << QString::number(n.drawsSince)
                << QString::number(n.longestGap)
                << (n.averageGap >= 0 ? QString::number(n.averageGap, 'f', 1) : QString());
        // Numbers never drawn sort before every date and record; no average after every one.
        r.keys << n.number << n.drawn << n.expected << n.difference()
               << (seen && n.lastDate.isValid() ? n.lastDate.toJulianDay() : qint64(-1)) << (seen ? n.lastRecord : -1)
               << n.drawsSince << n.longestGap << (n.averageGap >= 0 ? n.averageGap : 1e9);
        rows.append(r);
    }
    return rows;
}

QString tabSeparated(const QList<QStringList>& rows)
{
    QString out;
    // Cells "1" and "7" become 1, a tab, 7 and a line feed; the last row ends in a line feed too.
    for (const QStringList& row : rows)
        out += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return out;
}

QStringList statsLines(const NumberStatistics& stats)
{
    QStringList lines;
    for (const NumberStat& n : stats.numbers) {
        // A fixed format, unlike the window's, which goes through the DateService, so the output
        // does not vary with the date settings.
        const QString last = n.drawn > 0 && n.lastDate.isValid() ? n.lastDate.toString(QStringLiteral("yyyy-MM-dd"))
                                                                 : QString();
        lines << QStringList{QString::number(n.number),
                             QString::number(n.drawn),
                             QString::number(n.expected, 'f', 2),
                             last,
                             QString::number(n.drawsSince),
                             QString::number(n.longestGap)}
                     .join(QLatin1Char('\t'));
    }
    // The window's rule: with fewer than 5 expected per number the test says nothing, so
    // the line gives no figures and says why.
    const ChiSquareFit& f = stats.fit;
    // The figures are given only if both flags hold; otherwise their fields stay empty but keep
    // their tabs, so the positions do not shift.
    const bool tested = f.computable && f.enoughDraws;
    QStringList chi{QStringLiteral("chi2"), tested ? QString::number(f.x2, 'f', 4) : QString(),
                    tested ? QString::number(f.df) : QString(), tested ? QString::number(f.p, 'f', 4) : QString()};
    // Adds a fifth field with the reason. For 30 draws of 6 from a pool of 49 it gives 30 * 6 /
    // 49, printed as 3.67.
    if (f.computable && !f.enoughDraws)
        chi << QStringLiteral("too few draws: %1 expected per number, the test needs 5")
                   .arg(double(stats.draws) * stats.numbersPerDraw / stats.poolSize(), 0, 'f', 2);
    lines << chi.join(QLatin1Char('\t'));
    return lines;
}

} // namespace nb
