/*
 * Translates cells into text file items and back, choosing by the kind of value held.
 */
#include "shell/cell_items.h"

#include "platform/dates.h"
#include "platform/text_file.h"

namespace nb {

void writeCellItem(TextWriter& writer, const Cell& cell)
{
    // A date cell's date does not depend on the locale of the service asked.
    static const DateService anyLocale(QLocale::c());
    // Integers and doubles share one item form, so an integer cell is read back as a double cell,
    // and the two do not compare equal.
    if (cell.isNumber())
        writer.number(cell.toNumber());
    else if (cell.isDate())
        writer.date(cell.toDate(anyLocale));
    else if (cell.isText())
        writer.text(cell.textValue());
    else
        writer.empty();
}

std::optional<Cell> cellFromItem(const TextItem& item)
{
    switch (item.kind) {
    case TextItem::Kind::Empty:
        return Cell();
    case TextItem::Kind::Number:
        return Cell::number(item.number);
    case TextItem::Kind::Text:
        return Cell::text(item.text);
    case TextItem::Kind::Date:
        // nullopt is not the empty cell: it lets the caller tell a bad date from an empty item.
        if (!item.date.isValid())
            return std::nullopt;
        return Cell::date(item.date);
    case TextItem::Kind::Word:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace nb
