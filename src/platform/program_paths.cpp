#include "platform/program_paths.h"

#include <QDir>

namespace nb {

QString chooseProgramDir(const ProgramFolderFacts& facts, const QString& userDataDir)
{
    return !facts.installed && facts.writable ? facts.exeDir : userDataDir;
}

QString findDataFile(const QString& exeDir, const QString& name, const std::function<bool(const QString&)>& exists)
{
    const QDir dir(exeDir);
    for (const QString& candidate : {dir.filePath(name), dir.filePath(QStringLiteral("../share/numbrava/") + name)}) {
        if (exists(candidate))
            return candidate;
    }
    return {};
}

} // namespace nb
