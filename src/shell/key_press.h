#pragma once

#include <QString>
#include <Qt>

namespace nb {

// A key press as the key rules see it: the rules are logic, so they take no widget event.
struct KeyPress {
    int key = 0;                       // a Qt::Key
    QString text;                      // what the key types; empty for none
    Qt::KeyboardModifiers modifiers{}; // Shift, Ctrl, Alt, ...
};

// Enter on the main keyboard or the keypad.
bool isEnter(const KeyPress& key);

// A key that types a character into a box, which the box's rule then takes or refuses.
// Tab, Escape and Delete do their usual work (X11 gives Escape and Delete a text, yet
// they type nothing); Alt with a key is an accelerator and Ctrl with a key a shortcut
// of the box (copy, paste, undo). Ctrl with Alt types: it is AltGr on some systems.
bool isCharacterKey(const KeyPress& key);

// Alt with a key that no button takes as its accelerator: the shortcuts pass it on to the
// box, whose line edit would type the letter past the box's rule. The boxes refuse it.
bool isUnclaimedAccelerator(const KeyPress& key);

} // namespace nb
