#!/usr/bin/env bash
# A desktop session recorded with --record-session and replayed headless
# with pelikor-run --replay plays the same game: the play lines of the two
# traces are the same. Keys are sent with xdotool through the opening, the
# title and the intro, then fire and steering for about 20 seconds of play.
# Usage: desktop_replay.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/desktop_session.sh"

xvfb_start "$work" wm || fail "no X server"
ended() { ! kill -0 "$game_pid" 2>/dev/null; }
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }

mkdir "$work/game"
(cd "$work/game" && PELIKOR_TRACE="$work/trace.txt" SDL_AUDIODRIVER=dummy \
  exec "$build/pelikor" --record-session "$work/session.txt" >"$work/game.log" 2>&1) &
game_pid=$!
wait_for 20 xdotool search --name '^Pelikor$' >/dev/null || fail "no window"
wid=$(xdotool search --name '^Pelikor$' | head -n 1)
xdotool windowfocus "$wid" 2>/dev/null || true
wait_for 20 traced ModeOpening || fail "the logo did not end"
xdotool key Return
wait_for 10 traced ModeTitle || fail "Enter did not reach the title"
sleep 1
xdotool key Return
wait_for 10 traced ModeStageIntro || fail "Enter did not start a game"
sleep 1
xdotool key Return
wait_for 10 traced ModePlaying || fail "Enter did not end the intro"
xdotool keydown space
for i in 1 2 3 4 5; do
  hold Left 1.2
  hold Up 0.6
  hold Right 1.5
  hold Down 0.6
done
xdotool keyup space
sleep 0.5
xdotool key Escape
wait_for 20 ended || fail "Escape did not end the game"
wait "$game_pid" || fail "the program ended with status $?"
game_pid=""
[ -s "$work/session.txt" ] || fail "no session written"

"$build/pelikor-run" --replay "$work/session.txt" --trace "$work/replay.txt" || fail "the replay did not run"
play='^[0-9]+ (mode|spawn|dropped|destroy|ship-hit|hit|item|bomb|stage-clear|game-over)( |$)'
grep -E "$play" "$work/trace.txt" >"$work/desktop-play.txt" || true
grep -E "$play" "$work/replay.txt" >"$work/replay-play.txt" || true
grep -q ' spawn ' "$work/desktop-play.txt" || fail "the session reached no play (no spawn line)"
if ! diff -u "$work/desktop-play.txt" "$work/replay-play.txt" >"$work/diff.txt"; then
  sed 's/^/  /' "$work/diff.txt" | head -n 60
  fail "the replay's play lines differ from the session's"
fi
echo "desktop replay: $(wc -l <"$work/desktop-play.txt") play lines the same in the session and its replay"
