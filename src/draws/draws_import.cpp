#include "draws/draws_import.h"

#include "draws/draw_table.h"
#include "platform/dates.h"
#include "platform/text_file.h"
#include "shell/shared_state.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace nb {

namespace {


QList<int> sortedNumbers(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// A database cell as a number to compare with a file's: a cell no draw number could be
// (a fraction, 1e308) compares with none, and is never converted out of an int's range.
int comparableNumber(double value)
{
    return value >= 1 && value <= Limits::HighestNumber && value == std::floor(value) ? int(value) : -1;
}

QString isoDate(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

DateOrder localeDateOrder(const DateService& dates)
{
    return dates.pattern().startsWith(QLatin1Char('M')) ? DateOrder::MonthDay : DateOrder::DayMonth;
}

ImportPlan planImport(const SharedState& state, const DateService& dates, const QByteArray& bytes,
                      ResultsOptions options, bool replace)
{
    if (!replace && state.RecCount > 0) {
        options.numbers = numbersPerDraw(state);
        options.highest = state.DbHighNum;
        options.shapeFixed = true;
    }
    return planMerge(state, dates, readResults(bytes, options), replace);
}

ImportPlan planMerge(const SharedState& state, const DateService& /*dates: a draw's date is the file's, in any locale*/,
                     ResultsTable table, bool replace)
{
    ImportPlan plan;
    plan.replace = replace;
    plan.table = std::move(table);
    plan.numbers = plan.table.format.numbers;
    plan.highest = plan.table.format.highest;
    if (!plan.importable())
        return plan;

    // The database's draws by date, each with its numbers in order for comparing.
    QList<QList<int>> oldNumbers;
    QHash<qint64, QList<int>> oldByDate; // day -> indexes into the database's draws
    QList<QDate> oldDates;
    if (!replace) {
        oldByDate.reserve(state.RecCount);
        oldNumbers.reserve(state.RecCount);
        oldDates.reserve(state.RecCount);
        for (int r = 1; r <= state.RecCount; ++r) {
            const QDate date = drawDate(state.DrawTable.at(1, r));
            QList<int> numbers;
            for (int c = 2; c < state.DbColCount && c <= Limits::LastDrawColumn; ++c)
                numbers.append(comparableNumber(state.DrawTable.at(c, r).toNumber()));
            oldNumbers.append(sortedNumbers(numbers));
            if (date.isValid())
                oldByDate[date.toJulianDay()].append(r - 1);
            oldDates.append(date);
        }
    }

    // The file's rows by date (in file order within a date), so that each new date is
    // taken once, from its first row, and a later row of that date is compared with it:
    // a sort, where a table of every date would be a million lookups far apart in memory.
    const QList<ResultRow>& rows = plan.table.rows;
    // A day fits 32 bits from year 1 to 9999; a date that cannot be read sorts first.
    const auto dayOf = [](const QDate& date) {
        return date.isValid() ? qint32(date.toJulianDay()) : std::numeric_limits<qint32>::min();
    };
    struct Place {
        qint32 day;
        int index; // into the file's rows; among the merged places below the database's count: its draw
    };
    std::vector<Place> byDay;
    byDay.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        byDay.push_back({dayOf(rows[i].date), int(i)});
    // Files come oldest first or newest first: neither needs a sort of its own.
    const auto earlier = [](const Place& a, const Place& b) { return a.day < b.day; };
    const auto later = [](const Place& a, const Place& b) { return a.day > b.day; };
    if (std::is_sorted(byDay.begin(), byDay.end(), later) && !std::is_sorted(byDay.begin(), byDay.end(), earlier)) {
        // Newest first with no day twice: reversed, it is oldest first.
        if (std::adjacent_find(byDay.begin(), byDay.end(), [](const Place& a, const Place& b) { return a.day == b.day; })
            == byDay.end())
            std::reverse(byDay.begin(), byDay.end());
    }
    if (!std::is_sorted(byDay.begin(), byDay.end(), earlier))
        std::stable_sort(byDay.begin(), byDay.end(), earlier);

    struct Conflict {
        int line;
        int otherLine; // 0: the database's draw
        QDate date;
    };
    std::vector<Conflict> conflicts;
    std::vector<Place> added; // by day
    for (size_t k = 0; k < byDay.size();) {
        const qint32 day = byDay[k].day;
        size_t groupEnd = k;
        while (groupEnd < byDay.size() && byDay[groupEnd].day == day)
            ++groupEnd;
        const ResultRow& first = rows[byDay[k].index];
        const auto old = oldByDate.isEmpty() ? oldByDate.cend() : oldByDate.constFind(first.date.toJulianDay());
        // A new day's only row is added without comparing: most rows of a big file.
        if (old == oldByDate.cend() && groupEnd == k + 1) {
            added.push_back(byDay[k]);
            k = groupEnd;
            continue;
        }
        const QList<int> firstNumbers = sortedNumbers(first.numbers);
        for (size_t g = k; g < groupEnd; ++g) {
            const ResultRow& row = rows[byDay[g].index];
            const QList<int> numbers = g == k ? firstNumbers : sortedNumbers(row.numbers);
            if (old != oldByDate.cend()) {
                if (std::any_of(old->cbegin(), old->cend(), [&](int i) { return oldNumbers[i] == numbers; }))
                    ++plan.present;
                else
                    conflicts.push_back({row.line, 0, row.date});
            } else if (g == k) {
                added.push_back(byDay[g]);
            } else if (numbers == firstNumbers) {
                ++plan.present;
            } else {
                conflicts.push_back({row.line, first.line, row.date});
            }
        }
        k = groupEnd;
    }
    byDay = {};
    // The conflicts in the order of their lines; the first of them with their reasons.
    plan.conflicts = int(conflicts.size());
    std::sort(conflicts.begin(), conflicts.end(), [](const Conflict& a, const Conflict& b) { return a.line < b.line; });
    for (size_t k = 0; k < conflicts.size() && k < size_t(ResultsMostRejections); ++k) {
        const Conflict& c = conflicts[k];
        plan.conflictRows.append(
            {c.line, c.otherLine == 0
                         ? QStringLiteral("%1 is in the database with other numbers").arg(isoDate(c.date))
                         : QStringLiteral("%1 has other numbers on line %2").arg(isoDate(c.date)).arg(c.otherLine)});
    }
    plan.added = int(added.size());
    if (plan.added == 0)
        return plan;

    // Oldest first, the database's draw before a new one of the same day; a draw of the
    // database without a date stays where it was, after the draw before it (in front when
    // none has a date). Only the newest that the database holds become entries.
    const int oldCount = int(oldDates.size());
    std::vector<Place> oldPlaces;
    oldPlaces.reserve(size_t(oldCount));
    qint32 lastDay = dayOf(QDate());
    for (int k = 0; k < oldCount; ++k) {
        if (oldDates[k].isValid())
            lastDay = dayOf(oldDates[k]);
        oldPlaces.push_back({lastDay, k});
    }
    std::stable_sort(oldPlaces.begin(), oldPlaces.end(), [](const Place& a, const Place& b) { return a.day < b.day; });
    for (Place& p : added)
        p.index += oldCount; // an added row after the database's draws
    std::vector<Place> places(oldPlaces.size() + added.size());
    std::merge(oldPlaces.begin(), oldPlaces.end(), added.begin(), added.end(), places.begin(),
               [](const Place& a, const Place& b) { return a.day < b.day; });
    added = {};
    plan.leftOut = qMax(0, int(places.size()) - Limits::MaxRecords);
    plan.pushedOut = int(std::count_if(places.begin(), places.begin() + plan.leftOut,
                                       [oldCount](const Place& p) { return p.index < oldCount; }));
    // "Added" counts what is in the database afterwards, not a file's draw left out.
    plan.added -= plan.leftOut - plan.pushedOut;
    plan.merged.reserve(qsizetype(places.size()) - plan.leftOut);
    for (size_t k = size_t(plan.leftOut); k < places.size(); ++k) {
        const Place& p = places[k];
        if (p.index < oldCount) {
            plan.merged.append(ImportPlan::Entry{oldDates[p.index], p.index + 1, {}});
        } else {
            const ResultRow& row = rows[p.index - oldCount];
            plan.merged.append(ImportPlan::Entry{row.date, 0, row.numbers});
        }
    }
    return plan;
}

bool stepsOfLastDraws(const QList<QDate>& dates, DateSteps& steps)
{
    const qsizetype n = dates.size();
    if (n < 2 || !dates[n - 1].isValid() || !dates[n - 2].isValid())
        return false;
    const qint64 last = dates[n - 2].daysTo(dates[n - 1]);
    const bool third = n >= 3 && dates[n - 3].isValid();
    const qint64 before = third ? dates[n - 3].daysTo(dates[n - 2]) : 0;
    if (last == 7 && (!third || before == 7)) {
        steps = DateSteps{0, 7, 7};
        return true;
    }
    if (third && last >= 1 && last <= 6 && before + last == 7) {
        // The week's first draw is the one on the earlier weekday (Monday first).
        const bool lastIsSecond = dates[n - 2].dayOfWeek() < dates[n - 1].dayOfWeek();
        const auto add = static_cast<qint16>(lastIsSecond ? last : before);
        steps = DateSteps{add, static_cast<qint16>(7 - add), static_cast<qint16>(7 - last)};
        return true;
    }
    return false;
}

void applyImport(SharedState& state, const ImportPlan& plan, const QString& resultsPath)
{
    if (!plan.changes())
        return;
    // A database made by the import dates its next draw as a new one does, 0 + 7, unless
    // its last draws show their own steps.
    const bool made = plan.replace || state.RecCount <= 0;
    const Table<Cell> old = std::move(state.DrawTable);
    resetDrawTable(state);
    QList<QDate> dates;
    dates.reserve(plan.merged.size());
    for (qsizetype i = 0; i < plan.merged.size(); ++i) {
        const ImportPlan::Entry& e = plan.merged[i];
        const int row = int(i) + 1;
        state.DrawTable.at(0, row) = Cell::integer(static_cast<qint16>(row));
        if (e.oldRow > 0) {
            for (int c = 1; c <= Limits::LastDrawColumn; ++c)
                state.DrawTable.at(c, row) = old.at(c, e.oldRow);
        } else {
            state.DrawTable.at(1, row) = Cell::date(e.date);
            for (int c = 2; c <= Limits::LastDrawColumn; ++c) {
                const int k = c - 2;
                state.DrawTable.at(c, row) = Cell::number(k < e.numbers.size() ? e.numbers[k] : 0);
            }
        }
        dates.append(e.date);
    }
    state.RecCount = static_cast<qint16>(plan.merged.size());
    state.DbColCount = static_cast<qint16>(plan.numbers + 2);
    state.DbHighNum = static_cast<qint16>(plan.highest);
    state.CorrectRecNo = 0;
    if (plan.replace) {
        state.DbTitle.clear();
        state.DbFileName.clear();
    }
    if (state.DbTitle.isEmpty())
        state.DbTitle = fileNamePart(resultsPath).left(ImportedTitleLength);
    DateSteps steps;
    if (stepsOfLastDraws(dates.mid(qMax<qsizetype>(0, dates.size() - 3)), steps) || made) {
        state.AutoDateAdd = steps.add;
        state.AutoDateDays = steps.days;
        state.AutoDateNext = steps.next;
    }
    state.DbDirty = 1;
}

SaveResult writeResultsTable(const SharedState& state, const DateService& /*dates: as in planMerge*/,
                             const QString& path)
{
    TextWriter w(path);
    if (!w.open())
        return w.result();
    const int numbers = numbersPerDraw(state);
    // The game travels with the draws: imported again, the table makes the same database,
    // not one whose highest number is the largest drawn.
    const GameShape shape = GameShape::lotto(numbers, state.DbHighNum);
    if (shapeError(shape).isEmpty()) {
        w.word(QStringLiteral("# shape: ") + formatShape(shape));
        w.endLine();
    }
    w.word(QStringLiteral("Date"));
    for (int k = 1; k <= numbers; ++k)
        w.integer(k);
    w.endLine();
    for (int r = 1; r <= state.RecCount; ++r) {
        const QDate date = drawDate(state.DrawTable.at(1, r));
        if (date.isValid())
            w.word(isoDate(date));
        else
            w.empty();
        for (int c = 2; c < numbers + 2; ++c) {
            const double v = state.DrawTable.at(c, r).toNumber();
            if (v == 0)
                w.empty();
            else
                w.number(v);
        }
        w.endLine();
    }
    w.commit();
    return w.result();
}

} // namespace nb
