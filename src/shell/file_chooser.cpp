/*
 * Runs the file dialog that the shared state's AppMode asks for and answers through the same
 * state. The mode selects the dialog kind, filters, preset name and remembered folder; the result
 * is left in FilePath, with AppMode changed only on a cancel.
 */
#include "shell/file_chooser.h"

#include "platform/platform.h"
#include "shell/shared_state.h"

#include <QFileInfo>

namespace nb {

void fileDirectory(SharedState& state, Platform& platform, QString* chosenFilter)
{
    FileDialogKind kind;
    FileKind fileKind;
    QString filter;
    QString preset;
    switch (state.AppMode) {
    case Mode::OpenDraws:
    case Mode::SaveDraws:
        kind = state.AppMode == Mode::OpenDraws ? FileDialogKind::Open : FileDialogKind::Save;
        fileKind = FileKind::Draws;
        // Each filter is itself a description and a pattern joined by '|', so further ones are
        // appended with the same sign. The game filter stands alone only when saving a game
        // database.
        filter = QLatin1String(state.AppMode == Mode::SaveDraws && state.GameDb ? GameDrawsFilter : DrawsFilter);
        if (state.AppMode == Mode::OpenDraws)
            filter += QLatin1Char('|') + QLatin1String(GameDrawsFilter) + QLatin1Char('|') + QLatin1String(ResultsFilter);
        preset = state.DbFileName;
        break;
    case Mode::OpenLedger:
    case Mode::SaveLedger:
        kind = state.AppMode == Mode::OpenLedger ? FileDialogKind::Open : FileDialogKind::Save;
        fileKind = FileKind::Ledger;
        filter = QLatin1String(LedgerFilter);
        preset = state.LedgerFileName;
        break;
    default:
        // Leaves before kind and fileKind, still unset here, could be read.
        return;
    }
    // The dialog starts where the user's files of this kind are, not in the program's folder.
    const QString path = platform.fileDialog(kind, filter, preset, platform.lastFolder(fileKind), chosenFilter);
    // The cancel overwrites the requested mode, so a caller that needs it afterwards must keep its
    // own copy.
    if (path.isEmpty()) {
        state.AppMode = Mode::Cancelled;
        state.FilePath.clear();
        return;
    }
    // Reached only with a chosen path, so a cancel leaves the remembered folder as it was.
    platform.rememberFolder(fileKind, QFileInfo(path).absolutePath());
    state.FilePath = path;
}

void showLoadingError(Platform& platform)
{
    platform.message(QStringLiteral("File not found or wrong format. Check Filename and/or Directory."),
                     QStringLiteral("Loading Error"));
}

} // namespace nb
