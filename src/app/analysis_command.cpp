/*
 * Runs the command line's --check and --stats without a window. Both read the one named draws file
 * through readDraws, compute, and write results to out and faults to err. They return 0 on success
 * and 1 when the file or a set is refused.
 */
#include "app/analysis_command.h"

#include "analysis/check_report.h"
#include "analysis/number_set.h"
#include "analysis/number_stats.h"
#include "analysis/stats_report.h"
#include "draws/draws_file.h"
#include "platform/dates.h"
#include "shell/shared_state.h"

#include <QTextStream>

#include <optional>

namespace nb {

namespace {

// Flushes at once and returns 1, which callers with several faults to report may ignore.
int fail(QTextStream& err, const QString& text)
{
    err << "numbrava: " << text << "\n";
    err.flush();
    return 1;
}

// The one draws file the command names, read whole; nothing when it cannot be.
std::optional<DrawList> readDraws(const QString& option, const QStringList& files, QTextStream& err)
{
    if (files.size() != 1) {
        fail(err, files.isEmpty() ? QStringLiteral("%1 needs the draws file to read.").arg(option)
                                  : QStringLiteral("%1 reads one draws file, not %2.").arg(option).arg(files.size()));
        return std::nullopt;
    }
    // A state just for this read; the caller gets the draw list and not the state.
    SharedState state;
    if (const ReadResult read = readDrawsFile(state, files.first()); !read) {
        fail(err, QStringLiteral("cannot read '%1' as a draws file: %2.").arg(files.first(), read.reason));
        return std::nullopt;
    }
    // Dates in a draws file are written out in full; the locale only reads typed ones.
    const DateService dates(QLocale::system());
    return drawListOf(state, dates);
}

} // namespace

int runCheckCommand(const QStringList& sets, const QStringList& files, QTextStream& out, QTextStream& err)
{
    const std::optional<DrawList> list = readDraws(QStringLiteral("--check"), files, err);
    if (!list)
        return 1;
    // Every set is checked before anything is printed, so a fault leaves no partial output.
    QList<QPair<int, QList<int>>> parsed;
    QStringList faults;
    for (int i = 0; i < sets.size(); ++i) {
        // The file decides what a set must look like: its numbers per draw and its highest number
        // are passed to the parser.
        const NumberSet set = parseNumberSet(sets[i], list->numbersPerDraw, list->highest);
        // Keeps the set's position on the command line, counted from 1.
        if (set.isValid())
            parsed.append({i + 1, set.numbers});
        else
            faults << QStringLiteral("set '%1': %2.").arg(sets[i], set.error);
    }
    if (!faults.isEmpty()) {
        // Reports every faulty set, not just the first, so all can be corrected in one go.
        for (const QString& f : faults)
            fail(err, f);
        return 1;
    }
    // The last argument is one more than a set can match in a draw: 7 for a file with 6 numbers a
    // draw.
    const CheckResult result = checkSets(*list, parsed, DrawRange{}, list->numbersPerDraw + 1);
    // Pairing by index works because a faulty set has already ended the command, so parsed holds
    // one entry for each argument, in the same order.
    for (int i = 0; i < result.sets.size(); ++i)
        out << checkLine(sets[i], result.sets[i].matches, list->numbersPerDraw) << "\n";
    out.flush();
    return 0;
}

int runStatsCommand(const QStringList& files, QTextStream& out, QTextStream& err)
{
    const std::optional<DrawList> list = readDraws(QStringLiteral("--stats"), files, err);
    if (!list)
        return 1;
    // The fit travels inside the statistics, so statsLines needs nothing else to write its closing
    // line.
    for (const QString& line : statsLines(numberStatistics(*list)))
        out << line << "\n";
    out.flush();
    return 0;
}

} // namespace nb
