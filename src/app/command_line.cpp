/*
 * Turns the command line into either one finished action with its exit code or a request to open
 * the windows. runCommandLine parses the arguments, answers help and version itself and finds
 * which rows of actions() were asked for. runAction then checks that the action stands alone with
 * its own options and calls the row's function, passing an Io that carries the parser and both
 * streams and reads the shared options. Import and export of .lto files are worked out here, while
 * the other work goes to command functions. With no action, the file arguments decide what the
 * windows open.
 */
#include "app/command_line.h"

#include "app/analysis_command.h"
#include "app/game_command.h"
#include "app/wheel_command.h"
#include "draws/draw_table.h"
#include "draws/draws_file.h"
#include "draws/draws_import.h"
#include "games/game_draws_file.h"
#include "platform/dates.h"
#include "platform/text_file.h"
#include "shell/shared_state.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace nb {

namespace {

const QString kProgram = QStringLiteral("numbrava");
const QString kVersion = QStringLiteral(NUMBRAVA_VERSION);
const QString kUsage = QStringLiteral("Usage: numbrava [options] [FILE.lto | FILE.inv]");

// Options that several actions read (each action reads the ones it needs), added to the
// parser once.
const QList<QCommandLineOption>& sharedOptions()
{
    // Built once, on the first call, and returned by reference after that. The names here are also
    // written as plain strings in the Io readers and in each action's uses list, so renaming an
    // option means changing all of them together.
    static const QList<QCommandLineOption> options = {
        {QStringLiteral("into"), QStringLiteral("The file --import merges into, or --export writes."),
         QStringLiteral("FILE")},
        {QStringLiteral("game"),
         QStringLiteral("With --import into a new .draws file: its game, a preset's name (see --games) or a "
                        "shape such as 5/69+1/26, 6/59+1s, 6/49+1/0-9 or \"20/80 pick 1-10\"."),
         QStringLiteral("GAME")},
        {QStringLiteral("numbers"),
         QStringLiteral("With --import: numbers per draw (1..%1) of a new database.").arg(Limits::NumbersPerDraw),
         QStringLiteral("K")},
        {QStringLiteral("highest"),
         QStringLiteral("With --import: highest number (1..%1) of a new database.").arg(Limits::HighestNumber),
         QStringLiteral("N")},
        {QStringLiteral("dates"),
         QStringLiteral("With --import: the order of dates written in figures, dmy or mdy for the year last "
                        "(16/12/2024, 12/16/2024), ymd for two figures read year first (24-12-16); when not "
                        "given, a day above 12 decides, else the locale."),
         QStringLiteral("ORDER")},
        {QStringLiteral("columns"),
         QStringLiteral("With --import: each column's role instead of the ones recognised, counted from 1, as "
                        "\"1=date,3-8=main,9=bonus\" (roles: date, main, bonus, draw for a column holding the whole "
                        "draw, skip); columns not named are left out. The \"columns:\" line an import prints can be "
                        "given back as it is."),
         QStringLiteral("ROLES")},
        {QStringLiteral("draw"),
         QStringLiteral("With --import, for a results file of several draws a day: which draw to import, main (the "
                        "evening draw, else the first of the day; the default), second, N (the day's Nth draw), or "
                        "all (each draw, as draws of the same date; into a .draws file only). The others are counted "
                        "as left out."),
         QStringLiteral("DRAW")},
        {QStringLiteral("keep-newest"),
         QStringLiteral("With --import into a .lto database: let the limit of %1 draws push out the database's "
                        "oldest draws.")
             .arg(Limits::MaxRecords)},
        {QStringLiteral("guarantee"),
         QStringLiteral("With --wheel: T, how many of the numbers drawn one ticket holds."), QStringLiteral("T")},
        {QStringLiteral("if"),
         QStringLiteral("With --wheel: when M of the numbers wheeled are drawn (T when not given)."),
         QStringLiteral("M")},
        {QStringLiteral("ticket"),
         QStringLiteral("With --wheel: numbers on a ticket (the settings' numbers per draw when not given)."),
         QStringLiteral("K")},
        {QStringLiteral("key"), QStringLiteral("With --wheel: key numbers, on every ticket (fewer than T)."),
         QStringLiteral("KEYS")},
        {QStringLiteral("seconds"), QStringLiteral("With --wheel: the time of the search (5 when not given)."),
         QStringLiteral("S")},
    };
    return options;
}

// What an action needs to read its options and to report. It holds references only, so the parser
// and both streams must outlive it; runCommandLine makes it on the stack for the length of one
// action.
struct Io {
    const QCommandLineParser& parser;
    QTextStream& out;
    QTextStream& err;

