/*
 * Settles whether a save may go ahead, leaving the question to the user until every case without a
 * conflict has been ruled out.
 */
#include "shell/changed_on_disk.h"

#include "platform/platform.h"
#include "platform/text_file.h"

#include <QFileInfo>

namespace nb {

bool mayOverwrite(const FileVersion& opened, const QString& path, Platform& platform,
                  std::optional<FileVersion>& expected)
{
    // Cleared first, so the early returns below leave no demand on the file.
    expected.reset();
    if (!opened.exists)
        return true;
    const QString openedFile = QFileInfo(opened.path).canonicalFilePath();
    // Canonical paths make two spellings or a link to one file compare equal; they are empty for a
    // file that is gone.
    if (openedFile.isEmpty() || openedFile != QFileInfo(path).canonicalFilePath())
        return true;
    if (opened.isOnDisk(path)) {
        expected = opened;
        return true;
    }
    // Read before the question is asked, so a change made while the message stands open still
    // differs from `expected`.
    FileVersion now;
    if (!readFileBytes(path, nullptr, &now))
        return true; // the save itself will say what is wrong with the file
    const QString question = fileNamePart(path)
                             + QStringLiteral(" was changed on disk by another program after it was opened. "
                                              "Do you want to save over it and lose those changes?");
    if (platform.message(question, QStringLiteral("Changed File on Disk"), Buttons::YesNoDefaultNo) != Answer::Yes)
        return false;
    expected = now;
    return true;
}

} // namespace nb
