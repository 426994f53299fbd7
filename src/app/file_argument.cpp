/*
 * Opens the file named on the command line by hiding the main menu and going down the path for its
 * kind, then reads the shared state to see whether a file is loaded.
 */
#include "app/file_argument.h"

#include "draws/draws_file.h"
#include "platform/platform.h"
#include "shell/file_commands.h"
#include "shell/navigator.h"
#include "shell/shared_state.h"

#include <QFileInfo>

namespace nb {

void openFileArgument(const FileArgument& file, SharedState& state, Platform& platform, Navigator& nav,
                      FileCommands& files)
{
    switch (file.kind) {
    case FileArgument::Kind::None:
        return;
    case FileArgument::Kind::Draws:
        nav.hide(Screen::MainMenu);
        loadDrawsAndShow(state, platform, nav, file.path);
        // The next file dialog for draws starts beside the file that opened.
        if (!state.DbFileName.isEmpty())
            platform.rememberFolder(FileKind::Draws, QFileInfo(file.path).absolutePath());
        return;
    case FileArgument::Kind::Ledger:
        nav.hide(Screen::MainMenu);
        nav.show(Screen::Investment);
        files.openLedgerFile(file.path);
        // The outcome is read from the shared state: while the ledger name is empty, the
        // remembered folder stays as it was.
        if (!state.LedgerFileName.isEmpty())
            platform.rememberFolder(FileKind::Ledger, QFileInfo(file.path).absolutePath());
        return;
    }
}

} // namespace nb
