#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes sure the Debian packages that Corvelle builds with are installed:
# installs them with apt-get when run as root, otherwise names them.
# Usage: scripts/deps.sh [extra-package ...]
set -eu
packages=(cmake g++ make qt6-base-dev zlib1g-dev libgl-dev libbenchmark-dev fonts-crosextra-carlito clang-format
  # mGBA's library, which runs the game's own party code for the check with the game.
  libmgba-dev
  # The manual pages' test shows them with man.
  man-db
  # The Debian package and its checks (scripts/package, scripts/check-package).
  dpkg-dev file lintian desktop-file-utils appstream
  "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
