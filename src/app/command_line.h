#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

namespace nb {

// The command-line actions (--help, --version, --import, --export, ...) that run without
// any window and so without a display. `arguments` includes the program name first.
// Returns the exit code when the arguments name such an action, or nothing when the
// program should start its windows as usual (a file to open, Qt's own options).
// Needs no QCoreApplication, so main() can ask before making one.
std::optional<int> runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The same over main()'s arguments, writing to standard output and standard error.
std::optional<int> runCommandLine(int argc, char* argv[]);

} // namespace nb
