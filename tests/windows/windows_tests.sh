#!/usr/bin/env bash
# The Windows build under Wine, after tools/windows.sh --tests:
#   - pelikor-run.exe gives the Linux runner's traces, PNGs and WAV byte for
#     byte (the music silent on both sides: Wine has no MIDI device here);
#   - every test program passes, each run once in one Wine process: the
#     golden traces among them, run through pelikor-run.exe;
#   - pelikor.exe from the unzipped folder under Xvfb: it starts, Enter
#     reaches play, F12 writes a PNG, Exit leaves pelikor.ini in
#     %APPDATA%\Pelikor with --data-home;
#   - the installer installs silently (/S), its Start-menu shortcut starts
#     the game with --data-home, and the uninstaller keeps the scores.
# Usage: windows_tests.sh LINUX_BUILD_DIR   (from the top of the tree)
set -euo pipefail
# Standard input may be closed where the suite runs unattended; a program
# (Wine's client among them) would then take descriptor 0 for a file or a
# socket of its own and misread it.
exec </dev/null
linux=$(cd "$1" && pwd)
top=$PWD
out=$top/build-windows
build=$out/game
version=$(sed -n 's/^project(Pelikor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=pelikor-$version-win64
jobs=${PELIKOR_JOBS:-$(nproc)}
work=$(mktemp -d /tmp/pelikor-windows-XXXXXX)
source tests/desktop/xvfb_session.sh
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# A prefix of the run's own, 64-bit only; no audio drivers, so the sound
# goes nowhere and the music says once that there is no MIDI device.
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv="
# The display first: Wine's desktop process takes the one it starts with.
xvfb_start "$work" || fail "no X server"
wineboot -i >/dev/null 2>&1
appdata=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming

# --- pelikor-run.exe against the Linux runner ------------------------------
# Each case: a name, a script (may be empty) and the runner's options.
compare_runs() { # NAME SCRIPT OPTION...
  local case=$1 script=$2
  shift 2
  local l=$work/runs/$case/linux w=$work/runs/$case/windows
  mkdir -p "$l" "$w"
  printf '%b' "$script" >"$work/runs/$case/script.txt"
  (cd "$l" && PELIKOR_SOUNDFONT=/nonexistent "$linux/pelikor-run" --script ../script.txt "$@" \
    --trace trace.txt >log.txt 2>&1) || { fail "$case: the Linux runner failed"; return; }
  (cd "$w" && timeout -s KILL 600 wine "$build/pelikor-run.exe" --script ../script.txt "$@" --trace trace.txt >log.txt 2>&1) ||
    { fail "$case: pelikor-run.exe failed: $(head -3 "$w/log.txt")"; return; }
  local differ=""
  for f in $(cd "$l" && ls | grep -v '^log.txt$'); do
    cmp -s "$l/$f" "$w/$f" || differ+=" $f"
  done
  [ "$(cd "$l" && ls)" = "$(cd "$w" && ls)" ] || differ+=" (the files written)"
  if [ -n "$differ" ]; then fail "$case: differs:$differ"; else pass "$case: $(ls "$l" | grep -vc '^log.txt$') files the same"; fi
}
compare_runs modes '3000 tap RETURN\n5000 tap RETURN\n6500 tap RETURN\n7000 down SPACE\n9000 png play.png\n20000 up SPACE\n' \
  --until 30000 --wav sound.wav --workdir .
compare_runs truecolor '3000 tap RETURN\n5000 tap RETURN\n6500 tap RETURN\n8000 png play.png\n' \
  --until 10000 --display truecolor --workdir .
# The complete game, both play-throughs, with pictures on the way.
compare_runs complete_game '60000 png a.png\n600000 png b.png\n1800000 png c.png\n' \
  --autopilot --invulnerable --until 4000000 --workdir . --polygons polygons.txt
# The unzipped game in a folder of non-ASCII letters, with such names for
# its script, trace, picture and working folder: the same files as Linux's.
unicode="$work/Zürich 日本"
mkdir -p "$unicode/linux" "$unicode/windows" "$unicode/Spielstand-é"
(cd "$unicode" && unzip -q "$out/$name.zip")
printf '3000 tap RETURN\n5000 tap RETURN\n6500 tap RETURN\n8000 png bild-ä.png\n' >"$unicode/skript-ö.txt"
(cd "$unicode/linux" && PELIKOR_SOUNDFONT=/nonexistent "$linux/pelikor-run" --script ../skript-ö.txt --until 9000 \
  --trace spur-ü.txt --workdir . >/dev/null 2>&1)
(cd "$unicode/windows" && timeout -s KILL 600 wine "../$name/pelikor-run.exe" --script ../skript-ö.txt --until 9000 --trace spur-ü.txt \
  --workdir ../Spielstand-é >/dev/null 2>&1) || true
if cmp -s "$unicode/linux/spur-ü.txt" "$unicode/windows/spur-ü.txt" &&
  cmp -s "$unicode/linux/bild-ä.png" "$unicode/windows/bild-ä.png" && [ -f "$unicode/Spielstand-é/pelikor.ini" ]; then
  pass "non-ASCII names: the same trace and picture"
else
  fail "non-ASCII names: $(ls "$unicode/windows" "$unicode/Spielstand-é" 2>&1 | tr '\n' ' ')"
fi

# --- the test programs, each once ------------------------------------------
if ls "$build"/*_tests.exe >/dev/null 2>&1; then
  mkdir -p "$work/tests"
  # Side by side, as many as there are jobs; the X server runs in the
  # background too, so each run is waited for by its own id. A program
  # that hangs is killed after the limit, its log ending at the case that
  # was running.
  limit=900
  pids=()
  for exe in "$build"/*_tests.exe; do
    t=$(basename "$exe" .exe)
    mkdir -p "$work/tests/$t"
    # The status is kept whatever it is: under -e a failing program would
    # otherwise end the subshell before it is written.
    (
      cd "$work/tests/$t"
      status=0
      SDL_AUDIODRIVER=dummy timeout -s KILL "$limit" wine "$exe" >"$work/tests/$t.txt" 2>&1 || status=$?
      echo "$status" >"$work/tests/$t.status"
    ) &
    pids+=($!)
    if [ "${#pids[@]}" -ge "$jobs" ]; then
      wait "${pids[0]}"
      pids=("${pids[@]:1}")
    fi
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  for exe in "$build"/*_tests.exe; do
    t=$(basename "$exe" .exe)
    # A program that died before its summary has no "ran" line: say so, not stop here.
    ran=$(grep -Eo '[0-9]+ tests? from [0-9]+ test suites? ran' "$work/tests/$t.txt" | head -1 || true)
    skipped=$(grep -Eo 'SKIPPED \] [0-9]+' "$work/tests/$t.txt" | grep -Eo '[0-9]+$' || echo 0)
    status=$(cat "$work/tests/$t.status" 2>/dev/null || echo "not written")
    if [ "$status" = 0 ]; then
      pass "$t: $ran, $skipped skipped"
    elif [ "$status" = 137 ]; then
      fail "$t: killed after $limit s; its log ends:"
      tail -n 15 "$work/tests/$t.txt" | sed 's/^/    /'
    else
      # Said in full either way; then the failed cases once more, alone: Wine
      # on a loaded machine has failed a program once in a dozen runs that
      # passed again, and a fault of ours fails the second run too.
      echo "$t: status $status"
      failed=$(grep -E '^\[  FAILED  \] .* \([0-9]+ ms\)$' "$work/tests/$t.txt" | sed -E 's/^\[  FAILED  \] ([^ ]+) .*/\1/' |
        paste -sd: || true)
      if [ -n "$failed" ]; then
        grep -E '^\[  FAILED  \]' "$work/tests/$t.txt" | sed 's/^/    /' | head -40 || true
      else
        echo "    no case failed: it stopped; its log ends:"
        tail -n 15 "$work/tests/$t.txt" | sed 's/^/    /'
      fi
      again=0
      (cd "$work/tests/$t" && SDL_AUDIODRIVER=dummy timeout -s KILL "$limit" wine "$exe" ${failed:+--gtest_filter="$failed"} \
        >"$work/tests/$t.again.txt" 2>&1) || again=$?
      if [ "$again" = 0 ]; then
        pass "$t: ${failed:-the whole program} passed when run again alone (the first run's failure is above)"
      else
        fail "$t: failed again, status $again:"
        grep -E '^\[  FAILED  \]' "$work/tests/$t.again.txt" | sed 's/^/    /' | head -40 || true
        tail -n 15 "$work/tests/$t.again.txt" | sed 's/^/    /'
      fi
    fi
  done
