#pragma once

#include <QString>

#include <functional>

namespace nb {

// What the program finds about the folder it runs from.
struct ProgramFolderFacts {
    QString exeDir;
    bool installed = false; // share/numbrava/ beside bin/
    bool writable = false;  // an existing folder the user may write to
};

// The facts of the folder `exeDir` as the file system tells them.
ProgramFolderFacts programFolderFacts(const QString& exeDir);

// Where Personal.Lot lives: an installed copy keeps it with the user (even when run by
// someone who may write to bin/); a build tree or a portable copy keeps it beside the
// program when it can; otherwise it goes to the user's data folder.
QString chooseProgramDir(const ProgramFolderFacts& facts, const QString& userDataDir);

// A shipped data file (help, samples): beside the program (build tree, portable copy),
// then in the installed data folder beside bin/. The first that `exists` accepts, as
// the path was built; empty when neither holds it.
QString findDataFile(const QString& exeDir, const QString& name, const std::function<bool(const QString&)>& exists);

} // namespace nb
