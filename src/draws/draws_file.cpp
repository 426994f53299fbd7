#include "draws/draws_file.h"

#include "shell/cell_items.h"

#include "draws/draw_table.h"
#include "draws/record_entry.h"
#include "draws/results_file.h"
#include "platform/dates.h"
#include "platform/platform.h"
#include "platform/text_file.h"
#include "shell/changed_on_disk.h"
#include "shell/file_chooser.h"
#include "shell/file_commands.h"
#include "shell/navigator.h"
#include "shell/shared_state.h"
#include "draws/unsaved_draws.h"
#include "games/game_database.h"
#include "games/game_draws_file.h"

#include <QFileInfo>

namespace nb {

namespace {

const QString LoadingError = QStringLiteral("Loading Error");

struct Header {
    qint16 count = 0;
    qint16 colCount = 0;
    qint16 highNum = 0;
    QString title;
    qint16 dateAdd = 0;
    qint16 dateDays = 7;
    qint16 dateNext = 7;
};

// The header's fields, as a reason names them.
const char* const HeaderFields[] = {"the number of records", "the numbers per draw", "the highest number",
                                    "the title", "the first date step", "the second date step",
                                    "the step last used"};

QString describeItemKind(const TextItem& item)
{
    switch (item.kind) {
    case TextItem::Kind::Empty:
        return QStringLiteral("nothing");
    case TextItem::Kind::Date:
        return QLatin1Char('#') + item.text.left(20) + QLatin1Char('#');
    case TextItem::Kind::Text:
        return QLatin1Char('"') + item.text.left(20) + QLatin1Char('"');
    case TextItem::Kind::Number:
    case TextItem::Kind::Word:
        return item.text.left(20);
    }
    return QString();
}

// An item as a reason quotes it: short, and with no control character that could upset a
// terminal.
QString describeItem(const TextItem& item)
{
    QString shown = describeItemKind(item);
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.unicode() >= 0x80 && c.unicode() < 0xa0))
            c = QLatin1Char('?');
    return shown;
}

bool readInt(TextReader& reader, int field, qint16& out, QString& why)
{
    const std::optional<TextItem> item = reader.next();
    if (!item) {
        why = field == 0 ? QStringLiteral("it is empty")
                         : QStringLiteral("it ends before %1 in its first line").arg(QLatin1String(HeaderFields[field]));
        return false;
    }
    const std::optional<qint16> v = item->kind == TextItem::Kind::Number ? item->toInt16() : std::nullopt;
    if (!v) {
        why = QStringLiteral("line %1: %2 is %3, not a whole number")
                  .arg(reader.line())
                  .arg(QLatin1String(HeaderFields[field]), describeItem(*item));
        return false;
    }
    out = *v;
    return true;
}

bool readText(TextReader& reader, QString& out, QString& why)
{
    const std::optional<TextItem> item = reader.next();
    if (!item) {
        why = QStringLiteral("it ends before the title in its first line");
        return false;
    }
    switch (item->kind) {
    case TextItem::Kind::Empty:
        out.clear();
        return true;
    case TextItem::Kind::Text:
    case TextItem::Kind::Word:
    case TextItem::Kind::Number:
        out = item->text;
        return true;
    case TextItem::Kind::Date:
        break;
    }
    why = QStringLiteral("line %1: the title is the date %2").arg(reader.line()).arg(describeItem(*item));
    return false;
}

// Why a shape cannot be a database's: the count within the table's rows, at least one
// number per draw and a highest number of at least 1; empty when it can. Larger shapes
// are capped by the screen's layout.
QString shapeFault(qint16 count, qint16 colCount, qint16 highNum)
{
    if (count < 0 || count > Limits::LastDrawRow)
        return QStringLiteral("%1 records, where a database holds 0 to %2").arg(count).arg(Limits::LastDrawRow);
    if (colCount < 3)
        return QStringLiteral("%1 numbers per draw").arg(colCount - 2);
    if (highNum < 1)
        return QStringLiteral("a highest number of %1").arg(highNum);
    return QString();
}

bool readHeader(TextReader& reader, bool withAutoDate, Header& h, QString& why)
{
    if (!readInt(reader, 0, h.count, why) || !readInt(reader, 1, h.colCount, why)
        || !readInt(reader, 2, h.highNum, why) || !readText(reader, h.title, why))
        return false;
    if (withAutoDate
        && (!readInt(reader, 4, h.dateAdd, why) || !readInt(reader, 5, h.dateDays, why)
            || !readInt(reader, 6, h.dateNext, why)))
        return false;
    why = shapeFault(h.count, h.colCount, h.highNum);
    if (!why.isEmpty())
        why = QStringLiteral("line 1: ") + why;
    return why.isEmpty();
}

