#!/usr/bin/env bash
# The desktop program's command line without a display: --help and --version
# print and succeed before the host starts, a fault names the option and
# fails, and --data-home makes the user's data folder before the game starts
# (and then finds no display).
# Usage: command_line.sh PELIKOR VERSION
set -uo pipefail
game=$(realpath "$1") version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export XDG_DATA_HOME="$work/xdg/data"
cd "$work"
faults=0
fail() { echo "FAIL: $*"; faults=$((faults + 1)); }

# ARGS | exit status | text on stdout | text on stderr ("-": none at all)
while IFS='|' read -r args status out err; do
  # shellcheck disable=SC2086
  "$game" $args >"$work/out" 2>"$work/err"
  got=$?
  [ "$got" = "$status" ] || fail "pelikor $args: exit $got, wanted $status"
  [ -z "$out" ] || grep -qF -- "$out" "$work/out" || fail "pelikor $args: no '$out' on stdout"
  if [ "$err" = - ]; then
    [ ! -s "$work/err" ] || fail "pelikor $args: wrote to stderr: $(cat "$work/err")"
  else
    grep -qF -- "$err" "$work/err" || fail "pelikor $args: no '$err' on stderr: $(cat "$work/err")"
  fi
done <<TABLE
--help|0|--data-home|-
-h|0|Usage: pelikor [OPTION]...|-
--help --bogus|0|--fullscreen|-
--version|0|pelikor $version|-
--version --help|0|pelikor $version|-
--bogus|2||unknown option '--bogus'
--fullscreen --data-home --bogus|2||unknown option '--bogus'
stage2|2||unexpected argument 'stage2'
--fullscreen|1||no display
TABLE

# Output that can't be written is a failure, not a silent success.
"$game" --help >/dev/full 2>/dev/null && fail "pelikor --help >/dev/full succeeded"
"$game" --version >/dev/full 2>/dev/null && fail "pelikor --version >/dev/full succeeded"

# The faults above made no folder; --data-home makes it, private, and
# the game's files go there, not here.
[ ! -e "$XDG_DATA_HOME" ] || fail "a folder was made without --data-home"
"$game" --data-home >/dev/null 2>"$work/err"
[ $? = 1 ] || fail "pelikor --data-home without a display did not fail"
[ -d "$XDG_DATA_HOME/pelikor" ] || fail "--data-home did not make $XDG_DATA_HOME/pelikor"
[ "$(stat -c %a "$XDG_DATA_HOME/pelikor")" = 700 ] || fail "$XDG_DATA_HOME/pelikor is not private"
# A folder that can't be made is reported, and the game goes on where it is.
XDG_DATA_HOME="$work/out/data" "$game" --data-home >/dev/null 2>"$work/err"
grep -qF "cannot work in $work/out/data/pelikor" "$work/err" || fail "no message for a data folder that can't be made"
grep -qF "no display" "$work/err" || fail "the game did not go on after the data folder failed"
[ -z "$(ls "$work" | grep -v -e '^xdg$' -e '^out$' -e '^err$')" ] || fail "files left in the working directory: $(ls "$work")"

[ "$faults" = 0 ] || exit 1
echo "command line: help, version, faults and --data-home all fine"
