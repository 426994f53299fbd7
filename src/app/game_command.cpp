/*
 * Runs the command line's actions on game databases: listing the presets, importing results,
 * exporting a table, checking sets and printing statistics. Import settles the game first, since
 * its shape decides how the results are read, then plans the merge and writes the file last. The
 * other actions on a file load it through the same helper and only read from it. Faults and
 * rejected rows go to the error stream and results to the output stream, so the output can be
 * piped on its own.
 */
#include "app/game_command.h"

#include "analysis/game_check.h"
#include "analysis/pool_stats.h"
#include "analysis/stats_report.h"
#include "draws/game_import.h"
#include "draws/results_file.h"
#include "games/game_draws_file.h"
#include "games/game_presets.h"
#include "games/prize_tiers.h"
#include "platform/text_file.h"

#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace nb {

namespace {

// Returns the exit code 1 itself, so a caller can report a fault and leave in one statement.
int fail(QTextStream& err, const QString& text)
{
    err << "numbrava: " << text << "\n";
    err.flush();
    return 1;
}

// An empty result means the fault is already on `err`; callers return 1 and add no message of
// their own.
std::optional<GameDraws> readDatabase(const QString& path, QTextStream& err)
{
    GameDrawsRead read = readGameDrawsFile(path);
    if (!read.draws) {
        fail(err, QStringLiteral("cannot read '%1' as a game draws file: %2.").arg(path, read.message()));
        return std::nullopt;
    }
    return std::move(*read.draws);
}

} // namespace

int runGamesCommand(QTextStream& out)
{
    for (const Game& game : presetGames())
        out << game.name << "\t" << formatShape(game.shape) << "\n";
    out.flush();
    return 0;
}

namespace {

// "Powerball (5/69+1/26), EuroMillions (5/50+2/12)"
QString namesAndShapes(const QList<Game>& games)
{
    QStringList out;
    for (const Game& g : games)
        out << gameNameAndShape(g);
    return out.join(QStringLiteral(", "));
}

} // namespace

