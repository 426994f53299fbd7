/*
 * Checks that what the program reads from arbitrary bytes survives being written and read again.
 * Each check takes one kind of file and returns an empty string when all is well or when the bytes
 * are refused, and otherwise a text that says what differs. Values are compared with the form the
 * writer stores, since writing rounds numbers and may change text. For the formats of the program
 * itself a second write must also equal the first byte for byte, so that saving settles after one
 * round. The checks share one scratch platform and its files, so they must run one after another.
 */
#include "fuzz/round_trip.h"

#include "draws/draw_table.h"
#include "draws/draws_file.h"
#include "draws/draws_import.h"
#include "draws/game_import.h"
#include "draws/results_file.h"
#include "games/game_draws_file.h"
#include "games/game_presets.h"
#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "platform/text_file.h"
#include "shell/settings.h"
#include "shell/shared_state.h"
#include "support/fake_platform.h"
#include "support/started_state.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <optional>

namespace nb::test {

namespace {

// One platform and one folder for every check: a fuzzer calls these millions of times.
struct Scratch {
    // The platform has to stay the first member: members are initialised in the order of
    // declaration, and the paths below are built from its folder.
    FakePlatform platform;
    QString input = platform.dir.filePath(QStringLiteral("input"));
    QString first = platform.dir.filePath(QStringLiteral("first"));
    QString second = platform.dir.filePath(QStringLiteral("second"));
};

// Built on the first call and then kept. Each call clears the messages and the busy history, so
// that one input does not see what an earlier one left; messages still needed must be copied
// before calling this again.
Scratch& scratch()
{
    static Scratch s;
    s.platform.messages.clear();
    s.platform.busyHistory.clear();
    return s;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as a failure, as the check would otherwise go on with bytes other than
    // its input.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // The marker keeps a file that cannot be opened from passing for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A number as it reads back: 15 significant digits, unless those would overflow.
double storedNumber(double value)
{
    bool ok = false;
    // Fifteen digits turn 0.30000000000000004 into 0.3. The largest double,
    // 1.7976931348623157e308, would round up to 1.79769313486232e308, which is beyond the range,
    // so that value is kept as it is.
    const double rounded = QString::number(value, 'g', 15).toDouble(&ok);
    return ok && std::isfinite(rounded) ? rounded : value;
}

Cell storedCell(const Cell& cell)
{
    if (cell.isNumber())
        return Cell::number(storedNumber(cell.toNumber()));
    if (cell.isText())
        return Cell::text(TextWriter::storedText(cell.textValue()));
    // Empty cells and dates are expected back unchanged.
    return cell;
}

QString describe(const Cell& cell)
{
    if (cell.isEmpty())
        return QStringLiteral("empty");
    // Seventeen digits tell any two different doubles apart, so a report never shows the same
    // number twice for a mismatch.
    if (cell.isNumber())
        return QStringLiteral("number ") + QString::number(cell.toNumber(), 'g', 17);
    // This call to scratch() clears the messages as well, so a cell must be described only after
    // the messages have been used.
    if (cell.isDate())
        return QStringLiteral("date ") + cell.toDate(scratch().platform.dates()).toString(Qt::ISODate);
    // Text from a fuzzer can be very long; the first 60 characters are enough to recognise it.
    return QStringLiteral("text \"") + cell.textValue().left(60) + QLatin1Char('"');
}

QString cellDiffers(const char* where, int col, int row, const Cell& expected, const Cell& actual)
{
    // The two descriptions go in with a single arg() call. With two calls, a "%5" inside the text
    // of the first cell would be taken for a place to fill.
    return QStringLiteral("%1 (%2, %3): expected %4, read back %5")
        .arg(QLatin1String(where))
        .arg(col)
        .arg(row)
        .arg(describe(expected), describe(actual));
}

QString messagesOf(const FakePlatform& platform)
{
    return platform.messageTexts().join(QStringLiteral(" | "));
}

// ---- comma-separated items ------------------------------------------------------------


// Writes each item in the writer's form for its kind, seven to a line.
QByteArray writeItems(const QList<TextItem>& items, const QString& path, bool& ok)
{
    // The shared paths are used again for each input, so the bytes returned hold only until the
    // next write and are handed back as a copy.
    TextWriter w(path);
    int onLine = 0;
    for (const TextItem& item : items) {
        switch (item.kind) {
        case TextItem::Kind::Empty:
            w.empty();
            break;
        case TextItem::Kind::Number:
            w.number(item.number);
            break;
        // A bare word is written the same way as a text, so it comes back as a text;
        // checkTextItems allows for that.
        case TextItem::Kind::Text:
        case TextItem::Kind::Word:
            w.text(item.text);
            break;
        case TextItem::Kind::Date:
            // An item can have the form of a date without being a real one. It has no date to
            // write then, so its original text is kept.
            if (item.date.isValid())
                w.date(item.date);
            else
                w.text(item.text);
            break;
        }
        // Line ends fall at fixed places, whatever lines the input had: 15 items give lines of 7,
        // 7 and 1.
        if (++onLine == 7) {
            w.endLine();
            onLine = 0;
        }
    }
    // Closes a last line that is not full. After 14 items the second line is already closed, and
    // no empty third one may follow.
    if (onLine > 0)
        w.endLine();
    // The file is read back only after the commit, which completes it; ok tells the caller whether
    // the bytes can be relied on.
    ok = w.commit();
    return readFile(path);
}

QList<TextItem> readItems(const QByteArray& bytes)
{
    TextReader reader;
    // Reads straight from memory, so an input of text items needs no file of its own.
    reader.setData(bytes);
    QList<TextItem> items;
    while (std::optional<TextItem> item = reader.next())
        items.append(*item);
    return items;
}

// ---- draws ----------------------------------------------------------------------------

Cell storedDrawCell(const Cell& cell, int col)
{
    // Columns 0 and 1 are not number columns, so an empty cell there stays empty; from column 2 on
    // it is stored as 0.
    if (col >= 2 && cell.isEmpty())
        return Cell::number(0); // a column with no number
    return storedCell(cell);
}

// ---- ledger ---------------------------------------------------------------------------

float storedCount(float count)
{
    // A count that is infinite or not a number cannot be stored as such and is expected back as 0.
    return std::isfinite(count) ? count : 0.0f;
}

// Compares two ledgers after calculation. The expected one comes from memory and the actual one
// has been through a file, so only the expected descriptions are put through storedCell.
QString compareCalculated(const char* what, const SharedState& expected, const TrackerVars& expectedVars,
                          const SharedState& actual, const TrackerVars& actualVars)
{
    if (actual.LedgerRowCount != expected.LedgerRowCount)
        return QStringLiteral("%1: %2 rows, expected %3")
            .arg(QLatin1String(what))
            .arg(actual.LedgerRowCount)
            .arg(expected.LedgerRowCount);
    for (int r = 1; r <= int(expected.LedgerRowCount); ++r) {
        const Cell description = storedCell(expected.LedgerTable(0, r));
        if (actual.LedgerTable(0, r) != description)
            return cellDiffers(what, 0, r, description, actual.LedgerTable(0, r));
        // Amounts are compared as they are shown. The file keeps 15 digits, so the last bits of a
        // calculated amount may differ without the user seeing it.
        const QString amount = formatRowAmount(expected.LedgerTable(1, r));
        const QString actualAmount = formatRowAmount(actual.LedgerTable(1, r));
        if (actualAmount != amount)
            return QStringLiteral("%1: row %2 shows %3, expected %4").arg(QLatin1String(what)).arg(r).arg(actualAmount, amount);
    }
    // The total is compared by value, not by its shown text as the amounts are.
    if (actualVars.NetTotal != expectedVars.NetTotal)
        return QStringLiteral("%1: Total %2, expected %3")
            .arg(QLatin1String(what), formatTotal(actualVars.NetTotal), formatTotal(expectedVars.NetTotal));
    return {};
}

} // namespace

// No input is refused here: whatever the bytes are, the items the reader finds in them must
// survive the trip.
QString checkTextItems(const QByteArray& bytes)
{
    Scratch& s = scratch();
    const QList<TextItem> items = readItems(bytes);
    bool ok = false;
    const QByteArray first = writeItems(items, s.first, ok);
    if (!ok)
        return QStringLiteral("the items read could not be written");
    const QList<TextItem> back = readItems(first);
    // The counts are compared first, because the loop below uses the same index for both lists.
    if (back.size() != items.size())
        return QStringLiteral("%1 items read back, %2 written").arg(back.size()).arg(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const TextItem& a = items[i];
        const TextItem& b = back[i];
        bool same = false;
        switch (a.kind) {
        case TextItem::Kind::Empty:
            same = b.kind == TextItem::Kind::Empty;
            break;
        case TextItem::Kind::Number:
            // The number is expected as rounded by the writer, not as first read, since the first
            // file already has 15 digits at most.
            same = b.kind == TextItem::Kind::Number && b.number == storedNumber(a.number);
            break;
        case TextItem::Kind::Text:
        case TextItem::Kind::Word:
            same = b.kind == TextItem::Kind::Text && b.text == TextWriter::storedText(a.text);
            break;
        case TextItem::Kind::Date:
            // writeItems stores a date that is not real as text, so the kind changes on the way
            // back, and only then.
            same = a.date.isValid() ? b.kind == TextItem::Kind::Date && b.date == a.date
                                    : b.kind == TextItem::Kind::Text && b.text == TextWriter::storedText(a.text);
            break;
        }
        if (!same)
            return QStringLiteral("item %1 (\"%2\") read back as \"%3\"").arg(i).arg(a.text.left(60), b.text.left(60));
    }
    // This writes the items that came back, not those first read. Rounding and changes of text
    // have had their effect by now, so the bytes must no longer move.
    const QByteArray second = writeItems(back, s.second, ok);
    if (!ok || second != first)
        return QStringLiteral("the second write differs from the first");
    return {};
}

QString checkDrawsFile(const QByteArray& bytes)
{
    Scratch& s = scratch();
    if (!writeFile(s.input, bytes))
        return QStringLiteral("the input could not be written");
    SharedState a = startedState();
    // Bytes that do not load break no promise; most of a fuzzer's inputs may end here.
    if (!loadDrawsFile(a, s.platform, s.input))
        return {};
    // Loading a damaged file may give messages and still succeed. They are dropped so that a later
    // report holds only what saving and loading again said.
    s.platform.messages.clear();
    if (!saveDrawsFile(a, s.platform, s.first))
        return QStringLiteral("a draws file that loads does not save: ") + messagesOf(s.platform);
    SharedState b = startedState();
    // A file the program saved itself must load without a single message, not merely load.
    if (!loadDrawsFile(b, s.platform, s.first) || !s.platform.messages.isEmpty())
        return QStringLiteral("the saved draws file does not load: ") + messagesOf(s.platform);

    // The header numbers are compared as they are, with no stored form in between; a value the
    // writer or the reader adjusts would show here.
    if (b.RecCount != a.RecCount || b.DbColCount != a.DbColCount || b.DbHighNum != a.DbHighNum
        || b.AutoDateAdd != a.AutoDateAdd || b.AutoDateDays != a.AutoDateDays || b.AutoDateNext != a.AutoDateNext)
        return QStringLiteral("the header reads back as %1,%2,%3,%4,%5,%6")
            .arg(b.RecCount)
            .arg(b.DbColCount)
            .arg(b.DbHighNum)
            .arg(b.AutoDateAdd)
            .arg(b.AutoDateDays)
            .arg(b.AutoDateNext);
    if (b.DbTitle != TextWriter::storedText(a.DbTitle))
        return QStringLiteral("the title reads back as \"%1\"").arg(b.DbTitle.left(60));
    for (int r = 1; r <= a.RecCount; ++r) {
        // Goes through every column the table can have, not just those in use by DbColCount, so a
        // value left in an unused column must survive too.
        for (int c = 0; c <= Limits::LastDrawColumn; ++c) {
            const Cell expected = storedDrawCell(a.DrawTable.at(c, r), c);
            if (b.DrawTable.at(c, r) != expected)
                return cellDiffers("draws cell", c, r, expected, b.DrawTable.at(c, r));
        }
    }
    if (!saveDrawsFile(b, s.platform, s.second))
        return QStringLiteral("the draws read back do not save");
    if (readFile(s.second) != readFile(s.first))
        return QStringLiteral("the second draws save differs from the first");
    return {};
}

// Works in two passes: first the ledger as read, slot by slot, then the ledger after calculation,
// as the user sees it. The order matters, since calculating may change the state that the first
// pass compares.
QString checkLedgerFile(const QByteArray& bytes)
{
    Scratch& s = scratch();
    if (!writeFile(s.input, bytes))
        return QStringLiteral("the input could not be written");
    SharedState a;
    if (!readLedgerFile(a, s.input))
        return {};

    // The file as read, before any calculation.
    if (!writeLedgerFile(a, s.first))
        return QStringLiteral("a ledger file that opens does not save");
    SharedState b;
    if (!readLedgerFile(b, s.first))
        return QStringLiteral("the saved ledger does not open");
    // The expected count goes through storedCount, because an input can hold a count that is not
    // finite.
    if (b.LedgerRowCount != storedCount(a.LedgerRowCount))
        return QStringLiteral("the count reads back as %1, expected %2").arg(b.LedgerRowCount).arg(a.LedgerRowCount);
    // All slots are compared, not only the first LedgerRowCount, so that rows beyond the count are
    // not lost in a save.
    for (int slot = 1; slot <= LedgerSlots; ++slot) {
        for (int c = 0; c <= 1; ++c) {
            const Cell expected = storedCell(a.LedgerTable(c, slot));
            if (b.LedgerTable(c, slot) != expected)
                return cellDiffers("ledger slot", c, slot, expected, b.LedgerTable(c, slot));
        }
    }
    if (!writeLedgerFile(b, s.second) || readFile(s.second) != readFile(s.first))
        return QStringLiteral("the second ledger save differs from the first");

    // As the tracker works: open (read and calculate), save, open again.
    TrackerVars openedVars;
    calcLedger(a, openedVars, s.platform);
    // The messages are copied before they are cleared, because the same platform collects those of
    // the reopened ledger.
    const QStringList openedMessages = s.platform.messageTexts();
    s.platform.messages.clear();
    // Overwrites the file of the first pass, whose comparisons are finished by now.
    if (!writeLedgerFile(a, s.first))
        return QStringLiteral("an opened ledger does not save");
    // A fresh state, so that nothing calculated above can hide a value missing from the file.
    SharedState reopened;
    TrackerVars reopenedVars;
    if (!readLedgerFile(reopened, s.first))
        return QStringLiteral("the saved ledger does not open again");
    calcLedger(reopened, reopenedVars, s.platform);
    // The calculation may complain about odd entries, but it must say the same things in the same
    // order after a save.
    if (s.platform.messageTexts() != openedMessages)
        return QStringLiteral("reopening says \"%1\", opening said \"%2\"")
            .arg(messagesOf(s.platform), openedMessages.join(QStringLiteral(" | ")));
    return compareCalculated("reopened ledger", a, openedVars, reopened, reopenedVars);
}

QString checkSettingsFile(const QByteArray& bytes)
{
    Scratch& s = scratch();
    // Whatever the file held, the settings in memory are written on leaving Personalize.
    SharedState a;
    // The result of reading is not looked at: after unreadable bytes the state still holds
    // settings, and those must save and read back like any others.
    readSettingsData(a, bytes);
    if (!writeSettings(a, s.first))
        return QStringLiteral("the settings read do not save");
    SharedState b;
    if (!readSettings(b, s.first))
        return QStringLiteral("the saved settings do not read back");
    if (b.SetNumChoices != a.SetNumChoices || b.SetHighNum != a.SetHighNum || b.SetNumLines != a.SetNumLines)
        return QStringLiteral("the numbers read back as %1,%2,%3").arg(b.SetNumChoices).arg(b.SetHighNum).arg(b.SetNumLines);
    // Text settings are expected in the form the writer stores, while the numbers above must come
    // back exactly.
    if (b.SetCurSym != TextWriter::storedText(a.SetCurSym))
        return QStringLiteral("the currency symbol reads back as \"%1\"").arg(b.SetCurSym.left(60));
    if (b.SetMyName != TextWriter::storedText(a.SetMyName))
        return QStringLiteral("the name reads back as \"%1\"").arg(b.SetMyName.left(60));
    if (!writeSettings(b, s.second) || readFile(s.second) != readFile(s.first))
        return QStringLiteral("the second settings save differs from the first");
    return {};
}

QString checkGameDrawsFile(const QByteArray& bytes)
{
    Scratch& s = scratch();
    // The input is read from memory and the saved copy below through its path, so both ways into
    // the reader are used.
    const GameDrawsRead a = readGameDraws(bytes);
    if (!a.draws)
        return {};
    QString why;
    if (!writeGameDrawsFile(*a.draws, s.first, &why))
        return QStringLiteral("a .draws file that reads does not save: ") + why;
    const GameDrawsRead b = readGameDrawsFile(s.first);
    if (!b.draws)
        return QStringLiteral("the saved .draws file does not read: ") + b.message();
    const GameDraws& x = *a.draws;
    const GameDraws& y = *b.draws;
    // The name may change to the form a header can hold, but the shape must be exactly the same,
    // as the meaning of each draw depends on it.
    if (y.game.name != storedHeaderText(x.game.name) || !(y.game.shape == x.game.shape))
        return QStringLiteral("the game reads back as %1 %2").arg(y.game.name.left(60), formatShape(y.game.shape));
    if (y.title != storedHeaderText(x.title))
        return QStringLiteral("the title reads back as \"%1\"").arg(y.title.left(60));
    if (!(y.autoDate == x.autoDate))
        return QStringLiteral("the auto-date rule reads back otherwise");
    // Compares the whole lists, so a change in the order of the draws counts as a difference too.
    if (y.draws != x.draws)
        return QStringLiteral("the draws read back otherwise (%1 of %2)").arg(y.draws.size()).arg(x.draws.size());
    if (!writeGameDrawsFile(y, s.second) || readFile(s.second) != readFile(s.first))
        return QStringLiteral("the second .draws save differs from the first");
    return {};
}

namespace {

// The same promise read for a game: each draw has its K main and B bonus numbers within
// their pools and a real date, and the game database made of them exports to a table that
// imports back as the same draws.
QString checkResultsForGame(const QByteArray& bytes, const Game& game)
{
    // Only the shape is forced; the date order and the draw of the day are left for the reader to
    // settle.
    ResultsOptions options;
    options.game = game.shape;
    const ResultsTable table = readResults(bytes, options);
    // A file that does not fit the game, or has no usable row, is a fair outcome and ends the
    // check.
    if (!table.status || table.rows.isEmpty())
        return {};
    const GameShape& shape = game.shape;
    int lastLine = 0;
    for (const ResultRow& row : table.rows) {
        // Lines must rise strictly, so no line may give two draws and no draw may be out of file
        // order. As lastLine starts at 0, the first line must be at least 1.
        if (row.line <= lastLine)
            return QStringLiteral("%1: line %2 follows line %3").arg(game.name).arg(row.line).arg(lastLine);
        lastLine = row.line;
        if (!row.date.isValid() || row.date.year() < 1 || row.date.year() > 9999)
            return QStringLiteral("%1: line %2 was taken with no real date").arg(game.name).arg(row.line);
        // The counts are checked before the numbers, so a wrong split between main and bonus
        // numbers is reported as such.
        if (row.numbers.size() != shape.mainCount || row.bonus.size() != shape.bonusCount)
            return QStringLiteral("%1: line %2 was taken with %3 main and %4 bonus numbers")
                .arg(game.name)
                .arg(row.line)
                .arg(row.numbers.size())
                .arg(row.bonus.size());
        // Uses the program's own rule for a valid draw: the spans view the lists of the row, which
        // outlive the call.
        const DrawCheck check = checkDraw(shape, std::span<const int>(row.numbers.constData(), size_t(row.numbers.size())),
                                           std::span<const int>(row.bonus.constData(), size_t(row.bonus.size())));
        if (!check.ok())
            return QStringLiteral("%1: line %2 was taken with %3").arg(game.name).arg(row.line).arg(describeDrawFault(shape, check));
    }
    GameDraws empty;
    empty.game = game;
    const GameImportPlan plan = planGameImport(empty, table);
    // The database is empty, so nothing can be present already and at least one of the rows has to
    // be added.
    if (plan.added == 0)
        return QStringLiteral("%1: rows were read but the import adds none").arg(game.name);
    QString why;
    Scratch& s = scratch();
    if (!writeGameDrawsTable(plan.merged, s.first, &why))
        return QStringLiteral("%1: the database made of the file cannot be exported: %2").arg(game.name, why);
    // Read with the same forced shape as the input, so that a difference comes from the export and
    // not from another guess at the shape.
    const ResultsTable back = readResults(readFile(s.first), options);
    if (!back.status || back.rejectedCount > 0)
        return QStringLiteral("%1: the export does not import: %2 %3")
            .arg(game.name, back.status.reason, back.rejected.isEmpty() ? QString() : back.rejected.first().reason);
    // The draws of the merged database are the measure, not the rows read from the input, since
    // the plan decides what goes in.
    if (size_t(back.rows.size()) != plan.merged.draws.size())
        return QStringLiteral("%1: the export of %2 draws imports as %3").arg(game.name).arg(plan.merged.draws.size()).arg(back.rows.size());
    for (size_t k = 0; k < plan.merged.draws.size(); ++k) {
        const GameDraw& d = plan.merged.draws[k];
        // Matches by position: the export must list the draws in the order of the database.
        const ResultRow& row = back.rows[qsizetype(k)];
        const auto main = plan.merged.mainOf(d);
        const auto bonus = plan.merged.bonusOf(d);
        // With both ends of both ranges given, std::equal also fails when the lengths differ, so a
        // missing bonus is noticed.
        if (row.date != d.date || !std::equal(main.begin(), main.end(), row.numbers.cbegin(), row.numbers.cend())
            || !std::equal(bonus.begin(), bonus.end(), row.bonus.cbegin(), row.bonus.cend()))
            return QStringLiteral("%1: draw %2 imports back otherwise").arg(game.name).arg(k + 1);
    }
    return {};
}

} // namespace

// What the results reader promises, with and without a shape forced on it: every draw it
// takes has distinct numbers within the shape and a real date, and the database made of
// them exports to a table that imports back as the same draws.
QString checkResultsFile(const QByteArray& bytes)
{
    // A shape from the input itself, so that the fuzzer explores both ways.
    const quint8 seed = bytes.isEmpty() ? 0 : quint8(bytes.back());
    // The first way keeps the defaults and lets the reader work out the shape; the second one
    // forces a shape on it.
    QList<ResultsOptions> ways(2);
    // The remainder runs from 0, so adding 1 gives at least one number and at most the limit.
    ways[1].numbers = 1 + seed % Limits::NumbersPerDraw;
    // A draw of distinct numbers needs at least as many values to draw from, hence the lower
    // bound. The seed 0 gives one number up to 1, the smallest shape there is.
    ways[1].highest = std::max(ways[1].numbers, 1 + (seed * 7) % Limits::HighestNumber);
    ways[1].order = seed & 1 ? DateOrder::MonthDay : DateOrder::DayMonth;
    for (const ResultsOptions& options : ways) {
        const ResultsTable table = readResults(bytes, options);
        // A refusal ends only this way; the other one and the game check below still have their
        // turn.
        if (!table.status)
            continue;
        const ResultsFormat& f = table.format;
        // Checked before the rows, because the row checks take the first and last number and so
        // need a count of at least 1.
        if (f.numbers < 1 || f.numbers > Limits::NumbersPerDraw || f.highest < 1 || f.highest > Limits::HighestNumber)
            return QStringLiteral("a shape of %1 numbers up to %2 was accepted").arg(f.numbers).arg(f.highest);
        int lastLine = 0;
        for (const ResultRow& row : table.rows) {
            if (row.line <= lastLine)
                return QStringLiteral("line %1 follows line %2").arg(row.line).arg(lastLine);
            lastLine = row.line;
            if (!row.date.isValid() || row.date.year() < 1 || row.date.year() > 9999)
                return QStringLiteral("line %1 was taken with no real date").arg(row.line);
            if (row.numbers.size() != f.numbers)
                return QStringLiteral("line %1 was taken with %2 numbers of %3").arg(row.line).arg(row.numbers.size()).arg(f.numbers);
            // Sorting a copy leaves the row in its drawn order. The smallest and largest numbers
            // then stand at the ends and equal ones side by side: 5, 9, 5 becomes 5, 5, 9.
            QList<int> sorted = row.numbers;
            std::sort(sorted.begin(), sorted.end());
            if (sorted.first() < 1 || sorted.last() > f.highest)
                return QStringLiteral("line %1 was taken with a number outside 1..%2").arg(row.line).arg(f.highest);
            if (std::adjacent_find(sorted.cbegin(), sorted.cend()) != sorted.cend())
                return QStringLiteral("line %1 was taken with a number twice").arg(row.line);
        }
        if (table.rows.isEmpty())
            continue;

        // Into an empty database, out as a table, and back.
        Scratch& s = scratch();
        SharedState db = startedState();
        const ImportPlan plan = planImport(db, s.platform.dates(), bytes, options, true);
        if (!plan.changes())
            return QStringLiteral("rows were read but the import adds none");
        // The plan is made against the empty database and then applied to that same one; only now
        // does db hold the draws.
        applyImport(db, plan, s.input);
        if (!writeResultsTable(db, s.platform.dates(), s.first))
            return QStringLiteral("the database made of the file cannot be exported");
        ResultsOptions same;
        // The shape is taken from the database, since a few draws need not show it: if 49 was
        // never drawn, the export alone cannot tell that the numbers go up to 49.
        same.numbers = numbersPerDraw(db);
        same.highest = db.DbHighNum;
        const ResultsTable back = readResults(readFile(s.first), same);
        if (!back.status || back.rejectedCount > 0)
            return QStringLiteral("the export does not import: %1 %2")
                .arg(back.status.reason, back.rejected.isEmpty() ? QString() : back.rejected.first().reason);
        if (back.rows.size() != db.RecCount)
            return QStringLiteral("the export of %1 draws imports as %2").arg(db.RecCount).arg(back.rows.size());
        for (int r = 1; r <= db.RecCount; ++r) {
            // Draws count from 1 in the table and rows from 0 in the list, so draw 1 is compared
            // with row 0.
            const ResultRow& row = back.rows[r - 1];
            if (row.date != drawDate(db.DrawTable.at(1, r)))
                return QStringLiteral("draw %1 imports back dated %2").arg(r).arg(row.date.toString(Qt::ISODate));
            for (int k = 0; k < same.numbers; ++k)
                if (row.numbers.value(k) != int(db.DrawTable.at(2 + k, r).toNumber()))
                    return QStringLiteral("draw %1 imports back with other numbers").arg(r);
        }
    }
    // And read for a game, one of the presets chosen by the input.
    const QList<Game>& presets = presetGames();
    // Halving the seed drops the bit that chose the date order, so the two choices vary apart:
    // seeds 6 and 7 pick the same preset but different date orders. The test for an empty list
    // avoids a remainder by zero.
    return presets.isEmpty() ? QString() : checkResultsForGame(bytes, presets[(seed / 2) % presets.size()]);
}

} // namespace nb::test
