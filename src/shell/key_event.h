#pragma once

#include "shell/key_press.h"

#include <QKeyEvent>

namespace nb {

// A widget's key event as the key rules take it.
inline KeyPress keyPressOf(const QKeyEvent& event)
{
    return {event.key(), event.text(), event.modifiers()};
}

} // namespace nb
