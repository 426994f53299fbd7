/*
 * Turns the lines of a results file into draws in two passes, because the meaning of a date such
 * as 5/6/2024 and the numbers allowed may be settled only once the whole file has been seen.
 * readRows() puts each line through RowReader and tally(), rejects what needs no later decision,
 * and leaves the rest in table.rows with an entry at the same index in pending.rows. The date
 * order and the shape of the draw must stand in table.format before judgeRows() runs. That second
 * pass resolves the waiting dates, checks the numbers, closes the gaps in table.rows and merges
 * the rejections of both passes.
 */
#include "draws/results_rows.h"

#include "draws/results_layout.h"
#include "games/game_draws.h"

#include <QVarLengthArray>

#include <algorithm>

namespace nb {

namespace {

constexpr int PreviewRows = 10;

// The numbers as the layout places them: one column of a list, or one number a column.
void readNumbers(const LineFields& fields, const ResultsFormat& format, ReadRow& row)
{
    // The last row's numbers went into the table: one block, of the usual size, for these.
    row.numbers.clear();
    row.numbers.reserve(qMax(format.numbers, 1));
    qsizetype first = 0;
    if (format.oneColumn) {
        const QStringView field = fields.value(format.numberColumns[0]);
        // An empty column lacks the whole draw, so with 6 numbers expected the row is 6 short, not
        // 1.
        if (field.isEmpty())
            row.missing = format.numbers;
        else if (!numberList(field, row.numbers))
            row.notNumber = field;
        if (format.numberColumns.size() == 1)
            return;
        first = 1; // a game's bonus beside the column of its main numbers
    }
    for (qsizetype k = first; k < format.numberColumns.size(); ++k) {
        const QStringView field = fields.value(format.numberColumns[k]);
        if (field.isEmpty()) {
            ++row.missing;
            continue;
        }
        // A field that is no whole number is neither appended nor counted as missing; only the
        // first is kept, for the message in earlyFault().
        const std::optional<int> v = wholeNumber(field);
        if (!v) {
            if (row.notNumber.isEmpty())
                row.notNumber = field;
            continue;
        }
        row.numbers.append(*v);
    }
    // Numbers the format expects but has no column for are missing from each row: 6 expected in 5
    // columns leaves one missing even when all five are filled.
    if (!format.oneColumn)
        row.missing += format.numbers - int(format.numberColumns.size());
}

// Reads one line into `row`; false for the header (the first line the file's fields
// can be read from, when the format has one).
class RowReader {
public:
    // `headerSeen` for a line read again, past the header.
    explicit RowReader(ResultsFormat& format, bool headerSeen = false) : m_format(format), m_headerSeen(headerSeen)
    {
        // A reader that starts past the header never meets the header line, so the date parts come
        // from the headings already stored in the format.
        if (headerSeen)
            takeDateParts();
    }

