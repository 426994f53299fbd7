#include "draws/game_import.h"

#include "draws/draws_import.h"
#include "draws/results_layout.h"
#include "games/game_database.h"
#include "platform/text_file.h"
#include "shell/shared_state.h"

#include <QHash>
#include <QSet>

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

// The first lines of a file, enough to tell whether its columns fit a shape.
QByteArray firstLines(const QByteArray& bytes, int count)
{
    // A line too long to read is refused whole, so its first bytes stand for it: the head
    // of a file of one 60 MB line is read at once, as often as there are shapes to try.
    // The cut is odd, which keeps UTF-16 text after it in step.
    constexpr qsizetype kept = 2 * ResultsLongestLine + 1;
    const QByteArrayView all(bytes);
    QByteArray head;
    qsizetype at = 0;
    for (int k = 0; k < count && at < all.size(); ++k) {
        // The line ends at LF, CR or CR LF, as the reader takes them.
        qsizetype end = all.indexOf('\n', at);
        if (end < 0)
            end = all.size();
        if (const qsizetype cr = all.sliced(at, end - at).indexOf('\r'); cr >= 0)
            end = at + cr;
        qsizetype next = end;
        if (next < all.size())
            next += all[next] == '\r' && next + 1 < all.size() && all[next + 1] == '\n' ? 2 : 1;
        head += all.sliced(at, qMin(end - at, kept));
        head += all.sliced(end, next - end);
        at = next;
    }
    return head;
}

// The widest game of the same columns as `shape`: its K main and B bonus numbers, each
// pool as large as a game's may be. Nearly every row of a file of `shape` is one of its
// draws.
GameShape widestOfItsColumns(const GameShape& shape)
{
    GameShape wide = shape;
    wide.mainHighest = GameLimits::MaxMainHighest;
    if (shape.bonusKind == BonusKind::SeparatePool) {
        wide.bonusLowest = 0;
        wide.bonusHighest = GameLimits::MaxBonusHighest;
    }
    wide.ticketMin = wide.ticketMax = wide.mainCount;
    return wide;
}

// The loosest game of the same columns: a bonus of any pool stands for supplementaries
// too. Every draw of a game of those columns is one of its draws, and the columns read
// for it are the same, so the file is read once for all of them and each game is judged
// on the rows read.
GameShape loosestOfItsColumns(const GameShape& shape)
{
    if (!shape.hasBonus())
        return widestOfItsColumns(shape);
    return GameShape::withPool(shape.mainCount, GameLimits::MaxMainHighest, shape.bonusCount, 0,
                               GameLimits::MaxBonusHighest);
}

// The rows read for the loosest game of some columns, told apart only by what decides
// whether a game of those columns takes them: read for it, a row's numbers are each at
// least 1 and the main ones, and the bonus ones, are told once; so a game takes a row when
// its largest main number and its bonus numbers' span lie in the game's pools, and (for
// supplementaries) no bonus number is a main one. Each kind of row is judged once, on the
// first row of its kind.
struct RowKinds {
    struct Kind {
        qsizetype row = 0; // the first row of the kind
        int count = 0;
    };
    QHash<quint32, Kind> kinds;
    qsizetype rows = 0;    // rows read
    qsizetype refused = 0; // lines the loosest game refused
};

RowKinds rowKinds(const ResultsTable& table)
{
    RowKinds out;
    out.rows = table.rows.size();
    out.refused = table.rejectedCount;
    for (qsizetype i = 0; i < table.rows.size(); ++i) {
        const ResultRow& row = table.rows[i];
        const int largestMain = row.numbers.isEmpty() ? 0 : *std::max_element(row.numbers.cbegin(), row.numbers.cend());
        int lowestBonus = 0;
        int largestBonus = 0;
        bool bonusIsMain = false;
        if (!row.bonus.isEmpty()) {
            const auto [low, high] = std::minmax_element(row.bonus.cbegin(), row.bonus.cend());
            lowestBonus = *low;
            largestBonus = *high;
            for (const int b : row.bonus)
                bonusIsMain = bonusIsMain || row.numbers.contains(b);
        }
        // Each at most 99 (GameLimits), so a byte each.
        const quint32 key = quint32(largestMain) | quint32(lowestBonus) << 8 | quint32(largestBonus) << 16
                            | quint32(bonusIsMain) << 24;
        RowKinds::Kind& kind = out.kinds[key];
        if (kind.count++ == 0)
            kind.row = i;
    }
    return out;
}

