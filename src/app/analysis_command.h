#pragma once

#include <QStringList>

class QTextStream;

namespace nb {

// --check SET [--check SET ...] DRAWS.lto: per set as given, two blanks, then k:count
// for k from K down to 0 over every draw of the file.
int runCheckCommand(const QStringList& sets, const QStringList& files, QTextStream& out, QTextStream& err);

// --stats DRAWS.lto: one tab-separated line per number, then the chi2 line.
int runStatsCommand(const QStringList& files, QTextStream& out, QTextStream& err);

} // namespace nb
