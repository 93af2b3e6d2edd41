# Shared by tools/test.sh and tools/fuzz-long.sh: builds the libFuzzer
# targets into build-fuzz/ and runs one of them on its seed corpus.

# Builds every fuzz target with clang; $1 is the job count.
buildFuzzers() {
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPELIKOR_FUZZ=ON -DPELIKOR_TESTS=OFF -DPELIKOR_BENCH=OFF -DPELIKOR_WERROR=ON
  cmake --build build-fuzz -j "$1" --target fuzzers
}

# runFuzzer TARGET WORKDIR [libFuzzer options...]
# Runs build-fuzz/TARGET-fuzz in WORKDIR (new inputs go to WORKDIR/corpus,
# the seeds are read from fuzz/corpus/TARGET, a crash is kept in WORKDIR)
# and prints one line: target, executions, result. Fails on a crash, a
# non-zero exit or any sanitizer report in the output.
runFuzzer() {
  local target=$1 work=$2
  shift 2
  local root=$PWD log=$work/log.txt status=0 seeds=()
  mkdir -p "$work/corpus"
  [ -d "fuzz/corpus/$target" ] && seeds=("$root/fuzz/corpus/$target")
  (cd "$work" && "$root/build-fuzz/$target-fuzz" -print_final_stats=1 -artifact_prefix="$work/" "$@" \
    corpus "${seeds[@]}") >"$log" 2>&1 || status=$?
  local runs result=clean
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$status" -ne 0 ] || grep -qE 'runtime error|ERROR: AddressSanitizer|ERROR: libFuzzer|SUMMARY: ' "$log"; then
    result="FAILED (exit $status, see $log)"
  fi
  printf '%-10s %12s  %s\n' "$target" "${runs:-?}" "$result"
  [ "$result" = clean ]
}

# The targets built, by name.
fuzzTargets() {
  local f
  for f in build-fuzz/*-fuzz; do
    f=${f#build-fuzz/}
    echo "${f%-fuzz}"
  done
}
