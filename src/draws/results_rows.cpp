#include "draws/results_rows.h"

#include "draws/results_layout.h"
#include "games/game_draws.h"

#include <algorithm>

namespace nb {

namespace {

constexpr int PreviewRows = 10;

// The numbers as the layout places them: one column of a list, or one number a column.
void readNumbers(const QStringList& fields, const ResultsFormat& format, ReadRow& row)
{
    if (format.oneColumn) {
        const int c = format.numberColumns[0];
        const QString field = c < fields.size() ? fields[c] : QString();
        if (field.isEmpty())
            row.missing = format.numbers;
        else if (!numberList(field, row.numbers))
            row.notNumber = field;
        return;
    }
    for (const int c : format.numberColumns) {
        const QString field = c < fields.size() ? fields[c] : QString();
        if (field.isEmpty()) {
            ++row.missing;
            continue;
        }
        const std::optional<int> v = wholeNumber(field);
        if (!v) {
            if (row.notNumber.isEmpty())
                row.notNumber = field;
            continue;
        }
        row.numbers.append(*v);
    }
    row.missing += format.numbers - int(format.numberColumns.size());
}

void tally(const ReadRow& row, RowTallies& tallies)
{
    if (row.date.shape == DateShape::Ambiguous) {
        if (row.date.a > 12 && row.date.b <= 12)
            ++tallies.dayFirst;
        else if (row.date.b > 12 && row.date.a <= 12)
            ++tallies.monthFirst;
    }
    bool above = false;
    for (const int v : row.numbers) {
        tallies.largest = qMax(tallies.largest, v);
        if (v > tallies.limit)
            above = true;
        else
            tallies.highestSeen = qMax(tallies.highestSeen, v);
    }
    if (above)
        ++tallies.rowsAbove;
}

// A game's row holds its K main numbers, then its B bonus numbers, each checked against
// its pool.
QString gameRejection(const ReadRow& row, const GameShape& game)
{
    const int wanted = game.mainCount + game.bonusCount;
    const int count = int(row.numbers.size());
    if (row.missing > 0 || count < wanted)
        return QStringLiteral("too few numbers: %1 of %2").arg(count).arg(wanted);
    if (count > wanted)
        return QStringLiteral("too many numbers: %1 of %2").arg(count).arg(wanted);
    const std::span<const int> all(row.numbers.cbegin(), row.numbers.cend());
    const DrawCheck check = checkDraw(game, all.first(size_t(game.mainCount)), all.subspan(size_t(game.mainCount)));
    return check.ok() ? QString() : describeDrawFault(game, check);
}

// Why a row makes no draw (its date resolved into `date` otherwise): empty when it makes one.
QString rejection(const ReadRow& row, const ResultsFormat& format, QDate& date)
{
    if (row.date.shape == DateShape::None)
        return QStringLiteral("no date");
    date = resolveDate(row.date, format.order);
    if (!date.isValid())
        return QStringLiteral("no such date: %1").arg(row.dateText);
    if (!row.notNumber.isEmpty())
        return QStringLiteral("not a number: %1").arg(row.notNumber);
    const int count = int(row.numbers.size());
    if (format.game)
        return gameRejection(row, *format.game);
    if (row.missing > 0 || count < format.numbers)
        return QStringLiteral("too few numbers: %1 of %2").arg(count).arg(format.numbers);
    if (count > format.numbers)
        return QStringLiteral("too many numbers: %1 of %2").arg(count).arg(format.numbers);
    const auto outside = std::find_if(row.numbers.cbegin(), row.numbers.cend(),
                                      [&](int v) { return v < 1 || v > format.highest; });
    if (outside != row.numbers.cend())
        return QStringLiteral("number %1 out of range 1..%2").arg(*outside).arg(format.highest);
    QList<int> sorted = row.numbers;
    std::sort(sorted.begin(), sorted.end());
    const auto twice = std::adjacent_find(sorted.cbegin(), sorted.cend());
    if (twice != sorted.cend())
        return QStringLiteral("number %1 repeated").arg(*twice);
    return {};
}

} // namespace

QList<ReadRow> readRows(const QList<ResultsLine>& lines, ResultsTable& table, RowTallies& tallies)
{
    ResultsFormat& format = table.format;
    const QChar sep = format.separator;
    QList<ReadRow> rows;
    rows.reserve(lines.size());
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QStringList fields = splitFields(lines[k].text, sep);
        table.columnCount = qMax(table.columnCount, int(fields.size()));
        if (k == 0 && format.hasHeader) {
            format.header = fields;
            continue;
        }
        if (table.firstRows.size() < PreviewRows) {
            table.firstRows.append(fields);
            table.firstRowLines.append(lines[k].number);
        }
        ReadRow row;
        row.line = lines[k].number;
        row.dateText = joinFields(fields, format.dateColumn, format.dateFields, sep);
        row.date = readWrittenDate(row.dateText);
        if (row.date.shape == DateShape::Ambiguous)
            format.numericDates = true;
        readNumbers(fields, format, row);
        tally(row, tallies);
        rows.append(std::move(row));
    }
    return rows;
}

void judgeRows(const QList<ReadRow>& rows, ResultsTable& table)
{
    for (const ReadRow& row : rows) {
        QDate date;
        const QString reason = rejection(row, table.format, date);
        if (!reason.isEmpty())
            table.rejected.append(RejectedRow{row.line, reason});
        else if (table.format.game)
            table.rows.append(ResultRow{row.line, date, row.numbers.mid(0, table.format.game->mainCount),
                                        row.numbers.mid(table.format.game->mainCount)});
        else
            table.rows.append(ResultRow{row.line, date, row.numbers, {}});
    }
}

} // namespace nb
