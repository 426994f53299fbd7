#include "ledger/ledger_file.h"

#include "ledger/ledger.h"
#include "shell/cell_items.h"
#include "platform/dates.h"
#include "platform/text_file.h"
#include "shell/shared_state.h"

#include <cmath>
#include <limits>

namespace nb {

namespace {

// No ledger item is a date or a bare word: both are kept as the text they show.
Cell cellOf(const TextItem& item)
{
    if (item.kind == TextItem::Kind::Word)
        return Cell::text(item.text);
    if (item.kind == TextItem::Kind::Date)
        return Cell::text(QLatin1Char('#') + item.text + QLatin1Char('#'));
    return cellFromItem(item).value_or(Cell());
}

// A count beyond the range of a Single is an infinity, not an undefined conversion.
float toSingle(double value)
{
    if (value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return float(value);
}

} // namespace

ReadResult readLedgerFile(SharedState& state, const QString& path)
{
    Table<Cell> fileSlots;
    fileSlots.create(1, LedgerSlots);
    float rowCount = 0;

    FileVersion version;
    QString why;
    const std::optional<QByteArray> bytes = readFileBytes(path, &why, &version);
    TextReader reader;
    reader.setData(bytes.value_or(QByteArray()));
    ReadResult read;
    if (!bytes) {
        read = ReadResult::failed(ReadResult::Fault::CannotRead, why);
    } else {
        const std::optional<TextItem> count = reader.next();
        // A file that does not start with a count is not a ledger file.
        if (count && count->kind == TextItem::Kind::Number)
            rowCount = toSingle(count->number);
        else
            read = ReadResult::failed(ReadResult::Fault::NotThisKind);
    }
    for (int slot = 1; read && slot <= LedgerSlots; ++slot) {
        for (int column = 0; read && column <= 1; ++column) {
            const std::optional<TextItem> item = reader.next();
            if (!item)
                read = ReadResult::failed(ReadResult::Fault::NotThisKind);
            else
                fileSlots(column, slot) = cellOf(*item);
        }
    }

    if (!read) {
        state.LedgerFileName.clear();
        state.LedgerFileVersion = FileVersion{};
        state.LedgerTable.create(1, LedgerSlots);
        state.LedgerRowCount = 0;
        return read;
    }
    state.LedgerTable = std::move(fileSlots);
    state.LedgerRowCount = rowCount;
    state.LedgerFileName = fileNamePart(path);
    state.LedgerFileVersion = version;
    return read;
}

SaveResult writeLedgerFile(SharedState& state, const QString& path, const std::optional<FileVersion>& expected)
{
    if (!state.LedgerTable.isAllocated())
        state.LedgerTable.create(1, LedgerSlots);
    TextWriter writer(path);
    if (!writer.open())
        return writer.result();
    if (expected)
        writer.expectVersion(*expected);
    // The count of the last calculation; a count read from a file and not yet calculated
    // may be anything a number can be.
    const float count = state.LedgerRowCount;
    writer.number(std::isfinite(count) ? double(count) : 0.0);
    writer.endLine();
    for (int slot = 1; slot <= LedgerSlots; ++slot) {
        writeCellItem(writer, state.LedgerTable(0, slot));
        writeCellItem(writer, state.LedgerTable(1, slot));
        writer.endLine();
    }
    if (writer.commit()) {
        state.LedgerFileName = fileNamePart(path);
        state.LedgerFileVersion = writer.result().written;
    }
    return writer.result();
}

} // namespace nb
