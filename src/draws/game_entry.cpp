/*
 * Turns a typed row into a draw of the game database and counts how often each number was drawn.
 * addGameDraw() checks the limit, has checkedGameDraw() parse and check the texts, and appends the
 * result to the draws in the shared state. A refused row leaves both the draws and DbDirty as they
 * were.
 */
#include "draws/game_entry.h"

#include "draws/record_entry.h"
#include "games/game_draws.h"
#include "platform/platform.h"
#include "shell/shared_state.h"

#include <QRegularExpression>

namespace nb {

namespace {

const QString EntryErrorTitle = QStringLiteral("Entry Error");

QString numbersText(int count, const QString& what, int lowest, int highest)
{
    return QStringLiteral("%1 %2 from %3 to %4")
        .arg(count)
        .arg(count == 1 ? what : what + QLatin1Char('s'))
        .arg(lowest)
        .arg(highest);
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

// Splits at runs of blanks and commas, so "3, 7  12" gives three numbers. Empty text gives an
// empty list, not a failure, which a game without bonus numbers relies on.
std::optional<QList<int>> entryNumbers(const QString& text, QString* bad)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    QList<int> out;
    for (const QString& word : text.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = word.toInt(&ok);
        // Only a coarse limit: 0 or 999 gets through here and is left to checkDraw(), which knows
        // the game's shape.
        if (!ok || n < 0 || n > 999) {
            if (bad)
                *bad = word;
            return std::nullopt;
        }
        out.append(n);
    }
    return out;
}

QString drawRangesText(const GameShape& s)
{
    QString text = numbersText(s.mainCount, QStringLiteral("number"), 1, s.mainHighest);
    switch (s.bonusKind) {
    case BonusKind::None:
        break;
    case BonusKind::SeparatePool:
        text += QStringLiteral(" and ") + numbersText(s.bonusCount, QStringLiteral("bonus number"), s.bonusLowest, s.bonusHighest);
        break;
    case BonusKind::Supplementary:
        text += QStringLiteral(" and %1 more of them after those").arg(s.bonusCount);
        break;
    }
    return text;
}

std::optional<GameDraw> checkedGameDraw(const GameDraws& db, Platform& platform, const GameEntryRow& row)
{
    const GameShape& shape = db.game.shape;
    const QString ranges = QStringLiteral("A draw of %1 is %2.").arg(db.game.name, drawRangesText(shape));
    QString bad;
    const std::optional<QList<int>> main = entryNumbers(row.main, &bad);
    // The bonus text is parsed only when the main one was good, so `bad` holds the word that
    // stopped the parsing.
    const std::optional<QList<int>> bonus = main ? entryNumbers(row.bonus, &bad) : std::nullopt;
    if (!main || !bonus) {
        // Both texts go into one arg() call, so a typed "%2" is shown as it is and not taken for a
        // place marker.
        platform.message(QStringLiteral("\"%1\" is not a number. %2").arg(bad, ranges), EntryErrorTitle);
        return std::nullopt;
    }
    const DrawCheck check = checkDraw(shape, std::span<const int>(main->constData(), size_t(main->size())),
                                      std::span<const int>(bonus->constData(), size_t(bonus->size())));
    if (!check.ok()) {
        platform.message(capitalised(describeDrawFault(shape, check)) + QStringLiteral(". ") + ranges, EntryErrorTitle);
        return std::nullopt;
    }
    // The counts are compared separately from checkDraw(), and before the loops below that write
    // one array element per typed number.
    if (main->size() != shape.mainCount || bonus->size() != shape.bonusCount) {
        platform.message(QStringLiteral("%1 main and %2 bonus numbers are typed. %3")
                             .arg(main->size())
                             .arg(bonus->size())
                             .arg(ranges),
                         EntryErrorTitle);
        return std::nullopt;
    }
    // The date comes last, so it is looked at only once the numbers are accepted.
    const QDate date = checkedEntryDate(platform, row.date);
    if (!date.isValid())
        return std::nullopt;
    GameDraw draw;
    draw.date = date;
    // The narrowing to quint8 must stay behind the checks: an unchecked 300 would be stored as 44.
    for (int i = 0; i < main->size(); ++i)
        draw.main[size_t(i)] = quint8(main->at(i));
    for (int i = 0; i < bonus->size(); ++i)
        draw.bonus[size_t(i)] = quint8(bonus->at(i));
    return draw;
}

bool addGameDraw(SharedState& state, Platform& platform, const GameEntryRow& row)
{
    // The caller must have a game database open, since GameDb is dereferenced without a test.
    GameDraws& db = *state.GameDb;
    if (db.draws.size() >= size_t(GameLimits::MaxDraws)) {
        platform.message(QStringLiteral("A game database holds at most %L1 draws.").arg(GameLimits::MaxDraws),
                         EntryErrorTitle);
        return false;
    }
    const std::optional<GameDraw> draw = checkedGameDraw(db, platform, row);
    if (!draw)
        return false;
    // Goes at the end whatever its date is; GameDrawsModel counts on this when it shows the last
    // draw on top.
    db.draws.push_back(*draw);
    state.DbDirty = 1;
    return true;
}

PoolCounts countPools(const GameDraws& db)
{
    const GameShape& shape = db.game.shape;
    PoolCounts counts;
    // Indexed by the number itself, hence one slot more than the highest: 49 needs slots 0 to 49.
    counts.main.assign(size_t(shape.mainHighest) + 1, 0);
    // Supplementary numbers come from the main pool, so their counts run up to the main highest.
    // Without a bonus the list stays empty, and the size test below then skips whatever bonus
    // numbers come.
    if (shape.hasBonus())
        counts.bonus.assign(size_t(shape.bonusKind == BonusKind::Supplementary ? shape.mainHighest : shape.bonusHighest) + 1, 0);
    for (const GameDraw& d : db.draws) {
        for (quint8 n : db.mainOf(d))
            if (n < counts.main.size())
                ++counts.main[n];
        for (quint8 n : db.bonusOf(d))
            if (n < counts.bonus.size())
                ++counts.bonus[n];
    }
    return counts;
}

} // namespace nb