    // A usage fault: named on standard error with the usage line and the pointer to
    // --help; exit code 1.
    int fail(const QString& text) const
    {
        err << kProgram << ": " << text << "\n"
            << kUsage << "\n"
            << "Try '" << kProgram << " --help' for more information.\n";
        // Flushed at once so that the message is out before the caller returns the exit code,
        // whatever happens to the stream afterwards.
        err.flush();
        return 1;
    }

    // A failure of the work itself: one line on standard error; exit code 1.
    int error(const QString& text) const
    {
        // Unlike fail(), this leaves out the usage lines: the command was well formed, and
        // repeating its syntax would not help the user.
        err << kProgram << ": " << text << "\n";
        err.flush();
        return 1;
    }

    // The one value of a shared option, or empty when it is not given.
    std::optional<QString> value(const QString& name, QString& problem) const
    {
        // The problem string is written on a fault and never cleared, so a caller can read several
        // options with one string and test it once at the end; when two options are wrong, the
        // later message is the one shown. A repeated option still returns its first value, so
        // callers must test the problem and not the result.
        const QStringList values = parser.values(name);
        if (values.size() > 1)
            problem = QStringLiteral("--%1 is given more than once.").arg(name);
        if (values.isEmpty())
            return std::nullopt;
        return values.first();
    }

    // --dates: the order of day and month, none when not given.
    std::optional<DateOrder> dateOrder(QString& problem) const
    {
        const std::optional<QString> text = value(QStringLiteral("dates"), problem);
        if (!text)
            return std::nullopt;
        if (*text == QLatin1String("dmy"))
            return DateOrder::DayMonth;
        if (*text == QLatin1String("mdy"))
            return DateOrder::MonthDay;
        if (*text == QLatin1String("ymd"))
            return DateOrder::YearMonthDay;
        // Reached by any other text, including upper case such as DMY, since the comparisons are
        // exact. The empty result looks the same as an option not given; only the problem string
        // tells the two apart.
        problem = QStringLiteral("--dates must be dmy, mdy or ymd.");
        return std::nullopt;
    }

    // The roles --columns gives, or none when it is not given.
    std::optional<QList<ColumnRole>> columns(QString& problem) const
    {
        const std::optional<QString> text = value(QStringLiteral("columns"), problem);
        if (!text)
            return std::nullopt;
        QString why;
        // The parser's own reason is put after the text the user typed, so the message shows both
        // what was read and why it was refused.
        std::optional<QList<ColumnRole>> roles = parseColumnRoles(*text, &why);
        if (!roles)
            problem = QStringLiteral("--columns '%1': %2").arg(*text, why);
        return roles;
    }

    // --draw: which draw of the day, the main one when not given.
    DrawChoice drawChoice(QString& problem) const
    {
        const std::optional<QString> text = value(QStringLiteral("draw"), problem);
        if (!text)
            return {};
        const std::optional<DrawChoice> choice = parseDrawChoice(*text);
        if (!choice)
            problem = QStringLiteral("--draw must be main, second, all or the number of a draw of the day.");
        // A bad value falls back to the default choice just to have something to return; the
        // caller stops on the problem before using it.
        return choice.value_or(DrawChoice{});
    }

