#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing,
# so a second run costs a few dpkg-query calls and nothing else.
# Usage: tools/deps.sh [gui]   (gui adds what running the window needs)
set -eu
need="g++ make cmake ninja-build libgtest-dev libbenchmark-dev libpolyclipping-dev libdxflib-dev \
qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n \
fonts-dejavu-core fonts-noto-cjk xdg-utils clang clang-format"
if [ "${1:-}" = gui ]; then need="$need xvfb xauth xdotool imagemagick"; fi
# The install test and the Debian package: the validators of the menu entry
# and the AppStream data, and dpkg-shlibdeps (with file) for the package's
# dependencies.
need="$need desktop-file-utils appstream dpkg-dev file"
missing=""
for p in $need; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  echo "installing:$missing"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
