#!/usr/bin/env bash
# The desktop build in a real X server under a window manager: it opens its
# window with the menu bar; Escape closes an open menu and the game goes on;
# the game keeps running while the help window is open, and the keys typed
# as the help window or the About box closes reach the game (F9, Escape);
# with a menu open the pointer on another title opens that one; the About
# box is a modal dialog of the game's window that cannot be maximized and
# minimizes with it, the help window a dialog beside it;
# it leaves a pelikor.ini that reads back cleanly; what SDL's disk audio
# driver received from it is not silent.
# Usage: desktop_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/desktop_session.sh"

xvfb_start "$work" wm || fail "no X server"
focused() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$1" ]; }
alive() { kill -0 "$game_pid" 2>/dev/null; }
ended() { ! alive; }
# Mean grey level of a WxH+X+Y part of a screenshot, 0 to 1.
grey() { convert "$1" -crop "$2" -colorspace Gray -format '%[fx:mean]' info:; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
shot() { rm -f "$work/$1.png"; timeout 10 import -window "$wid" "$work/$1.png" 2>/dev/null; }

(cd "$work" && LC_ALL=C.UTF-8 PELIKOR_TRACE="$work/trace.txt" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" exec "$build/pelikor" >"$work/game.log" 2>&1) &
game_pid=$!
wait_for 20 xdotool search --name '^Pelikor$' >/dev/null || fail "no window"
wid=$(xdotool search --name '^Pelikor$' | head -n 1)
xdotool windowfocus "$wid" 2>/dev/null || true
wait_for 20 traced ModeOpening || fail "the logo did not end"
# The opening's music begins with the mode; let it sound a while.
sleep 2

shot shot
# The menu bar is a light strip over the dark picture.
bar=$(convert "$work/shot.png" -crop 300x8+0+4 -colorspace Gray -format '%[fx:mean]' info:)
pic=$(convert "$work/shot.png" -crop 300x100+0+200 -colorspace Gray -format '%[fx:mean]' info:)
awk -v b="$bar" -v p="$pic" 'BEGIN { exit !(b > 0.6 && p < 0.5) }' || fail "no menu bar in the screenshot (bar $bar, picture $pic)"

# The Game menu, opened with the mouse, drops over the picture below its title.
menu_shown() { shot menu && above "$(grey "$work/menu.png" 80x40+8+30)" 0.8; }
menu_hidden() { shot menu && ! above "$(grey "$work/menu.png" 80x40+8+30)" 0.8; }
wait_for 10 settled || fail "the window did not settle in its frame"
read -r wx wy < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
xdotool mousemove $((wx + 25)) $((wy + 9)) click 1
wait_for 5 menu_shown || fail "the Game menu did not open"
# With the menu open, the pointer on the next title opens that one instead.
option_shown() { shot menu && above "$(grey "$work/menu.png" 80x40+70+30)" 0.8 && ! above "$(grey "$work/menu.png" 40x40+8+100)" 0.8; }
xdotool mousemove $((wx + 45)) $((wy + 9)) mousemove $((wx + 65)) $((wy + 9)) mousemove $((wx + 75)) $((wy + 9))
wait_for 5 option_shown || fail "moving to the Option title with the Game menu open did not switch menus"
xdotool key Escape
if ! wait_for 5 menu_hidden; then
  alive || fail "Escape with the menu open ended the program"
  fail "Escape did not close the menu"
fi
sleep 0.5
alive || fail "Escape with the menu open ended the program"
shot before; sleep 0.5; shot after
[ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" != 0 ] || fail "no frames after the menu closed"

xdotool key F2
wait_for 10 traced ModeStageIntro || fail "F2 did not start a game"
xdotool key F1
wait_for 10 focused "Pelikor Help" || fail "the help window did not take the keyboard"
dialog_of_game "$(xdotool search --name '^Pelikor Help$' | head -n 1)" "the help window" beside
wait_for 10 traced ModePlaying || fail "the stage intro stood still while the help window was open"
# The help window takes the first Escape; what follows is the game's.
xdotool key Escape F9
wait_for 10 traced ModeHighScore || fail "F9 after closing the help window did not reach the game"
alive || fail "Escape in the help window ended the program"

xdotool key F10
wait_for 10 focused ABOUT || fail "the About box did not take the keyboard"
about=$(xdotool search --name '^ABOUT$' | head -n 1)
dialog_of_game "$about" "the About box"
keep_picture about ABOUT
minimized_together "$about" "the About box"
wait_for 10 focused ABOUT || fail "the About box did not take the keyboard back"
xdotool key Escape Escape
wait_for 10 ended || fail "Escape after the About box did not end the program"
wait "$game_pid" || fail "the program ended with status $?"
game_pid=""
[ -s "$work/pelikor.ini" ] || fail "no pelikor.ini written"
"$build/pelikor-run" --ini "$work/pelikor.ini" --until 100 --trace "$work/readback.txt"
if grep -q msgbox "$work/readback.txt"; then fail "pelikor.ini did not read back cleanly"; fi
# The device asks for 16-bit stereo; the rate does not change the level.
rms=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/audio.raw" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }')
awk -v r="${rms:-0}" 'BEGIN { exit !(r > 0.002) }' || fail "the audio device received silence (RMS ${rms:-none})"
echo "desktop end-to-end: window, menu bar and its keys, help beside the game, keys after About, pelikor.ini all fine"
