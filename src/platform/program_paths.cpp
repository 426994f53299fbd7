/*
 * Works out where the program's files live: facts read from the disk feed a choice that touches no
 * disk itself, and shipped files are looked up through a test the caller supplies.
 */
#include "platform/program_paths.h"

#include <QDir>
#include <QFileInfo>

namespace nb {

ProgramFolderFacts programFolderFacts(const QString& exeDir)
{
    ProgramFolderFacts facts;
    facts.exeDir = exeDir;
    const QFileInfo info(exeDir);
    facts.installed = QFileInfo(QDir(exeDir).filePath(QStringLiteral("../share/numbrava"))).isDir();
    facts.writable = !exeDir.isEmpty() && info.isDir() && info.isWritable();
    return facts;
}

QString chooseProgramDir(const ProgramFolderFacts& facts, const QString& userDataDir)
{
    return !facts.installed && facts.writable ? facts.exeDir : userDataDir;
}

QString findDataFile(const QString& exeDir, const QString& name, const std::function<bool(const QString&)>& exists)
{
    const QDir dir(exeDir);
    // From `/opt/bin` the second try is `/opt/bin/../share/numbrava/` plus the name; the `..`
    // stays in the returned path.
    for (const QString& candidate : {dir.filePath(name), dir.filePath(QStringLiteral("../share/numbrava/") + name)}) {
        if (exists(candidate))
            return candidate;
    }
    return {};
}

} // namespace nb
