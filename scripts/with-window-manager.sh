#!/usr/bin/env bash
# Runs a command on the X display in $DISPLAY with Openbox managing its windows: what a
# window manager does to the program's windows shows only then. Run it under xvfb-run.
set -euo pipefail
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# Openbox names its theme on the root window once it has loaded it, which is late in its
# start (it names itself earlier, before it maps any window).
for _ in $(seq 400); do
  xprop -root _OB_THEME 2>/dev/null | grep -q '= ' && break
  sleep 0.05
done
"$@"