    // A whole number within low..high, or 0 when the option is not given.
    int number(const QString& name, int low, int high, QString& problem) const
    {
        const std::optional<QString> text = value(name, problem);
        if (!text)
            return 0;
        // toInt takes the whole text or nothing, so "6x" clears ok just as "six" does. With a
        // range of 1 to 49, "0" and "50" are refused too. Since callers pass a low bound of at
        // least 1, a returned 0 can't be mistaken for a number the user gave.
        bool ok = false;
        const int v = text->toInt(&ok);
        if (!ok || v < low || v > high) {
            problem = QStringLiteral("--%1 must be a whole number from %2 to %3.").arg(name).arg(low).arg(high);
            return 0;
        }
        return v;
    }
};

// Into a game database (.draws): the file's game, or --game for a new one.
int runGameImport(const Io& io, const QString& results, const QString& into)
{
    // Reached from runImport once --into is known to name a .draws file, and with its value
    // already checked for repeats. The game is passed on as text, or as none, and the command
    // called at the end makes sense of it.
    QString problem;
    const std::optional<QString> game = io.value(QStringLiteral("game"), problem);
    if (!problem.isEmpty())
        return io.fail(problem);
    // The shape of a game database comes from its game, so the two options that describe a .lto
    // shape are refused by name rather than silently ignored. runAction lets them through, because
    // import lists them among its options.
    for (const char* classicOnly : {"numbers", "highest"})
        if (io.parser.isSet(QLatin1String(classicOnly)))
            return io.fail(QStringLiteral("--%1 is for a .lto database; a .draws file takes --game.")
                               .arg(QLatin1String(classicOnly)));
    const std::optional<DateOrder> order = io.dateOrder(problem);
    const std::optional<QList<ColumnRole>> columns = io.columns(problem);
    const DrawChoice draw = io.drawChoice(problem);
    if (!problem.isEmpty())
        return io.fail(problem);
    return runGameImportCommand(results, into, game, order, columns, draw, io.out, io.err);
}

// Merges a results file into a .lto database in a fixed order: check the options, read the
// results, lock, read the database, plan the merge, report the rows not taken, and only then
// write. Every refusal comes before writeDrawsFile, so a refused import leaves the database file
// as it was.
int runImport(const Io& io, const QString& results)
{
    QString problem;
    const std::optional<QString> into = io.value(QStringLiteral("into"), problem);
    // The kind of the target decides which options apply, so this comes before the others are
    // read. A repeated --into is reported here on the .draws path; on the .lto path the problem
    // stays in the string until the common test below.
    if (into && isGameDrawsFileName(*into))
        return problem.isEmpty() ? runGameImport(io, results, *into) : io.fail(problem);
    if (io.parser.isSet(QStringLiteral("game")))
        return io.fail(QStringLiteral("--game names the game of a .draws file; --into names no .draws file."));
    // From here 0 stands for "not given" in both numbers, and the later tests rely on it: a bare
    // variable in a condition asks whether the user set the option.
    const int numbers = io.number(QStringLiteral("numbers"), 1, Limits::NumbersPerDraw, problem);
    const int highest = io.number(QStringLiteral("highest"), 1, Limits::HighestNumber, problem);
    const std::optional<DateOrder> order = io.dateOrder(problem);
    const std::optional<QList<ColumnRole>> columns = io.columns(problem);
    const DrawChoice draw = io.drawChoice(problem);
    if (!problem.isEmpty())
        return io.fail(problem);
    // Tested after the option values, so a malformed option is named first even when the target is
    // missing too.
    if (!into)
        return io.fail(QStringLiteral("--import needs --into DRAWS.lto."));
    // Refused before any file is opened, since the table keeps one draw for a date and could not
    // hold several.
    if (draw.kind == DrawChoice::Kind::All)
        return io.fail(QStringLiteral("--draw all is for a .draws file: a .lto database holds one draw a date."));

    // The results are read before the lock is taken, so a missing or unreadable file ends the run
    // without making another import wait.
    QString unreadable;
    const std::optional<QByteArray> read = readFileBytes(results, &unreadable);
    if (!read)
        return io.error(QStringLiteral("cannot read %1: %2").arg(results, unreadable));
    const QByteArray& bytes = *read;

    // From reading the draws file to writing it back, another import waits: each merges
    // into what the other wrote.
    const FolderLock lock(*into);
    // The lock is held by the local object until the function returns, so it covers every early
    // return below as well as the save. Narrowing its scope would let another import write between
    // the read and the save, and its draws would be lost.
    if (!lock.ok())
        return io.error(QStringLiteral("cannot write %1: %2; it was left as it was.").arg(*into, lock.error()));
    // A fresh table is set up before the read, because a target that doesn't exist leaves the read
    // with nothing to fill in and the import then starts from this table.
    SharedState state;
    resetDrawTable(state);
    // Filled in by the read and handed back to writeDrawsFile, which ties the format written to
    // the one found. For a new file it keeps its initial value.
    FileVersion version;
    // A failed read is fatal only when the file exists: then it holds something that could not be
    // understood, and writing would destroy it. When there is no such file, the import is making a
    // new database and carries on.
    if (const ReadResult read = readDrawsFile(state, *into, &version); !read) {
        if (QFileInfo::exists(*into))
            return io.error(
                QStringLiteral("cannot read %1 as a draws file: %2; nothing was written.").arg(*into, read.reason));
    } else {
        // A database with draws has a fixed shape. With draws of 6 numbers up to 49, --numbers 5
        // is refused because 5 is given and differs from 6, while --numbers 6 passes. An option
        // not given is 0 and skips its test, and a database without draws skips both.
        if (state.RecCount > 0
            && ((numbers && numbers != numbersPerDraw(state)) || (highest && highest != state.DbHighNum)))
            return io.fail(QStringLiteral("%1 holds draws of %2 numbers up to %3; --numbers and --highest cannot change that.")
                               .arg(*into)
                               .arg(numbersPerDraw(state))
                               .arg(state.DbHighNum));
    }

    // The system locale is named outright, since this can run before any application object
    // exists. The same service serves the planning and the save.
    const DateService dates{QLocale::system()};
    ResultsOptions options;
    options.numbers = numbers;
    options.highest = highest;
    // Both orders are passed: the locale's as a fallback, and the one from --dates, which is empty
    // when the option was not given.
    options.localeOrder = localeDateOrder(dates);
    options.order = order;
    options.columns = columns;
    options.draw = draw;
    // The merge is worked out in full before it is applied, which lets the tests below refuse it
    // with exact counts. The table in memory takes the plan's rows in applyImport, further down.
    const ImportPlan plan = planImport(state, dates, bytes, options, false);
    // A new database of the game the file names (an export's "# shape:" line) says so.
    const ResultsFormat& format = plan.table.format;
    // Says where the shape came from only when the file alone settled it: the file declares one,
    // the database has no draws, neither shape option was given and the plan can be carried out.
    // In any other case the text is empty and the summary line ends after the columns.
    const QString named = format.declaredShape && state.RecCount <= 0 && !numbers && !highest && plan.importable()
                              ? QStringLiteral("; game %1, as the file names it")
                                    .arg(formatShape(GameShape::lotto(format.numbers, format.highest)))
                              : QString();

    QList<RejectedRow> notTaken = plan.table.rejected + plan.conflictRows;
    std::stable_sort(notTaken.begin(), notTaken.end(),
                     [](const RejectedRow& a, const RejectedRow& b) { return a.line < b.line; });
    for (const RejectedRow& row : notTaken)
        io.err << results << ":" << row.line << ": " << row.reason << "\n";
    // The counts can be larger than the lists of rows kept. With 120 rejected but 100 listed, and
    // 5 conflicts all listed, 120 + 5 - 105 leaves 20 rows to mention without their lines.
    const int untold = plan.table.rejectedCount + plan.conflicts - int(notTaken.size());
    if (untold > 0)
        io.err << results << ": " << untold << " more rows not taken\n";
    // The row messages go out before any final error or the summary on standard output, so they
    // keep their order when both streams share a terminal.
    io.err.flush();
    // Tested after the rows are printed, so the user sees the row messages as well as the reason
    // the whole file was refused.
    if (!plan.importable())
        return io.error(QStringLiteral("%1: %2 Nothing was written.").arg(results, plan.table.status.reason));
    if (plan.table.rows.isEmpty())
        return io.error(QStringLiteral("%1: no draw could be read; nothing was written.").arg(results));
    // Losing old draws needs the user's consent. If the plan would push out 3 draws, the run stops
    // here with the file unchanged unless --keep-newest is given; with it, the same plan goes
    // ahead.
    if (plan.pushedOut > 0 && !io.parser.isSet(QStringLiteral("keep-newest"))) {
        return io.error(QStringLiteral("%1: the database holds %2 draws, so the %3 oldest of %4 would be pushed out; "
                                       "--keep-newest lets them go. Nothing was written.")
                            .arg(results)
                            .arg(Limits::MaxRecords)
                            .arg(plan.pushedOut)
                            .arg(*into));
    }

    // When every draw is already there, the file is not rewritten, yet the summary is still
    // printed and the exit code is 0. Importing the same results twice is therefore no failure.
    if (plan.changes()) {
        applyImport(state, plan, results);
        const SaveResult saved = writeDrawsFile(state, dates, *into, version);
        if (!saved)
            return io.error(QStringLiteral("cannot write %1: %2; it was left as it was.").arg(*into, saved.error));
        // A notice comes with a save that succeeded. error() is used here for its printing alone;
        // its return value is dropped, so the run still ends with 0.
        if (!saved.notice.isEmpty())
            io.error(saved.notice);
    }
    io.out << results << ": " << describeColumns(plan.table) << named << "\n";
    // All five counts are printed even when they are 0, which keeps the line's shape the same for
    // a script that reads it. The draws of the day left out follow only when there are some to
    // tell of.
    io.out << results << ": " << plan.added << " added, " << plan.present << " already present, " << plan.conflicts
           << " in conflict, " << plan.table.rejectedCount << " rejected, " << plan.leftOut
           << " left out by the limit of " << Limits::MaxRecords << " draws";
    if (const QString others = leftOutDrawsText(plan.table.drawsOfDay); !others.isEmpty())
        io.out << ", " << others;
    io.out << "\n";
    io.out.flush();
    return 0;
}

// Writes a database out as a table. It takes no lock on the draws file, which it only reads.
int runExport(const Io& io, const QString& draws)
{
    QString problem;
    const std::optional<QString> into = io.value(QStringLiteral("into"), problem);
    if (!problem.isEmpty())
        return io.fail(problem);
    if (!into)
        return io.fail(QStringLiteral("--export needs --into TABLE.csv."));
    // Compares real paths, so a relative path or a symbolic link to the draws file is caught as
    // well. The exists() test is needed because canonicalFilePath() is empty for a missing file:
    // two missing files would otherwise count as the same one.
    if (QFileInfo(*into).exists() && QFileInfo(*into).canonicalFilePath() == QFileInfo(draws).canonicalFilePath())
        return io.fail(QStringLiteral("--into names the draws file itself."));
    if (isGameDrawsFileName(draws))
        return runGameExportCommand(draws, *into, io.out, io.err);

    SharedState state;
    resetDrawTable(state);
    if (const ReadResult read = readDrawsFile(state, draws); !read)
        return io.error(
            QStringLiteral("cannot read %1 as a draws file: %2; nothing was written.").arg(draws, read.reason));
    // An empty database is an error rather than a table with a header alone, so an existing target
    // is not replaced by a file without draws.
    if (state.RecCount <= 0)
        return io.error(QStringLiteral("%1 holds no draws; nothing was written.").arg(draws));
    const DateService dates{QLocale::system()};
    const SaveResult saved = writeResultsTable(state, dates, *into);
    if (!saved)
        return io.error(QStringLiteral("cannot write %1: %2; nothing was written.").arg(*into, saved.error));
    if (!saved.notice.isEmpty())
        io.error(saved.notice);
    io.out << draws << ": " << state.RecCount << " draws written to " << *into << "\n";
    io.out.flush();
    return 0;
}

// One action: the option that selects it (taking one value, or none when valueName is
// empty), the shared options it reads and what runs it. A repeatable action may be given
// several times, and one that takes a file reads the positional argument itself; both
// find them in io.parser.
struct Action {
    // Serves both as the option's name on the command line and as the name in error messages,
    // without the leading dashes.
    QString name;
    QString valueName;
    QString description;
    // Names of shared options, compared with each option's first name. A shared option missing
    // from this list is refused by runAction, so an action that starts to read a new option must
    // also list it here.
    QStringList uses;
    // A plain function pointer: the table's lambdas can convert to it only while they capture
    // nothing, so all they need must come through io and the value.
    int (*run)(const Io& io, const QString& value);
    bool repeatable = false;
    bool takesFile = false;
};

// Every action, in the order --help lists them. A new action is one row here; options it
// shares with others go into sharedOptions().
const QList<Action>& actions()
{
    // The position of a row is its identity: Options keeps one parser option for each row in the
    // same order, and the chosen indexes point into both lists. The first row also supplies the
    // example named when an option comes without an action.
    static const QList<Action> table = {
        {QStringLiteral("import"),
         QStringLiteral("RESULTS"),
         QStringLiteral("Merge the published results file RESULTS into --into DRAWS.lto (made when it does not "
                        "exist). Prints a line saying which columns were taken as what, then a summary line, and "
                        "each row not taken to standard error. A file whose draws have another shape than the "
                        "database's is refused whole. Into a game database, DRAWS.draws, the draws are read for "
                        "the file's game; a new one takes --game, or the one game of --games the draws fit."),
         {QStringLiteral("into"), QStringLiteral("numbers"), QStringLiteral("highest"), QStringLiteral("game"),
          QStringLiteral("dates"), QStringLiteral("columns"), QStringLiteral("draw"), QStringLiteral("keep-newest")},
         runImport},
        {QStringLiteral("export"),
         QStringLiteral("DRAWS.lto"),
         QStringLiteral("Write the draws of DRAWS.lto to --into TABLE.csv as Date,1,2,...,K with ISO dates "
                        "(from a .draws file: Date,1,...,K,B1,...,BB with the bonus numbers), after a line "
                        "\"# shape: K/N\" naming the game (and \"# game: NAME\"), so that --import into an empty "
                        "database makes the same game again."),
         {QStringLiteral("into")},
         runExport},
        {QStringLiteral("check"),
         QStringLiteral("SET"),
         QStringLiteral("Check a set of numbers (\"3 11 19 27 38 45\") against every draw of the draws file "
                        "given: how many draws matched k of its numbers, for each k. Give it once for each set. "
                        "Against a .draws file the set's bonus numbers follow a '+' (\"3 11 19 27 38 + 7\"), and "
                        "the counts are by prize tier, main+bonus matches (5+1:0 5+0:1 ...)."),
         {},
         [](const Io& io, const QString&) {
             // Exactly one .draws file goes to the game version. No file, several files or another
             // kind go to the classic command, which gets the whole list and so can judge the
             // count itself. The sets are read from the parser because the value passed in is just
             // the first of them.
             if (const QStringList files = io.parser.positionalArguments();
                 files.size() == 1 && isGameDrawsFileName(files.first()))
                 return runGameCheckCommand(io.parser.values(QStringLiteral("check")), files.first(), io.out, io.err);
             return runCheckCommand(io.parser.values(QStringLiteral("check")), io.parser.positionalArguments(),
                                    io.out, io.err);
         },
         true,
         true},
        {QStringLiteral("stats"),
         QString(),
         QStringLiteral("Print each number's count, expectation, last date, draws since and longest gap in the "
                        "draws file given, then a chi-square test, as tab-separated lines. For a .draws file each "
                        "line starts with its pool (main or bonus), and each pool has its own test."),
         {},
         [](const Io& io, const QString&) {
             // The same split as for the check: one .draws file takes the game path and everything
             // else goes on with the list untouched.
             if (const QStringList files = io.parser.positionalArguments();
                 files.size() == 1 && isGameDrawsFileName(files.first()))
                 return runGameStatsCommand(files.first(), io.out, io.err);
             return runStatsCommand(io.parser.positionalArguments(), io.out, io.err);
         },
         false,
         true},
        {QStringLiteral("games"),
         QString(),
         QStringLiteral("List the games the program knows: name and shape, "
                        "tab-separated, one a line."),
         {},
         [](const Io& io, const QString&) { return runGamesCommand(io.out); }},
        {QStringLiteral("wheel"),
         QStringLiteral("NUMBERS"),
         QStringLiteral("Build a wheel of the numbers given (\"1 2 3 ... 22\") for --guarantee T [--if M]: the "
                        "fewest tickets found in --seconds S, proved by checking every M of the numbers. Prints one "
                        "ticket a line, then a summary line beginning with #."),
         {QStringLiteral("guarantee"), QStringLiteral("if"), QStringLiteral("ticket"), QStringLiteral("key"),
          QStringLiteral("seconds")},
         [](const Io& io, const QString& numbers) { return runWheelCommand(io.parser, numbers, io.out, io.err); }},
    };
    return table;
}

// Qt's own options, which QApplication takes out of the command line itself: the parser
// knows them only so as not to call them unknown, and --help leaves them out.
QList<QCommandLineOption> qtOptions()
{
    QList<QCommandLineOption> options;
    // Declares one option without a description; an empty value name makes it a flag, any other
    // makes it take a value.
    auto add = [&](const char* name, const QString& valueName) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options.append(option);
    };
    // These must be declared as taking a value. Otherwise, in "-style fusion", the word "fusion"
    // would be left over as a file argument and be reported as one.
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "name", "visual",
                             "geometry", "qwindowgeometry", "title", "qwindowtitle", "icon", "qwindowicon", "session",
                             "style", "stylesheet", "qmljsdebugger"})
        add(name, QStringLiteral("value"));
    for (const char* name : {"reverse", "nograb", "dograb", "widgetcount", "testability"})
        add(name, QString());
    return options;
}

