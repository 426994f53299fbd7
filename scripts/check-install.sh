#!/usr/bin/env bash
# Installs the built program into a temporary prefix, checks that every file a desktop
# needs is there and valid, builds the Debian package and checks its contents and lintian.
# Run after scripts/test.sh (it uses the build/ folder).
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
need=()
for p in desktop-file-utils appstream dpkg-dev file lintian shared-mime-info gtk-update-icon-cache \
         xvfb xauth x11-utils; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ "${#need[@]}" -gt 0 ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${need[@]}"
fi

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install build --prefix /usr >/dev/null

expected=(
  usr/bin/numbrava
  usr/share/numbrava/Nbvuse.html
  usr/share/numbrava/Sample.LTO
  usr/share/numbrava/Sample.INV
  usr/share/applications/org.numbrava.Numbrava.desktop
  usr/share/metainfo/org.numbrava.Numbrava.metainfo.xml
  usr/share/mime/packages/numbrava.xml
  usr/share/icons/hicolor/scalable/apps/numbrava.svg
  usr/share/icons/hicolor/48x48/apps/numbrava.png
  usr/share/icons/hicolor/256x256/apps/numbrava.png
  usr/share/man/man1/numbrava.1.gz
  usr/share/doc/numbrava/copyright
  usr/share/doc/numbrava/changelog.gz
)
fail=0
for f in "${expected[@]}"; do
  if [ ! -e "$stage/$f" ]; then
    echo "missing from the install: $f"
    fail=1
  fi
done
desktop-file-validate "$stage/usr/share/applications/org.numbrava.Numbrava.desktop" || fail=1
# A staged install (DESTDIR) leaves the caches alone: they belong to the target system.
for cache in usr/share/mime/mime.cache usr/share/applications/mimeinfo.cache \
             usr/share/icons/hicolor/icon-theme.cache; do
  [ ! -e "$stage/$cache" ] || { echo "the staged install wrote $cache"; fail=1; }
done

# An install straight into a prefix (no DESTDIR) refreshes the caches there.
direct="$(mktemp -d)"
cmake --install build --prefix "$direct" >/dev/null 2>&1
for cache in share/mime/mime.cache share/applications/mimeinfo.cache share/icons/hicolor/icon-theme.cache; do
  [ -e "$direct/$cache" ] || { echo "the install into $direct did not refresh $cache"; fail=1; }
done
grep -q "numbrava-draws:\*\.lto" "$direct/share/mime/globs2" 2>/dev/null ||
  { echo "the refreshed MIME database lacks the draws type"; fail=1; }
grep -q "numbrava-game-draws:\*\.draws" "$direct/share/mime/globs2" 2>/dev/null ||
  { echo "the refreshed MIME database lacks the game draws type"; fail=1; }
grep -q "application/x-numbrava-game-draws=org.numbrava.Numbrava.desktop" \
  "$direct/share/applications/mimeinfo.cache" 2>/dev/null ||
  { echo "the desktop entry does not open game draws files"; fail=1; }
rm -rf "$direct"

# The desktop entry names the class the program's windows carry, so a dock groups them.
wmclass_entry="$(sed -n 's/^StartupWMClass=//p' "$stage/usr/share/applications/org.numbrava.Numbrava.desktop")"
# xwininfo lists each window with its WM_CLASS: ("instance" "class").
wmclass_window="$(HOME="$stage/home" XDG_DATA_HOME="$stage/home/.local/share" xvfb-run -a sh -c '
  "$1" >/dev/null 2>&1 & pid=$!
  for i in $(seq 50); do
    line=$(xwininfo -root -tree | grep "\"Numbrava Win95" | head -n 1)
    [ -n "$line" ] && break
    sleep 0.2
  done
  kill "$pid"
  echo "$line"' sh "$stage/usr/bin/numbrava" | sed -n 's/.*("[^"]*" "\([^"]*\)").*/\1/p' || true)"
if [ -z "$wmclass_window" ] || [ "$wmclass_entry" != "$wmclass_window" ]; then
  echo "StartupWMClass '$wmclass_entry' does not match the windows' class '$wmclass_window'"
  fail=1
fi
appstreamcli validate --no-net "$stage/usr/share/metainfo/org.numbrava.Numbrava.metainfo.xml" || fail=1

# A first run of the installed copy keeps its settings in the user's data folder.
home="$stage/home"
mkdir -p "$home"
HOME="$home" XDG_DATA_HOME="$home/.local/share" QT_QPA_PLATFORM=offscreen \
  timeout 5 "$stage/usr/bin/numbrava" >/dev/null 2>&1 || true
if [ ! -d "$home/.local/share/numbrava" ]; then
  echo "the installed program did not use the user's data folder"
  fail=1
fi
if [ -e "$stage/usr/bin/Personal.Lot" ]; then
  echo "the installed program wrote beside its executable"
  fail=1
fi

# The package this run built, as cpack names it, not whatever an earlier version left.
deb="$(cd build && cpack -G DEB | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' | tail -n 1)"
[ -f "$deb" ] || { echo "cpack built no package"; exit 1; }
depends="$(dpkg-deb -f "$deb" Depends)"
contents="$(dpkg-deb -c "$deb")"
grep -q "libqt6widgets6" <<<"$depends" || { echo "the package does not depend on Qt"; fail=1; }
grep -q "fonts-liberation2" <<<"$depends" || { echo "the package does not depend on the fonts"; fail=1; }
for f in usr/bin/numbrava usr/share/numbrava/Sample.LTO usr/share/numbrava/Sample.INV \
         usr/share/applications/org.numbrava.Numbrava.desktop usr/share/mime/packages/numbrava.xml \
         usr/share/man/man1/numbrava.1.gz usr/share/doc/numbrava/copyright; do
  grep -q "\./$f\$" <<<"$contents" || { echo "the package lacks $f"; fail=1; }
done
if grep -q "\.cache\$" <<<"$contents"; then
  echo "the package carries a desktop cache"
  fail=1
fi
# Errors and warnings fail the check; lintian's notes (info, pedantic) do not.
lintian --fail-on error,warning "$deb" || { echo "lintian found errors or warnings"; fail=1; }

if [ "$fail" -ne 0 ]; then
  echo "install check: FAILED"
  exit 1
fi
echo "install check: passed ($deb)"
