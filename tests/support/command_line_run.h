#pragma once

#include "app/command_line.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>

#include <optional>

namespace nb::test {

// One command line run in this process, with what it printed.
struct Run {
    std::optional<int> code;
    FileArgument file; // with no code: the file the windows open
    QString out;
    QString err;
};

inline Run run(const QStringList& args, const QString& startDir = QDir::currentPath())
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    const CommandLineRequest request = runCommandLine(QStringList{QStringLiteral("numbrava")} + args, out, err, startDir);
    r.code = request.exitCode;
    r.file = request.file;
    return r;
}

// The real program, with no display of any kind to reach.
inline QProcess* startWithoutDisplay(const QString& program, const QStringList& args, QObject* parent)
{
    auto* p = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QLatin1String(name));
    p->setProcessEnvironment(env);
    p->start(program, args);
    return p;
}

} // namespace nb::test
