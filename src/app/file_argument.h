#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace nb {

class FileCommands;
class Navigator;
class Platform;
struct SharedState;

// What the command line asks for: at most one draws (.lto) or ledger (.inv) file.
struct FileArgument {
    enum class Kind { None, Draws, Ledger };
    Kind kind = Kind::None;
    QString path;
    QStringList ignored; // everything else, noted on standard error
};

// A relative path is taken from `startDir`, the folder the program was started from (the
// program changes its current folder once it starts).
FileArgument parseFileArgument(const QStringList& arguments, const QString& startDir = QDir::currentPath());

// Opens the file as the menu's "Open a File from Disk" (draws) or the tracker's
// "Open File" (ledger) would, once start-up is done.
void openFileArgument(const FileArgument& file, SharedState& state, Platform& platform, Navigator& nav,
                      FileCommands& files);

} // namespace nb
