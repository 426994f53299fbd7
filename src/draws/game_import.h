#pragma once

#include "draws/results_file.h"
#include "games/game_draws.h"

#include <QList>

namespace nb {

struct SharedState;

// What importing a results file read for a game (ResultsOptions::game) does to a game
// database: the rules of a classic import (a date already there with the same numbers is
// present, with others a conflict; oldest first), with the game's own limit of draws. Read
// with every draw of the day, a date holds several draws: each draw of the file is present
// when the database holds one of that date with its numbers, added when every draw the
// database holds of that date is present, and in conflict otherwise; a date's draws stand
// in the order of the day.
struct GameImportPlan {
    GameDraws merged;               // the database afterwards
    int added = 0;                  // the file's draws that are in it afterwards
    int present = 0;
    int conflicts = 0;
    int leftOut = 0;                // oldest draws dropped by GameLimits::MaxDraws
    QList<RejectedRow> conflictRows;
};

// The games whose draws a results file holds, recognised against `presets` for a new game
// database: a game fits when the file reads for its shape with nearly every row taken.
// `exact` are the fitting games whose highest numbers are the largest the file holds, in
// the presets' order (the most common first); `others` fit too, with room above the
// file's numbers. The file's game is sure when the exact ones share one shape.
struct RecognisedGames {
    QList<Game> exact;
    QList<Game> others;

    bool sure() const;
};
RecognisedGames recogniseGames(const QByteArray& bytes, const QList<Game>& presets);

// `table` must have been read for `database.game.shape` and be importable.
GameImportPlan planGameImport(const GameDraws& database, const ResultsTable& table);

// Makes the merged draws of `plan` the game database in memory (DbDirty = 1). `fresh` for
// an import that starts a database (into a classic or replaced one): its title becomes
// the results file's name and the draws file's name is forgotten; otherwise the title
// (or, when empty, the file's name) and the file's name stay. The dating rule follows the
// last draws when they show one.
void applyGameImport(SharedState& state, const GameImportPlan& plan, const QString& resultsPath, bool fresh);

} // namespace nb
