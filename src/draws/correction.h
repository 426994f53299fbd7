#pragma once

#include "draws/game_entry.h"
#include "draws/record_entry.h"

#include <QString>

namespace nb {

class DateService;
class Platform;
struct SharedState;

// Correct Record before its dialog: false, with the message, when there are no records.
bool canCorrectRecord(SharedState& state, Platform& platform);

// Correct Record after its dialog (CorrectRecNo holds the answer): true when correction
// mode began (AppMode 1); false when the dialog was cancelled or the record does not exist.
bool beginCorrection(SharedState& state, Platform& platform);

// What the New row shows for the record being corrected.
struct CorrectionView {
    QString caption; // InNew: the record number with one leading space
    EntryRow row;    // the date in the short date format and the numbers in plain digits
};
CorrectionView correctionView(const SharedState& state, const DateService& dates, int record);

// The same for a draw of a game database (record = its position 1..count).
struct GameCorrectionView {
    QString caption;  // InNew: the draw's position with one leading space
    GameEntryRow row; // the date in the short date format, the main and the bonus numbers
};
GameCorrectionView gameCorrectionView(const SharedState& state, const DateService& dates, int record);

// Ends a pending correction.
void endCorrection(SharedState& state);

// Add Record in correction mode: checks the row and writes it over record CorrectRecNo,
// then ends correction mode. Refused rows (Nothing, BadDate) keep the mode; Corrected
// means the screen must be refreshed. A stored correction marks the draws as changed.
EntryResult storeCorrection(SharedState& state, Platform& platform, const EntryRow& row);
// The same for a game database: the row is checked against the game's pools as a new draw
// is, and replaces draw CorrectRecNo; a refused row keeps the mode.
EntryResult storeGameCorrection(SharedState& state, Platform& platform, const GameEntryRow& row);

// Delete All: asks first; on Yes empties the database in memory (table, counts, title,
// file name) and ends a pending correction. True when it was deleted.
bool deleteAllDraws(SharedState& state, Platform& platform);

} // namespace nb