// Whether nearly every row of the file is one of `shape`'s draws, and the largest main
// and bonus numbers of those that are.
bool fitsRows(const ResultsTable& table, const RowKinds& kinds, const GameShape& shape, QPair<int, int>& largest)
{
    largest = {0, 0};
    qsizetype taken = 0;
    for (const RowKinds::Kind& kind : kinds.kinds) {
        const ResultRow& row = table.rows[kind.row];
        const std::span<const int> main(row.numbers.constData(), size_t(row.numbers.size()));
        const std::span<const int> bonus(row.bonus.constData(), size_t(row.bonus.size()));
        if (!checkDraw(shape, main, bonus).ok())
            continue;
        taken += kind.count;
        for (const int v : main)
            largest.first = qMax(largest.first, v);
        for (const int v : bonus)
            largest.second = qMax(largest.second, v);
    }
    const qsizetype refused = kinds.refused + (kinds.rows - taken);
    return taken > 0 && refused * 5 <= taken;
}

bool fitsRows(const ResultsTable& table, const GameShape& shape, QPair<int, int>& largest)
{
    return fitsRows(table, rowKinds(table), shape, largest);
}

} // namespace

bool RecognisedGames::sure() const
{
    return !exact.isEmpty() && std::all_of(exact.cbegin(), exact.cend(), [&](const Game& g) { return g.shape == exact[0].shape; });
}

