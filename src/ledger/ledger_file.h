#pragma once

#include "platform/file_save.h"
#include "platform/read_result.h"

#include <QString>

#include <optional>

namespace nb {

struct SharedState;

// A ledger file: the row count of the last calculation on line 1, then slots 1..111 of
// LedgerTable, one "description,amount" line each.

// Reads `path` into LedgerTable (slots 1..111 as the file holds them, not yet
// calculated), LedgerRowCount and LedgerFileName. When the file cannot be read
// (CannotRead), or does not start with a number or ends before every slot is read
// (NotThisKind), empties the ledger and LedgerFileName; the caller says so.
ReadResult readLedgerFile(SharedState& state, const QString& path);

// Writes the count of the last calculation and the present cells of slots 1..111 to
// `path`, replacing it only when the whole file was written (and, with `expected`, the
// file is still that version). Sets LedgerFileName on success. Shows nothing; the result
// says why the file could not be written.
SaveResult writeLedgerFile(SharedState& state, const QString& path,
                           const std::optional<FileVersion>& expected = std::nullopt);

} // namespace nb
