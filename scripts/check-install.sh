#!/usr/bin/env bash
# Installs the built program into a temporary prefix, checks that every file a desktop
# needs is there and valid, builds the Debian package and checks its contents.
# Run after scripts/test.sh (it uses the build/ folder).
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
need=()
for p in desktop-file-utils appstream dpkg-dev file; do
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
)
fail=0
for f in "${expected[@]}"; do
  if [ ! -e "$stage/$f" ]; then
    echo "missing from the install: $f"
    fail=1
  fi
done
desktop-file-validate "$stage/usr/share/applications/org.numbrava.Numbrava.desktop" || fail=1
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

(cd build && cpack -G DEB >/dev/null)
deb="$(ls build/numbrava_*.deb | head -n 1)"
depends="$(dpkg-deb -f "$deb" Depends)"
contents="$(dpkg-deb -c "$deb")"
grep -q "libqt6widgets6" <<<"$depends" || { echo "the package does not depend on Qt"; fail=1; }
grep -q "fonts-liberation2" <<<"$depends" || { echo "the package does not depend on the fonts"; fail=1; }
for f in usr/bin/numbrava usr/share/numbrava/Sample.LTO usr/share/numbrava/Sample.INV \
         usr/share/applications/org.numbrava.Numbrava.desktop usr/share/mime/packages/numbrava.xml; do
  grep -q "\./$f\$" <<<"$contents" || { echo "the package lacks $f"; fail=1; }
done

if [ "$fail" -ne 0 ]; then
  echo "install check: FAILED"
  exit 1
fi
echo "install check: passed ($deb)"