fi

# --- pelikor.exe on a display ----------------------------------------------
wait_for() { # SECONDS COMMAND...
  local end=$((SECONDS + $1))
  shift
  while ! "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}
traced() { grep -q "$1" "$work/trace.txt" 2>/dev/null; }
# Plays from Enter to Exit in the program started by "$@" (a wine command
# line), with F12 on the way.
play_once() { # WHAT COMMAND...
  local what=$1
  shift
  rm -f "$work/trace.txt"
  PELIKOR_TRACE="$(winepath -w "$work")\\trace.txt" SDL_AUDIODRIVER=dummy "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  wait_for 60 traced ModeOpening || { fail "$what: the game did not reach the opening"; cat "$work/game.log"; return; }
  local wid
  wid=$(xdotool search --name '^Pelikor$' | head -n 1)
  xdotool windowfocus "$wid" 2>/dev/null || true
  for mode in ModeTitle ModeStageIntro ModePlaying; do
    xdotool key --window "$wid" Return
    wait_for 20 traced $mode || { fail "$what: Enter did not reach $mode"; return; }
  done
  xdotool key --window "$wid" F12
  wait_for 10 traced screenshot || fail "$what: F12 wrote no screenshot"
  xdotool key --window "$wid" Escape
  # The Start menu's way of starting may hand the game on and end at once:
  # the game's own process is the one to wait for.
  gone() { ! kill -0 "$game_pid" 2>/dev/null && ! pgrep -f 'pelikor\.exe' >/dev/null; }
  wait_for 20 gone || { fail "$what: Exit did not end the game"; return; }
  game_pid=""
  pass "$what: started, played, took a screenshot and left"
}
mkdir -p "$work/unzipped"
(cd "$work/unzipped" && unzip -q "$out/$name.zip")
rm -rf "$appdata/Pelikor"
(cd "$work/unzipped/$name" && play_once "the unzipped game" wine pelikor.exe --data-home)
if [ -f "$appdata/Pelikor/pelikor.ini" ] && ls "$appdata"/Pelikor/pelikor-*.png >/dev/null 2>&1; then
  pass "pelikor.ini and the screenshot in %APPDATA%\\Pelikor"
else
  fail "no pelikor.ini or screenshot in %APPDATA%\\Pelikor: $(ls "$appdata/Pelikor" 2>&1)"
fi
# --help on standard output from the window program.
help=$(cd "$work/unzipped/$name" && wine pelikor.exe --help 2>&1 || true)
case $help in *--data-home*) pass "pelikor.exe --help" ;; *) fail "pelikor.exe --help printed: $help" ;; esac

