# An X server of the test's own, sourced by the desktop scripts.
#   xvfb_start DIR [wm]  starts Xvfb on a display it picks itself (so a busy
#                        or shared machine cannot take it), exports DISPLAY
#                        and, with "wm", runs openbox to frame the windows;
#                        returns 1 with a message on stderr when it fails.
#                        The screen is PELIKOR_TEST_SCREEN (1024x768 unless
#                        set), so a script runs on any screen size.
#   xvfb_stop            ends both; safe to call more than once.
# -noreset keeps the server up when its last client goes, so a program that
# ends in the middle of a script does not take the display with it.
xvfb_pid=""
xvfb_wm_pid=""

xvfb_start() {
  local dir=$1 wm=${2:-}
  local fd_file="$dir/xvfb.display"
  : >"$fd_file"
  Xvfb -displayfd 3 -noreset -screen 0 "${PELIKOR_TEST_SCREEN:-1024x768}x24" -nolisten tcp 3>"$fd_file" >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local i
  for i in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
  if [ ! -s "$fd_file" ]; then
    echo "Xvfb did not start:" >&2
    sed 's/^/  xvfb: /' "$dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$fd_file")"
  for i in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  if ! xdpyinfo >/dev/null 2>&1; then
    echo "Xvfb did not answer on $DISPLAY" >&2
    return 1
  fi
  if [ "$wm" = wm ]; then
    openbox --sm-disable >"$dir/openbox.log" 2>&1 &
    xvfb_wm_pid=$!
    # openbox owns the screen once it has set the supporting-WM property.
    for i in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
  fi
  return 0
}

xvfb_stop() {
  [ -n "$xvfb_wm_pid" ] && kill "$xvfb_wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  xvfb_wm_pid=""
  xvfb_pid=""
  return 0
}
