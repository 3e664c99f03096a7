#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png, docs/screenshot-levels.png,
# docs/screenshot-overview.png, docs/screenshot-hints.png,
# docs/screenshot-balance.png and docs/screenshot-class.png: the built editor under a private X server
# with a synthetic ROM open, showing a party that shares one level, then one
# with a level for each Pokemon, then View > All Trainers with its table and
# level curve, then a party with a hint's mark beside View > Hints, then
# Tools > Balance... previewing a target, then Party > Trainer Class for
# Lance's class, so the README's pictures stay true as the windows change;
# docs/party-card.png, a party's card as corvelle-cli draws it; and
# docs/screenshot-battle.png, Tools > Preview Battle on the synthetic ROM,
# which holds no game code: the window says the game did not reach a battle.
# Usage: scripts/screenshot.sh [OUT.png]   (the others: OUT-levels.png, OUT-overview.png, OUT-hints.png,
# OUT-balance.png, OUT-class.png, OUT-battle.png, party-card.png beside it)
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

# The id of the shown window titled exactly $1, waiting up to $2 tenths of a
# second; the script ends saying so where none appears.
window_titled() {
  local id=""
  for _ in $(seq 1 "$2"); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "screenshot: the $1 window did not appear" >&2; exit 1; }
  echo "$id"
}

(cd "$work" && exec "$root/build/src/app/corvelle") & app=$!
wid=$(window_titled Corvelle 300)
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
# View > All Trainers: every trainer of the game and its level curve.
xdotool windowfocus --sync "$wid"
xdotool key ctrl+t
overview=$(window_titled "All Trainers" 50)
sleep 1
import -window "$overview" "${out%.png}-overview.png"
echo "screenshot: ${out%.png}-overview.png"
# A party with a hint's mark (Youngster 0A's Abra, far past its evolution),
# and View > Hints beside it: the two windows as they stand on the screen.
xdotool windowfocus --sync "$overview"; xdotool key ctrl+w; sleep 0.5
xdotool windowfocus --sync "$wid"; sleep 0.5
xdotool key Home; sleep 0.3
xdotool key Tab; sleep 0.2
for _ in $(seq 1 10); do xdotool key Down; done; sleep 0.5
xdotool key alt+v Up Return
hints=$(window_titled Hints 50)
xdotool windowmove "$hints" 480 560; sleep 1
import -window root -crop 1280x1000+0+0 "$work/root.png"
eval "$(xdotool getwindowgeometry --shell "$wid")"; mx=$X; my=$Y
convert "$work/root.png" -crop "$((480 + 820 - mx > 915 ? 480 + 820 - mx : 915))x$((560 + 420 - my))+$mx+$my" +repage \
  "${out%.png}-hints.png"
echo "screenshot: ${out%.png}-hints.png"
xdotool windowfocus --sync "$hints"; xdotool key Escape; sleep 0.3
# Tools > Balance...: the smooth curve through the leaders' aces, previewed.
xdotool windowfocus --sync "$wid"; sleep 0.3
xdotool key alt+t Up Return
balance=$(window_titled Balance 50)
sleep 1
import -window "$balance" "${out%.png}-balance.png"
echo "screenshot: ${out%.png}-balance.png"
xdotool key Escape
# Tools > Preview Battle for the trainer the main window shows.
xdotool windowfocus --sync "$wid"; sleep 0.3
xdotool key ctrl+b
battle=$(window_titled "Battle with .*" 50)
sleep 3
import -window "$battle" "${out%.png}-battle.png"
echo "screenshot: ${out%.png}-battle.png"
# Party > Trainer Class: the last class's, Lance's, as a whole.
xdotool windowfocus --sync "$wid"; sleep 0.3
xdotool key shift+Tab End; sleep 0.5
xdotool key ctrl+k
classes=$(window_titled "Trainer Class" 50)
sleep 1
import -window "$classes" "${out%.png}-class.png"
echo "screenshot: ${out%.png}-class.png"
"$root/build/src/cli/corvelle-cli" card "$work/demo-red.gb" Lance 00 --palette green --ini offsets.ini \
  -o "$(dirname "$out")/party-card.png"
echo "party card: $(dirname "$out")/party-card.png"