// The one parser of the command line, knowing every option the program takes.
struct Options {
    // Members are initialised in the order they are declared, so the parser and the two fixed
    // options are ready when the constructor body adds them.
    QCommandLineParser parser;
    // Help and version are ordinary options here, not the parser's built-in ones, so that
    // runCommandLine can print them to its own streams and return an exit code to its caller.
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit.")};
    const QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the program's version and exit.")};
    QList<QCommandLineOption> actionOptions; // in the order of actions()

    Options()
    {
        // Qt's own single-dash options (-platform, -stylesheet) must not read as bundles
        // of one-letter options.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QStringLiteral("Numbrava: lottery number picker, draws database and ledger.\n"
                           "Without an action it opens its windows, and the draws (.lto) or\n"
                           "ledger (.inv) file given."));
        parser.addOption(help);
        parser.addOption(version);
        // The options are appended in table order, so index i here and row i of actions() are the
        // same action. Skipping or reordering a row would make the wrong function run.
        for (const Action& action : actions()) {
            actionOptions.append(QCommandLineOption(action.name, action.description, action.valueName));
            parser.addOption(actionOptions.back());
        }
        for (const QCommandLineOption& option : sharedOptions())
            parser.addOption(option);
        parser.addOptions(qtOptions());
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("A draws (.lto) or ledger (.inv) file to open."),
                                     QStringLiteral("[FILE.lto | FILE.inv]"));
    }
};