RecognisedGames recogniseGames(const QByteArray& bytes, const QList<Game>& presets)
{
    // The first lines rule most games out; the whole file is read once for each set of
    // columns that is left, and every game of those columns judged on its rows.
    const QByteArray head = firstLines(bytes, ResultsSampleLines);
    QHash<QString, ResultsTable> heads;  // by the loosest shape of the columns
    QHash<QString, ResultsTable> wholes;
    QHash<QString, RowKinds> wholeKinds;
    const auto readFor = [](QHash<QString, ResultsTable>& cache, const QByteArray& text,
                            const GameShape& loose) -> const ResultsTable& {
        const QString key = formatShape(loose);
        auto it = cache.find(key);
        if (it == cache.end()) {
            ResultsOptions options;
            options.game = loose;
            it = cache.insert(key, readResults(text, options));
        }
        return *it;
    };
    QList<GameShape> exactShapes;
    QList<GameShape> otherShapes;
    QList<GameShape> judged;
    RecognisedGames found;
    for (const Game& game : presets) {
        const GameShape& shape = game.shape;
        if (!judged.contains(shape)) {
            judged.append(shape);
            const GameShape loose = loosestOfItsColumns(shape);
            const ResultsTable& first = readFor(heads, head, loose);
            // A file with a bonus column is no game's without a bonus.
            const bool bonusLeftOut = !shape.hasBonus() && !first.format.bonusColumns.isEmpty();
            QPair<int, int> largest;
            if (first.status && !bonusLeftOut && fitsRows(first, widestOfItsColumns(shape), largest)) {
                const ResultsTable& whole = readFor(wholes, bytes, loose);
                auto kinds = wholeKinds.find(formatShape(loose));
                if (kinds == wholeKinds.end())
                    kinds = wholeKinds.insert(formatShape(loose), rowKinds(whole));
                if (whole.status && fitsRows(whole, *kinds, shape, largest)) {
                    const bool bonusExact =
                        shape.bonusKind != BonusKind::SeparatePool || largest.second == shape.bonusHighest;
                    (largest.first == shape.mainHighest && bonusExact ? exactShapes : otherShapes).append(shape);
                }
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

    // The database's draws of each date; a draw of the file with the same numbers takes one.
    struct Held {
        QList<int> key;
        size_t at = 0;
        bool taken = false;
    };
    // Only the dates the file holds are looked up: a few draws into a database of 500,000
    // index a few of its draws, not all of them.
    QSet<qint64> fileDays;
    fileDays.reserve(table.rows.size());
    for (const ResultRow& row : table.rows)
        fileDays.insert(row.date.toJulianDay());
    QHash<qint64, QList<Held>> heldByDate;
    heldByDate.reserve(qMin(fileDays.size(), qsizetype(database.draws.size())));
    for (size_t i = 0; i < database.draws.size(); ++i)
        if (const GameDraw& d = database.draws[i]; d.date.isValid() && fileDays.contains(d.date.toJulianDay()))
            heldByDate[d.date.toJulianDay()].append({drawKey(database, d), i, false});
    // Where a draw stands among the draws of its date: the draw of the day of the file's draw
    // it was matched with, or that the file gives it.
    std::vector<int> drawOfDay(draws.size(), 0);

    // A draw of the file is one draw of the day of its date: given twice, it is told once; one
    // the database holds is present.
    QHash<QPair<qint64, int>, QPair<QList<int>, int>> newByDraw; // day, draw of the day -> numbers, line
    QList<const ResultRow*> unmatched;
    for (const ResultRow& row : table.rows) {
        const qint64 day = row.date.toJulianDay();
        const QList<int> key = drawKey(row.numbers, row.bonus);
        const QPair<qint64, int> id(day, row.drawOfDay);
        if (const auto earlier = newByDraw.constFind(id); earlier != newByDraw.cend()) {
            if (earlier->first == key) {
                ++plan.present;
            } else {
                ++plan.conflicts;
                plan.conflictRows.append({row.line,
                                          QStringLiteral("%1 has other numbers on line %2")
                                              .arg(row.date.toString(Qt::ISODate))
                                              .arg(earlier->second)});
            }
            continue;
        }
        newByDraw.insert(id, {key, row.line});
        if (const auto held = heldByDate.find(day); held != heldByDate.end()) {
            const auto same =
                std::find_if(held->begin(), held->end(), [&](const Held& h) { return !h.taken && h.key == key; });
            if (same != held->end()) {
                same->taken = true;
                drawOfDay[same->at] = row.drawOfDay;
                ++plan.present;
                continue;
            }
        }
        unmatched.append(&row);
    }
    // The others are added, unless the database holds a draw of that date that none of the
    // file's matched: which draw of the day it was is not known, so they are in conflict.
    for (const ResultRow* row : unmatched) {
        const auto held = heldByDate.constFind(row->date.toJulianDay());
        if (held != heldByDate.cend()
            && std::any_of(held->cbegin(), held->cend(), [](const Held& h) { return !h.taken; })) {
            ++plan.conflicts;
            plan.conflictRows.append(
                {row->line,
                 QStringLiteral("%1 is in the database with other numbers").arg(row->date.toString(Qt::ISODate))});
            continue;
        }
        GameDraw d;
        d.date = row->date;
        for (qsizetype i = 0; i < row->numbers.size() && i < qsizetype(d.main.size()); ++i)
            d.main[size_t(i)] = quint8(row->numbers[i]);
        for (qsizetype i = 0; i < row->bonus.size() && i < qsizetype(d.bonus.size()); ++i)
            d.bonus[size_t(i)] = quint8(row->bonus[i]);
        draws.push_back(d);
        drawOfDay.push_back(row->drawOfDay);
        ++plan.added;
    }
    std::sort(plan.conflictRows.begin(), plan.conflictRows.end(),
              [](const RejectedRow& a, const RejectedRow& b) { return a.line < b.line; });
    if (plan.added == 0)
        return plan;

    // Oldest first, the draws of one date in the order of the day; a draw of the database
    // without a date stays where it was, after the draw before it (in front when none has a date).
    struct Placed {
        std::pair<qint64, int> day; // the date, and the draw of the day
        GameDraw draw;
        bool added; // from the file
    };
    const size_t oldCount = database.draws.size();
    std::vector<Placed> byDay;
    byDay.reserve(draws.size());
    std::pair<qint64, int> last(LLONG_MIN, 0);
    for (size_t k = 0; k < draws.size(); ++k) {
        if (draws[k].date.isValid())
            last = {draws[k].date.toJulianDay(), drawOfDay[k]};
        byDay.push_back({last, draws[k], k >= oldCount});
    }
    std::stable_sort(byDay.begin(), byDay.end(), [](const Placed& a, const Placed& b) { return a.day < b.day; });
    plan.leftOut = qMax(0, int(byDay.size()) - GameLimits::MaxDraws);
    // "Added" counts the file's draws the database holds afterwards, not those the limit
    // leaves out; when it leaves out all of them, the database stays as it was.
    plan.added -= int(std::count_if(byDay.begin(), byDay.begin() + plan.leftOut, [](const Placed& p) { return p.added; }));
    if (plan.added == 0) {
        plan.merged = database;
        return plan;
    }
    draws.resize(byDay.size() - size_t(plan.leftOut));
    for (size_t k = 0; k < draws.size(); ++k)
        draws[k] = byDay[k + size_t(plan.leftOut)].draw;
    return plan;
}

void applyGameImport(SharedState& state, const GameImportPlan& plan, const QString& resultsPath, bool fresh)
{
    GameDraws merged = plan.merged;
    // The title and the dating rule the screen edits are the shared fields'.
    merged.title = fresh ? QString() : state.DbTitle;
    if (merged.title.isEmpty())
        merged.title = fileNamePart(resultsPath).left(ImportedTitleLength);
    merged.autoDate = fresh ? AutoDateRule{} : AutoDateRule{state.AutoDateAdd, state.AutoDateDays, state.AutoDateNext};
    QList<QDate> last;
    for (auto d = merged.draws.crbegin(); d != merged.draws.crend() && last.size() < 3; ++d)
        if (d->date.isValid())
            last.prepend(d->date);
    if (DateSteps steps; stepsOfLastDraws(last, steps) || fresh)
        merged.autoDate = AutoDateRule{steps.add, steps.days, steps.next};
    const QString fileName = fresh ? QString() : state.DbFileName;
    takeGameDatabase(state, std::move(merged), fileName);
    state.CorrectRecNo = 0;
    state.DbDirty = 1;
}

} // namespace nb
