#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test; then a second build
# with AddressSanitizer and UBSan (float-cast-overflow included) runs every test again,
# screens included, and a third does the same with clang, whose sanitizers see what
# gcc's do not.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
scripts/deps.sh --test

# CI sets NUMBRAVA_WERROR=ON: a warning fails the build there.
# The benchmarks are built too (never run), so that they keep compiling.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMBRAVA_BENCH=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${NUMBRAVA_WERROR:-OFF}"
cmake --build build -j "$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
# What only a real X server does: the window system paints the backdrop, and keeps the
# hints the program gives its windows.
xvfb-run -a build/tests/platform/test_platform_window_hints -platform xcb
# What a window manager does: Openbox rounds a scaled message box to whole pixels.
xvfb-run -a scripts/with-window-manager.sh build/tests/platform/test_platform_scaled_message -platform xcb

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUMBRAVA_SANITIZE=ON -DNUMBRAVA_BENCH=OFF
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUMBRAVA_SANITIZE=ON -DNUMBRAVA_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_COMPILE_WARNING_AS_ERROR="${NUMBRAVA_WERROR:-OFF}"
cmake --build build-clang -j "$jobs"
(cd build-clang && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
