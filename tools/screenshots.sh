#!/bin/sh
# Draws the main window's views and the schedule and copy dialogs offscreen
# and saves them as PNG files in build-shots/screenshots (or the folder given).
set -eu
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-shots}
out=${1:-$build/screenshots}
# An existing build tree is used as it is configured.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPRALVEX_TESTS=ON >/dev/null
fi
cmake --build "$build" -j 2 --target tst_screenshots
mkdir -p "$out"
out=$(cd "$out" && pwd)
program=$(cd "$build" && pwd)/tests/gui/tst_screenshots
work=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
(cd "$work" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" ASAN_OPTIONS=detect_leaks=0 \
  PRALVEX_SCREENSHOTS="$out" "$program")
rm -rf "$work" "$runtime"
ls "$out"/*.png
