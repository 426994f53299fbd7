#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include "support/call_site.h"

namespace nb::test {

// A named control of a window. A missing one fails the test where it was asked for; a
// hidden stand-in is returned so that the rest of the test function cannot crash on it.
template <typename T = QWidget>
T* child(QWidget& window, const char* name, const CallSite& where = CallSite::current())
{
    if (T* c = window.findChild<T*>(QLatin1String(name)))
        return c;
    QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(QLatin1String(name))), where.file_name(),
                 static_cast<int>(where.line()));
    auto* standIn = new T(&window);
    standIn->hide();
    return standIn;
}

// Clicks a named button of a window with the mouse, as the user does: the focus moves to
// it first. What the click unloaded goes once the handler has returned, as in the program.
inline void click(QWidget& window, const char* name, const CallSite& where = CallSite::current())
{
    QTest::mouseClick(child<QPushButton>(window, name, where), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The same on a window that may be missing (a screen the navigator has not built): a
// missing one fails the test where it was asked for.
inline void click(QWidget* window, const char* name, const CallSite& where = CallSite::current())
{
    if (!window) {
        QTest::qFail(qPrintable(QStringLiteral("no window for %1").arg(QLatin1String(name))), where.file_name(),
                     static_cast<int>(where.line()));
        return;
    }
    click(*window, name, where);
}

// Shows a window and waits until it is active, so focus changes send focus events.
inline bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The texts a choice offers, in order.
inline QStringList comboItems(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

} // namespace nb::test
