#pragma once

#include "app/command_line.h"

namespace nb {

class FileCommands;
class Navigator;
class Platform;
struct SharedState;

// Opens the file the command line named as the menu's "Open a File from Disk" (draws) or
// the tracker's "Open File" (ledger) would, once start-up is done.
void openFileArgument(const FileArgument& file, SharedState& state, Platform& platform, Navigator& nav,
                      FileCommands& files);

} // namespace nb
