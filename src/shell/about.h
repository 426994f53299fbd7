#pragma once

#include <QString>

namespace nb {

class Platform;

// The About text: the program's name and version over a rule, CR LF between.
QString aboutText();
inline constexpr char HelpFileName[] = "Nbvuse.html";

// Opens the program's help file in the help viewer, without waiting, at `section` (the
// top when empty); says so when the file or the viewer is missing.
void showProgramHelp(Platform& platform, const QString& section = QString());

// Shows the About box (information icon, OK) and returns when it is closed.
void showAbout(Platform& platform);

} // namespace nb
