#pragma once

#include "draws/game_import.h"
#include "draws/results_file.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace nb::test {

// The path of a results table among the test data.
inline QString resultsPath(const QString& name)
{
    return QStringLiteral(NB_TEST_DATA "/results/") + name;
}

// Its bytes: a fixture that is missing ends the run, as no test can stand without it.
inline QByteArray resultsFixture(const QString& name)
{
    QFile f(resultsPath(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// Rows not taken as "line: reason", one a line.
inline QString rejectionsText(const QList<RejectedRow>& rows)
{
    QStringList out;
    for (const RejectedRow& r : rows)
        out.append(QStringLiteral("%1: %2").arg(r.line).arg(r.reason));
    return out.join(QLatin1Char('\n'));
}

// The dates of the rows read, in the file's order.
inline QList<QDate> rowDates(const ResultsTable& table)
{
    QList<QDate> dates;
    for (const ResultRow& row : table.rows)
        dates.append(row.date);
    return dates;
}

// The names of the games a file's draws fit exactly, in the presets' order.
inline QStringList exactGameNames(const RecognisedGames& found)
{
    QStringList names;
    for (const Game& g : found.exact)
        names.append(g.name);
    return names;
}

} // namespace nb::test
