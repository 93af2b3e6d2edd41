#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole suite:
# the tests on the headless backend, each test program once more with its
# cases shuffled, the desktop end-to-end test under Xvfb, the tests again
# with AddressSanitizer and UBSan, and a short libFuzzer run of every reader
# of outside bytes. PELIKOR_JOBS sets the job count (the cores by default);
# PELIKOR_SHUFFLE_SEED replays the order of a shuffled run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
source tools/fuzz-lib.sh
jobs=${PELIKOR_JOBS:-$(nproc)}
logs=$(mktemp -d /tmp/pelikor-test-XXXXXX)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELIKOR_WERROR=ON
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

# No case may depend on the ones run before it: a new order every run,
# printed so that a failure can be replayed.
seed=${PELIKOR_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}
echo "shuffled runs, seed $seed"
shuffled() {
  SDL_AUDIODRIVER=dummy PELIKOR_SOUNDFONT=/usr/share/sounds/sf2/TimGM6mb.sf2 \
    "$1" --gtest_shuffle --gtest_random_seed="$seed" >"$logs/$(basename "$1").txt" 2>&1 ||
    { echo "$1 failed in the shuffled order of seed $seed:"; grep -E '^\[  FAILED  \]' "$logs/$(basename "$1").txt"; return 1; }
}
export -f shuffled
export seed logs
ls build/*_tests | xargs -P "$jobs" -I{} bash -c 'shuffled {}'

# Undefined behaviour stops the process (the build doesn't let UBSan recover),
# and AddressSanitizer's reports go to files as well, so one from a game
# process whose exit a test doesn't look at still fails the run.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELIKOR_SANITIZE=ON -DPELIKOR_BENCH=OFF -DPELIKOR_WERROR=ON
cmake --build build-sanitize -j "$jobs"
mkdir -p "$logs/sanitizer"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=0:log_path="$logs/sanitizer/asan" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs" -LE "desktop|long")
if [ -n "$(ls -A "$logs/sanitizer")" ]; then
  cat "$logs/sanitizer"/*
  echo "sanitizer reports in $logs/sanitizer"
  exit 1
fi

# The readers of outside bytes under libFuzzer, briefly, from their seed
# corpora: a smoke run that keeps the targets building and catches the
# shallow faults.
buildFuzzers "$jobs"
printf '%-10s %12s  %s\n' target executions result
for t in $(fuzzTargets); do
  runFuzzer "$t" "$logs/fuzz-$t" -max_total_time=10
done
rm -rf "$logs"
echo "fuzz smoke run: every reader clean"

# The game for Windows, cross-built and run under Wine (its own script:
# PELIKOR_SKIP_WINDOWS=1 leaves it out).
if [ "${PELIKOR_SKIP_WINDOWS:-0}" != 1 ]; then
  PELIKOR_JOBS="$jobs" bash tools/test-windows.sh
fi
