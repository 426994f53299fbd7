#include "draws/correction.h"

#include "draws/distribution.h"
#include "draws/draw_table.h"
#include "platform/dates.h"
#include "platform/platform.h"
#include "shell/shared_state.h"

#include <exception>

namespace nb {

namespace {

const QString HelpTitle = QStringLiteral("Help");
const QString EntryErrorTitle = QStringLiteral("Entry Error");

} // namespace

bool CanCorrectRecord(SharedState& state, Platform& platform)
{
    if (state.RecCount == 0) {
        platform.message(QStringLiteral(" No records to correct "), HelpTitle);
        return false;
    }
    return true;
}

bool BeginCorrection(SharedState& state, Platform& platform)
{
    if (state.CorrectRecNo == 0)
        return false;
    if (state.CorrectRecNo > state.RecCount || state.CorrectRecNo < 0) {
        platform.message(QStringLiteral(" Record Number does not exist."), HelpTitle);
        return false;
    }
    state.AppMode = Mode::Correction;
    return true;
}

CorrectionView correctionView(const SharedState& state, const DateService& dates, int record)
{
    CorrectionView view;
    const Cell& number = state.DrawTable.at(0, record);
    view.caption = QLatin1Char(' ') + (number.isNumber() ? plainDigits(number.toNumber()) : number.toText(dates));
    view.row.date = drawDateText(state.DrawTable.at(1, record), dates);
    const int last = qBound(2, state.DbColCount - 1, DrawTableLastCol);
    for (int c = 2; c <= last; ++c) {
        const Cell& cell = state.DrawTable.at(c, record);
        view.row.numbers.append(cell.isNumber() ? plainDigits(cell.toNumber()) : cell.toText(dates));
    }
    return view;
}

void EndCorrection(SharedState& state)
{
    state.AppMode = Mode::Idle;
    state.CorrectRecNo = 0;
}

EntryResult StoreCorrection(SharedState& state, Platform& platform, const EntryRow& row)
{
    const int boxes = qBound(1, state.DbColCount - 2, 10);
    QList<double> values;
    for (int i = 0; i < boxes; ++i) {
        const QString text = row.numbers.value(i);
        if (text.isEmpty()) {
            platform.message(QStringLiteral(" Missing number"), EntryErrorTitle);
            return EntryResult::Nothing;
        }
        const std::optional<double> v = boxNumber(text);
        if (!v) {
            // Not a number at all: the store fails, and the refresh below shows the
            // record as it was.
            platform.message(QStringLiteral("Unknown error3"), HelpTitle);
            EndCorrection(state);
            return EntryResult::Corrected;
        }
        if (*v > state.DbHighNum) {
            platform.message(QStringLiteral(" One number is higher than allowed in Draw"), EntryErrorTitle);
            return EntryResult::Nothing;
        }
        if (*v < 1) {
            platform.message(QStringLiteral(" Correct: number 0 not allowed in Draw."), EntryErrorTitle);
            return EntryResult::Nothing;
        }
        values.append(*v);
    }
    const QDate date = platform.dates().parse(row.date);
    if (!date.isValid()) {
        platform.message(QStringLiteral("Not a proper date, try again. "), QStringLiteral("Entry error"));
        return EntryResult::BadDate;
    }

    try {
        const int r = state.CorrectRecNo;
        if (r < 1 || r > state.RecCount)
            throw std::out_of_range("no such record");
        state.DrawTable.at(1, r) = Cell::date(date);
        for (int i = 0; i < boxes; ++i)
            state.DrawTable.at(i + 2, r) = Cell::number(values.at(i));
        state.DbDirty = 1;
    } catch (const std::exception&) {
        platform.message(QStringLiteral("Unknown error3"), HelpTitle);
    }
    EndCorrection(state);
    return EntryResult::Corrected;
}

bool DeleteAllDraws(SharedState& state, Platform& platform)
{
    if (platform.message(QStringLiteral("Yes will delete the database file in memory."),
                         QStringLiteral("Erase Database"), Buttons::YesNo)
        != Answer::Yes)
        return false;
    ResetDrawTable(state);
    state.RecCount = 0;
    state.DbTitle.clear();
    state.DbFileName.clear();
    EndCorrection(state);
    return true;
}

} // namespace nb
