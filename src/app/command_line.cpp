#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QTextStream>

namespace nb {

namespace {

const QString kProgram = QStringLiteral("numbrava");
const QString kVersion = QStringLiteral(NUMBRAVA_VERSION);

// Options that several actions read (each action reads the ones it needs), added to the
// parser once.
const QList<QCommandLineOption>& sharedOptions()
{
    static const QList<QCommandLineOption> options = {};
    return options;
}

struct Io {
    const QCommandLineParser& parser;
    QTextStream& out;
    QTextStream& err;

    // A usage fault: named on standard error with the pointer to --help; exit code 1.
    int fail(const QString& text) const
    {
        err << kProgram << ": " << text << "\n"
            << "Try '" << kProgram << " --help' for more information.\n";
        err.flush();
        return 1;
    }
};

// One action: the option that selects it (taking one value) and what runs it.
struct Action {
    QString name;
    QString valueName;
    QString description;
    int (*run)(const Io& io, const QString& value);
};

// Every action, in the order --help lists them. A new action is one row here; options it
// shares with others go into sharedOptions().
const QList<Action>& actions()
{
    static const QList<Action> table = {};
    return table;
}

} // namespace

std::optional<int> RunCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunCommandLine(arguments, out, err);
}

std::optional<int> RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    // Qt's own single-dash options (-platform, -stylesheet) must not read as bundles of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Numbrava: lottery number picker, draws database and ledger.\n"
                       "Without an action it opens its windows, and the draws (.lto) or\n"
                       "ledger (.inv) file given."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the program's version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    QList<QCommandLineOption> actionOptions;
    for (const Action& action : actions()) {
        actionOptions.append(QCommandLineOption(action.name, action.description, action.valueName));
        parser.addOption(actionOptions.back());
    }
    for (const QCommandLineOption& option : sharedOptions())
        parser.addOption(option);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A draws (.lto) or ledger (.inv) file to open."),
                                 QStringLiteral("[FILE.lto | FILE.inv]"));

    const bool parsed = parser.parse(arguments);

    if (parser.isSet(help)) {
        // helpText() names the program from QCoreApplication, which may not exist yet.
        QString text = parser.helpText();
        const int firstLineEnd = text.indexOf(QLatin1Char('\n'));
        out << "Usage: " << kProgram << " [options] [FILE.lto | FILE.inv]" << text.mid(firstLineEnd);
        out.flush();
        return 0;
    }
    if (parser.isSet(version)) {
        out << kProgram << " " << kVersion << "\n";
        out.flush();
        return 0;
    }

    QList<int> chosen;
    for (int i = 0; i < actionOptions.size(); ++i)
        if (parser.isSet(actionOptions[i]))
            chosen.append(i);
    // No action: the windows start as usual and deal with the rest (Qt's options, a file).
    if (chosen.isEmpty())
        return std::nullopt;

    const Io io{parser, out, err};
    if (!parsed)
        return io.fail(parser.errorText());
    if (chosen.size() > 1)
        return io.fail(QStringLiteral("--%1 and --%2 cannot be given together.")
                           .arg(actions()[chosen[0]].name, actions()[chosen[1]].name));
    if (!parser.positionalArguments().isEmpty())
        return io.fail(QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    const Action& action = actions()[chosen.first()];
    const QStringList values = parser.values(actionOptions[chosen.first()]);
    if (values.size() > 1)
        return io.fail(QStringLiteral("--%1 is given more than once.").arg(action.name));
    return action.run(io, values.first());
}

} // namespace nb
