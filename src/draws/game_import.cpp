#include "draws/game_import.h"

#include <QHash>

#include <algorithm>
#include <climits>

namespace nb {

namespace {

// A draw's numbers in one comparable list: the main ones sorted, then the bonus sorted.
QList<int> drawKey(QList<int> main, QList<int> bonus)
{
    std::sort(main.begin(), main.end());
    std::sort(bonus.begin(), bonus.end());
    main.append(-1);
    return main + bonus;
}

QList<int> drawKey(const GameDraws& db, const GameDraw& d)
{
    const auto m = db.mainOf(d);
    const auto b = db.bonusOf(d);
    return drawKey(QList<int>(m.begin(), m.end()), QList<int>(b.begin(), b.end()));
}

// The first lines of a file, enough to tell whether it reads for a shape.
QByteArray firstLines(const QByteArray& bytes, int count)
{
    qsizetype at = 0;
    for (int k = 0; k < count; ++k) {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            return bytes;
        at = end + 1;
    }
    return bytes.left(at);
}

// Whether the file's rows read as draws of the shape: nearly all of them taken. The
// largest main and bonus numbers taken go into `largest`.
bool readsAs(const QByteArray& bytes, const GameShape& shape, QPair<int, int>* largest = nullptr)
{
    ResultsOptions options;
    options.game = shape;
    const ResultsTable table = readResults(bytes, options);
    if (!table.status || table.rows.isEmpty() || table.rejectedCount * 10 > table.rows.size())
        return false;
    if (largest) {
        *largest = {0, 0};
        for (const ResultRow& row : table.rows) {
            for (const int v : row.numbers)
                largest->first = qMax(largest->first, v);
            for (const int v : row.bonus)
                largest->second = qMax(largest->second, v);
        }
    }
    return true;
}

} // namespace

bool RecognisedGames::sure() const
{
    return !exact.isEmpty() && std::all_of(exact.cbegin(), exact.cend(), [&](const Game& g) { return g.shape == exact[0].shape; });
}

RecognisedGames recogniseGames(const QByteArray& bytes, const QList<Game>& presets)
{
    RecognisedGames found;
    const QByteArray head = firstLines(bytes, 200);
    QList<GameShape> tried;
    QList<GameShape> exactShapes;
    QList<GameShape> otherShapes;
    for (const Game& game : presets) {
        const GameShape& shape = game.shape;
        if (!tried.contains(shape)) {
            tried.append(shape);
            QPair<int, int> largest;
            // The first lines rule most shapes out; the whole file decides the rest.
            if (readsAs(head, shape) && readsAs(bytes, shape, &largest)) {
                const bool bonusExact = shape.bonusKind != BonusKind::SeparatePool || largest.second == shape.bonusHighest;
                (largest.first == shape.mainHighest && bonusExact ? exactShapes : otherShapes).append(shape);
            }
        }
        if (exactShapes.contains(shape))
            found.exact.append(game);
        else if (otherShapes.contains(shape))
            found.others.append(game);
    }
    return found;
}

GameImportPlan planGameImport(const GameDraws& database, const ResultsTable& table)
{
    GameImportPlan plan;
    plan.merged = database;
    std::vector<GameDraw>& draws = plan.merged.draws;

    QHash<qint64, QList<QList<int>>> oldByDate;
    oldByDate.reserve(qsizetype(database.draws.size()));
    for (const GameDraw& d : database.draws)
        if (d.date.isValid())
            oldByDate[d.date.toJulianDay()].append(drawKey(database, d));

    QHash<qint64, QPair<QList<int>, int>> newByDate; // day -> numbers, line
    for (const ResultRow& row : table.rows) {
        const qint64 day = row.date.toJulianDay();
        const QList<int> key = drawKey(row.numbers, row.bonus);
        const QString iso = row.date.toString(Qt::ISODate);
        if (const auto old = oldByDate.constFind(day); old != oldByDate.cend()) {
            if (old->contains(key)) {
                ++plan.present;
            } else {
                ++plan.conflicts;
                plan.conflictRows.append({row.line, QStringLiteral("%1 is in the database with other numbers").arg(iso)});
            }
            continue;
        }
        if (const auto earlier = newByDate.constFind(day); earlier != newByDate.cend()) {
            if (earlier->first == key) {
                ++plan.present;
            } else {
                ++plan.conflicts;
                plan.conflictRows.append(
                    {row.line, QStringLiteral("%1 has other numbers on line %2").arg(iso).arg(earlier->second)});
            }
            continue;
        }
        newByDate.insert(day, {key, row.line});
        GameDraw d;
        d.date = row.date;
        for (qsizetype i = 0; i < row.numbers.size() && i < qsizetype(d.main.size()); ++i)
            d.main[size_t(i)] = quint8(row.numbers[i]);
        for (qsizetype i = 0; i < row.bonus.size() && i < qsizetype(d.bonus.size()); ++i)
            d.bonus[size_t(i)] = quint8(row.bonus[i]);
        draws.push_back(d);
        ++plan.added;
    }
    if (plan.added == 0)
        return plan;

    // Oldest first; a draw without a date stays in front.
    std::stable_sort(draws.begin(), draws.end(), [](const GameDraw& a, const GameDraw& b) {
        return (a.date.isValid() ? a.date.toJulianDay() : LLONG_MIN) < (b.date.isValid() ? b.date.toJulianDay() : LLONG_MIN);
    });
    plan.leftOut = qMax(0, int(draws.size()) - GameLimits::MaxDraws);
    draws.erase(draws.begin(), draws.begin() + plan.leftOut);
    return plan;
}

} // namespace nb
