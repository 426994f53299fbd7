/*
 * Parses a pipe-separated table of games and finds a game by name or from typed text.
 * readPresetTable hands each line that is not blank or a '#' line to presetLine, keeping the good
 * games and a reason for each refused one, so a bad line costs only itself. presetGames holds the
 * parsed built-in table for the life of the program, and findPreset searches that list or another
 * given to it. gameFromText tries names before it reads the text as a shape.
 */
#include "games/game_presets.h"

#include <QFile>
#include <QStringDecoder>

namespace nb {

namespace {

std::optional<Game> presetLine(const QString& line, QString& why)
{
    const QStringList fields = line.split(QLatin1Char('|'));
    if (fields.size() != 5) {
        why = QStringLiteral("%1 fields, a preset has 5 (name | shape | price | draw days | help)").arg(fields.size());
        return std::nullopt;
    }
    Game game;
    game.name = fields[0].simplified();
    if (game.name.isEmpty() || game.name.size() > GameNameLength) {
        why = QStringLiteral("a name of 1 to %1 characters").arg(GameNameLength);
        return std::nullopt;
    }
    const std::optional<GameShape> shape = parseShape(fields[1], &why);
    if (!shape)
        return std::nullopt;
    game.shape = *shape;
    // A blank price leaves game.price unset and the line is kept; a price that is written but
    // cannot be read refuses the whole line.
    if (!fields[2].trimmed().isEmpty()) {
        game.price = parsePrice(fields[2]);
        if (!game.price) {
            why = QStringLiteral("\"%1\" is no price").arg(fields[2].trimmed());
            return std::nullopt;
        }
    }
    const std::optional<DrawDays> days = parseDrawDays(fields[3]);
    if (!days) {
        why = QStringLiteral("\"%1\" are no draw days").arg(fields[3].trimmed());
        return std::nullopt;
    }
    game.drawDays = *days;
    game.help = fields[4].trimmed();
    return game;
}

} // namespace

PresetTable readPresetTable(const QByteArray& bytes)
{
    PresetTable table;
    // Stateless makes a multi-byte sequence cut off at the end of the bytes an error, where a
    // stateful decoder would wait for the rest.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString is what runs the decoder, so hasError() has nothing to report
    // before it.
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        table.errors.append(QStringLiteral("the table is not UTF-8 text"));
        return table;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QString why;
        const std::optional<Game> game = presetLine(line, why);
        // Only games already accepted are searched: the first of two equal names stays, and a
        // refused line does not reserve its name.
        if (game && findPreset(game->name, table.games))
            why = QStringLiteral("a second game named %1").arg(game->name);
        if (!why.isEmpty() || !game) {
            table.errors.append(QStringLiteral("line %1: %2").arg(i + 1).arg(why));
            continue;
        }
        table.games.append(*game);
    }
    return table;
}

const QList<Game>& presetGames()
{
    static const QList<Game> games = [] {
        QFile file(QStringLiteral(":/numbrava/games.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return QList<Game>();
        return readPresetTable(file.readAll()).games;
    }();
    return games;
}

bool sameGameName(QStringView a, QStringView b)
{
    return a.toString().simplified().compare(b.toString().simplified(), Qt::CaseInsensitive) == 0;
}

const Game* findPreset(QStringView name, const QList<Game>& presets)
{
    // The pointer leads into `presets`, so it is valid only while that list lives unchanged.
    for (const Game& game : presets)
        if (sameGameName(game.name, name))
            return &game;
    return nullptr;
}

std::optional<Game> gameFromText(QStringView text, const QList<Game>& ownGames, const QList<Game>& presets,
                                 QString* error)
{
    // Presets go first, so an own game with a preset's name cannot be reached by that name here.
    if (const Game* preset = findPreset(text, presets))
        return *preset;
    if (const Game* own = findPreset(text, ownGames))
        return *own;
    QString why;
    const std::optional<GameShape> shape = parseShape(text, &why);
    if (!shape) {
        if (error)
            *error = QStringLiteral("no game is named \"%1\", and %2").arg(text.trimmed(), why);
        return std::nullopt;
    }
    Game game;
    game.shape = *shape;
    game.name = formatShape(*shape);
    return game;
}

} // namespace nb
