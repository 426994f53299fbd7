#include "draws/draws_import.h"

#include "draws/draw_table.h"
#include "platform/dates.h"
#include "platform/text_file.h"
#include "shell/shared_state.h"

#include <QHash>

#include <algorithm>

namespace nb {

namespace {

constexpr int TitleLength = 40;

QList<int> sortedNumbers(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    return numbers;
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
    oldByDate.reserve(replace ? 0 : state.RecCount);
    QList<ImportPlan::Entry> entries;
    if (!replace) {
        entries.reserve(state.RecCount + plan.table.rows.size());
        oldNumbers.reserve(state.RecCount);
        for (int r = 1; r <= state.RecCount; ++r) {
            const QDate date = drawDate(state.DrawTable.at(1, r));
            QList<int> numbers;
            for (int c = 2; c < state.DbColCount && c <= Limits::LastDrawColumn; ++c)
                numbers.append(int(state.DrawTable.at(c, r).toNumber()));
            oldNumbers.append(sortedNumbers(numbers));
            if (date.isValid())
                oldByDate[date.toJulianDay()].append(r - 1);
            entries.append(ImportPlan::Entry{date, r, {}});
        }
    }

    QHash<qint64, QPair<QList<int>, int>> newByDate; // day -> numbers in order, line
    newByDate.reserve(plan.table.rows.size());
    for (const ResultRow& row : plan.table.rows) {
        const qint64 day = row.date.toJulianDay();
        const QList<int> numbers = sortedNumbers(row.numbers);
        if (const auto old = oldByDate.constFind(day); old != oldByDate.cend()) {
            const bool same = std::any_of(old->cbegin(), old->cend(), [&](int i) { return oldNumbers[i] == numbers; });
            if (same) {
                ++plan.present;
            } else {
                ++plan.conflicts;
                plan.conflictRows.append(
                    {row.line, QStringLiteral("%1 is in the database with other numbers").arg(isoDate(row.date))});
            }
            continue;
        }
        if (const auto earlier = newByDate.constFind(day); earlier != newByDate.cend()) {
            if (earlier->first == numbers) {
                ++plan.present;
            } else {
                ++plan.conflicts;
                plan.conflictRows.append({row.line, QStringLiteral("%1 has other numbers on line %2")
                                                        .arg(isoDate(row.date))
                                                        .arg(earlier->second)});
            }
            continue;
        }
        newByDate.insert(day, {numbers, row.line});
        entries.append(ImportPlan::Entry{row.date, 0, row.numbers});
        ++plan.added;
    }
    if (plan.added == 0)
        return plan;

    // Oldest first; a draw of the database whose date cannot be read stays in front.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ImportPlan::Entry& a, const ImportPlan::Entry& b) {
                         return a.date.toJulianDay() < b.date.toJulianDay();
                     });
    plan.leftOut = qMax(0, int(entries.size()) - Limits::MaxRecords);
    entries.remove(0, plan.leftOut);
    plan.merged = std::move(entries);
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
        state.DbTitle = fileNamePart(resultsPath).left(TitleLength);
    DateSteps steps;
    if (stepsOfLastDraws(dates.mid(qMax<qsizetype>(0, dates.size() - 3)), steps) || plan.replace) {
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
