#!/usr/bin/env bash
# The desktop build in a real X server: it opens its window with the menu
# bar, reaches the high-score screen on F9, ends on Escape and leaves a
# pelikor.ini that reads back cleanly; what SDL's disk audio driver received
# from it is not silent.
# Usage: desktop_e2e.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
game_pid=""
source "$(dirname "$0")/xvfb_session.sh"
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  xvfb_stop
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work/trace.txt" ] && sed 's/^/  trace: /' "$work/trace.txt"; exit 1; }

xvfb_start "$work" || fail "no X server"

wait_for() {  # wait_for SECONDS COMMAND...
  local limit=$(( $1 * 10 )); shift
  for _ in $(seq "$limit"); do "$@" && return 0; sleep 0.1; done
  return 1
}
traced() { grep -q "$1" "$work/trace.txt" 2>/dev/null; }

(cd "$work" && PELIKOR_TRACE="$work/trace.txt" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" exec "$build/pelikor" >"$work/game.log" 2>&1) &
game_pid=$!
wait_for 20 xdotool search --name '^Pelikor$' >/dev/null || fail "no window"
wid=$(xdotool search --name '^Pelikor$' | head -n 1)
xdotool windowfocus "$wid" 2>/dev/null || true
wait_for 20 traced ModeOpening || fail "the logo did not end"
# The opening's music begins with the mode; let it sound a while.
sleep 2

import -window "$wid" "$work/shot.png"
# The menu bar is a light strip over the dark picture.
bar=$(convert "$work/shot.png" -crop 300x8+0+4 -colorspace Gray -format '%[fx:mean]' info:)
pic=$(convert "$work/shot.png" -crop 300x100+0+200 -colorspace Gray -format '%[fx:mean]' info:)
awk -v b="$bar" -v p="$pic" 'BEGIN { exit !(b > 0.6 && p < 0.5) }' || fail "no menu bar in the screenshot (bar $bar, picture $pic)"

xdotool windowfocus "$wid" 2>/dev/null || true
xdotool key F9
wait_for 10 traced ModeHighScore || fail "F9 did not reach the high-score screen"
xdotool key Escape
wait_for 10 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "Escape did not end the program"
game_pid=""
[ -s "$work/pelikor.ini" ] || fail "no pelikor.ini written"
"$build/pelikor-run" --ini "$work/pelikor.ini" --until 100 --trace "$work/readback.txt"
if grep -q msgbox "$work/readback.txt"; then fail "pelikor.ini did not read back cleanly"; fi
# The device asks for 16-bit stereo; the rate does not change the level.
rms=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/audio.raw" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }')
awk -v r="${rms:-0}" 'BEGIN { exit !(r > 0.002) }' || fail "the audio device received silence (RMS ${rms:-none})"
echo "desktop end-to-end: window, menu bar, F9, Escape and pelikor.ini all fine"
