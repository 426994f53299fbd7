#pragma once

#include "games/game.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

namespace nb {

// The preset table (data/games.txt, compiled in): one game a line,
// `name | shape | price | draw days | help`; '#' lines and blank lines are skipped.
struct PresetTable {
    QList<Game> games;
    QStringList errors; // "line 12: ..." for each line left out
};
PresetTable readPresetTable(const QByteArray& text);

// The presets the program carries, read on first use: start-up never pays for them.
const QList<Game>& presetGames();

// Names compare without regard to case or runs of blanks.
bool sameGameName(QStringView a, QStringView b);
// The preset of that name, or nullptr.
const Game* findPreset(QStringView name, const QList<Game>& presets = presetGames());

// A game as it is typed (the command line's --game, a box): a preset's name, one of the
// player's own games, or a shape (the game is then named by its shape). The reason in
// `error` when it is none of these.
std::optional<Game> gameFromText(QStringView text, const QList<Game>& ownGames,
                                 const QList<Game>& presets = presetGames(), QString* error = nullptr);

} // namespace nb
