#pragma once

#include "platform/read_result.h"

#include <QString>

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
// `path`, replacing it only when the whole file was written. Sets LedgerFileName on
// success. Returns false (and shows nothing) when the file could not be written.
bool writeLedgerFile(SharedState& state, const QString& path);

} // namespace nb
