#pragma once

namespace nb {

// The application's names. No display name is set: Qt would append it to every window
// title and message-box title, which are exact texts here. The application name is also
// the windows' class on X11, which the desktop entry's StartupWMClass names.
void setApplicationIdentity();

} // namespace nb
