#!/usr/bin/env bash
# pelikor-run built to WebAssembly (tools/web.sh) and run under node gives
# the native runner's traces, PNGs, WAVs and saved files byte for byte:
# 32-bit long and pointers, emscripten's libc and libc++ are where the two
# could part. The music is silent on both sides (the native runner has no
# soundfont; under node there is no page to play it).
# Usage: tests/web/node_runner_tests.sh NATIVE_BUILD_DIR   (from the top of the tree)
set -euo pipefail
native=$(cd "$1" && pwd)/pelikor-run
runner=$PWD/build-web/runner/pelikor-run.js
[ -x "$native" ] || { echo "node_runner_tests: $native is missing" >&2; exit 2; }
[ -f "$runner" ] || { echo "node_runner_tests: $runner is missing (bash tools/web.sh --no-serve builds it)" >&2; exit 2; }
work=$(mktemp -d /tmp/pelikor-node-XXXXXX)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}
pass() {
  echo "ok: $*"
  passed=$((passed + 1))
}

# Each case: a name, a script (may be empty) and the runner's options.
compare_runs() { # NAME SCRIPT OPTION...
  local case=$1 script=$2
  shift 2
  local n=$work/$case/native w=$work/$case/node
  mkdir -p "$n" "$w"
  printf '%b' "$script" >"$work/$case/script.txt"
  (cd "$n" && PELIKOR_SOUNDFONT=/nonexistent "$native" --script ../script.txt "$@" --trace trace.txt >log.txt 2>&1) ||
    { fail "$case: the native runner failed: $(head -3 "$n/log.txt")"; return; }
  # node 18 and later fetch on their own, which emscripten 3.1.6's loader
  # takes for a browser's.
  (cd "$w" && node --no-experimental-fetch "$runner" --script ../script.txt "$@" --trace trace.txt >log.txt 2>&1) ||
    { fail "$case: the runner under node failed: $(head -3 "$w/log.txt")"; return; }
  local differ=""
  for f in $(cd "$n" && ls | grep -v '^log.txt$'); do
    cmp -s "$n/$f" "$w/$f" || differ+=" $f"
  done
  [ "$(cd "$n" && ls)" = "$(cd "$w" && ls)" ] || differ+=" (the files written)"
  if [ -n "$differ" ]; then fail "$case: differs:$differ"; else pass "$case: $(ls "$n" | grep -vc '^log.txt$') files the same"; fi
}

# The modes from the logo into play, fire held, with the sound.
compare_runs modes '3000 tap RETURN\n5000 tap RETURN\n6500 tap RETURN\n7000 down SPACE\n9000 png play.png\n20000 up SPACE\n' \
  --until 30000 --wav sound.wav --workdir .
compare_runs truecolor '3000 tap RETURN\n5000 tap RETURN\n6500 tap RETURN\n8000 png play.png\n' \
  --until 10000 --display truecolor --workdir .
# Each bomb, the first boss, the game lost and a name into the table.
compare_runs boss_and_name '3000 tap RETURN\n5000 tap RETURN\n6500 tap RETURN\n7000 down SPACE\n12000 tap Z\n16000 tap X\n20000 tap C\n22000 boss\n30000 png boss.png\n60000 answer GOLDEN\n' \
  --until 70000 --wav sound.wav --workdir .
# The complete game, both play-throughs, with pictures on the way.
compare_runs complete_game '60000 png a.png\n600000 png b.png\n1800000 png c.png\n' \
  --autopilot --invulnerable --until 4000000 --workdir . --polygons polygons.txt

echo "node runner: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
