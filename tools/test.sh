#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole suite:
# the tests on the headless backend, the desktop end-to-end test under Xvfb,
# the tests again with AddressSanitizer and UBSan, and a short libFuzzer run
# of every reader of outside bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELIKOR_SANITIZE=ON -DPELIKOR_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$jobs" -LE desktop)
# The readers of outside bytes under libFuzzer, briefly: a smoke run that
# keeps the targets building and catches the shallow faults.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPELIKOR_FUZZ=ON -DPELIKOR_TESTS=OFF -DPELIKOR_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target fuzzers
fuzz_dir=$(mktemp -d)
for fuzzer in build-fuzz/*-fuzz; do
  # A target's seeds in fuzz/corpus/NAME are read; what it finds goes elsewhere.
  name=$(basename "$fuzzer" -fuzz)
  corpus=()
  [ -d "fuzz/corpus/$name" ] && mkdir -p "$fuzz_dir/$name" && corpus=("$fuzz_dir/$name" "$PWD/fuzz/corpus/$name")
  (cd "$fuzz_dir" && "$OLDPWD/$fuzzer" "${corpus[@]}" -max_total_time=10 -print_final_stats=0) 2>&1 | tail -n 1
done
rm -rf "$fuzz_dir"
echo "fuzz smoke run: every reader clean"
