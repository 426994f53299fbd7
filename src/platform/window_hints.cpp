/*
 * Writes window-manager properties and window attributes straight to the X server through the
 * connection Qt already holds. Two event filters drive most of it: one sits on a single window,
 * the other on the whole application, and both react to Show events by calling the functions that
 * change properties. Transient marking is put off to a zero timer, because it must follow the
 * mapping of the window. Atoms come from one table filled at first use. Filling a window's
 * background on the server is a separate path. Without an X11 connection the public functions
 * leave the window as it is.
 */
#include "platform/window_hints.h"

#include <QColor>
#include <QEvent>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace nb::ui {

namespace {

// Null when there is no application object yet or Qt runs on a platform other than X11; callers
// must test for that before any xcb call.
xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Every atom the hints use, interned together at the first use: one round trip to the
// server instead of one per name and per window.
constexpr const char* AtomNames[] = {
    "_MOTIF_WM_HINTS",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_TOOLBAR",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_STATE",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER",
};
constexpr std::size_t AtomCount = std::size(AtomNames);

// Looks the name up in a table built by the first call, so `c` matters only then. The returned
// value is the entry at the same index as the name in AtomNames.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // Qt keeps one connection to the display for the life of the program.
    static const std::array<xcb_atom_t, AtomCount> atoms = [c] {
        std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
        // All requests are queued before the first reply is awaited; asking and waiting in one
        // loop would cost a round trip per name.
        for (std::size_t i = 0; i < AtomCount; ++i)
            cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(AtomNames[i])), AtomNames[i]);
        std::array<xcb_atom_t, AtomCount> result{};
        for (std::size_t i = 0; i < AtomCount; ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
            // A failed request leaves XCB_ATOM_NONE in the table for the rest of the run, as the
            // table is never rebuilt.
            result[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
        }
        return result;
    }();
    for (std::size_t i = 0; i < AtomCount; ++i)
        if (std::strcmp(AtomNames[i], name) == 0)
            return atoms[i];
    // Reached only by a name absent from AtomNames: a debug build stops here, a release build
    // returns no atom. Add a new name to the list before using it.
    Q_ASSERT_X(false, "atom", name);
    return XCB_ATOM_NONE;
}

// Reads a single window id. A property that is absent has format 0, and one of another type comes
// back with no value bytes, so both the format and the length are tested before the value is read.
xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t value = XCB_WINDOW_NONE;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

// Reads up to 32 atoms; an absent property gives an empty list. The length is in bytes, so a reply
// of 12 bytes holds 3 atoms.
std::vector<xcb_atom_t> atomList(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_ATOM, 0, 32), nullptr);
    std::vector<xcb_atom_t> atoms;
    if (reply && reply->format == 32) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return atoms;
}

// The running window manager's name, from its _NET_SUPPORTING_WM_CHECK window.
QByteArray windowManagerName(xcb_connection_t* c)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return {};
    const xcb_window_t check = windowProperty(c, screen->root, atom(c, "_NET_SUPPORTING_WM_CHECK"));
    if (check == XCB_WINDOW_NONE)
        return {};
    // The length 64 counts 32-bit units, so up to 256 bytes are read. The value has no terminating
    // zero, which is why its length is passed on to QByteArray.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, check, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 0, 64), nullptr);
    QByteArray name;
    if (reply && reply->format == 8)
        name = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return name;
}

// The program's window a screen stands over: its top-most ancestor, the backdrop.
QWidget* programWindowOf(QWidget& window)
{
    // Starts at the parent, so a window without one gives null and is not made transient for
    // itself.
    QWidget* owner = window.parentWidget();
    while (owner && owner->parentWidget())
        owner = owner->parentWidget();
    return owner;
}

// Gives a window its hints each time it is shown: the window manager forgets a window's
// states when it is hidden.
class FixedWindowHints : public QObject {
public:
    // The filter is a child of the window it watches and is deleted with it.
    FixedWindowHints(QWidget& window, WindowKind kind) : QObject(&window), m_kind(kind)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !window || !window->isWindow())
            return false;
        // Show is delivered before Qt maps the window, so these properties are in place when the
        // window manager first sees it.
        markFixedWindow(*window);
        keepOffTaskbar(*window);
        // A dialog keeps the owner Qt gives it; a screen is made transient for the
        // program's window, and only once it is mapped (Qt clears the hint of an ordinary
        // window as it shows it).
        if (m_kind == WindowKind::Screen) {
            if (QWidget* owner = programWindowOf(*window)) {
                // Either window may be gone by the time the timer fires, hence the guarded
                // pointers.
                QPointer<QWidget> shown(window);
                QPointer<QWidget> under(owner);
                QTimer::singleShot(0, window, [shown, under] {
                    if (shown && under)
                        markTransientFor(*shown, *under);
                });
            }
        }
        return false;
    }

private:
    WindowKind m_kind;
};

// Keeps every window but the program's own off the task bar.
class SoleTaskbarEntry : public QObject {
public:
    explicit SoleTaskbarEntry(QWidget& program) : QObject(&program), m_program(&program)
    {
        // A filter on the application sees the events of windows created later too, so they need
        // no registration. Other objects also pass through it, which is why the cast below may
        // give null.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        // Pop-ups and tool tips are no windows of the window manager.
        if (window && window->isWindow() && window != m_program
            && !(window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip))
            keepOffTaskbar(*window);
        return false;
    }

private:
    QWidget* m_program;
};

} // namespace

