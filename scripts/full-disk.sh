#!/usr/bin/env bash
# Saves onto a really full filesystem: mounts a 64 KiB tmpfs (root only), lets
# test_full_disk fill it and save the three file kinds there, then unmounts it.
#   scripts/full-disk.sh [BUILD_DIR]     # build by default
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
test="$build/tests/disk/test_full_disk"
if [ "$(id -u)" -ne 0 ]; then
  echo "full-disk: not root, no tmpfs to mount; skipped (the file-size-limit tests cover it)"
  exit 0
fi
dir="$(mktemp -d)"
if ! mount -t tmpfs -o size=64k numbrava-full "$dir"; then
  rmdir "$dir"
  echo "full-disk: this machine does not allow mounting a tmpfs; skipped"
  exit 0
fi
status=0
NB_FULL_DISK_DIR="$dir" QT_QPA_PLATFORM=offscreen "$test" || status=$?
umount "$dir"
rmdir "$dir"
exit "$status"
