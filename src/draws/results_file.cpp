#include "draws/results_file.h"

#include "draws/results_fields.h"
#include "draws/results_layout.h"
#include "draws/results_rows.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace nb {

namespace {

QByteArray utf16AsUtf8(const QByteArray& bytes)
{
    QStringDecoder decode(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                          QStringConverter::Flag::Default);
    return QString(decode(QByteArrayView(bytes).sliced(2))).toUtf8();
}

// The format from the layout found, with the numbers per draw the user gave or the
// file's: number columns beyond them are left out like a bonus.
void takeLayout(const ResultsLayout& layout, const ResultsOptions& options, ResultsFormat& format)
{
    format.separator = layout.separator;
    format.hasHeader = layout.header;
    format.dateColumn = layout.dateColumn;
    format.dateFields = layout.dateFields;
    format.headerGap = layout.headerGap;
    format.oneColumn = layout.oneColumn;
    format.bonusColumns = layout.bonus;

    format.fileNumbers = layout.oneColumn ? layout.countInColumn : int(layout.run.size());
    if (options.game) {
        // The main numbers, then the bonus in the columns right after them, whatever
        // their headings say, or in the columns a heading names as the bonus.
        const GameShape& game = *options.game;
        format.game = options.game;
        format.numbers = game.mainCount + game.bonusCount;
        format.highest = qMax(game.mainHighest, game.bonusHighest);
        format.numberColumns = layout.run;
        if (!game.hasBonus())
            return;
        // A column of the whole draw is split by the game; a bonus beside a column of the
        // main numbers is read after them.
        if (layout.oneColumn && layout.countInColumn == game.mainCount && layout.bonus.size() == game.bonusCount)
            format.numberColumns += layout.bonus;
        else if (!layout.oneColumn)
            format.numberColumns += layout.bonus;
        else
            return;
        format.fileNumbers += int(layout.bonus.size());
        format.fileBonus = int(layout.bonus.size());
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

// Why a file's columns cannot be read as the game's draws: a draw of another shape is
// refused whole, never cut to the game's. Which column is the bonus is only sure when the
// file has exactly the game's K + B numbers.
QString gameShapeError(const GameShape& game, const ResultsFormat& format, const RowTallies& tallies, qsizetype rowCount)
{
    const QString shape = formatShape(game);
    if (format.fileNumbers != format.numbers) {
        if (game.hasBonus())
            return QStringLiteral("The file has %1 numbers a draw; a %2 draw needs exactly %3 (%4 main numbers, "
                                  "then %5 bonus).")
                .arg(format.fileNumbers)
                .arg(shape)
                .arg(format.numbers)
                .arg(game.mainCount)
                .arg(game.bonusCount);
        return QStringLiteral("The file has %1 numbers a draw; a %2 draw has %3 numbers.")
            .arg(format.fileNumbers)
            .arg(shape)
            .arg(format.numbers);
    }
    // Columns headed as a bonus are the bonus: the main numbers are never made up with them.
    if (format.fileBonus > 0 && format.fileBonus != game.bonusCount)
        return QStringLiteral("The file has %1 numbers a draw, %2 of them headed as a bonus; a %3 draw has %4 main "
                              "numbers, then %5 bonus.")
            .arg(format.fileNumbers)
            .arg(format.fileBonus)
            .arg(shape)
            .arg(game.mainCount)
            .arg(game.bonusCount);
    if (tallies.rowsBeyondPool * 2 > rowCount)
        return QStringLiteral("The numbers in this file go up to %1 in most rows; a %2 draw's go up to %3.")
            .arg(tallies.largest)
            .arg(shape)
            .arg(qMax(game.mainHighest, game.bonusHighest));
    return {};
}

// The highest number, and whether a database can hold the shape.
ReadResult decideShape(const RowTallies& tallies, qsizetype rowCount, const ResultsOptions& options,
                    ResultsFormat& format)
{
    using Fault = ReadResult::Fault;
    if (options.game) {
        const QString why = gameShapeError(*options.game, format, tallies, rowCount);
        return why.isEmpty() ? ReadResult{} : ReadResult::failed(Fault::BeyondLimits, why);
    }
    format.highest = options.highest > 0 ? options.highest : tallies.highestSeen;
    // A database's own shape: a file of other draws is refused whole, never cut to it.
    if (options.shapeFixed && format.fileNumbers != format.numbers)
        return ReadResult::failed(Fault::BeyondLimits,
                                  QStringLiteral("The file has %1 numbers a draw; the database's draws have %2 numbers "
                                                 "up to %3.")
                                      .arg(format.fileNumbers)
                                      .arg(format.numbers)
                                      .arg(format.highest));
    if (options.shapeFixed && tallies.rowsBeyondPool * 2 > rowCount)
        return ReadResult::failed(Fault::BeyondLimits,
                                  QStringLiteral("The numbers in this file go up to %1 in most rows; the database's "
                                                 "draws have %2 numbers up to %3.")
                                      .arg(tallies.largest)
                                      .arg(format.numbers)
                                      .arg(format.highest));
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

QString describeColumns(const ResultsTable& table)
{
    const ResultsFormat& f = table.format;
    // Roles by column; runs of the same role are written as a range.
    QStringList roles(qMax(table.columnCount, f.dateColumn + f.dateFields), QStringLiteral("left out"));
    for (int c = f.dateColumn; c >= 0 && c < f.dateColumn + f.dateFields; ++c)
        roles[c] = QStringLiteral("date");
    const int mainColumns = f.game && !f.oneColumn ? f.game->mainCount : int(f.numberColumns.size());
    for (qsizetype k = 0; k < f.numberColumns.size(); ++k) {
        const int c = f.numberColumns[k];
        if (c >= roles.size())
            roles.resize(c + 1, QStringLiteral("left out"));
        if (f.oneColumn && k == 0)
            roles[c] = f.game && f.game->hasBonus() && f.numberColumns.size() == 1 ? QStringLiteral("the draw")
                                                                                     : QStringLiteral("main numbers");
        else
            roles[c] = k < mainColumns && !(f.oneColumn && k > 0) ? QStringLiteral("main numbers") : QStringLiteral("bonus");
    }
    QStringList parts;
    for (qsizetype c = 0; c < roles.size();) {
        qsizetype end = c;
        while (end + 1 < roles.size() && roles[end + 1] == roles[c])
            ++end;
        parts << (end == c ? QStringLiteral("%1 %2").arg(c + 1).arg(roles[c])
                           : QStringLiteral("%1-%2 %3").arg(c + 1).arg(end + 1).arg(roles[c]));
        c = end + 1;
    }
    QString line = QStringLiteral("columns: ") + parts.join(QStringLiteral(", "));
    // The order of day and month, when the values did not decide it.
    if (f.numericDates && !f.orderFromValues)
        line += f.order == DateOrder::DayMonth ? QStringLiteral("; dates read day first")
                                               : QStringLiteral("; dates read month first");
    return line;
}

bool isResultsFileName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("txt") || suffix == QLatin1String("tsv");
}

ResultsTable readResults(const QByteArray& bytes, const ResultsOptions& options)
{
    ResultsTable table;
    ResultsFormat& format = table.format;
    // UTF-16 text (with its byte-order mark) is read as the same text in UTF-8.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const QByteArray asUtf8 = utf16 ? utf16AsUtf8(bytes) : QByteArray();
    ResultsLines lines(utf16 ? asUtf8 : bytes);
    format.encoding = utf16 ? QStringLiteral("UTF-16") : lines.encoding();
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
    const std::optional<ResultsLayout> layout = recogniseLayout(sample, highest, lines.declaredSeparator());
    if (!layout) {
        table.status = ReadResult::failed(ReadResult::Fault::NotThisKind,
                                          QStringLiteral("No column of dates followed by the draw's numbers was found."));
        return table;
    }
    takeLayout(*layout, options, format);

    RowTallies tallies;
    tallies.limit = highest;
    if (options.game)
        tallies.poolHighest = qMax(options.game->mainHighest, options.game->bonusHighest);
    else if (options.shapeFixed)
        tallies.poolHighest = options.highest;
    PendingRows pending;
    readRows(lines, table, tallies, pending);
    decideOrder(tallies, options, format);
    table.status = decideShape(tallies, tallies.rows, options, format);
    judgeRows(lines, table, pending);
    return table;
}

} // namespace nb