void giveFixedWindowHints(QWidget& window, WindowKind kind)
{
    new FixedWindowHints(window, kind);
}

void makeSoleTaskbarEntry(QWidget& program)
{
    new SoleTaskbarEntry(program);
}

void markFixedWindow(QWidget& window)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const auto w = static_cast<xcb_window_t>(window.winId());
    // flags: functions and decorations; functions: move; decorations: border and title.
    const uint32_t motif[5] = {0x1 | 0x2, 0x4, 0x2 | 0x8, 0, 0};
    // The property's type is the same atom as its name, and its value is five 32-bit fields.
    const xcb_atom_t motifAtom = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, motifAtom, motifAtom, 32, 5, motif);
    // Asked at each call, so a window manager replaced during the run is noticed at the next show.
    // The types are in order of preference: toolbar first, normal as the fallback.
    if (windowManagerName(c) == "Openbox") {
        const xcb_atom_t types[2] = {atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"), atom(c, "_NET_WM_WINDOW_TYPE_NORMAL")};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2, types);
    }
    xcb_flush(c);
}

void markTransientFor(QWidget& window, QWidget& owner)
{
    xcb_connection_t* c = x11Connection();
    // The call comes from a timer, so the window may have been hidden again meanwhile. The owner's
    // handle is tested because winId() would otherwise create a native window for it.
    if (!c || !window.isVisible() || !owner.windowHandle())
        return;
    const auto w = static_cast<xcb_window_t>(window.winId());
    const auto o = static_cast<xcb_window_t>(owner.winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &o);
    xcb_flush(c);
}

void keepOffTaskbar(QWidget& window)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const auto w = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t property = atom(c, "_NET_WM_STATE");
    // The write below replaces the whole property, so the present states are read first and kept.
    std::vector<xcb_atom_t> states = atomList(c, w, property);
    const std::size_t had = states.size();
    for (const xcb_atom_t state : {atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")})
        if (std::find(states.begin(), states.end(), state) == states.end())
            states.push_back(state);
    // Both states were there already, as when both event filters handle the same Show: nothing is
    // sent.
    if (states.size() == had)
        return;
    // Qt merges its own states into what it finds on the window when it maps it.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(states.size()),
                        states.data());
    xcb_flush(c);
}

// Scales each 8-bit channel to the width of its mask and shifts it into place. With a red mask of
// 0xF800, shift is 11 and top is 31; red 128 gives (128 * 31 + 127) / 255 = 16, which lands as
// 0x8000.
std::optional<std::uint32_t> trueColorPixel(QRgb rgb, std::uint32_t redMask, std::uint32_t greenMask,
                                            std::uint32_t blueMask)
{
    std::uint32_t pixel = 0;
    const std::pair<int, std::uint32_t> channels[3] = {{qRed(rgb), redMask}, {qGreen(rgb), greenMask},
                                                       {qBlue(rgb), blueMask}};
    for (const auto& [value, mask] : channels) {
        // An empty mask would give a shift of 32, which is undefined for a 32-bit value.
        if (mask == 0)
            return std::nullopt;
        const int shift = std::countr_zero(mask);
        const int bits = std::popcount(mask);
        // The mask must be one unbroken run of bits: binary 1011 has three bits set but only two
        // in its lowest run, so it is refused.
        if (bits != std::countr_one(mask >> shift))
            return std::nullopt;
        // Shifting by 32 is undefined, so a full-width mask gets its maximum directly.
        const std::uint32_t top = bits >= 32 ? 0xffffffffu : (1u << bits) - 1;
        // Adding 127 before the division rounds to the nearest step instead of down.
        pixel |= ((std::uint32_t(value) * top + 127) / 255) << shift;
    }
    return pixel;
}

// Lets the X server paint the window in one colour and turns Qt's painting off. Each refusal
// returns before updates are disabled, so a window that cannot be filled this way is still painted
// by Qt.
void fillByWindowSystem(QWidget& window, const QColor& color)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const auto w = static_cast<xcb_window_t>(window.winId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    if (!attributes)
        return;
    const xcb_visualid_t visual = attributes->visual;
    std::free(attributes);
    // The window's attributes give only the id of its visual; the colour masks and the depth have
    // to be found by searching the screens. Three 8-bit masks match depth 24, while the same masks
    // at depth 32 leave 8 bits over and are refused.
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem; xcb_screen_next(&screen)) {
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth)) {
            for (auto type = xcb_depth_visuals_iterator(depth.data); type.rem; xcb_visualtype_next(&type)) {
                const xcb_visualtype_t* v = type.data;
                if (v->visual_id != visual)
                    continue;
                // A window with an alpha channel (bits beyond the colour masks) or a colour
                // map keeps Qt's painting.
                if (v->_class != XCB_VISUAL_CLASS_TRUE_COLOR
                    || depth.data->depth != std::popcount(v->red_mask | v->green_mask | v->blue_mask))
                    return;
                const std::optional<std::uint32_t> pixel =
                    trueColorPixel(color.rgb(), v->red_mask, v->green_mask, v->blue_mask);
                if (!pixel)
                    return;
                xcb_change_window_attributes(c, w, XCB_CW_BACK_PIXEL, &*pixel);
                xcb_flush(c);
                // Comes last, once the server has a background to paint with. It also stops
                // updates of child widgets inside this window.
                window.setUpdatesEnabled(false);
                return;
            }
        }
    }
}

} // namespace nb::ui
