#pragma once

#include <QWidget>
#include <QtTest>

namespace nb::test {

// A named control of a window; a missing one ends the test program with its name.
template <typename T>
T* child(QWidget& window, const char* name)
{
    T* c = window.findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// Shows a window and waits until it is active, so focus changes send focus events.
inline bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace nb::test
