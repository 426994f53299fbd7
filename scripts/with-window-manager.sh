#!/usr/bin/env bash
# Runs a command on the X display in $DISPLAY with Openbox managing its windows: what a
# window manager does to the program's windows shows only then. Run it under xvfb-run.
set -euo pipefail
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# Openbox names itself on the root window once it manages the screen.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
"$@"
