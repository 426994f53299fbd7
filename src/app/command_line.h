#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace nb {

// The draws (.lto) or ledger (.inv) file the windows open once they are up.
struct FileArgument {
    enum class Kind { None, Draws, Ledger };
    Kind kind = Kind::None;
    QString path; // absolute
};

// What the command line asks for.
struct CommandLineRequest {
    std::optional<int> exitCode; // an action ran or the command line is wrong: exit with this
    FileArgument file;           // otherwise the windows start, and open this file if any
};

// Reads the whole command line with one parser, before any window or display is touched
// (it needs no QCoreApplication). `arguments` includes the program name first.
// An action (--help, --version, --import, --export, ...) runs at once, writing to `out`
// and `err`, and gives its exit code. An unknown or mistyped option, a missing value or a
// misplaced argument is named on `err` with the usage line, and gives 1. Otherwise the
// windows are to start: Qt's own options (-platform, -display, -style, ...) are left to
// Qt, the first .lto or .inv file is taken (relative to `startDir`), and any other
// argument is noted on `err` and ignored.
CommandLineRequest runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err,
                                  const QString& startDir = QDir::currentPath());

// The same over main()'s arguments, writing to standard output and standard error.
CommandLineRequest runCommandLine(int argc, char* argv[]);

} // namespace nb
