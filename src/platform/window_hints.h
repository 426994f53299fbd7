#pragma once

#include <QRgb>

#include <cstdint>
#include <optional>

class QColor;
class QWidget;

namespace nb::ui {

// What the X11 window manager is told about the program's windows. Qt has no words for
// these hints; on any other platform (and in tests) the functions do nothing.

// How the windows of the program meet a task bar: the backdrop is the program's one
// entry, an ordinary window (it stays for the whole run, so the user always has it to come
// back to); every other window is kept off the task bar and stands over the backdrop,
// directly or through the window that owns it. Minimising any of them takes the program
// down to that entry.

// Keeps every window the program shows, except `program`, out of the task bar and the pager.
void makeSoleTaskbarEntry(QWidget& program);

enum class WindowKind {
    Screen, // a working screen, transient for the program's window (its top-most ancestor)
    Dialog, // a message box or dialog, transient for the window that owns it (as Qt makes it)
};

// A window of fixed size with a title bar and a border, moved but not resized, with no
// menu, minimise, maximise or close box. Openbox draws its buttons whatever the Motif
// hints say, but leaves minimise and maximise off a toolbar window, so there the window is
// typed so. Call before the window is mapped (from its Show event).
void markFixedWindow(QWidget& window);

// Makes `window` transient for `owner` once it is mapped (Qt clears the hint for an
// ordinary window as it shows it): minimising the screen takes the backdrop with it,
// both come back together, and raising the backdrop raises the screen over it.
void markTransientFor(QWidget& window, QWidget& owner);

// Gives a screen or a fixed dialog the hints above each time it is shown: fixed, off the
// task bar, and (a screen) transient for the program's window.
void giveFixedWindowHints(QWidget& window, WindowKind kind);

// Keeps a window out of the task bar and the pager. Call before the window is mapped.
void keepOffTaskbar(QWidget& window);

// Lets the X server fill a window that shows nothing but `color` (its background pixel)
// and stops Qt painting it, so the window needs no image of its own in the program's
// memory. Where that cannot be done, Qt goes on painting it.
void fillByWindowSystem(QWidget& window, const QColor& color);

// The pixel value of `rgb` in a true-colour visual with these channel masks; none when a
// mask is empty or not one run of bits.
std::optional<std::uint32_t> trueColorPixel(QRgb rgb, std::uint32_t redMask, std::uint32_t greenMask,
                                            std::uint32_t blueMask);

} // namespace nb::ui
