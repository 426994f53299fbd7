#!/usr/bin/python3
"""Starts numbrava on the current X display, walks its AT-SPI tree on every screen and
reports each box, grid, button or option that a screen reader would read without a name.

Usage (an X display with a window manager, xdotool and python3-pyatspi installed):
    dbus-run-session -- tools/check_accessible_names.py [-v] build/src/app/numbrava
-v lists every control with its name. Exit status 0 when every control has a name, 1 otherwise.
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

CONTROL_ROLES = {
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_TABLE,
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_COMBO_BOX,
}
# Menu key (Alt + letter), the window's title, and the key back to the menu.
SCREENS = [
    ("alt+p", "Pick-a-Winner", "alt+x"),
    ("alt+v", "Database", "alt+x"),
    ("alt+g", "Graphs", "alt+x"),
    ("alt+i", "Investment Tracker", "alt+x"),
    ("alt+l", "Personalize", "alt+x"),
]


def find_app(name, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.5)
    return None


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


VERBOSE = []


def walk(acc, path, found):
    try:
        role = acc.getRole()
        name = acc.name
    except Exception:
        return
    here = path + [acc.getRoleName() + (f" '{name}'" if name else "")]
    # A table's cells are its own; a scroll bar's buttons are part of the scroll bar.
    if role in CONTROL_ROLES:
        found.append((" > ".join(here), name.strip()))
        VERBOSE.append(" > ".join(here))
        if role == pyatspi.ROLE_TABLE:
            return
    if role == pyatspi.ROLE_SCROLL_BAR:
        return
    for i in range(acc.childCount):
        walk(acc.getChildAtIndex(i), here, found)


def window_titled(app, title, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name.strip() == title and showing(w):
                return w
        time.sleep(0.3)
    return None


def key(keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True)
    time.sleep(0.8)


def main():
    args = sys.argv[1:]
    verbose = "-v" in args
    args = [a for a in args if a != "-v"]
    program = args[0] if args else "numbrava"
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    home = tempfile.mkdtemp(prefix="numbrava-a11y-")
    env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CONFIG_HOME=os.path.join(home, "config"))
    proc = subprocess.Popen([program], env=env)
    unnamed = []
    checked = 0
    try:
        app = find_app("numbrava")
        if app is None:
            print("numbrava did not appear on the accessibility bus")
            return 1
        menu = window_titled(app, "Numbrava Win95")
        windows = [("Main menu", menu)]
        for open_key, title, _ in SCREENS:
            key(open_key)
            w = window_titled(app, title)
            windows.append((title, w))
            if w is not None:
                found = []
                walk(w, [title], found)
                checked += len(found)
                unnamed += [p for p, n in found if not n]
            key("alt+x")
        # The menu is hidden while a screen is open, so it is walked last. The blank
        # backdrop behind the screens carries the same title.
        found = []
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name.strip() == "Numbrava Win95" and showing(w):
                walk(w, ["Main menu"], found)
        checked += len(found)
        unnamed += [p for p, n in found if not n]
        for title, w in windows:
            if w is None:
                unnamed.append(f"{title}: the window was not found")
    finally:
        proc.terminate()
        proc.wait(10)
    if verbose:
        for line in VERBOSE:
            print(line)
    for p in unnamed:
        print("no name:", p)
    print(f"{checked} controls checked, {len(unnamed)} without a name")
    return 1 if unnamed or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