// The action chosen, once the options are known to parse: alone, with its own options
// only, and with a file only when it reads one.
int runAction(const Options& options, const Io& io, const QList<int>& chosen)
{
    const QCommandLineParser& parser = options.parser;
    // Only the first two are named when three or more are given. Callers pass at least one index,
    // which the lines below count on.
    if (chosen.size() > 1)
        return io.fail(QStringLiteral("--%1 and --%2 cannot be given together.")
                           .arg(actions()[chosen[0]].name, actions()[chosen[1]].name));
    const Action& action = actions()[chosen.first()];
    if (!action.takesFile && !parser.positionalArguments().isEmpty())
        return io.fail(QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    const QStringList values = parser.values(options.actionOptions[chosen.first()]);
    if (!action.repeatable && values.size() > 1)
        return io.fail(QStringLiteral("--%1 is given more than once.").arg(action.name));
    // Every shared option is known to the parser, so it would accept "--stats --into x.csv". This
    // loop is what refuses it, with "--into is not used with --stats."
    for (const QCommandLineOption& option : sharedOptions())
        if (parser.isSet(option) && !action.uses.contains(option.names().first()))
            return io.fail(QStringLiteral("--%1 is not used with --%2.").arg(option.names().first(), action.name));
    // value(0) gives an empty string when the list is empty, as it is for actions that take no
    // value, such as --games. A repeatable action gets its first value and reads the rest from the
    // parser.
    return action.run(io, values.value(0));
}

// No action: the windows start with the first draws or ledger file given.
FileArgument fileToOpen(const QStringList& positionals, const QString& startDir, QTextStream& err)
{
    // Starts as "no file". If no argument fits, it is returned like that and the windows open
    // without one.
    FileArgument file;
    for (const QString& arg : positionals) {
        // The ending alone decides the kind, in either case of letters for .lto and .inv; the file
        // is not opened or looked for here.
        const bool draws = arg.endsWith(QLatin1String(".lto"), Qt::CaseInsensitive) || isGameDrawsFileName(arg);
        const bool ledger = arg.endsWith(QLatin1String(".inv"), Qt::CaseInsensitive);
        if (file.kind == FileArgument::Kind::None && (draws || ledger)) {
            file.kind = draws ? FileArgument::Kind::Draws : FileArgument::Kind::Ledger;
            // Made absolute so that a later change of working directory can't alter which file is
            // meant. With a start directory of /home/u/a, "../b.lto" becomes /home/u/b.lto; a path
            // that is already absolute keeps its own root.
            file.path = QDir::cleanPath(QDir(startDir).absoluteFilePath(arg));
        } else {
            // A surplus or unknown argument gets a warning, not a failure: the windows still open,
            // with the first file that fitted.
            err << kProgram << ": ignoring argument '" << arg << "' (only one .lto or .inv file is taken)\n";
        }
    }
    err.flush();
    return file;
}

} // namespace

