#include "draws/draws_file.h"

#include "shell/cell_items.h"

#include "draws/draw_table.h"
#include "draws/record_entry.h"
#include "draws/results_file.h"
#include "platform/dates.h"
#include "platform/platform.h"
#include "platform/text_file.h"
#include "shell/file_chooser.h"
#include "shell/file_commands.h"
#include "shell/navigator.h"
#include "shell/shared_state.h"
#include "draws/unsaved_draws.h"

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

bool readInt(TextReader& reader, qint16& out)
{
    const std::optional<TextItem> item = reader.next();
    if (!item || item->kind != TextItem::Kind::Number)
        return false;
    const std::optional<qint16> v = item->toInt16();
    if (!v)
        return false;
    out = *v;
    return true;
}

bool readText(TextReader& reader, QString& out)
{
    const std::optional<TextItem> item = reader.next();
    if (!item)
        return false;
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
        return false;
    }
    return false;
}

// A shape the table and the screen can hold: the count within the table's rows, at
// least one number per draw and a highest number of at least 1. Larger shapes are capped
// by the screen's layout.
bool fits(const Header& h)
{
    return h.count >= 0 && h.count <= Limits::LastDrawRow && h.colCount >= 3 && h.highNum >= 1;
}

bool readHeader(TextReader& reader, bool withAutoDate, Header& h)
{
    if (!readInt(reader, h.count) || !readInt(reader, h.colCount) || !readInt(reader, h.highNum)
        || !readText(reader, h.title))
        return false;
    if (withAutoDate
        && (!readInt(reader, h.dateAdd) || !readInt(reader, h.dateDays) || !readInt(reader, h.dateNext)))
        return false;
    return fits(h);
}

bool readRecords(TextReader& reader, int count, Table<Cell>& table)
{
    for (int r = 1; r <= count; ++r) {
        for (int c = 0; c <= Limits::LastDrawColumn; ++c) {
            const std::optional<TextItem> item = reader.next();
            if (!item)
                return false;
            const std::optional<Cell> cell = cellFromItem(*item);
            if (!cell)
                return false;
            if (!cell->isEmpty())
                table.at(c, r) = *cell;
        }
    }
    return true;
}

// One attempt at the whole file with one header form; the table and header come back
// filled on success.
ReadResult readDrawsItems(const QString& path, bool withAutoDate, Header& header, Table<Cell>& table)
{
    TextReader reader;
    if (!reader.open(path))
        return ReadResult::failed(ReadResult::Fault::CannotRead);
    table.create(Limits::LastDrawColumn, Limits::LastDrawRow);
    if (!readHeader(reader, withAutoDate, header) || !readRecords(reader, header.count, table))
        return ReadResult::failed(ReadResult::Fault::NotThisKind);
    return {};
}

// A draws file as read, before it replaces the database in memory.
struct DrawsFileContents {
    Header header;
    Table<Cell> table;
    bool triedOldHeader = false; // the file opened but the full header did not fit
};

// The full header first, then the older one.
ReadResult readDrawsContents(const QString& path, DrawsFileContents& contents)
{
    const ReadResult full = readDrawsItems(path, true, contents.header, contents.table);
    if (full.fault != ReadResult::Fault::NotThisKind)
        return full;
    contents.triedOldHeader = true;
    contents.header = Header{};
    return readDrawsItems(path, false, contents.header, contents.table);
}

void finalLoadFailure(SharedState& state, Platform& platform)
{
    showLoadingError(platform);
    resetDrawTable(state);
    state.RecCount = 0;
    state.AppMode = Mode::Idle;
    state.DbDirty = 0;
    state.DbTitle.clear();
    state.DbFileName.clear();
    platform.setBusy(false);
}

} // namespace

bool writeDrawsFile(const SharedState& state, const DateService& /*dates: every cell is written as held*/, const QString& path)
{
    TextWriter w(path);
    if (!w.open())
        return false;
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
    return w.commit();
}

bool saveDrawsFile(SharedState& state, Platform& platform, const QString& path)
{
    if (!writeDrawsFile(state, platform.dates(), path)) {
        platform.message(QStringLiteral(" Bad Filename. Must be in the form MYFILE.LTO"),
                         QStringLiteral("Saving Error"));
        return false;
    }
    state.DbFileName = fileNamePart(path);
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
    // The draws in memory are now the file's: nothing is unsaved.
    state.DbDirty = 0;
}

} // namespace

ReadResult readDrawsFile(SharedState& state, const QString& path)
{
    DrawsFileContents contents;
    const ReadResult read = readDrawsContents(path, contents);
    if (read)
        takeLoaded(state, contents.header, std::move(contents.table), path);
    return read;
}

bool loadDrawsFile(SharedState& state, Platform& platform, const QString& path)
{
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
    platform.setBusy(true);
    return true;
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
    fileDirectory(state, platform);
    if (state.AppMode == Mode::Cancelled) {
        endOnDatabaseScreen(state, nav); // the database in memory stays as it was
    } else if (isResultsFileName(state.FilePath)) {
        // A results table: the database screen previews it, and OK replaces the draws.
        const QString path = state.FilePath;
        endOnDatabaseScreen(state, nav);
        files.importResultsFile(path);
    } else {
        loadDrawsAndShow(state, platform, nav, state.FilePath);
    }
}

void saveDrawsFromMenu(SharedState& state, Platform& platform, Navigator& nav)
{
    nav.hide(Screen::MainMenu);
    if (state.RecCount == 0) {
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
