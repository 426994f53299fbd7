/*
 * Replaces one stored draw, or empties the whole database in memory. A correction passes through
 * shared state: canCorrectRecord checks that there are records, the caller puts the chosen number
 * in CorrectRecNo, beginCorrection checks it and sets AppMode, a view function fills the entry
 * row, and a store function writes the row back and ends the mode. Classic draws sit in DrawTable
 * and game draws in GameDb, so views and stores come in pairs. Both stores check CorrectRecNo
 * again, because the draws can change while a correction is pending.
 */
#include "draws/correction.h"

#include "draws/distribution.h"
#include "draws/draw_table.h"
#include "platform/dates.h"
#include "platform/platform.h"
#include "draws/draw_cell_text.h"
#include "games/game_database.h"
#include "games/game_draws.h"
#include "shell/shared_state.h"

#include <exception>
#include <stdexcept>

namespace nb {

namespace {

const QString HelpTitle = QStringLiteral("Help");

} // namespace

bool canCorrectRecord(SharedState& state, Platform& platform)
{
    if (drawCount(state) == 0) {
        platform.message(QStringLiteral(" No records to correct "), HelpTitle);
        return false;
    }
    return true;
}

bool beginCorrection(SharedState& state, Platform& platform)
{
    if (state.CorrectRecNo == 0)
        return false;
    // Records count from 1: with 12 records, 13 and -1 get the message, while 0 has already left
    // silently above.
    if (state.CorrectRecNo > drawCount(state) || state.CorrectRecNo < 0) {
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
    // Column 0 holds the record number, column 1 the date and the numbers start at column 2, so
    // six numbers end at column 7.
    const int last = 1 + numbersPerDraw(state);
    for (int c = 2; c <= last; ++c) {
        const Cell& cell = state.DrawTable.at(c, record);
        view.row.numbers.append(cell.isNumber() ? plainDigits(cell.toNumber()) : cell.toText(dates));
    }
    return view;
}

GameCorrectionView gameCorrectionView(const SharedState& state, const DateService& dates, int record)
{
    GameCorrectionView view;
    const GameDraws& db = *state.GameDb;
    // A position outside 1..count gives an empty view instead of an index past the vector, which
    // counts from 0.
    if (record < 1 || record > int(db.draws.size()))
        return view;
    const GameDraw& d = db.draws[size_t(record - 1)];
    const auto text = [](std::span<const quint8> numbers) {
        QStringList parts;
        for (const quint8 n : numbers)
            parts << QString::number(n);
        return parts.join(QLatin1Char(' '));
    };
    view.caption = QLatin1Char(' ') + QString::number(record);
    view.row.date = d.date.isValid() ? dates.format(d.date) : QString();
    view.row.main = text(db.mainOf(d));
    view.row.bonus = text(db.bonusOf(d));
    return view;
}

void endCorrection(SharedState& state)
{
    state.AppMode = Mode::Idle;
    state.CorrectRecNo = 0;
}

EntryResult storeCorrection(SharedState& state, Platform& platform, const EntryRow& row)
{
    QList<double> values;
    switch (checkNumbers(state, platform, row, true, values)) {
    case NumberCheck::Ok:
        break;
    case NumberCheck::Refused:
        return EntryResult::Nothing;
    case NumberCheck::NotANumber:
        // The store fails; the refresh that follows shows the record as it was and the New
        // row as "New", so correction mode ends too: a stale mode would make the next Add
        // Record overwrite the chosen record instead of appending.
        platform.message(QStringLiteral("Unknown error3"), HelpTitle);
        endCorrection(state);
        return EntryResult::Corrected;
    }
    // Nothing has been written yet, so a refused date leaves both the record and the correction
    // mode as they were.
    const QDate date = checkedEntryDate(platform, row.date);
    if (!date.isValid())
        return EntryResult::BadDate;

    try {
        const int r = state.CorrectRecNo;
        // The throw ends in the catch below, so a vanished record shows the same message as a
        // failed write and the mode still ends. NumCounts is not touched here; the screen recounts
        // when it gets Corrected.
        if (r < 1 || r > state.RecCount)
            throw std::out_of_range("no such record");
        state.DrawTable.at(1, r) = Cell::date(date);
        for (int i = 0; i < values.size(); ++i)
            state.DrawTable.at(i + 2, r) = Cell::number(values.at(i));
        state.DbDirty = 1;
    } catch (const std::exception&) {
        platform.message(QStringLiteral("Unknown error3"), HelpTitle);
    }
    endCorrection(state);
    return EntryResult::Corrected;
}

EntryResult storeGameCorrection(SharedState& state, Platform& platform, const GameEntryRow& row)
{
    // A refusal does not tell whether the date or a number was wrong; the screen parses the date
    // again to choose the box that gets the focus.
    const std::optional<GameDraw> draw = checkedGameDraw(*state.GameDb, platform, row);
    if (!draw)
        return EntryResult::Nothing;
    const int r = state.CorrectRecNo;
    if (r < 1 || r > int(state.GameDb->draws.size())) {
        // The draws changed under the pending correction (Delete All, an import).
        platform.message(QStringLiteral(" Record Number does not exist."), HelpTitle);
        endCorrection(state);
        return EntryResult::Corrected;
    }
    state.GameDb->draws[size_t(r - 1)] = *draw;
    state.DbDirty = 1;
    endCorrection(state);
    return EntryResult::Corrected;
}

bool deleteAllDraws(SharedState& state, Platform& platform)
{
    if (platform.message(QStringLiteral("Yes will delete the database file in memory."),
                         QStringLiteral("Erase Database"), Buttons::YesNoDefaultNo)
        != Answer::Yes)
        return false;
    // The table and RecCount go together, since the loops over records trust RecCount. A game
    // database gets a new GameDraws object, so the screen has to hand GameDb to its model again
    // afterwards.
    resetDrawTable(state);
    state.RecCount = 0;
    // A game database stays of its game, empty.
    if (state.GameDb)
        state.GameDb = std::make_shared<GameDraws>(GameDraws{state.GameDb->game, {}, {}, {}});
    state.DbTitle.clear();
    state.DbFileName.clear();
    endCorrection(state);
    return true;
}

} // namespace nb
