#!/usr/bin/env bash
# Installs what the program needs to build, run and test on Debian 12 or Ubuntu.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libfontconfig-dev
  fonts-liberation2 fonts-dejavu-core
)
# Extra tools for the test run: pdftotext reads back the printer's PDF; an X server for
# what the offscreen platform cannot show, a window manager (with xprop to see it is up)
# for what only a managed window shows, and clang with its sanitizer runtime for the third
# build.
if [ "${1:-}" = "--test" ]; then
  packages+=(poppler-utils xvfb xauth openbox x11-utils clang)
  apt-cache show clang >/dev/null 2>&1 || $SUDO apt-get update
  if apt-cache show libclang-rt-dev >/dev/null 2>&1; then
    packages+=(libclang-rt-dev)
  fi
fi
# The fuzzers: clang and its libFuzzer runtime (a package of its own from Debian 12 on),
# beside what the build needs, so that scripts/fuzz.sh runs on a fresh machine too.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang)
  apt-cache show clang >/dev/null 2>&1 || $SUDO apt-get update
  if apt-cache show libclang-rt-dev >/dev/null 2>&1; then
    packages+=(libclang-rt-dev)
  fi
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
