#pragma once

#include <QString>

namespace nb {

class Platform;

// The About text: the program's name and version over a rule, CR LF between.
QString aboutText();
// Shows the About box (information icon, OK) and returns when it is closed.
void ShowAbout(Platform& platform);

} // namespace nb