// The game comes from the first source that has one: the existing database, --game, the name
// inside the results file, then the shape its draws fit. Rejected and conflicting rows are
// reported but do not fail the run: one readable row is enough for exit code 0, even when nothing
// new is added.
int runGameImportCommand(const QString& results, const QString& into, const std::optional<QString>& gameText,
                         std::optional<DateOrder> order, const std::optional<QList<ColumnRole>>& columns,
                         DrawChoice draw, QTextStream& out, QTextStream& err)
{
    std::optional<Game> given;
    if (gameText) {
        QString why;
        // Parsed before any file is opened, so a bad --game is reported without touching the
        // database or the results.
        given = gameFromText(*gameText, {}, presetGames(), &why);
        if (!given)
            return fail(err, QStringLiteral("--game '%1': %2").arg(*gameText, why));
    }

    GameDraws database;
    if (QFileInfo::exists(into)) {
        std::optional<GameDraws> read = readDatabase(into, err);
        if (!read)
            return 1;
        database = std::move(*read);
        // Only the shapes are compared. A --game of another name but the same shape passes, and
        // the database keeps its own game and name.
        if (given && given->shape != database.game.shape)
            return fail(err, QStringLiteral("%1 holds draws of %2; --game %3 cannot change that.")
                                 .arg(into, formatShape(database.game.shape), formatShape(given->shape)));
    } else if (given) {
        database.game = *given;
    }

    QString unreadable;
    const std::optional<QByteArray> bytes = readFileBytes(results, &unreadable);
    if (!bytes)
        return fail(err, QStringLiteral("cannot read %1: %2").arg(results, unreadable));
    // Besides being text for the summary, this tells the next step whether the file declared its
    // game: while it is empty and no game is given, a new database still needs one worked out from
    // the draws.
    QString recognised;
    if (!QFileInfo::exists(into) && !given) {
        if (const std::optional<Game> declared = declaredGame(*bytes)) {
            // The file names its game (an export does).
            database.game = *declared;
            recognised = QStringLiteral("; game %1, as the file names it").arg(gameNameAndShape(database.game));
        }
    }
    if (!QFileInfo::exists(into) && !given && recognised.isEmpty()) {
        // A new database of the game the file's draws show, when only one shape fits.
        const RecognisedGames games = recogniseGames(*bytes, presetGames());
        if (!games.sure()) {
            // Exact fits come first, so they lead the list in the message, which is cut to eight
            // games.
            const QList<Game> fitting = games.exact + games.others;
            if (fitting.isEmpty())
                return fail(err, QStringLiteral("%1 does not exist, and the draws of %2 fit no game of --games; "
                                                "--game GAME names the game of a new one.")
                                     .arg(into, results));
            return fail(err, QStringLiteral("%1 does not exist, and the draws of %2 could be those of %3; --game "
                                            "GAME names the game of a new one.")
                                 .arg(into, results, namesAndShapes(fitting.mid(0, 8))));
        }
        // first() needs a non-empty list, so this line relies on sure() being true only when there
        // is an exact fit.
        database.game = games.exact.first();
        recognised = QStringLiteral("; game %1, recognised from the file").arg(gameNameAndShape(database.game));
        // Games of one shape hold the same draws, but the name stays in the file: say which
        // others it could be.
        QStringList sameShape;
        // Starts at the second exact fit, because the first is the game just taken.
        for (const Game& other : games.exact.mid(1))
            sameShape.append(other.name);
        if (!sameShape.isEmpty())
            recognised += QStringLiteral(" (%1 %2 the same shape: --game names it)")
                              .arg(sameShape.join(QStringLiteral(", ")),
                                   sameShape.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"));
    }
    ResultsOptions options;
    options.game = database.game.shape;
    options.order = order;
    options.columns = columns;
    options.draw = draw;
    const ResultsTable table = readResults(*bytes, options);
    if (!table.status)
        return fail(err, QStringLiteral("%1: %2 Nothing was written.").arg(results, table.status.reason));

    const GameImportPlan plan = planGameImport(database, table);
    // Rejected rows and conflicts arrive as two lists. Sorting by line puts them in file order,
    // and the stable sort keeps a rejection ahead of a conflict on the same line.
    QList<RejectedRow> notTaken = table.rejected + plan.conflictRows;
    std::stable_sort(notTaken.begin(), notTaken.end(),
                     [](const RejectedRow& a, const RejectedRow& b) { return a.line < b.line; });
    for (const RejectedRow& row : notTaken)
        err << results << ":" << row.line << ": " << row.reason << "\n";
    err.flush();
    // Tested after the rows are listed, so the user sees why each listed row failed before the
    // message that nothing was written.
    if (table.rows.isEmpty())
        return fail(err, QStringLiteral("%1: no draw could be read; nothing was written.").arg(results));

    // An existing file is rewritten only when the plan adds draws, so importing the same results
    // again leaves it untouched.
    if (plan.added > 0 || !QFileInfo::exists(into)) {
        GameDraws merged = plan.merged;
        // A title already there is kept. Otherwise the file name without its folder is used:
        // results from "data/may.csv" give the title "may.csv".
        if (merged.title.isEmpty())
            merged.title = QFileInfo(results).fileName();
        QString why;
        if (!writeGameDrawsFile(merged, into, &why))
            return fail(err, QStringLiteral("cannot write %1 (%2); it was left as it was.").arg(into, why));
    }
    out << results << ": " << describeColumns(table) << recognised << "\n";
    out << results << ": " << plan.added << " added, " << plan.present << " already present, " << plan.conflicts
        << " in conflict, " << table.rejectedCount << " rejected, " << plan.leftOut << " left out by the limit of "
        << GameLimits::MaxDraws << " draws";
    if (const QString others = leftOutDrawsText(table.drawsOfDay); !others.isEmpty())
        out << ", " << others;
    out << "\n";
    out.flush();
    return 0;
}

int runGameExportCommand(const QString& draws, const QString& into, QTextStream& out, QTextStream& err)
{
    const std::optional<GameDraws> database = readDatabase(draws, err);
    if (!database)
        return 1;
    // Refused before the writer is called, so an existing table at the target is not replaced by
    // an empty one.
    if (database->draws.empty())
        return fail(err, QStringLiteral("%1 holds no draws; nothing was written.").arg(draws));
    QString why;
    if (!writeGameDrawsTable(*database, into, &why))
        return fail(err, QStringLiteral("cannot write %1 (%2); nothing was written.").arg(into, why));
    out << draws << ": " << database->draws.size() << " draws written to " << into << "\n";
    out.flush();
    return 0;
}

int runGameCheckCommand(const QStringList& sets, const QString& file, QTextStream& out, QTextStream& err)
{
    const std::optional<GameDraws> database = readDatabase(file, err);
    if (!database)
        return 1;
    const GameShape& shape = database->game.shape;
    // Every set is checked before anything is printed, so a fault leaves no partial output.
    QList<GameTicket> tickets;
    QStringList faults;
    for (const QString& set : sets) {
        QString why;
        if (const std::optional<GameTicket> t = parseGameTicket(set, shape, why))
            tickets.append(*t);
        else
            faults << QStringLiteral("set '%1': %2.").arg(set, why);
    }
    // All the faulty sets are reported in one run, each on its own line, so the user can correct
    // them together.
    if (!faults.isEmpty()) {
        for (const QString& f : faults)
            fail(err, f);
        return 1;
    }
    const QList<int> all = gameDrawsInRange(*database, {});
    // One index serves both lists. This holds because every set appends either a ticket or a
    // fault, and any fault has returned above, so sets[s] is the text that gave tickets[s].
    for (qsizetype s = 0; s < tickets.size(); ++s) {
        const GameTicketCheck check = checkGameTicket(*database, all, tickets[s], 0, 0);
        out << sets[s] << "  " << tierCountsText(shape, check) << "\n";
    }
    out.flush();
    return 0;
}

int runGameStatsCommand(const QString& file, QTextStream& out, QTextStream& err)
{
    const std::optional<GameDraws> database = readDatabase(file, err);
    if (!database)
        return 1;
    const GameShape& shape = database->game.shape;
    QList<QPair<GamePool, QString>> pools{{GamePool::Main, QStringLiteral("main")}};
    // The bonus pool is added only for shapes that have one, so a game without it prints "main"
    // lines alone.
    if (shape.hasBonus())
        pools.append({GamePool::Bonus, QStringLiteral("bonus")});
    for (const auto& [pool, name] : pools) {
        for (const QString& line : statsLines(poolStatistics(*database, pool)))
            out << name << "\t" << line << "\n";
        // An empty text means there is no assumption to state, and the pool then gets no "assumes"
        // line.
        const QString assumption = poolTestAssumption(shape, pool);
        if (!assumption.isEmpty())
            out << name << "\tassumes\t" << assumption << "\n";
    }
    out.flush();
    return 0;
}

} // namespace nb
