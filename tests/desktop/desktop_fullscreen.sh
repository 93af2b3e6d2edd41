#!/usr/bin/env bash
# The desktop build's own keys under a window manager (openbox): Alt+Enter
# makes the window cover the screen with the largest 1.51 picture that fits
# centred, black bars beside it, the menu bar over it while the pointer is at the
# top; Alt+Enter again gives back the window where it was, and pelikor.ini
# keeps that rectangle; --fullscreen starts in it and Alt+Enter gives the
# stored window. F12 writes the picture as a PNG of its own size in
# the working directory, twice in a second under two names, and traces it.
# Usage: desktop_fullscreen.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/desktop_session.sh"

xvfb_start "$work" wm || fail "no X server"
fullscreen() { xprop -id "$wid" _NET_WM_STATE 2>/dev/null | grep -q FULLSCREEN; }
# The bounding box of what is not black in a rectangle of a picture: w h x y.
lit() { convert "$1" -crop "$2" +repage -fuzz 2% -trim -format '%w %h %X %Y\n' info: | tr -d +; }
near() { [ "$(( $1 - $2 ))" -ge -1 ] && [ "$(( $1 - $2 ))" -le 1 ]; }

read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
start_game() {
  rm -f "$work/trace.txt"
  (cd "$work" && PELIKOR_TRACE="$work/trace.txt" SDL_AUDIODRIVER=dummy exec "$build/pelikor" "$@" >"$work/game.log" 2>&1) &
  game_pid=$!
  wait_for 20 xdotool search --name '^Pelikor$' >/dev/null || fail "no window"
  wid=$(xdotool search --name '^Pelikor$' | head -n 1)
  wait_for 10 settled || fail "the window did not settle"
  wait_for 20 traced ModeOpening || fail "the logo did not end"
}
end_game() {
  xdotool key Escape
  wait_for 10 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "Escape did not end the program"
  wait "$game_pid" || fail "the program ended with status $?"
  game_pid=""
}

start_game
windowed=$(inner)
placed=$(outer)
xdotool mousemove 300 400
xdotool windowfocus --sync "$wid"

# Alt+Enter: the whole screen, the largest 1.51 picture that fits, centred.
xdotool key alt+Return
wait_for 10 fullscreen || fail "Alt+Enter did not make the window fullscreen"
settles_at inner_at "0 0 $screen_w $screen_h" || fail "fullscreen window at $(inner), not over the ${screen_w}x$screen_h screen"
sleep 1
import -window root "$work/fullscreen.png"
read -r want_w want_h < <(fit_picture "$screen_w" "$screen_h")
want_left=$(( (screen_w - want_w) / 2 ))
want_top=$(( (screen_h - want_h) / 2 ))
read -r gw gh gx gy < <(lit "$work/fullscreen.png" "${screen_w}x${screen_h}+0+0")
near "$gw" "$want_w" && near "$gx" "$want_left" && near "$gh" "$want_h" && near "$gy" "$want_top" ||
  fail "fullscreen picture ${gw}x${gh} at $gx,$gy; want ${want_w}x$want_h at $want_left,$want_top"
if [ "$want_top" -gt 0 ]; then
  bar=$(convert "$work/fullscreen.png" -crop "${screen_w}x${want_top}+0+0" +repage -format '%[fx:maxima.r]' info:)
  [ "$bar" = 0 ] || fail "the bar above the fullscreen picture is not black (the menu bar shown with the pointer away?)"
fi
traced ModeTitle && fail "the Enter of Alt+Enter reached the game: the opening went on to the title"

# The menu bar comes over the top of the screen while the pointer is there.
xdotool mousemove 300 2
sleep 1
import -window root "$work/menu.png"
menu_lit=$(convert "$work/menu.png" -crop "${screen_w}x10+0+0" +repage -format '%[fx:mean]' info:)
awk -v m="$menu_lit" 'BEGIN { exit !(m > 0.5) }' || fail "no menu bar with the pointer at the top (mean $menu_lit)"
xdotool mousemove 300 400

# F12 twice within a second: two PNGs of the picture's size, both traced,
# and nothing else happens.
lines_before=$(wc -l <"$work/trace.txt")
xdotool key F12 key F12
wait_for 10 bash -c "[ \$(grep -c 'screenshot \"pelikor-' '$work/trace.txt') -ge 2 ]" || fail "F12 traced no two screenshots"
mapfile -t shots < <(grep -o 'screenshot "pelikor-[0-9]\{8\}-[0-9]\{6\}\(-[0-9]*\)\?\.png"' "$work/trace.txt" |
  sed 's/screenshot "//; s/"$//')
[ "${#shots[@]}" -eq 2 ] && [ "${shots[0]}" != "${shots[1]}" ] || fail "screenshots traced as: ${shots[*]}"
for shot in "${shots[@]}"; do
  [ -f "$work/$shot" ] || fail "no file $shot"
  size=$(identify -format '%m %w %h' "$work/$shot")
  [ "$size" = "PNG $want_w $want_h" ] || fail "$shot is '$size', not a PNG of the ${want_w}x$want_h picture"
done
sleep 1
others=$(tail -n +"$(( lines_before + 1 ))" "$work/trace.txt" | grep -v ' screenshot ' || true)
[ -z "$others" ] || fail "F12 did more than a screenshot: $others"

# Alt+Enter again: the window comes back where it was.
xdotool key alt+Return
wait_for 10 bash -c "! xprop -id $wid _NET_WM_STATE | grep -q FULLSCREEN" || fail "Alt+Enter did not leave fullscreen"
settles_at inner_at "$windowed" || fail "left fullscreen at $(inner), not at $windowed"
# Enter alone still reaches the game.
xdotool key Return
wait_for 10 traced ModeTitle || fail "Enter did not take the opening to the title"
end_game
stored=$(head -n 1 "$work/pelikor.ini" | cut -d ' ' -f 1-4)
[ "$stored" = "$placed" ] || fail "pelikor.ini stored $stored, not the window's $placed"

# --fullscreen: the run starts over the whole screen, and Alt+Enter gives the
# window pelikor.ini stored.
start_game --fullscreen
wait_for 10 fullscreen || fail "--fullscreen did not start fullscreen"
settles_at inner_at "0 0 $screen_w $screen_h" || fail "--fullscreen window at $(inner)"
xdotool windowfocus --sync "$wid"
xdotool key alt+Return
wait_for 10 bash -c "! xprop -id $wid _NET_WM_STATE | grep -q FULLSCREEN" || fail "Alt+Enter did not leave --fullscreen"
settles_at outer_at "$stored" || fail "left --fullscreen at $(outer), not at the stored $stored"
end_game
[ "$(head -n 1 "$work/pelikor.ini" | cut -d ' ' -f 1-4)" = "$stored" ] || fail "a fullscreen run changed pelikor.ini"
echo "desktop fullscreen: ${screen_w}x$screen_h with a ${gw}x$gh picture at $gx,$gy, restored to $windowed, screenshots ${shots[*]}"
