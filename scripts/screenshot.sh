#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png, docs/screenshot-levels.png and
# docs/screenshot-overview.png: the built editor under a private X server
# with a synthetic ROM open, showing a party that shares one level, then one
# with a level for each Pokemon, then View > All Trainers with its table and
# level curve, then Party > Trainer Class for that trainer's class, so the
# README's pictures stay true as the windows change; and docs/party-card.png,
# a party's card as corvelle-cli draws it.
# Usage: scripts/screenshot.sh [OUT.png]   (the others: OUT-levels.png, OUT-overview.png, OUT-class.png,
#        party-card.png beside it)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/screenshot.png}")
cd "$root"
bash scripts/deps.sh xvfb xdotool imagemagick x11-utils python3
cmake -S . -B build -DBUILD_TESTING=OFF -DCORVELLE_BUILD_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target corvelle corvelle-cli >/dev/null

work=$(mktemp -d)
trap 'kill ${app:-} ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT
cp offsets.ini "$work/"
python3 scripts/make-demo-rom.py "$work/demo-red.gb" offsets.ini

for n in $(seq 90 140); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }; done
Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
export DISPLAY=$disp
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$work" && exec "$root/build/src/app/corvelle") & app=$!
wid=""
for _ in $(seq 1 300); do
  wid=$(xdotool search --onlyvisible --name '^Corvelle$' 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "screenshot: the editor's window did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$wid"
xdotool key ctrl+o; sleep 1
xdotool type --delay 10 "$work/demo-red.gb"; xdotool key Return; sleep 1
# Another class, chosen with the keyboard as a user would.
xdotool key Down Down; sleep 0.5
mkdir -p "$(dirname "$out")"
import -window "$wid" "$out"
echo "screenshot: $out"
# The last class, Lance: a level for each of his Pokemon.
xdotool key End; sleep 0.5
import -window "$wid" "${out%.png}-levels.png"
echo "screenshot: ${out%.png}-levels.png"
# Opens a window of the editor with a key in the main one and takes its picture.
shoot_window() { # KEY TITLE OUT
  xdotool windowfocus --sync "$wid"
  xdotool key "$1"
  local shown=""
  for _ in $(seq 1 50); do
    shown=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n 1) && [ -n "$shown" ] && break
    sleep 0.1
  done
  [ -n "$shown" ] || { echo "screenshot: the $2 window did not appear" >&2; exit 1; }
  sleep 1
  import -window "$shown" "$3"
  echo "screenshot: $3"
}
# View > All Trainers: every trainer of the game and its level curve.
shoot_window ctrl+t "All Trainers" "${out%.png}-overview.png"
# Party > Trainer Class: Lance's class as a whole.
shoot_window ctrl+k "Trainer Class" "${out%.png}-class.png"
"$root/build/src/cli/corvelle-cli" card "$work/demo-red.gb" Lance 00 --palette green --ini offsets.ini \
  -o "$(dirname "$out")/party-card.png"
echo "party card: $(dirname "$out")/party-card.png"
