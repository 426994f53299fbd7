/*
 * Stores a list of games and one chosen game in an INI file, each call opening its own QSettings
 * on the given path. Reading checks every entry against those accepted before it and reports the
 * ones it leaves out. writeOwnGames stores what it is given without checking, so a caller asks
 * ownGameError before adding a game. Both writers end in synced, which turns the state of the file
 * into their result.
 */
#include "games/own_games.h"

#include <QSettings>

namespace nb {

namespace {

const QString GamesArray = QStringLiteral("ownGames");
const QString ChosenKey = QStringLiteral("games/chosen");

// QSettings may put off writing and reports failure only through status(), so the sync has to come
// first for the result to tell whether the values reached the file.
bool synced(QSettings& settings, const QString& path, QString* error)
{
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    if (error)
        *error = settings.status() == QSettings::AccessError ? QStringLiteral("%1 cannot be written").arg(path)
                                                             : QStringLiteral("%1 is damaged").arg(path);
    return false;
}

// The reasons an entry is refused that hold whatever the presets say.
QString entryError(const Game& game, const QList<Game>& others)
{
    // The length is measured after blanks are collapsed, in the same form in which the name is
    // stored and compared.
    const QString name = game.name.simplified();
    if (name.isEmpty() || name.size() > GameNameLength)
        return QStringLiteral("a game's name is 1 to %1 characters").arg(GameNameLength);
    if (sameGameName(name, QString::fromLatin1(ClassicGameChoice)))
        return QStringLiteral("\"%1\" names the classic database").arg(QLatin1String(ClassicGameChoice));
    if (findPreset(name, others))
        return QStringLiteral("you have a game named %1 already").arg(name);
    return shapeError(game.shape);
}

} // namespace

OwnGamesRead readOwnGames(const QString& settingsPath)
{
    OwnGamesRead read;
    QSettings settings(settingsPath, QSettings::IniFormat);
    const int count = settings.beginReadArray(GamesArray);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        Game game;
        game.name = settings.value(QStringLiteral("name")).toString().simplified();
        const QString shapeText = settings.value(QStringLiteral("shape")).toString();
        QString why;
        const std::optional<GameShape> shape = parseShape(shapeText, &why);
        if (shape) {
            game.shape = *shape;
            // Presets are left out of this check, so an own game whose name a preset also has is
            // still read. Of two entries with the same name the first is kept.
            why = entryError(game, read.games);
        }
        if (!why.isEmpty()) {
            // The two-argument arg() fills both places in one pass, so a "%2" inside a game's name
            // is not taken for a place marker.
            read.skipped.append(QStringLiteral("%1: %2").arg(game.name.isEmpty() ? shapeText : game.name, why));
            continue;
        }
        game.help = settings.value(QStringLiteral("help")).toString();
        // A price or days text that cannot be read does not cost the player the game: the days
        // fall back to DrawDays{}, unlike in the preset table, where it refuses the line.
        game.price = parsePrice(settings.value(QStringLiteral("price")).toString());
        game.drawDays = parseDrawDays(settings.value(QStringLiteral("days")).toString()).value_or(DrawDays{});
        read.games.append(game);
    }
    settings.endArray();
    return read;
}

bool writeOwnGames(const QString& settingsPath, const QList<Game>& games, QString* error)
{
    QSettings settings(settingsPath, QSettings::IniFormat);
    // The chosen game lies under another key, outside this group, and survives the removal.
    settings.remove(GamesArray); // a shorter list leaves no old entries behind
    settings.beginWriteArray(GamesArray, int(games.size()));
    for (int i = 0; i < games.size(); ++i) {
        const Game& game = games[i];
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("name"), game.name.simplified());
        settings.setValue(QStringLiteral("shape"), formatShape(game.shape));
        settings.setValue(QStringLiteral("help"), game.help);
        settings.setValue(QStringLiteral("price"), game.price ? formatPrice(*game.price) : QString());
        settings.setValue(QStringLiteral("days"), formatDrawDays(game.drawDays));
    }
    settings.endArray();
    return synced(settings, settingsPath, error);
}

QString ownGameError(const Game& game, const QList<Game>& others, const QList<Game>& presets)
{
    if (findPreset(game.name, presets))
        return QStringLiteral("%1 is the name of a preset game").arg(game.name.simplified());
    return entryError(game, others);
}

QString readChosenGame(const QString& settingsPath)
{
    const QSettings settings(settingsPath, QSettings::IniFormat);
    const QString choice = settings.value(ChosenKey).toString().trimmed();
    return choice.isEmpty() ? QString::fromLatin1(ClassicGameChoice) : choice;
}

bool writeChosenGame(const QString& settingsPath, const QString& choice, QString* error)
{
    QSettings settings(settingsPath, QSettings::IniFormat);
    // A blank choice is stored as empty text, which readChosenGame turns back into
    // ClassicGameChoice.
    settings.setValue(ChosenKey, choice.trimmed());
    return synced(settings, settingsPath, error);
}

} // namespace nb
