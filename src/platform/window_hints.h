#pragma once

#include <QRgb>

#include <cstdint>
#include <optional>

class QColor;
class QWidget;

namespace nb::ui {

// What the X11 window manager is told about the program's windows. Qt has no words for
// these hints; on any other platform (and in tests) the functions do nothing.

// A working screen: a title bar and a border, moved but not resized, with no menu,
// minimise, maximise or close box. Openbox draws its buttons whatever the Motif hints
// say, but leaves minimise off a toolbar window, so there the screen is typed so.
// Call before the window is mapped (from its Show event).
void markScreenWindow(QWidget& window);

// Makes `window` transient for `owner` once it is mapped (Qt clears the hint for an
// ordinary window as it shows it): minimising the screen takes the backdrop with it,
// both come back together, and raising the backdrop raises the screen over it.
void markTransientFor(QWidget& window, QWidget& owner);

// Gives a screen (or a screen-like dialog) both hints above each time it is shown, the
// transient one for the program's bottom window (its top-most ancestor, the backdrop).
void giveScreenHints(QWidget& window);

// Keeps a window out of the task bar and the pager. Call before the window is shown.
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
