#!/usr/bin/env bash
# A long fuzzing session: every libFuzzer target side by side, one per core,
# each until 10 million executions or 20 minutes, whichever comes first;
# then a table of target, executions and result. Further arguments go to
# every target (e.g. -max_total_time=30 for a short check).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/fuzz-lib.sh
jobs=${PELIKOR_JOBS:-$(nproc)}
buildFuzzers "$jobs"
work=$(mktemp -d /tmp/pelikor-fuzz-XXXXXX)
targets=$(fuzzTargets)
for t in $targets; do
  runFuzzer "$t" "$work/$t" -runs=10000000 -max_total_time=1200 "$@" >"$work/$t.row" &
done
failed=0
wait || true
printf '%-10s %12s  %s\n' target executions result
for t in $targets; do
  cat "$work/$t.row"
  grep -q ' clean$' "$work/$t.row" || failed=1
done
echo "logs and new inputs: $work"
exit "$failed"
