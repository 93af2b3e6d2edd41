#!/usr/bin/env bash
# A game played through to the name entry under a window manager, as a
# player would: Fire rebound to F in the Controls dialog fires, P pauses
# the game and P again goes on; fire held from the first frame of play to after the name
# box opens types nothing into it (its repeats are ignored until the key is
# let go), then a name typed with Enter closes it and stands in the table.
# Usage: desktop_player.sh BUILD_DIR  (PELIKOR_TEST_SCREEN sets the screen;
# PELIKOR_TEST_PICTURES=DIR keeps screenshots of the steps there)
set -euo pipefail
source "$(dirname "$0")/desktop_session.sh"

xvfb_start "$work" wm || fail "no X server"
focused() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$1" ]; }
(cd "$work" && LC_ALL=C.UTF-8 PELIKOR_TRACE="$work/trace.txt" SDL_AUDIODRIVER=dummy exec "$build/pelikor" >"$work/game.log" 2>&1) &
game_pid=$!
wait_for 20 xdotool search --name '^Pelikor$' >/dev/null || fail "no window"
wid=$(xdotool search --name '^Pelikor$' | head -n 1)
xdotool windowfocus --sync "$wid" 2>/dev/null || true
wait_for 20 traced ModeOpening || fail "the logo did not end"
# Option > Controls...: Fire's first key (Shift) becomes F.
wait_for 10 settled || fail "the window did not settle in its frame"
read -r wx wy < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
xdotool mousemove $((wx + 65)) $((wy + 9)) click 1
sleep 0.7
xdotool mousemove $((wx + 117)) $((wy + 172)) click 1
wait_for 10 focused Controls || fail "Option > Controls... did not open the Controls dialog"
cid=$(xdotool search --name '^Controls$' | head -n 1)
wait_for 10 settled "$cid" || fail "the Controls dialog did not settle in its frame"
dialog_of_game "$cid" "the Controls dialog"
read -r cx cy < <(xwininfo -id "$cid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
xdotool mousemove $((cx + 190)) $((cy + 156)) click 1  # Fire, first key: dialog units (95, 78)
sleep 0.5
xdotool key f
sleep 0.5
keep_picture controls Controls
xdotool key Return
wait_for 10 traced 'dialog-end "Controls" 1' || fail "the Controls dialog did not close"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key Return
wait_for 10 traced ModeTitle || fail "Enter did not reach the title"
xdotool key Return
wait_for 10 traced ModeStageIntro || fail "Enter did not start a game"
xdotool key Return
wait_for 10 traced ModePlaying || fail "Enter did not end the intro"

# The rebound key fires: F held alone destroys enemies.
xdotool keydown f
wait_for 20 traced ' destroy ' || fail "F, bound to Fire, did not fire"
xdotool keyup f

# P pauses: the picture stands with its overlay and nothing of the game
# happens (no spawn, shot or destroy line) until P again.
sleep 3
xdotool key p
wait_for 5 traced ' pause 1' || fail "P did not pause"
sleep 0.5
import -window "$wid" "$work/paused-a.png"
sleep 2
import -window "$wid" "$work/paused-b.png"
keep_picture paused
[ "$(compare -metric AE "$work/paused-a.png" "$work/paused-b.png" null: 2>&1)" = 0 ] || fail "the picture moved while paused"
xdotool key p
wait_for 5 traced ' pause 0' || fail "P again did not end the pause"
between=$(awk '/ pause 1$/ { on = 1; next } / pause 0$/ { on = 0 } on && / (spawn|destroy|bomb|item|ship-hit|mode) /' "$work/trace.txt")
[ -z "$between" ] || fail "the game went on while paused: $between"
spawns_after() { awk '/ pause 0$/ { on = 1; next } on && / spawn /' "$work/trace.txt" | grep -q spawn; }
wait_for 10 spawns_after || fail "the game did not go on after the pause"

# Fire held, drifting left, until the last ship is lost and the box opens.
xdotool keydown space keydown Left
wait_for 150 traced 'game-over' || fail "no game over"
wait_for 30 traced 'dialog "Your score is rank in!"' || fail "no name entry"
wait_for 10 focused "Your score is rank in!" || fail "the name box did not take the keyboard"
dialog_of_game "$(xdotool search --name '^Your score is rank in!$' | head -n 1)" "the name box"
sleep 1.5  # long enough for Space to repeat into the box
xdotool keyup Left keyup space
sleep 0.3
# An emptied box refused says why under the edit field and stays open.
xdotool key ctrl+a BackSpace Return
sleep 0.5
keep_picture refused "Your score is rank in!"
traced 'dialog-end "Your score' && fail "the name box closed without a name"
xdotool type --delay 80 Ace
xdotool key Return
wait_for 10 traced 'dialog-end "Your score is rank in!" 1' || fail "the name box did not close with a typed name"
grep -q 'dialog-stuck' "$work/trace.txt" && fail "the name box got stuck"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.5
xdotool key Escape
wait_for 10 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "Escape did not end the program"
wait "$game_pid" || fail "the program ended with status $?"
game_pid=""
row=$(sed -n '3,12p' "$work/pelikor.ini" | grep -E '^ +[0-9]+ +[0-9] +Ace ' || true)
[ -n "$row" ] || fail "the name typed is not in the table: $(sed -n '2,12p' "$work/pelikor.ini")"
grep -q '^keys.fire = 70 32 224$' "$work/pelikor.cfg" || fail "pelikor.cfg did not keep F for Fire: $(cat "$work/pelikor.cfg")"
echo "desktop player: F rebound to Fire fired, P paused, fire held into the name box typed nothing; 'Ace' stored as: $row"