    bool read(const ResultsLine& line, ReadRow& row)
    {
        row.line = line.number;
        row.refusal.clear();
        row.dateText = {};
        row.joinedDate.clear();
        row.date = {};
        row.numbers.clear();
        row.missing = 0;
        row.notNumber = {};
        // Both refusals return true before the header test, so a refused line counts as a data
        // line and the header is still awaited on the next one.
        if (line.tooLong) {
            row.refusal = QStringLiteral("longer than %1 characters").arg(ResultsLongestLine);
            return true;
        }
        if (!m_fields.split(line.text, m_format.separator)) {
            row.refusal = QStringLiteral("more than %1 fields").arg(ResultsMostFields);
            return true;
        }
        if (!m_headerSeen) {
            m_headerSeen = true;
            if (m_format.hasHeader) {
                m_format.header = m_fields.toList();
                // Blank headings go in after the date's until headings and data fields line up:
                // with the date in column 0 and a gap of 1, "Date, N1, N2" becomes "Date, (blank),
                // N1, N2".
                for (int k = 0; k < m_format.headerGap; ++k)
                    m_format.header.insert(m_format.dateColumn + 1, QString());
                takeDateParts();
                return false;
            }
        }
        if (m_format.dateFields == 1) {
            row.dateText = m_fields.value(m_format.dateColumn);
        } else if (m_dateParts) {
            // Year, month and day where the headings put them, written as one date.
            const int at = m_format.dateColumn;
            const auto& [year, month, day] = *m_dateParts;
            const QStringView yearText = m_fields.value(at + year);
            // Under the headings Month, Day, Year the fields 5, 17, 2024 become "2024-5-17". A
            // year of two figures is widened first; two characters that are no number stay as
            // written.
            const std::optional<int> shortYear = yearText.size() == 2 ? wholeNumber(yearText) : std::nullopt;
            row.joinedDate = shortYear ? QString::number(fullYear(*shortYear, 2)) : yearText.toString();
            row.joinedDate += QLatin1Char('-');
            row.joinedDate += m_fields.value(at + month);
            row.joinedDate += QLatin1Char('-');
            row.joinedDate += m_fields.value(at + day);
            // The view is taken after the last append, since appending can move the string's
            // characters and leave an earlier view dangling.
            row.dateText = row.joinedDate;
        } else {
            row.joinedDate = joinFields(m_fields, m_format.dateColumn, m_format.dateFields, m_format.separator);
            row.dateText = row.joinedDate;
        }
        row.date = readWrittenDate(row.dateText);
        readNumbers(m_fields, m_format, row);
        return true;
    }

    const LineFields& fields() const { return m_fields; }

private:
    // A date in three fields headed "Day", "Month", "Year" in any order.
    void takeDateParts()
    {
        // Only a date of three fields without a gap has a heading above each part. In other cases
        // m_dateParts stays empty and read() joins the fields in the order they stand.
        if (m_format.dateFields == 3 && m_format.headerGap == 0)
            m_dateParts = namedDateParts(m_format.header.mid(m_format.dateColumn, 3));
    }

