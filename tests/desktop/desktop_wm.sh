#!/usr/bin/env bash
# The desktop build under a window manager that draws frames (openbox):
# runs in a row store the same window rectangle, the one the window really
# had; a second game at once opens aside of the first; a window maximized by the manager stays maximized, shows the game's
# 1.51 picture centred with black around it, and pelikor.ini keeps the
# restored rectangle whether the program ends maximized or restored; and
# without a display the program says why and fails.
# Usage: desktop_wm.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/desktop_session.sh"

xvfb_start "$work" wm || fail "no X server"
maximized() { xprop -id "$wid" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_VERT; }
stored() { head -n 1 "$work/pelikor.ini" | cut -d ' ' -f 1-4; }

start_game() {
  rm -f "$work/trace.txt"
  (cd "$work" && PELIKOR_TRACE="$work/trace.txt" SDL_AUDIODRIVER=dummy exec "$build/pelikor" >"$work/game.log" 2>&1) &
  game_pid=$!
  wait_for 20 xdotool search --name '^Pelikor$' >/dev/null || fail "no window"
  wid=$(xdotool search --name '^Pelikor$' | head -n 1)
  wait_for 10 settled || fail "the window did not settle in its frame"
}
end_game() {
  xdotool windowfocus "$wid" 2>/dev/null || true
  xdotool key Escape
  wait_for 10 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "Escape did not end the program"
  wait "$game_pid" || fail "the program ended with status $?"
  game_pid=""
}

# A first start writes the window it had; four more starts keep it.
start_game
end_game
first=$(stored)
for run in 2 3 4 5; do
  start_game
  settles_at outer_at "$first" || fail "run $run opened at $(outer), not at the stored $first"
  restored_inner=$(inner)
  end_game
  [ "$(stored)" = "$first" ] || fail "run $run stored $(stored) after reading $first"
done

# A second game while one runs opens a step aside, not exactly over it.
start_game
first_wid=$wid
(cd "$work" && SDL_AUDIODRIVER=dummy exec "$build/pelikor" >"$work/second.log" 2>&1) &
second_pid=$!
wait_for 20 bash -c "[ \$(xdotool search --name '^Pelikor\$' | wc -l) -ge 2 ]" || fail "no second window"
wid=$(xdotool search --name '^Pelikor$' | grep -v "^$first_wid\$" | head -n 1)
wait_for 10 settled || fail "the second window did not settle"
read -r sx sy _ <<<"$(outer)"
read -r fx fy _ <<<"$first"
[ "$sx" != "$fx" ] || [ "$sy" != "$fy" ] || fail "the second game opened exactly over the first, at $sx,$sy"
kill "$second_pid"
wait "$second_pid" 2>/dev/null || true
wid=$first_wid
end_game

# Maximized by the manager: it stays maximized and shows the largest 1.51
# picture that fits below the menu bar, centred, black around it.
read -r _ _ rw rh <<<"$restored_inner"
menu=$(( rh - rw * 100 / 151 ))
start_game
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
wait_for 10 maximized || fail "the manager did not maximize the window"
wait_for 20 traced ModeOpening || fail "the logo did not end"
sleep 2
maximized || fail "the window did not stay maximized"
wait_for 10 settled || fail "the maximized window did not settle"
read -r _ _ mw mh < <(inner)
import -window "$wid" "$work/maximized.png"
read -r want_w want_h < <(fit_picture "$mw" "$(( mh - menu ))")
want_left=$(( (mw - want_w) / 2 ))
want_top=$(( (mh - menu - want_h) / 2 ))
got=$(convert "$work/maximized.png" -crop "${mw}x$(( mh - menu ))+0+$menu" +repage -trim -format '%w %h %X %Y' info:)
read -r gw gh gx gy <<<"$got"
gx=${gx#+}; gy=${gy#+}
near() { [ "$(( $1 - $2 ))" -ge -1 ] && [ "$(( $1 - $2 ))" -le 1 ]; }
[ "$gw" -eq "$want_w" ] && near "$gx" "$want_left" && [ "$gh" -eq "$want_h" ] && near "$gy" "$want_top" ||
  fail "maximized ${mw}x${mh}: picture ${gw}x${gh} at $gx,$gy; want ${want_w}x${want_h} at $want_left,$want_top"
end_game
[ "$(stored)" = "$first" ] || fail "ending maximized stored $(stored), not the restored $first"

# Restored by the manager: the earlier window comes back.
start_game
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
wait_for 10 maximized || fail "the manager did not maximize the window"
sleep 1
wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
wait_for 10 bash -c "! xprop -id $wid _NET_WM_STATE | grep -q MAXIMIZED_VERT" || fail "the manager did not restore"
settles_at outer_at "$first" || fail "restored to $(outer), not to $first"
end_game
[ "$(stored)" = "$first" ] || fail "after a restore stored $(stored), not $first"

# No display: a message and a failing status, and the settings untouched.
before=$(md5sum <"$work/pelikor.ini")
set +e
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$build/pelikor" >"$work/nodisplay.log" 2>&1)
status=$?
set -e
[ "$status" -ne 0 ] || fail "without a display the program ended with status 0"
grep -q "no display" "$work/nodisplay.log" || fail "without a display nothing said why: $(cat "$work/nodisplay.log")"
[ "$(md5sum <"$work/pelikor.ini")" = "$before" ] || fail "a start without a display rewrote pelikor.ini"
echo "desktop under a window manager: $first kept over five runs, maximize ${mw}x${mh} with a ${gw}x${gh} picture at $gx,$gy, restore, no display exits $status"
