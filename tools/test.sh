#!/usr/bin/env bash
# Installs what is missing, checks the layout of the C++ files, builds
# everything, checks the names and runs the whole suite: the tests on the
# headless backend, each test program once more with its cases shuffled, the
# desktop tests under Xvfb, the tests again with AddressSanitizer and UBSan
# (three of the desktop tests among them), and a short libFuzzer run of every
# reader of outside bytes. PELIKOR_JOBS sets the job count (the cores by
# default); PELIKOR_SHUFFLE_SEED replays the order of a shuffled run. The logs
# go to a folder of their own, named and kept when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# Standard input may be closed where the suite runs unattended; a program
# (Wine's client among them) would then take descriptor 0 for a file or a
# socket of its own and misread it.
exec </dev/null
bash tools/install-deps.sh
source tools/fuzz-lib.sh
jobs=${PELIKOR_JOBS:-$(nproc)}
logs=$(mktemp -d "${TMPDIR:-/tmp}/pelikor-logs-XXXXXX")

# Whichever step failed, every sanitizer report in full and where the logs
# are; after a clean run the logs go.
finish() {
  local status=$? report
  if [ "$status" -eq 0 ]; then
    rm -rf "$logs"
    return
  fi
  for report in "$logs"/sanitizer/*; do
    [ -f "$report" ] || continue
    echo "---- sanitizer report $report"
    cat "$report"
  done
  echo "tools/test.sh failed (status $status); logs in $logs"
}
trap finish EXIT

# Each step's start and the time so far, so that a slow or stuck run shows
# where its time went.
step() { printf '== %s (at %d:%02d)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60)); }

step "layout"
bash tools/check-format.sh

step "build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELIKOR_WERROR=ON
cmake --build build -j "$jobs"
# The names after the build, which writes how each file is compiled.
step "names"
PELIKOR_JOBS="$jobs" bash tools/check-naming.sh
step "tests"
ctest --test-dir build --output-on-failure -j "$jobs" --output-log "$logs/ctest.txt"

# No case may depend on the ones run before it: a new order every run,
# printed so that a failure can be replayed. A program that hangs is
# stopped after the longest case's timeout (with KILL, which no signal
# handler of the program can take), its output written line by line so
# that its log ends at the case that hung.
seed=${PELIKOR_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}
step "shuffled runs, seed $seed"
shuffled() {
  local log status=0
  log="$logs/shuffled-$(basename "$1").txt"
  SDL_AUDIODRIVER=dummy PELIKOR_SOUNDFONT=/usr/share/sounds/sf2/TimGM6mb.sf2 \
    timeout -s KILL 900 stdbuf -oL -eL "$1" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1 || status=$?
  [ "$status" -eq 0 ] && return 0
  if [ "$status" -eq 137 ]; then
    echo "$1 was stopped after 900 s in the shuffled order of seed $seed; its log, $log, ends:"
  else
    echo "$1 failed (status $status) in the shuffled order of seed $seed; its log, $log, ends:"
  fi
  grep -E '^\[  FAILED  \]' "$log" || true
  tail -n 25 "$log" | sed 's/^/  /'
  return 1
}
export -f shuffled
export seed logs
ls build/*_tests | xargs -P "$jobs" -I{} bash -c 'shuffled {}'

# Undefined behaviour stops the process (the build doesn't let UBSan recover),
# and AddressSanitizer's reports go to files as well, so one from a game
# process whose exit a test doesn't look at still fails the run. Three
# desktop tests run the desktop program under both, one at a time as each
# has its own X server and window manager; the complete game, fullscreen
# and the package are left out (HACKING.md says why).
step "sanitizer build"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELIKOR_SANITIZE=ON -DPELIKOR_BENCH=OFF -DPELIKOR_WERROR=ON
cmake --build build-sanitize -j "$jobs"
mkdir -p "$logs/sanitizer"
sanitized() {
  ASAN_OPTIONS=detect_leaks=0:log_path="$logs/sanitizer/asan" UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure "$@"
}
step "sanitized tests"
sanitized -j "$jobs" -LE "desktop|long" --output-log "$logs/ctest-sanitize.txt"
sanitized -R '^desktop_(end_to_end|window_manager|replay)$' --output-log "$logs/ctest-sanitize-desktop.txt"
if [ -n "$(ls -A "$logs/sanitizer")" ]; then
  echo "sanitizer reports from processes whose tests passed"
  exit 1
fi

# The readers of outside bytes under libFuzzer, briefly, from their seed
# corpora: a smoke run that keeps the targets building and catches the
# shallow faults.
step "fuzz smoke run"
buildFuzzers "$jobs"
printf '%-10s %12s  %s\n' target executions result
for t in $(fuzzTargets); do
  runFuzzer "$t" "$logs/fuzz-$t" -max_total_time=10
done
echo "fuzz smoke run: every reader clean"

# The game for Windows, cross-built and run under Wine (its own script:
# PELIKOR_SKIP_WINDOWS=1 leaves it out).
if [ "${PELIKOR_SKIP_WINDOWS:-0}" != 1 ]; then
  step "Windows"
  PELIKOR_JOBS="$jobs" bash tools/test-windows.sh
fi
# The game for the browser, built with emscripten and run under node and in
# headless Chromium (PELIKOR_SKIP_WEB=1 leaves it out).
if [ "${PELIKOR_SKIP_WEB:-0}" != 1 ]; then
  step "web"
  PELIKOR_JOBS="$jobs" bash tools/test-web.sh
fi
step "all passed"