bool readRecords(TextReader& reader, int count, Table<Cell>& table, QString& why)
{
    for (int r = 1; r <= count; ++r) {
        for (int c = 0; c <= Limits::LastDrawColumn; ++c) {
            const std::optional<TextItem> item = reader.next();
            if (!item) {
                why = QStringLiteral("it ends in record %1 of the %2 its first line announces").arg(r).arg(count);
                return false;
            }
            const std::optional<Cell> cell = cellFromItem(*item);
            if (!cell) {
                why = QStringLiteral("line %1: field %2 of record %3 is %4, which a draw cannot hold")
                          .arg(reader.line())
                          .arg(c + 1)
                          .arg(r)
                          .arg(describeItem(*item));
                return false;
            }
            if (!cell->isEmpty())
                table.at(c, r) = *cell;
        }
    }
    return true;
}

// One attempt at the whole file with one header form; the table and header come back
// filled on success, or `why` says where it failed.
bool readDrawsItems(const QByteArray& bytes, bool withAutoDate, Header& header, Table<Cell>& table, QString& why)
{
    TextReader reader;
    reader.setData(bytes);
    header = Header{};
    table.create(Limits::LastDrawColumn, Limits::LastDrawRow);
    return readHeader(reader, withAutoDate, header, why) && readRecords(reader, header.count, table, why);
}

// A draws file as read, before it replaces the database in memory.
struct DrawsFileContents {
    Header header;
    Table<Cell> table;
    bool triedOldHeader = false; // the file opened but the full header did not fit
    FileVersion version;         // the file as read (one that does not exist when there is none)
};

// The full header first, then the older one. When neither reads, the reason is the one of
// the form the file looks most like: the older one only when the full header itself
// failed after the title.
ReadResult readDrawsContents(const QString& path, DrawsFileContents& contents)
{
    QString why;
    const std::optional<QByteArray> bytes = readFileBytes(path, &why, &contents.version);
    if (!bytes)
        return ReadResult::failed(ReadResult::Fault::CannotRead, why);
    if (readDrawsItems(*bytes, true, contents.header, contents.table, why))
        return {};
    const QString fullFormWhy = why;
    contents.triedOldHeader = true;
    if (readDrawsItems(*bytes, false, contents.header, contents.table, why))
        return {};
    const bool failedInDateSteps = fullFormWhy.contains(QLatin1String(" date step"))
                                   || fullFormWhy.contains(QLatin1String("the step last used"));
    return ReadResult::failed(ReadResult::Fault::NotThisKind, failedInDateSteps ? why : fullFormWhy);
}

void finalLoadFailure(SharedState& state, Platform& platform)
{
    showLoadingError(platform);
    resetDrawTable(state);
    dropGameDatabase(state);
    state.RecCount = 0;
    state.AppMode = Mode::Idle;
    state.DbDirty = 0;
    state.DbTitle.clear();
    state.DbFileName.clear();
    state.DbFileVersion = FileVersion{};
    platform.setBusy(false);
}

} // namespace

SaveResult writeDrawsFile(const SharedState& state, const DateService& /*dates: every cell is written as held*/,
                          const QString& path, const std::optional<FileVersion>& expected)
{
    // A file its own reader would refuse is not written.
    if (const QString fault = shapeFault(state.RecCount, state.DbColCount, state.DbHighNum); !fault.isEmpty()) {
        SaveResult refused;
        refused.error = QStringLiteral("the database has ") + fault;
        return refused;
    }
    TextWriter w(path);
    if (!w.open())
        return w.result();
    if (expected)
        w.expectVersion(*expected);
    QString title = state.DbTitle;
    title.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    w.integer(state.RecCount);
    w.integer(state.DbColCount);
    w.integer(state.DbHighNum);
    w.text(title);
    w.integer(state.AutoDateAdd);
    w.integer(state.AutoDateDays);
    w.integer(state.AutoDateNext);
    w.endLine();
    for (int r = 1; r <= state.RecCount; ++r) {
        writeCellItem(w, state.DrawTable.at(0, r));
        writeCellItem(w, state.DrawTable.at(1, r));
        for (int c = 2; c <= Limits::LastDrawColumn; ++c) {
            const Cell& cell = state.DrawTable.at(c, r);
            if (cell.isEmpty())
                w.number(0); // a column with no number
            else
                writeCellItem(w, cell);
        }
        w.endLine();
    }
    w.commit();
    return w.result();
}

