/*
 * Builds a lottery wheel from command line options, proves it and prints its tickets. The options
 * are read into one request together with the first problem found, and nothing is built while
 * there is a problem. The build then runs with a time limit, a random seed and a cache file, and
 * the finished wheel is checked separately from the search that made it. The exit code is 0 only
 * when that proof holds.
 */
#include "app/wheel_command.h"

#include "platform/program_paths.h"
#include "shell/settings.h"
#include "shell/shared_state.h"
#include "wheels/wheel_build.h"
#include "wheels/wheel_file.h"
#include "wheels/wheel_proof.h"
#include "wheels/wheel_report.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTextStream>

#include <optional>

namespace nb {

namespace {

// Names the data and cache folders as well as opening each message, so changing it also moves
// where settings and stored designs are looked for.
const QString kProgram = QStringLiteral("numbrava");

// Personal.Lot where the windows find it, worked out before any QCoreApplication exists:
// the program's folder is that of the running executable.
QString settingsFilePath()
{
    // The link target is empty when it cannot be read; an empty program folder is then passed on
    // instead of a path made from nothing.
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QString userData =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(kProgram);
    const QString dir = chooseProgramDir(programFolderFacts(exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath()),
                                         userData);
    return QDir(dir).filePath(QLatin1String(SettingsFileName));
}

// The options' values, or the first thing wrong with them.
struct WheelArguments {
    WheelRequest request;
    double seconds = 5;
    QString problem;
};

// Returns the first value even when the option is repeated, and notes the repeat in `problem`. An
// earlier problem is never overwritten, here or in the other readers.
std::optional<QString> single(const QCommandLineParser& parser, const QString& name, QString& problem)
{
    const QStringList values = parser.values(name);
    if (values.size() > 1 && problem.isEmpty())
        problem = QStringLiteral("--%1 is given more than once.").arg(name);
    return values.isEmpty() ? std::nullopt : std::optional<QString>(values.first());
}

// An empty result means only that the option was not given. Bad text still returns a number, 0 for
// "abc", so callers must look at `problem` before using it.
std::optional<int> wholeNumber(const QCommandLineParser& parser, const QString& name, QString& problem)
{
    const std::optional<QString> text = single(parser, name, problem);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int v = text->trimmed().toInt(&ok);
    if ((!ok || v < 1 || v > MaxWheelNumber) && problem.isEmpty())
        problem = QStringLiteral("--%1 must be a whole number from 1 to %2.").arg(name).arg(MaxWheelNumber);
    return v;
}

std::vector<int> numberList(const QString& text, const QString& what, QString& problem)
{
    // replace() changes the string in place, so it works on a copy and the message can quote what
    // the user typed. "1,2,3" is parsed as "1 2 3".
    QString plain = text;
    const std::optional<std::vector<int>> numbers = parseNumberList(plain.replace(QLatin1Char(','), QLatin1Char(' ')));
    if (!numbers && problem.isEmpty())
        problem = QStringLiteral("%1 must be whole numbers separated by blanks, not \"%2\".").arg(what, text);
    return numbers.value_or(std::vector<int>{});
}

// Reads on after a problem, with placeholder values such as 0 or an empty list, and keeps the
// first message. The request is usable only when `problem` is empty.
WheelArguments readArguments(const QCommandLineParser& parser, const QString& numbers)
{
    WheelArguments a;
    QString& problem = a.problem;
    WheelRequest& r = a.request;
    r.numbers = numberList(numbers, QStringLiteral("--wheel"), problem);
    // Text that cannot be parsed also gives an empty list, but its problem is already set, so this
    // message is left for a list that is truly empty.
    if (r.numbers.empty() && problem.isEmpty())
        problem = QStringLiteral("--wheel needs the numbers to wheel, such as \"1 2 3 4 5 6 7 8 9 10\".");
    if (const std::optional<QString> keys = single(parser, QStringLiteral("key"), problem))
        r.keys = numberList(*keys, QStringLiteral("--key"), problem);
    const std::optional<int> t = wholeNumber(parser, QStringLiteral("guarantee"), problem);
    if (!t && problem.isEmpty())
        problem = QStringLiteral("--wheel needs --guarantee T (a ticket holds T of the drawn numbers).");
    r.t = t.value_or(0);
    // Without --if the condition equals the guarantee: --guarantee 3 alone gives t = 3 and m = 3.
    r.m = wholeNumber(parser, QStringLiteral("if"), problem).value_or(r.t);
    if (const std::optional<int> k = wholeNumber(parser, QStringLiteral("ticket"), problem)) {
        r.ticketSize = *k;
    } else {
        // The settings file is read only when --ticket is absent, so a full command line does not
        // depend on the saved settings.
        SharedState settings;
        readSettings(settings, settingsFilePath());
        r.ticketSize = settings.SetNumChoices;
    }
    if (const std::optional<QString> seconds = single(parser, QStringLiteral("seconds"), problem)) {
        bool ok = false;
        a.seconds = seconds->trimmed().toDouble(&ok);
        if ((!ok || !(a.seconds > 0) || a.seconds > 86400) && problem.isEmpty())
            problem = QStringLiteral("--seconds must be a number of seconds above 0, at most 86400.");
    }
    // Checks how the values fit together, and only once each has passed on its own.
    if (problem.isEmpty())
        problem = checkRequest(r);
    return a;
}

} // namespace

QString designCachePath()
{
    const QString dir = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath(kProgram);
    // A folder that cannot be made shows as the build's cache problem.
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("wheel-designs.txt"));
}

int runWheelCommand(const QCommandLineParser& parser, const QString& numbers, QTextStream& out, QTextStream& err)
{
    const WheelArguments a = readArguments(parser, numbers);
    if (!a.problem.isEmpty()) {
        err << kProgram << ": " << a.problem << "\n"
            << "Try '" << kProgram << " --help' for more information.\n";
        err.flush();
        return 1;
    }
    SearchOptions options;
    options.seconds = a.seconds;
    // A new seed for each run, so the same command may print different tickets when the search is
    // used.
    options.seed = QRandomGenerator::global()->generate64();
    const WheelBuild build = buildWheel(a.request, options, designCachePath());
    if (!build.error.isEmpty()) {
        err << kProgram << ": " << build.error << "\n";
        err.flush();
        return 1;
    }
    // A cache problem is only a note: the wheel is still proved and printed, and the exit code
    // does not change.
    if (!build.cacheProblem.isEmpty())
        err << kProgram << ": " << build.cacheProblem << "\n";

    const WheelProof proof = proveWheel(build.wheel);
    const WheelRequest& r = build.wheel.request;
    out << ticketsText(build.wheel);
    // The summary starts with '#' to set it apart from the tickets above it. Both are printed even
    // when the proof fails; the error text and exit code 1 then follow.
    out << "# tickets: " << build.wheel.tickets.size() << "  lower bound: "
        << (build.bound.kind == LowerBound::Kind::None ? QStringLiteral("none") : QString::number(build.bound.value))
        << "  " << r.m << "-sets checked: " << proof.checked << "  all covered: " << (proof.holds() ? "yes" : "no")
        << "\n";
    out.flush();
    if (!proof.holds()) {
        err << kProgram << ": " << proofText(build.wheel, proof) << "\n";
        err.flush();
        return 1;
    }
    err.flush();
    return 0;
}

} // namespace nb
