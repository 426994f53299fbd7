#include "shell/help_key.h"

#include "platform/help_viewer.h"
#include "shell/about.h"

#include <QKeyEvent>
#include <QWidget>

namespace nb {

HelpKey::HelpKey(Platform& platform, QObject* parent) : QObject(parent), m_platform(platform) {}

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    // Only the widget's copy of the event: the window's own copy comes first and is passed on.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || qobject_cast<HelpViewer*>(widget->window()))
        return false;
    showProgramHelp(m_platform, helpSection(widget));
    return true;
}

} // namespace nb
