#include "platform/window_hints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace nb::ui {

namespace {

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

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

// The running window manager's name, from its _NET_SUPPORTING_WM_CHECK window.
QByteArray windowManagerName(xcb_connection_t* c)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return {};
    const xcb_window_t check = windowProperty(c, screen->root, atom(c, "_NET_SUPPORTING_WM_CHECK"));
    if (check == XCB_WINDOW_NONE)
        return {};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, check, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 0, 64), nullptr);
    QByteArray name;
    if (reply && reply->format == 8)
        name = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return name;
}

class ScreenHints : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !window || !window->isWindow())
            return false;
        markScreenWindow(*window);
        QWidget* owner = window->parentWidget();
        while (owner && owner->parentWidget())
            owner = owner->parentWidget();
        if (owner) {
            QPointer<QWidget> shown(window);
            QPointer<QWidget> under(owner);
            QTimer::singleShot(0, window, [shown, under] {
                if (shown && under)
                    markTransientFor(*shown, *under);
            });
        }
        return false;
    }
};

} // namespace

void giveScreenHints(QWidget& window)
{
    window.installEventFilter(new ScreenHints(&window));
}

void markScreenWindow(QWidget& window)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const auto w = static_cast<xcb_window_t>(window.winId());
    // flags: functions and decorations; functions: move; decorations: border and title.
    const uint32_t motif[5] = {0x1 | 0x2, 0x4, 0x2 | 0x8, 0, 0};
    const xcb_atom_t motifAtom = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, motifAtom, motifAtom, 32, 5, motif);
    if (windowManagerName(c) == "Openbox") {
        const xcb_atom_t types[2] = {atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"), atom(c, "_NET_WM_WINDOW_TYPE_NORMAL")};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2, types);
    }
    xcb_flush(c);
}

void markTransientFor(QWidget& window, QWidget& owner)
{
    xcb_connection_t* c = x11Connection();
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
    const xcb_atom_t states[2] = {atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    // Qt merges its own states into what it finds on the window when it maps it.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, w, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(c);
}

} // namespace nb::ui
