#pragma once

#include <QString>

namespace nb {

class Platform;
struct SharedState;

inline constexpr char DrawsFilter[] = "Lottery Winning Numbers Database (*.lto)|*.lto";
// A game database (bonus numbers, bigger games, long histories); a game database is saved only as this.
inline constexpr char GameDrawsFilter[] = "Game Database (*.draws)|*.draws";
// Published results tables, offered beside the draws files when opening.
inline constexpr char ResultsFilter[] = "Published results (*.csv *.txt *.tsv)|*.csv;*.txt;*.tsv";
inline constexpr char LedgerFilter[] = "Investment Tracker Databases (*.inv)|*.inv";
inline constexpr char WheelFilter[] = "Numbrava wheels (*.wheel)|*.wheel";
inline constexpr char CsvFilter[] = "Comma-separated table (*.csv)|*.csv";

// The file chooser. The caller sets AppMode to 1 (open .lto or .draws, or a results table),
// 2 (save .lto, or .draws for a game database), 3 (open .inv) or 4 (save .inv) and hides
// its screen first. On return FilePath holds the chosen
// full path, or FilePath is empty and AppMode is 6 (cancelled or failed). Any other
// AppMode runs no dialog and leaves FilePath as it was. The dialog starts in the folder of
// the last file of its kind chosen, which a choice remembers. `chosenFilter`, when given,
// receives the description of the filter the user left chosen.
void fileDirectory(SharedState& state, Platform& platform, QString* chosenFilter = nullptr);

// The message when a chosen draws or ledger file cannot be opened or is not of its kind.
void showLoadingError(Platform& platform);

} // namespace nb
