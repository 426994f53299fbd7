#include "shell/startup.h"

#include "platform/platform.h"
#include "platform/print_device.h"
#include "shell/rounding.h"
#include "shell/settings.h"
#include "shell/shared_state.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace nb {

int pageLinesFor(int textHeightTwips)
{
    if (textHeightTwips <= 0)
        return 50;
    const double lines = roundHalfEven(15840.0 / textHeightTwips - 7);
    if (lines > std::numeric_limits<qint16>::max() || lines < std::numeric_limits<qint16>::min())
        return 50;
    // A printer font over an inch and a half high leaves no room for a record; one line a
    // page keeps the printout's page arithmetic sound.
    return lines < 1 ? 1 : static_cast<int>(lines);
}

bool startUp(SharedState& state, Platform& platform)
{
    const QString dir = platform.programDir();
    // A program folder that cannot be entered has always meant 50 lines a page, never
    // measured; otherwise 0: not measured yet. The folder is only checked: files are
    // found by their full paths, and the current folder stays the user's.
    const QFileInfo folder(dir);
    state.PageLines = folder.isDir() && folder.isExecutable() ? 0 : 50;

    state.NumCounts.create(1, Limits::HighestNumber);
    state.DrawTable.create(Limits::LastDrawColumn, Limits::LastDrawRow);
    state.TextCellsC.create(1);

    const bool named = readSettings(state, QDir(dir).filePath(QLatin1String(SettingsFileName)));

    state.DbColCount = static_cast<qint16>(state.SetNumChoices + 2);
    state.DbHighNum = state.SetHighNum;
    state.AutoDateAdd = 0;
    state.AutoDateDays = 7;
    return named;
}

int pageLinesAtPrintout(SharedState& state, Platform& platform)
{
    if (state.PageLines == 0)
        state.PageLines = static_cast<qint16>(pageLinesFor(platform.printer().textHeight(QStringLiteral("abc"))));
    return state.PageLines;
}

} // namespace nb
