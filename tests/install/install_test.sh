#!/bin/sh
# The installed station as the install rules lay it out, in a temporary
# DESTDIR: every file in its place and nothing else, the menu entry and the
# AppStream data valid and naming each other, each icon of its size, and both
# installed programs run. The window, started from an empty folder with a
# fresh home, must take itself for installed: it makes its station in the
# user's data folder and writes nothing where it was started.
# Usage: install_test.sh <build dir> <project version>
set -eu
build=$1
version=$2
id=org.pralvex.pralvex
sizes="16 22 24 32 48 64 128 256"

tmp=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

root=$tmp/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$tmp/install.log" || {
  cat "$tmp/install.log"
  fail "cmake --install"
}

# The files, exactly.
{
  echo usr/bin/pralvex
  echo usr/bin/pralvex-cnc
  echo "usr/share/applications/$id.desktop"
  echo usr/share/doc/pralvex/copyright
  echo "usr/share/metainfo/$id.metainfo.xml"
  echo usr/share/pralvex/Language/SIM_PRALVEX.qm
  for size in $sizes; do echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"; done
} | LC_ALL=C sort >"$tmp/expected"
(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/actual"
diff -u "$tmp/expected" "$tmp/actual" || fail "installed files differ from the list (- expected, + installed)"

for size in $sizes; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "icon $size: $(file -b "$icon")"
done
# Each size drawn for itself: no two sizes are the same picture.
[ "$(cd "$root/usr/share/icons/hicolor" && md5sum ./*/apps/$id.png | cut -d' ' -f1 | sort -u | wc -l)" -eq 8 ] ||
  fail "icons repeat"

# The menu entry and the AppStream data: valid without a remark, and
# consistent with each other and with what is installed.
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
remarks=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $remarks"
[ -z "$remarks" ] || fail "desktop-file-validate: $remarks"
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1 || {
  cat "$tmp/appstream.log"
  fail "appstreamcli validate"
}
exe=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$root/usr/bin/$exe" ] || fail "Exec=$exe is no installed program"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry names another icon"
grep -q "<id>$id</id>" "$metainfo" || fail "AppStream id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "AppStream data launches another entry"
grep -q "<release version=\"$version\"" "$metainfo" ||
  fail "AppStream data lists no release $version (the project's version)"

# The headless exporter runs from its installed place.
"$root/usr/bin/pralvex-cnc" --help >"$tmp/help.txt" 2>&1 || fail "pralvex-cnc --help"
grep -q -- "--workspace DIR" "$tmp/help.txt" || fail "pralvex-cnc --help: $(cat "$tmp/help.txt")"

# First start of the installed window with a fresh home and no XDG_DATA_HOME.
mkdir -p "$tmp/home" "$tmp/start" "$tmp/run"
chmod 700 "$tmp/run"
station=$tmp/home/.local/share/pralvex
(cd "$tmp/start" && exec env -u XDG_DATA_HOME HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" \
  XDG_CONFIG_HOME="$tmp/home/.config" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
  "$root/usr/bin/pralvex" >"$tmp/window.log" 2>&1) &
pid=$!
# The window writes the FTP defaults into its station while it is built.
waited=0
while [ ! -f "$station/PralvexFtp.ini" ]; do
  kill -0 "$pid" 2>/dev/null || {
    cat "$tmp/window.log"
    pid=""
    fail "the installed window ended before it made its station"
  }
  [ "$waited" -lt 600 ] || fail "no station in $station after 60 s"
  sleep 0.1
  waited=$((waited + 1))
done
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the installed window ended: $(cat "$tmp/window.log")"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
[ "$(stat -c %a "$station")" = 700 ] || fail "station folder mode $(stat -c %a "$station")"
[ -z "$(ls -A "$tmp/start")" ] || fail "the window wrote into the folder it was started in: $(ls -A "$tmp/start")"
echo "installed: $(wc -l <"$tmp/actual") files; station made in the data home"
