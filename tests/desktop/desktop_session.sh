# What every desktop script shares, sourced after `set -euo pipefail` with
# the build folder as $1: $build, a scratch $work, the X server of
# xvfb_session.sh, a cleanup that ends the game ($game_pid) and the server,
# fail (with the game's log and trace), wait_for and traced, and the game
# window's geometry (inner, outer) for $wid, waits for it to settle, and the
# picture that fits an area.
build=$(cd "$1" && pwd)
work=$(mktemp -d)
game_pid=""
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  xvfb_stop
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"
  [ -f "$work/trace.txt" ] && sed 's/^/  trace: /' "$work/trace.txt"
  exit 1
}
wait_for() {  # wait_for SECONDS COMMAND...
  local end=$(( SECONDS + $1 )); shift
  while ! "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}
traced() { grep -q "$1" "$work/trace.txt" 2>/dev/null; }
inner() {  # x y width height of the window inside its frame
  xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}
outer() {  # what the window occupies with its frame: left top width height
  local l r t b
  read -r l r t b < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  inner | awk -v l="$l" -v r="$r" -v t="$t" -v b="$b" '{ print $1 - l, $2 - t, $3 + l + r, $4 + t + b }'
}
# A busy manager takes its time over a frame, and the game places the window
# again once the frame is known: read the geometry only after these.
settled() {  # settled [WINDOW]: framed (under a manager) and still for 0.3 s
  local id=${1:-$wid} a
  [ -z "$xvfb_wm_pid" ] || xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' || return 1
  a=$(wid=$id inner); sleep 0.3; [ "$a" = "$(wid=$id inner)" ]
}
inner_at() { [ "$(inner)" = "$1" ]; }
outer_at() {  # outer_at RECT: framed, and the frame at RECT
  xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= [1-9]' && [ "$(outer)" = "$1" ]
}
# Waits for the window to be at what a test asserts and to stay there;
# false, with the place it settled at left to the message, when it never is.
settles_at() {  # settles_at inner_at|outer_at RECT
  wait_for 10 "$1" "$2" && wait_for 10 settled && "$1" "$2"
}
fit_picture() {  # fit_picture W H: the largest picture of the 1.51 shape in W x H, as "width height"
  if [ $(( $1 * 100 / 151 )) -le "$2" ]; then echo "$1 $(( $1 * 100 / 151 ))"; else echo "$(( $2 * 151 / 100 )) $2"; fi
}
keep_picture() {  # keep_picture NAME [WINDOW_NAME]: a screenshot into $PELIKOR_TEST_PICTURES, when set
  [ -n "${PELIKOR_TEST_PICTURES:-}" ] || return 0
  local id=root
  [ -n "${2:-}" ] && id=$(xdotool search --name "^$2\$" | head -n 1)
  import -window "$id" "$PELIKOR_TEST_PICTURES/$1-${PELIKOR_TEST_SCREEN:-1024x768}.png" 2>/dev/null || true
}
# dialog_of_game ID WHAT [beside]: the window is a dialog of the game's
# window to the manager, with no minimize or maximize function asked for;
# a modal one (unless "beside") is marked so and cannot be maximized.
# Openbox still draws a minimize button on every dialog: its minimize takes
# the game's window along, which minimized_together checks.
dialog_of_game() {
  local id=$1 what=$2 kind=${3:-modal}
  xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "$what is not a dialog to the window manager"
  xprop -id "$id" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$wid")" || fail "$what does not belong to the game's window"
  # Motif: flags, functions (minimize 8, maximize 16), decorations (32, 64).
  local flags functions decorations
  read -r flags functions decorations _ < <(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
  [ $(( flags & 3 )) -eq 3 ] || fail "$what asks nothing of the manager's functions and decorations: $flags"
  [ $(( functions & 24 )) -eq 0 ] || fail "$what asks for minimize or maximize: functions $functions"
  [ $(( decorations & 96 )) -eq 0 ] || fail "$what asks for minimize or maximize buttons: decorations $decorations"
  if [ "$kind" = modal ]; then
    xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "$what is not modal to the window manager"
    xprop -id "$id" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "$what can be maximized"
  fi
  return 0
}
iconic() { xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'; }
minimized_together() {  # minimized_together ID WHAT
  xdotool windowminimize "$1"
  wait_for 10 iconic "$1" || fail "the manager did not minimize $2"
  iconic "$wid" || fail "minimizing $2 left the game's window it holds on the screen"
  wmctrl -i -a "$1"
  wait_for 10 bash -c "! xprop -id $1 WM_STATE | grep -q Iconic && ! xprop -id $wid WM_STATE | grep -q Iconic" ||
    fail "$2 and the game's window did not come back together"
}
