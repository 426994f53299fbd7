#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUMBRAVA_SKIP_MISSING=OFF
cmake --build build --target numbrava
exec build/src/app/numbrava "$@"