# --- the installer ---------------------------------------------------------
timeout -s KILL 300 wine "$out/$name-setup.exe" /S
programs=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/Pelikor
link=$appdata/Microsoft/Windows/Start\ Menu/Programs/Pelikor.lnk
if [ -f "$programs/pelikor.exe" ] && [ -f "$link" ]; then pass "silent install"; else fail "silent install: nothing installed"; fi
rm -rf "$appdata/Pelikor"
# The shortcut as the Start menu starts it.
(cd "$work" && play_once "the Start-menu shortcut" wine start /wait /unix "$link")
[ -f "$appdata/Pelikor/pelikor.ini" ] && pass "the shortcut's game keeps pelikor.ini in %APPDATA%\\Pelikor" ||
  fail "the shortcut's game left no pelikor.ini in %APPDATA%\\Pelikor"
timeout -s KILL 300 wine "$programs/uninstall.exe" /S _?="$(winepath -w "$programs")"
if [ ! -e "$programs/pelikor.exe" ] && [ ! -e "$link" ] && [ -f "$appdata/Pelikor/pelikor.ini" ]; then
  pass "silent uninstall: the game gone, the scores kept"
else
  fail "silent uninstall: $(ls "$programs" 2>&1 | head -3), scores: $(ls "$appdata/Pelikor" 2>&1 | head -3)"
fi

# Asked on the command line, the uninstaller takes the scores too.
timeout -s KILL 300 wine "$out/$name-setup.exe" /S
timeout -s KILL 300 wine "$programs/uninstall.exe" /S /REMOVESCORES _?="$(winepath -w "$programs")"
if [ ! -e "$programs/pelikor.exe" ] && [ ! -e "$appdata/Pelikor" ]; then
  pass "silent uninstall with /REMOVESCORES: the scores gone too"
else
  fail "uninstall /REMOVESCORES left: $(ls "$appdata/Pelikor" 2>&1 | head -3)"
fi

echo "Windows: $failures failed"
[ "$failures" -eq 0 ]
