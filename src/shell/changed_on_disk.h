#pragma once

#include "platform/file_save.h"

#include <QString>

#include <optional>

namespace nb {

class Platform;

// Before a window saves over the file it opened: when another program has changed that
// file since, asks whether to save over it, and returns false when the user says No.
// `expected` is what the save must still find on disk when it replaces the file: the
// version opened or, after Yes, the version seen now; nothing when `path` is another file
// (the file dialog asked about replacing it) or the file opened is gone.
bool mayOverwrite(const FileVersion& opened, const QString& path, Platform& platform,
                  std::optional<FileVersion>& expected);

} // namespace nb
