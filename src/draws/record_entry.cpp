/*
 * Turns the typed New row into a record of the draw table, and proposes the date for the next one.
 * A row passes a presence test first, then the number checks, then the date check, and only after
 * these is the table written, so a refused entry leaves the stored draws alone. In correction mode
 * the row goes to storeCorrection instead. All routes share SharedState, where RecCount marks the
 * last row in use.
 */
#include "draws/record_entry.h"

#include "draws/correction.h"
#include "draws/distribution.h"
#include "draws/draw_table.h"
#include "games/game_draws.h"
#include "platform/dates.h"
#include "platform/platform.h"
#include "shell/field_entry.h"
#include "shell/shared_state.h"

#include <cmath>
#include <exception>

namespace nb {

namespace {

const QString HelpTitle = QStringLiteral("Help");
const QString EntryErrorTitle = QStringLiteral("Entry Error");

} // namespace

std::optional<double> boxNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Stops at the first bad box, leaving in `values` the numbers read before it, so use them only on
// Ok. NotANumber comes back without a message, which the caller must show; Refused has already
// shown one.
NumberCheck checkNumbers(const SharedState& state, Platform& platform, const EntryRow& row, bool correcting,
                         QList<double>& values)
{
    values.clear();
    const int boxes = numbersPerDraw(state);
    for (int i = 0; i < boxes; ++i) {
        const QString text = row.numbers.value(i);
        // Only a truly empty box is missing; one holding just spaces goes on to boxNumber and ends
        // as NotANumber.
        if (text.isEmpty()) {
            platform.message(correcting ? QStringLiteral(" Missing number") : QStringLiteral(" Correct: missing number."),
                             EntryErrorTitle);
            return NumberCheck::Refused;
        }
        const std::optional<double> v = boxNumber(text);
        if (!v)
            return NumberCheck::NotANumber;
        if (*v > state.DbHighNum) {
            platform.message(correcting ? QStringLiteral(" One number is higher than allowed in Draw")
                                        : QStringLiteral(" Correct: number ") + text
                                              + QStringLiteral(" is higher than allowed in Draw."),
                             EntryErrorTitle);
            return NumberCheck::Refused;
        }
        if (*v < 1) {
            platform.message(QStringLiteral(" Correct: number 0 not allowed in Draw."), EntryErrorTitle);
            return NumberCheck::Refused;
        }
        values.append(*v);
    }
    return NumberCheck::Ok;
}

QDate checkedEntryDate(Platform& platform, const QString& text)
{
    const QDate date = platform.dates().parse(text);
    if (!date.isValid())
        platform.message(QStringLiteral("Not a proper date, try again. "), QStringLiteral("Entry error"));
    return date;
}

// Each call flips the step in the shared state, so call it once per proposed date. With
// AutoDateDays 3 and AutoDateAdd 4, a step of 3 is followed by 4, then 3 again.
QDate nextDrawDate(SharedState& state, const DateService& dates)
{
    state.AutoDateNext = state.AutoDateNext == state.AutoDateAdd ? state.AutoDateDays : state.AutoDateAdd;
    // An AutoDateAdd of 0 means no alternation: with AutoDateDays 7, each call steps by 7.
    if (state.AutoDateNext == 0)
        state.AutoDateNext = state.AutoDateDays;

    if (state.GameDb) {
        const QDate d = state.GameDb->draws.empty() ? QDate() : state.GameDb->draws.back().date;
        return d.isValid() ? d.addDays(state.AutoDateNext) : dates.today();
    }
    const int last = state.RecCount;
    if (state.DrawTable.isAllocated() && last >= 0 && last <= state.DrawTable.maxSecond()
        && !state.DrawTable.at(1, last).isEmpty()) {
        QDate d = drawDate(state.DrawTable.at(1, last));
        // With RecCount 0, the date in row 0 is returned as it stands, without the step.
        if (d.isValid())
            return last != 0 ? d.addDays(state.AutoDateNext) : d;
    }
    return dates.today();
}

int presenceBoxIndex(const SharedState& state)
{
    return numbersPerDraw(state) == 1 ? 0 : 1;
}

EntryResult addRecord(SharedState& state, Platform& platform, const EntryRow& row,
                      const std::function<void()>& beforeAppend)
{
    if (leadingNumber(row.numbers.value(presenceBoxIndex(state))) == 0) {
        platform.message(QStringLiteral(" No record to add to database."), HelpTitle);
        return EntryResult::Nothing;
    }
    if (state.AppMode == Mode::Correction)
        return storeCorrection(state, platform, row);
    state.DbDirty = 1;
    return addDrawRecord(state, platform, row, beforeAppend);
}

EntryResult addDrawRecord(SharedState& state, Platform& platform, const EntryRow& row,
                          const std::function<void()>& beforeAppend)
{
    if (state.RecCount >= Limits::MaxRecords) {
        platform.message(QStringLiteral("Max amount of records = %1").arg(Limits::MaxRecords), HelpTitle);
        return EntryResult::Nothing;
    }
    // Repeats addRecord's test silently, for callers that come here directly.
    if (leadingNumber(row.numbers.value(presenceBoxIndex(state))) == 0)
        return EntryResult::Nothing;

    QList<double> values;
    switch (checkNumbers(state, platform, row, false, values)) {
    case NumberCheck::Ok:
        break;
    case NumberCheck::Refused:
        return EntryResult::Nothing;
    case NumberCheck::NotANumber:
        platform.message(QStringLiteral("Check for wrong entry."), EntryErrorTitle);
        return EntryResult::Nothing;
    }
    const QDate date = checkedEntryDate(platform, row.date);
    if (!date.isValid())
        return EntryResult::BadDate;

    // Covers beforeAppend too: an exception there is reported as a wrong entry, before any cell is
    // written.
    try {
        if (beforeAppend)
            beforeAppend();
        const int r = state.RecCount + 1;
        // Write the row before counting it, so a failure leaves RecCount as it was.
        state.DrawTable.at(0, r) = Cell::integer(static_cast<qint16>(r));
        state.DrawTable.at(1, r) = Cell::date(date);
        // Columns 0 and 1 hold the record number and date, so numbers 5 and 12 go to columns 2 and
        // 3.
        for (int i = 0; i < values.size(); ++i)
            state.DrawTable.at(i + 2, r) = Cell::number(values.at(i));
        state.RecCount = static_cast<qint16>(r);
        countNumbers(state);
    } catch (const std::exception&) {
        platform.message(QStringLiteral("Check for wrong entry."), EntryErrorTitle);
        return EntryResult::Nothing;
    }
    return EntryResult::Appended;
}

} // namespace nb
