#pragma once

#include <QString>

class QCommandLineParser;
class QTextStream;

namespace nb {

// --wheel "NUMBERS" --guarantee T [--if M] [--ticket K] [--key "KEYS"] [--seconds S]:
// builds the wheel, proves it, prints one ticket a line (numbers separated by blanks),
// then one line "# tickets: ... lower bound: ... M-sets checked: ... all covered: yes|no".
// Exit code 1 when the input is bad (named on standard error) or the proof fails. The
// ticket size is --ticket, else the numbers per draw of Personal.Lot, read as start-up
// reads it.
int runWheelCommand(const QCommandLineParser& parser, const QString& numbers, QTextStream& out, QTextStream& err);

// The file of good designs found on this machine, in the user's cache folder (made when
// missing); the same with or without a QCoreApplication.
QString designCachePath();

} // namespace nb
