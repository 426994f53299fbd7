/*
 * Formats draw-table cells for display. Numbers go through plainDigits and are padded to a fixed
 * width, while dates keep their own length.
 */
#include "draws/draw_cell_text.h"

#include "draws/draw_table.h"
#include "platform/dates.h"
#include "platform/text_file.h"
#include "shell/cell.h"
#include "shell/field_entry.h"

namespace nb {

QString plainDigits(double value)
{
    return TextWriter::formatNumber(value);
}

QString recordNumberText(const Cell& cell, const DateService& dates)
{
    const QString digits = cell.isNumber() ? plainDigits(cell.toNumber()) : cell.toText(dates);
    return rightJustify(digits, 4);
}

QString drawDateText(const Cell& cell, const DateService& dates)
{
    const QDate d = drawDate(cell);
    return d.isValid() ? dates.format(d) : QString();
}

QString drawNumberText(const Cell& cell)
{
    const double v = cell.toNumber();
    // Zero stands for no number; three blanks keep the width of a padded one.
    if (v == 0)
        return QStringLiteral("   ");
    return rightJustify(plainDigits(v), 3);
}

} // namespace nb
