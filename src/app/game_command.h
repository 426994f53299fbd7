#pragma once

#include "draws/results_file.h"

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace nb {

// The command line's actions on game databases (.draws files). Each prints to the streams
// given and returns the exit code; a fault is one line "numbrava: ..." on `err`.

// --games: one line per preset, its name and shape separated by a tab.
int runGamesCommand(QTextStream& out);

// --import RESULTS --into DRAWS.draws [--game GAME] [--dates ORDER] [--columns ROLES]: a
// new file takes the game given, else the one preset shape the file's draws fit; an
// existing one keeps its own, and a --game of another shape is refused.
int runGameImportCommand(const QString& results, const QString& into, const std::optional<QString>& gameText,
                         std::optional<DateOrder> order, const std::optional<QList<ColumnRole>>& columns,
                         DrawChoice draw, QTextStream& out, QTextStream& err);

// --export DRAWS.draws --into TABLE.csv: Date,1,...,K,B1,...,BB with ISO dates.
int runGameExportCommand(const QString& draws, const QString& into, QTextStream& out, QTextStream& err);

// --check SET ... DRAWS.draws: per set as given, two blanks, then tier:count from the most
// matches down ("3 11 19 27 38 + 7  5+1:0 5+0:0 4+1:1 ..."); the bonus after a '+'.
int runGameCheckCommand(const QStringList& sets, const QString& file, QTextStream& out, QTextStream& err);

// --stats DRAWS.draws: the classic lines with the pool ("main", "bonus") in a first column,
// each pool with its chi2 line.
int runGameStatsCommand(const QString& file, QTextStream& out, QTextStream& err);

} // namespace nb
