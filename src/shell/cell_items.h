#pragma once

#include "shell/cell.h"

#include <optional>

namespace nb {

class TextWriter;
struct TextItem;

// The one mapping between cells and the items of the text files. A cell is written in the
// form it holds: a number, a #date#, a quoted text, or an empty item; so every file that
// loads saves back as it was.
void writeCellItem(TextWriter& writer, const Cell& cell);
// The cell an item stands for: empty, a number, a text or a date. A word (an unquoted
// text) or a #date# that is no real day stands for no cell.
std::optional<Cell> cellFromItem(const TextItem& item);

} // namespace nb
