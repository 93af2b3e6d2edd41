#!/usr/bin/env bash
# The desktop build ended from outside: the terminal it runs from closed
# (SIGHUP), a kill (SIGTERM), Ctrl+C (SIGINT). Each time the game saves
# pelikor.ini, writes the engine's report and exits with status 0.
# Usage: desktop_signals.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/desktop_session.sh"

xvfb_start "$work" || fail "no X server"
ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# Job control: a background job of a script would otherwise start with
# SIGINT ignored, and the game rightly keeps a signal ignored from the start.
set -m
for signal in HUP TERM INT; do
  rm -rf "$work/game" "$work/trace.txt"
  mkdir "$work/game"
  (cd "$work/game" && PELIKOR_TRACE="$work/trace.txt" SDL_AUDIODRIVER=dummy exec "$build/pelikor" >"$work/game.log" 2>&1) &
  game_pid=$!
  wait_for 20 traced ModeLogo || fail "SIG$signal: the game did not start"
  sleep 0.5
  kill -s "$signal" "$game_pid"
  wait_for 20 ended || fail "SIG$signal did not end the game"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "SIG$signal: exit status $status"
  [ -s "$work/game/pelikor.ini" ] || fail "SIG$signal: no pelikor.ini saved"
  [ -f "$work/game/kvdebug.txt" ] || fail "SIG$signal: no kvdebug.txt written"
  traced 'music "close bgm"' || fail "SIG$signal: the music was not closed"
done
echo "desktop signals: SIGHUP, SIGTERM and SIGINT each saved and ended the game"
