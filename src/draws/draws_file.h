#pragma once

#include "platform/file_save.h"
#include "platform/read_result.h"

#include <QString>

#include <optional>

namespace nb {

class DateService;
class FileCommands;
class Navigator;
class Platform;
struct SharedState;

// The .lto draws file: a header line (record count, numbers per draw + 2, highest number,
// "title", the three auto-date values) and one line of twelve fields per record
// (record number, #yyyy-mm-dd#, ten numbers with 0 for none), every line ended by CR LF.
// Older files have a four-field header without the auto-date values.

// Writes the database in memory to `path` in full, or leaves the old file untouched and
// says why. A database its reader would refuse (no number per draw, too many records) is
// not written. With `expected`, the file must still be that version.
SaveResult writeDrawsFile(const SharedState& state, const DateService& dates, const QString& path,
                          const std::optional<FileVersion>& expected = std::nullopt);

// Save on a path: asks first when the file opened has been changed on disk since, writes,
// then names the file in memory and clears DbDirty. A failure shows the saving error and
// changes nothing.
bool saveDrawsFile(SharedState& state, Platform& platform, const QString& path);

// Reads a draws file of either header form into the database in memory, without any
// message. On failure (CannotRead, or NotThisKind for a damaged file or another kind,
// with the reason: the line and field it could not read) the database in memory is
// untouched. `version`, when given, receives the version read (one that does not exist
// when there is no file).
ReadResult readDrawsFile(SharedState& state, const QString& path, FileVersion* version = nullptr);

// Load from a path: replaces the database in memory by the file (clean: DbDirty 0), trying
// the older header when the full one does not fit (with its message). When both fail, or
// the file cannot be read, the final message comes and the database in memory is left
// empty. Leaves the hourglass on after a success (the database screen's load restores it).
bool loadDrawsFile(SharedState& state, Platform& platform, const QString& path);

// Loads `path` as the menu's "Open a File from Disk" does once a file is chosen, and ends on
// a freshly loaded database screen (the program's file argument comes in here too).
void loadDrawsAndShow(SharedState& state, Platform& platform, Navigator& nav, const QString& path);

// The main menu's "Open a File from Disk": hides the menu, asks first when added records
// are unsaved, runs the file chooser, loads, and ends on a freshly loaded database screen
// (or back on the menu when the user chose to save first). A results table chosen goes to
// `files` for its preview.
void loadDrawsFromMenu(SharedState& state, Platform& platform, Navigator& nav, FileCommands& files);

// The main menu's "Save File to Disk": hides the menu, runs the file chooser, writes, and
// shows the menu again. DbDirty is cleared only when the draws were written (or there was
// nothing to save).
void saveDrawsFromMenu(SharedState& state, Platform& platform, Navigator& nav);

} // namespace nb