// Decodes the raw arguments with the local 8-bit encoding and needs no application object, so it
// can run before one is made. The program's name at index 0 is kept, since the parser expects it
// there and skips it.
CommandLineRequest runCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(arguments, out, err);
}

CommandLineRequest runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err,
                                  const QString& startDir)
{
    Options options;
    const QCommandLineParser& parser = options.parser;
    // parse() only reports success or failure, where process() would print and exit by itself. The
    // result is kept for later, because help and version come first.
    const bool parsed = options.parser.parse(arguments);

    // Tested before the parse result, so --help still answers when another option on the line is
    // unknown. It also wins over --version and over any action.
    if (parser.isSet(options.help)) {
        // helpText() names the program from QCoreApplication, which may not exist yet.
        const QString text = parser.helpText();
        // Swaps the first line of the help text, the one with the program's name, for the fixed
        // usage line. The text kept starts at the line break, so no extra one is written.
        out << kUsage << text.mid(text.indexOf(QLatin1Char('\n')));
        out.flush();
        return {0, {}};
    }
    if (parser.isSet(options.version)) {
        out << kProgram << " " << kVersion << "\n";
        out.flush();
        return {0, {}};
    }
    const Io io{parser, out, err};
    if (!parsed)
        return {io.fail(parser.errorText()), {}};

    // Indexes into actions(), in table order and not in the order typed. An action repeated on the
    // line appears once, and runAction judges the repeat.
    QList<int> chosen;
    for (int i = 0; i < options.actionOptions.size(); ++i)
        if (parser.isSet(options.actionOptions[i]))
            chosen.append(i);
    if (!chosen.isEmpty())
        return {runAction(options, io, chosen), {}};
    // Without an action no one would read these options, so "--into x.lto" alone stops with
    // "--into needs an action such as --import." instead of opening the windows and ignoring it.
    for (const QCommandLineOption& option : sharedOptions())
        if (parser.isSet(option))
            return {io.fail(QStringLiteral("--%1 needs an action such as --%2.")
                                .arg(option.names().first(), actions().first().name)),
                    {}};
    // The empty exit code is the sign to go on and open the windows; every return above carries a
    // code and ends the run there.
    return {std::nullopt, fileToOpen(parser.positionalArguments(), startDir, err)};
}

} // namespace nb
