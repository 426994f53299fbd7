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

// The highest number, and whether a database can hold the shape.
ReadResult decideShape(const RowTallies& tallies, qsizetype rowCount, const ResultsOptions& options,
                    ResultsFormat& format)
{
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
    if (format.highest < 1)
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
    const QList<ResultsLine> lines = splitResultsLines(decodeResults(bytes, format.encoding));
    if (lines.isEmpty()) {
        table.status = ReadResult::failed(ReadResult::Fault::NotThisKind, QStringLiteral("The file holds no lines."));
        return table;
    }
    const std::optional<ResultsLayout> layout = recogniseLayout(lines);
    if (!layout) {
        table.status = ReadResult::failed(ReadResult::Fault::NotThisKind,
                                          QStringLiteral("No column of dates followed by the draw's numbers was found."));
        return table;
    }
    takeLayout(*layout, options, format);

    RowTallies tallies;
    const QList<ReadRow> rows = readRows(lines, table, tallies);
    decideOrder(tallies, options, format);
    table.status = decideShape(tallies, rows.size(), options, format);
    judgeRows(rows, table);
    return table;
}

} // namespace nb
