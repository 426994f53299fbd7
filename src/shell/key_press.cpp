/*
 * Sorts key presses by key code, typed text and held modifiers.
 */
#include "shell/key_press.h"

namespace nb {

bool isEnter(const KeyPress& key)
{
    return key.key == Qt::Key_Return || key.key == Qt::Key_Enter;
}

bool isCharacterKey(const KeyPress& key)
{
    if (key.text.isEmpty() || key.key == Qt::Key_Tab || key.key == Qt::Key_Backtab || key.key == Qt::Key_Escape
        || key.key == Qt::Key_Delete)
        return false;
    // Shift is left out of the mask, so capitals count as typed.
    const Qt::KeyboardModifiers held = key.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return held == Qt::NoModifier || held == (Qt::ControlModifier | Qt::AltModifier);
}

bool isUnclaimedAccelerator(const KeyPress& key)
{
    // Ctrl must be up, so no key is both this and a character key.
    return !key.text.isEmpty() && (key.modifiers & (Qt::ControlModifier | Qt::AltModifier)) == Qt::AltModifier;
}

} // namespace nb
