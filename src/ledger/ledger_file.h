#pragma once

#include <QString>

namespace nb {

class Platform;
struct SharedState;

// A ledger file: the row count of the last calculation on line 1, then slots 1..111 of
// LedgerTable, one "description,amount" line each.

// Reads `path` into LedgerTable (slots 1..111 as the file holds them, not yet
// calculated), LedgerRowCount and LedgerFileName. When the file is missing, unreadable,
// does not start with a number or ends before every slot is read, shows the loading
// message, empties the ledger and LedgerFileName, and returns false.
bool readLedgerFile(SharedState& state, Platform& platform, const QString& path);

// Writes the count of the last calculation and the present cells of slots 1..111 to
// `path`, replacing it only when the whole file was written. Sets LedgerFileName on
// success. Returns false (and shows nothing) when the file could not be written.
bool writeLedgerFile(SharedState& state, const QString& path);

} // namespace nb