    // A reference, so the header read from the file lands in the caller's format; a caller that
    // must not change its own passes a copy.
    ResultsFormat& m_format;
    LineFields m_fields;
    bool m_headerSeen;
    std::optional<std::array<int, 3>> m_dateParts;
};

void tally(const ReadRow& row, RowTallies& tallies)
{
    // 17/5 can only be day first and 5/17 only month first. 5/6 fits both and 17/18 neither, so
    // those two count for no side.
    if (row.date.shape == DateShape::Ambiguous) {
        if (row.date.a > 12 && row.date.b <= 12)
            ++tallies.dayFirst;
        else if (row.date.b > 12 && row.date.a <= 12)
            ++tallies.monthFirst;
    }
    // A number beyond the limit stays out of highestSeen, so one stray value does not raise it:
    // with a limit of 100, the numbers 7, 45 and 300 give highestSeen 45 and largest 300. The row
    // counts once in rowsAbove however many such numbers it has.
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
    if (tallies.poolHighest > 0
        && std::any_of(row.numbers.cbegin(), row.numbers.cend(), [&](int v) { return v > tallies.poolHighest; }))
        ++tallies.rowsBeyondPool;
}

// Why a row makes no draw, before the date order and the highest number are known: the
// date and the count of numbers (a game's K main then B bonus). Empty when that part of
// the row is fine.
QString earlyFault(const ReadRow& row, const ResultsFormat& format)
{
    // Tested before the count, because a field that is no number also leaves the row short and
    // would otherwise be reported as too few numbers.
    if (!row.notNumber.isEmpty())
        return QStringLiteral("not a number: %1").arg(row.notNumber.left(40));
    const int count = int(row.numbers.size());
    // A missing field refuses the row even if the count is reached, as when the one column holds a
    // number too many and the bonus field beside it is empty.
    if (row.missing > 0 || count < format.numbers)
        return QStringLiteral("too few numbers: %1 of %2").arg(count).arg(format.numbers);
    if (count > format.numbers)
        return QStringLiteral("too many numbers: %1 of %2").arg(count).arg(format.numbers);
    return {};
}

// Why the numbers make no draw of the decided shape; empty when they make one. A game's
// main and bonus numbers are each checked against their own pool.
QString numbersFault(const QList<int>& numbers, const ResultsFormat& format)
{
    if (format.game) {
        const GameShape& game = *format.game;
        const std::span<const int> all(numbers.cbegin(), numbers.cend());
        // Taking the first mainCount numbers needs at least that many in the list; the rows that
        // get here have passed the exact count in earlyFault().
        const DrawCheck check =
            checkDraw(game, all.first(size_t(game.mainCount)), all.subspan(size_t(game.mainCount)));
        return check.ok() ? QString() : describeDrawFault(game, check);
    }
    const int highest = format.highest;
    const auto outside = std::find_if(numbers.cbegin(), numbers.cend(), [&](int v) { return v < 1 || v > highest; });
    if (outside != numbers.cend())
        return QStringLiteral("number %1 out of range 1..%2").arg(*outside).arg(highest);
    // Sorting brings equal numbers together for adjacent_find: 5, 12, 5 becomes 5, 5, 12. It is
    // done on a copy so the row keeps the order of the file.
    QVarLengthArray<int, 16> sorted(numbers.cbegin(), numbers.cend());
    std::sort(sorted.begin(), sorted.end());
    const auto twice = std::adjacent_find(sorted.cbegin(), sorted.cend());
    if (twice != sorted.cend())
        return QStringLiteral("number %1 repeated").arg(*twice);
    return {};
}

void keepRejection(QList<RejectedRow>& kept, int& count, int line, const QString& reason)
{
    // The count goes on rising after the list is full, so the total stays right when only the
    // first rejections are kept.
    ++count;
    if (kept.size() < ResultsMostRejections)
        kept.append(RejectedRow{line, reason});
}

} // namespace

void previewLines(const QList<ResultsLine>& lines, QChar separator, ResultsTable& table)
{
    for (qsizetype k = 0; k < lines.size() && table.firstRows.size() < PreviewRows; ++k) {
        const QStringList fields = separator.isNull() ? QStringList{lines[k].text} : splitFields(lines[k].text, separator);
        table.firstRows.append(fields);
        table.firstRowLines.append(lines[k].number);
        table.columnCount = qMax(table.columnCount, int(fields.size()));
    }
}

void readRows(ResultsLines& lines, ResultsTable& table, RowTallies& tallies, PendingRows& pending)
{
    ResultsFormat& format = table.format;
    RowReader reader(format);
    ResultsLine line;
    ReadRow row;
    const auto reject = [&pending](int at, const QString& reason) {
        keepRejection(pending.rejected, pending.rejectedCount, at, reason);
    };
    const qsizetype room = lines.mostDraws();
    table.rows.reserve(room);
    pending.rows.reserve(size_t(room));
    lines.rewind();
    while (lines.next(line)) {
        if (!reader.read(line, row)) {
            table.columnCount = qMax(table.columnCount, int(reader.fields().size()));
            continue;
        }
        ++tallies.rows;
        // A refused line leaves before the column count and the preview: when it was too long to
        // be split, the reader still holds the fields of an earlier line.
        if (!row.refusal.isEmpty()) {
            reject(row.line, row.refusal);
            continue;
        }
        table.columnCount = qMax(table.columnCount, int(reader.fields().size()));
        if (table.firstRows.size() < PreviewRows) {
            table.firstRows.append(reader.fields().toList());
            table.firstRowLines.append(line.number);
        }
        if (row.date.shape == DateShape::Ambiguous)
            format.numericDates = true;
        // Tallied before the rejections below, so a row without a date or with too few numbers
        // still adds to what is known of the file.
        tally(row, tallies);

        if (row.date.shape == DateShape::None) {
            reject(row.line, QStringLiteral("no date"));
            continue;
        }
        if (row.date.shape == DateShape::Bad) {
            reject(row.line, QStringLiteral("no such date: %1").arg(row.dateText.left(40)));
            continue;
        }
        const QString fault = earlyFault(row, format);
        const bool ambiguous = row.date.shape == DateShape::Ambiguous;
        if (!fault.isEmpty() && !ambiguous) {
            reject(row.line, fault);
            continue;
        }
        // Kept until the order and the highest number are known; an ambiguous date that
        // turns out to be no date is told before a fault of its numbers.
        if (!fault.isEmpty())
            pending.faults.insert(int(table.rows.size()), fault);
        // Appended in step with table.rows: judgeRows() finds this entry, and any fault stored
        // above, by the row's index.
        PendingRows::Row waiting;
        waiting.lineStart = line.start;
        waiting.ambiguous = ambiguous;
        if (ambiguous) {
            waiting.a = quint8(row.date.a);
            waiting.b = quint8(row.date.b);
            waiting.year = qint16(row.date.year);
            waiting.shortYear = row.date.shortYear;
        }
        pending.rows.push_back(waiting);
        table.rows.append(ResultRow{row.line, row.date.date, std::move(row.numbers), {}});
    }
}

void judgeRows(ResultsLines& lines, ResultsTable& table, PendingRows& pending)
{
    const ResultsFormat& format = table.format;
    QList<RejectedRow> later;
    int laterCount = 0;
    // Rows before this index are finished draws. It never passes i, so moving a row down
    // overwrites only rows already judged, while pending is still looked up by i.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < table.rows.size(); ++i) {
        ResultRow& row = table.rows[i];
        const PendingRows::Row& waiting = pending.rows[size_t(i)];
        QString reason;
        if (waiting.ambiguous) {
            WrittenDate written;
            written.shape = DateShape::Ambiguous;
            written.a = waiting.a;
            written.b = waiting.b;
            written.year = waiting.year;
            written.shortYear = waiting.shortYear;
            // With 5/6/2024 the order decides between 5 June and 6 May; with 17/5/2024 the wrong
            // order gives no valid date and the row is rejected.
            row.date = resolveDate(written, format.order);
            if (!row.date.isValid()) {
                // The date's text, read again from its line.
                ResultsFormat again = format;
                // Told that the header is past, or it could take this data line for the header and
                // give back no date text.
                RowReader reader(again, true);
                ResultsLine line;
                ReadRow reread;
                lines.readAt(waiting.lineStart, row.line, line);
                reader.read(line, reread);
                reason = QStringLiteral("no such date: %1").arg(reread.dateText.left(40));
            } else {
                // The date is good, so a fault found while reading is told now; without one this
                // is empty and the numbers are checked next.
                reason = pending.faults.value(int(i));
            }
        }
        if (reason.isEmpty())
            reason = numbersFault(row.numbers, format);
        if (!reason.isEmpty()) {
            keepRejection(later, laterCount, row.line, reason);
            continue;
        }
        if (format.game) {
            // Kept apart: the bonus numbers are no main numbers of the draw.
            row.bonus = row.numbers.mid(format.game->mainCount);
            // Cut only after mid() has copied the tail: with 5 main numbers, a row of 7 keeps its
            // first 5 here and the last 2 are its bonus.
            row.numbers.resize(format.game->mainCount);
        }
        if (kept != i)
            table.rows[kept] = std::move(row);
        ++kept;
    }
    table.rows.resize(kept);
    // readRows() reserved room for the most draws the file could give, and resize() keeps that
    // room. It is given back only when less than half is used, as squeezing may copy the rows.
    if (kept < table.rows.capacity() / 2)
        table.rows.squeeze();
    // The entries no longer match table.rows once the gaps are closed; the rejections in pending
    // are still needed below.
    pending.rows = {};

    // The rejections of both steps, in file order.
    QList<RejectedRow> all;
    all.reserve(pending.rejected.size() + later.size());
    // Both lists already run in line order, as merging requires, because lines are read and rows
    // judged from the top. Each holds the earliest rejections of its pass, so cutting the merged
    // list leaves the earliest of the file.
    std::merge(pending.rejected.cbegin(), pending.rejected.cend(), later.cbegin(), later.cend(), std::back_inserter(all),
               [](const RejectedRow& x, const RejectedRow& y) { return x.line < y.line; });
    if (all.size() > ResultsMostRejections)
        all.resize(ResultsMostRejections);
    table.rejected = std::move(all);
    table.rejectedCount = pending.rejectedCount + laterCount;
}

} // namespace nb
