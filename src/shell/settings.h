#pragma once

#include "platform/file_save.h"

#include <QByteArray>
#include <QString>

namespace nb {

struct SharedState;

inline constexpr char SettingsFileName[] = "Personal.Lot";

// Reads the five settings from `path` into the state, then applies the defaults and range
// repairs. Returns true when all five fields were read (the name label may show).
bool readSettings(SharedState& state, const QString& path);
// The same from bytes (tests, bad-input tables).
bool readSettingsData(SharedState& state, const QByteArray& bytes);

// Writes Personal.Lot whole, or leaves the old file and says why.
SaveResult writeSettings(const SharedState& state, const QString& path);

} // namespace nb
