#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) and runs each
# for a fixed budget, seeded from the repository's fixture files and samples. A finding
# fails the run and prints the input that caused it. Without clang and its libFuzzer
# runtime the fuzzers are skipped under a banner that says so, or, with
# NUMBRAVA_FUZZ_REQUIRED=1 (CI), the run fails.
#
#   scripts/fuzz.sh [SECONDS]     # per target, 60 by default
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
jobs="$(nproc)"
build=build-fuzz

# A skipped run must not pass for a fuzzed one: it says so in a banner, and fails where
# fuzzing is required.
skip() {
  {
    echo "################################################################################"
    echo "## FUZZING SKIPPED: $1"
    echo "## The file readers were NOT fuzzed. Install clang and its libFuzzer runtime:"
    echo "##   scripts/deps.sh --fuzz"
    echo "################################################################################"
  } >&2
  if [ "${NUMBRAVA_FUZZ_REQUIRED:-0}" = 1 ]; then
    echo "fuzz: fuzzing is required here (NUMBRAVA_FUZZ_REQUIRED=1): failing" >&2
    exit 1
  fi
  exit 0
}

if ! command -v clang++ >/dev/null 2>&1; then
  skip "clang++ not found"
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2>"$probe/err"; then
  cat "$probe/err" >&2
  skip "clang++ cannot link libFuzzer (the libclang-rt dev package)"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DNUMBRAVA_FUZZ=ON -DNUMBRAVA_CORE_ONLY=ON
cmake --build "$build" -j "$jobs" --target fuzz_textitems fuzz_drawsfile fuzz_ledgerfile fuzz_settingsfile fuzz_gamedrawsfile fuzz_resultsfile

# The writers sync every file they save: a memory-backed folder keeps
# that from bounding the speed.
work="$(mktemp -d "${FUZZ_TMP:-/dev/shm}/numbrava-fuzz.XXXXXX" 2>/dev/null || mktemp -d)"
trap 'rm -rf "$probe" "$work"' EXIT

seed() { # seed DIR PATTERN...
  local dir="$1"
  shift
  mkdir -p "$dir"
  for pattern in "$@"; do
    find tests/data data -maxdepth 2 -type f -iname "$pattern" -exec cp {} "$dir/" \;
  done
}

status=0
for target in textitems drawsfile ledgerfile settingsfile gamedrawsfile resultsfile; do
  corpus="$work/corpus-$target"
  case "$target" in
    textitems) seed "$corpus" '*.lto' '*.inv' '*.lot' ;;
    drawsfile) seed "$corpus" '*.lto' ;;
    ledgerfile) seed "$corpus" '*.inv' ;;
    settingsfile) seed "$corpus" '*.lot' ;;
    gamedrawsfile) seed "$corpus" '*.draws' ;;
    resultsfile) seed "$corpus" '*.csv' '*.txt' '*.tsv' ;;
  esac
  mkdir -p "$work/findings-$target"
  echo "fuzz: $target for ${seconds}s"
  log="$work/$target.log"
  if TMPDIR="$work" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -dict=tests/fuzz/formats.dict -artifact_prefix="$work/findings-$target/" -print_final_stats=1 \
    "$corpus" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$log" || true
  else
    status=1
    tail -n 60 "$log"
    for finding in "$work/findings-$target"/*; do
      [ -f "$finding" ] || continue
      echo "fuzz: $target finding $(basename "$finding"), $(stat -c %s "$finding") bytes, base64:"
      base64 "$finding"
      echo "fuzz: as hex:"
      od -A d -t x1z -v "$finding" | head -n 64
    done
  fi
done
exit "$status"
