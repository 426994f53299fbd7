#include "draws/results_file.h"

#include "draws/results_fields.h"
#include "draws/results_layout.h"
#include "draws/results_rows.h"

#include <QFileInfo>

#include <algorithm>

namespace nb {

namespace {

// The format from the layout found, with the numbers per draw the user gave or the
// file's: number columns beyond them are left out like a bonus.
void takeLayout(const ResultsLayout& layout, const ResultsOptions& options, ResultsFormat& format)
{
    format.separator = layout.separator;
    format.hasHeader = layout.header;
    format.dateColumn = layout.dateColumn;
    format.dateFields = layout.dateFields;
    format.oneColumn = layout.oneColumn;
    format.bonusColumns = layout.bonus;

    if (options.game) {
        // The main numbers, then the bonus in the columns right after them, whatever
        // their headings say.
        format.game = options.game;
        format.numbers = options.game->mainCount + options.game->bonusCount;
        format.highest = qMax(options.game->mainHighest, options.game->bonusHighest);
        format.numberColumns = layout.run;
        if (layout.oneColumn)
            return;
        if (!options.game->hasBonus()) {
            // Columns beyond the K numbers are left out, as for a classic database.
            format.numberColumns = layout.run.mid(0, format.numbers);
            return;
        }
        format.numberColumns += layout.bonus;
        std::sort(format.numberColumns.begin(), format.numberColumns.end());
        format.bonusColumns.clear();
        return;
    }
    const int fileNumbers = layout.oneColumn ? layout.countInColumn : int(layout.run.size());
    format.numbers = options.numbers > 0 ? options.numbers : fileNumbers;
    if (layout.oneColumn) {
        format.numberColumns = layout.run;
    } else {
        format.numberColumns = layout.run.mid(0, format.numbers);
        for (qsizetype k = format.numbers; k < layout.run.size(); ++k)
            format.bonusColumns.append(layout.run[k]);
    }
    std::sort(format.bonusColumns.begin(), format.bonusColumns.end());
}

// The user's order, else the one a day above 12 shows (the more such dates win, day
// first on a tie), else the locale's.
void decideOrder(const RowTallies& tallies, const ResultsOptions& options, ResultsFormat& format)
{
    if (options.order) {
        format.order = *options.order;
    } else if (tallies.dayFirst || tallies.monthFirst) {
        format.order = tallies.dayFirst >= tallies.monthFirst ? DateOrder::DayMonth : DateOrder::MonthDay;
        format.orderFromValues = true;
    } else {
        format.order = options.localeOrder;
    }
}

// Why a file's columns cannot be read as the game's draws. Which column is the bonus is
// only sure when the file has exactly the game's K + B number columns.
QString gameShapeError(const GameShape& game, const ResultsFormat& format)
{
    const QString shape = formatShape(game);
    if (format.oneColumn && game.hasBonus())
        return QStringLiteral("The numbers in this file stand together in one column; a %1 draw's bonus numbers "
                              "cannot be told from them.")
            .arg(shape);
    const int columns = int(format.numberColumns.size());
    if (!format.oneColumn && columns != format.numbers) {
        if (game.hasBonus())
            return QStringLiteral("The file has %1 number columns; a %2 draw needs exactly %3 (%4 main numbers, "
                                  "then %5 bonus).")
                .arg(columns)
                .arg(shape)
                .arg(format.numbers)
                .arg(game.mainCount)
                .arg(game.bonusCount);
        if (columns < format.numbers)
            return QStringLiteral("The file has %1 number columns; a %2 draw has %3 numbers.")
                .arg(columns)
                .arg(shape)
                .arg(format.numbers);
    }
    return {};
}

// The highest number, and whether a database can hold the shape.
ReadResult decideShape(const RowTallies& tallies, qsizetype rowCount, const ResultsOptions& options,
                    ResultsFormat& format)
{
    if (options.game) {
        const QString why = gameShapeError(*options.game, format);
        return why.isEmpty() ? ReadResult{} : ReadResult::failed(ReadResult::Fault::BeyondLimits, why);
    }
    format.highest = options.highest > 0 ? options.highest : tallies.highestSeen;
    using Fault = ReadResult::Fault;
    if (options.numbers <= 0 && format.numbers > ResultsMostNumbers)
        return ReadResult::failed(Fault::BeyondLimits,
                                  QStringLiteral("The draws in this file have %1 numbers; a database holds at most %2.")
                                      .arg(format.numbers)
                                      .arg(ResultsMostNumbers));
    if (options.highest <= 0 && tallies.rowsAbove * 2 > rowCount)
        return ReadResult::failed(
            Fault::BeyondLimits,
            QStringLiteral("The numbers in this file go up to %1; a database holds numbers up to %2.")
                .arg(tallies.largest)
                .arg(ResultsMostHighest));
    if (format.highest < 1 || format.numbers < 1)
        return ReadResult::failed(Fault::NotThisKind, QStringLiteral("No draw numbers were found in the file."));
    return {};
}

} // namespace

bool isResultsFileName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("txt") || suffix == QLatin1String("tsv");
}

ResultsTable readResults(const QByteArray& bytes, const ResultsOptions& options)
{
    ResultsTable table;
    ResultsFormat& format = table.format;
    ResultsLines lines(bytes);
    format.encoding = lines.encoding();
    // The first lines that are not too long show the layout.
    QList<ResultsLine> sample;
    bool anyLine = false;
    for (ResultsLine line; sample.size() < ResultsSampleLines && lines.next(line);) {
        anyLine = true;
        if (!line.tooLong)
            sample.append(line);
    }
    if (!anyLine) {
        table.status = ReadResult::failed(ReadResult::Fault::NotThisKind, QStringLiteral("The file holds no lines."));
        return table;
    }
    // For a game the columns are found by what any game holds; each row is then checked
    // against the game's own pools, so a number beyond them is named on its line.
    const int highest = options.game ? qMax(GameLimits::MaxMainHighest, GameLimits::MaxBonusHighest) : ResultsMostHighest;
    const std::optional<ResultsLayout> layout = recogniseLayout(sample, highest);
    if (!layout) {
        table.status = ReadResult::failed(ReadResult::Fault::NotThisKind,
                                          QStringLiteral("No column of dates followed by the draw's numbers was found."));
        return table;
    }
    takeLayout(*layout, options, format);

    RowTallies tallies;
    tallies.limit = highest;
    PendingRows pending;
    readRows(lines, table, tallies, pending);
    decideOrder(tallies, options, format);
    table.status = decideShape(tallies, tallies.rows, options, format);
    judgeRows(lines, table, pending);
    return table;
}

} // namespace nb