namespace {

const QString SavingError = QStringLiteral("Saving Error");

// A game database of a classic game within 2,000 draws, as the .lto writer takes it.
SharedState classicCopy(const SharedState& state)
{
    const GameDraws& db = *state.GameDb;
    SharedState copy;
    copy.DrawTable.create(Limits::LastDrawColumn, Limits::LastDrawRow);
    copy.RecCount = qint16(db.draws.size());
    copy.DbColCount = qint16(db.game.shape.mainCount + 2);
    copy.DbHighNum = qint16(db.game.shape.mainHighest);
    copy.DbTitle = state.DbTitle;
    copy.AutoDateAdd = state.AutoDateAdd;
    copy.AutoDateDays = state.AutoDateDays;
    copy.AutoDateNext = state.AutoDateNext;
    for (int r = 1; r <= copy.RecCount; ++r) {
        const GameDraw& draw = db.draws[size_t(r - 1)];
        copy.DrawTable.at(0, r) = Cell::integer(qint16(r));
        if (draw.date.isValid())
            copy.DrawTable.at(1, r) = Cell::date(draw.date);
        int c = 2;
        for (quint8 n : db.mainOf(draw))
            copy.DrawTable.at(c++, r) = Cell::number(n);
    }
    return copy;
}

// A name without a suffix is given .draws, so the file opens again as what it holds.
QString gameFilePath(const QString& path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + QLatin1String(GameDrawsSuffix) : path;
}

bool isClassicFileName(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("lto"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool saveDrawsFile(SharedState& state, Platform& platform, const QString& path)
{
    std::optional<FileVersion> expected;
    if (!mayOverwrite(state.DbFileVersion, path, platform, expected))
        return false;
    const bool gameFile = isGameDrawsFileName(path) || (isGameDatabase(state) && !isClassicFileName(path));
    if (gameFile) {
        const QString target = gameFilePath(path);
        QString error;
        FileVersion written;
        if (!writeGameDrawsFile(gameDatabaseToSave(state, platform.dates()), target, &error,
                                target == path ? expected : std::nullopt, &written)) {
            platform.message(QStringLiteral("%1 was not saved: %2.").arg(fileNamePart(target), error), SavingError);
            return false;
        }
        state.DbFileName = fileNamePart(target);
        state.DbFileVersion = written;
        state.DbDirty = 0;
        return true;
    }
    if (isGameDatabase(state)) {
        const GameShape& shape = state.GameDb->game.shape;
        const QString beyond = beyondClassic(shape, qsizetype(state.GameDb->draws.size()));
        if (!beyond.isEmpty()) {
            platform.message(QStringLiteral("A .lto file cannot hold %1 of this game. Save it as a .draws file.")
                                 .arg(beyond),
                             SavingError);
            return false;
        }
    }
    const SaveResult saved = isGameDatabase(state)
                                 ? writeDrawsFile(classicCopy(state), platform.dates(), path, expected)
                                 : writeDrawsFile(state, platform.dates(), path, expected);
    if (!saved) {
        platform.message(QStringLiteral(" Bad Filename. Must be in the form MYFILE.LTO"),
                         QStringLiteral("Saving Error"));
        return false;
    }
    if (!saved.notice.isEmpty())
        platform.message(saved.notice, QStringLiteral("Help"));
    state.DbFileName = fileNamePart(path);
    state.DbFileVersion = saved.written;
    state.DbDirty = 0;
    return true;
}

namespace {

void takeLoaded(SharedState& state, const Header& header, Table<Cell>&& table, const QString& path)
{
    state.DrawTable = std::move(table);
    state.NumCounts.create(1, Limits::HighestNumber);
    state.RecCount = header.count;
    state.DbColCount = header.colCount;
    state.DbHighNum = header.highNum;
    state.DbTitle = header.title;
    state.AutoDateAdd = header.dateAdd;
    state.AutoDateDays = header.dateDays;
    state.AutoDateNext = header.dateNext;
    state.DbFileName = fileNamePart(path);
    dropGameDatabase(state);
    // The draws in memory are now the file's: nothing is unsaved.
    state.DbDirty = 0;
}

} // namespace

ReadResult readDrawsFile(SharedState& state, const QString& path, FileVersion* version)
{
    DrawsFileContents contents;
    const ReadResult read = readDrawsContents(path, contents);
    if (version)
        *version = contents.version;
    if (read) {
        takeLoaded(state, contents.header, std::move(contents.table), path);
        state.DbFileVersion = contents.version;
    }
    return read;
}

namespace {

bool loadDrawsFileAs(SharedState& state, Platform& platform, const QString& path, bool gameFile)
{
    if (gameFile) {
        FileVersion version;
        GameDrawsRead read = readGameDrawsFile(path, &version);
        if (!read.draws) {
            // The database in memory stays: a damaged file takes nothing away.
            platform.message(QStringLiteral("%1 cannot be opened: %2.").arg(fileNamePart(path), read.message()),
                             LoadingError);
            return false;
        }
        takeGameDatabase(state, std::move(*read.draws), fileNamePart(path));
        state.DbFileVersion = version;
        platform.setBusy(true);
        return true;
    }
    DrawsFileContents contents;
    const ReadResult read = readDrawsContents(path, contents);
    if (contents.triedOldHeader) {
        platform.message(QStringLiteral("File in wrong or old format. Will try to load it."), LoadingError);
        state.AutoDateAdd = 0;
        state.AutoDateDays = 7;
        state.AutoDateNext = 7;
    }
    if (!read) {
        finalLoadFailure(state, platform);
        return false;
    }
    takeLoaded(state, contents.header, std::move(contents.table), path);
    state.DbFileVersion = contents.version;
    platform.setBusy(true);
    return true;
}

// What the menu's open reads a chosen file as.
enum class OpenAs { Draws, GameDraws, Results };

// A name of a kind the program knows opens as that kind; any other name (none, or one a
// download gave it) as the kind whose filter the user chose.
OpenAs openAs(const QString& path, const QString& chosenFilter)
{
    if (isResultsFileName(path))
        return OpenAs::Results;
    if (isGameDrawsFileName(path))
        return OpenAs::GameDraws;
    if (isClassicFileName(path))
        return OpenAs::Draws;
    const auto chose = [&chosenFilter](const char* filter) {
        return chosenFilter == QString::fromLatin1(filter).section(QLatin1Char('|'), 0, 0);
    };
    if (chose(ResultsFilter))
        return OpenAs::Results;
    return chose(GameDrawsFilter) ? OpenAs::GameDraws : OpenAs::Draws;
}

} // namespace

bool loadDrawsFile(SharedState& state, Platform& platform, const QString& path)
{
    return loadDrawsFileAs(state, platform, path, isGameDrawsFileName(path));
}

namespace {

// Ends a load on the database screen, loaded afresh: its load redraws and recounts, while
// a screen still loaded would only be shown.
void endOnDatabaseScreen(SharedState& state, Navigator& nav)
{
    state.AppMode = Mode::Idle;
    state.FilePath.clear();
    if (nav.isLoaded(Screen::Database))
        nav.unload(Screen::Database);
    nav.show(Screen::Database);
}

} // namespace

void loadDrawsAndShow(SharedState& state, Platform& platform, Navigator& nav, const QString& path)
{
    loadDrawsFile(state, platform, path);
    endOnDatabaseScreen(state, nav);
}

void loadDrawsFromMenu(SharedState& state, Platform& platform, Navigator& nav, FileCommands& files)
{
    nav.hide(Screen::MainMenu);
    if (goBackToSaveDraws(state, platform)) {
        nav.show(Screen::MainMenu);
        return;
    }
    state.AppMode = Mode::OpenDraws;
    QString chosenFilter;
    fileDirectory(state, platform, &chosenFilter);
    const OpenAs kind = openAs(state.FilePath, chosenFilter);
    if (state.AppMode == Mode::Cancelled) {
        endOnDatabaseScreen(state, nav); // the database in memory stays as it was
    } else if (kind == OpenAs::Results) {
        // A results table: the database screen previews it, and OK replaces the draws.
        const QString path = state.FilePath;
        endOnDatabaseScreen(state, nav);
        files.importResultsFile(path);
    } else {
        loadDrawsFileAs(state, platform, state.FilePath, kind == OpenAs::GameDraws);
        endOnDatabaseScreen(state, nav);
    }
}

void saveDrawsFromMenu(SharedState& state, Platform& platform, Navigator& nav)
{
    nav.hide(Screen::MainMenu);
    if (drawCount(state) == 0) {
        platform.message(QStringLiteral("No Records to Save"), QStringLiteral("Help"));
        state.DbDirty = 0;
    } else {
        state.AppMode = Mode::SaveDraws;
        fileDirectory(state, platform);
        if (state.AppMode != Mode::Cancelled && !state.FilePath.isEmpty())
            saveDrawsFile(state, platform, state.FilePath);
    }
    nav.show(Screen::MainMenu);
    state.AppMode = Mode::Idle;
    state.FilePath.clear();
}

} // namespace nb
