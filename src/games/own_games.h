#pragma once

#include "games/game.h"
#include "games/game_presets.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nb {

// The player's own games, and the game chosen for new databases, kept in the program's
// own settings file (an INI file in the user's configuration folder, beside the last
// folders used). The path is the seam: the program passes its state file, tests a file of
// their own.

// The choice that means a classic database of the Personalize settings.
inline constexpr char ClassicGameChoice[] = "Classic";

struct OwnGamesRead {
    QList<Game> games;
    QStringList skipped; // the entries left out, each with its reason
};
OwnGamesRead readOwnGames(const QString& settingsPath);

// Replaces the list kept; false with the reason when the file could not be written.
bool writeOwnGames(const QString& settingsPath, const QList<Game>& games, QString* error = nullptr);

// Why `game` cannot be kept as a new own game beside `others`: a name empty, longer than
// GameNameLength, "Classic", or already a preset's or another own game's; a shape outside
// the limits. Empty when it can.
QString ownGameError(const Game& game, const QList<Game>& others, const QList<Game>& presets = presetGames());

// The game chosen for new databases as it was typed or picked (a name or a shape), or
// ClassicGameChoice when none was chosen.
QString readChosenGame(const QString& settingsPath);
bool writeChosenGame(const QString& settingsPath, const QString& choice, QString* error = nullptr);

} // namespace nb
