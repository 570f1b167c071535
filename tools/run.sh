#!/bin/sh
# Installs what is missing, builds the release tree and starts the
# application in build/ (its working directory holds insFile.bin, the side
# files and the Language folder).
set -eu
cd "$(dirname "$0")/.."
sh tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPRALVEX_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)"
cd build
if [ -x ./pralvex ]; then
  exec ./pralvex "$@"
fi
echo "The window is not built yet; the headless exporter is ./pralvex-cnc:"
[ -x ./pralvex-cnc ] && exec ./pralvex-cnc --help
echo "nothing to start yet"
