#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
# Its own build folder: switching between this and scripts/test.sh rebuilds nothing.
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-run --target numbrava
exec build-run/src/app/numbrava "$@"
