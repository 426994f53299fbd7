#pragma once

#include <QString>

namespace nb {

// The file commands of the main menu and of the program's file argument. The draws and
// ledger subsystems carry them out, which shell may not include: app/ implements this.
class FileCommands {
public:
    virtual ~FileCommands() = default;

    // The menu's "Open a File from Disk" and "Save File to Disk".
    virtual void loadDrawsFile() = 0;
    virtual void saveDrawsFile() = 0;

    // Reads a ledger file into the shown investment tracker, as its "Open File" does after
    // the chooser (the program's file argument).
    virtual void openLedgerFile(const QString& path) = 0;

    // Previews a results file on the shown database screen and, on OK, replaces the
    // database with its draws ("Open a File from Disk" given a results table).
    virtual void importResultsFile(const QString& path) = 0;
};

} // namespace nb
