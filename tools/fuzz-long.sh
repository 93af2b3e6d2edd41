#!/usr/bin/env bash
# A long fuzzing session: every libFuzzer target started at once, each a
# process of its own (as many processes as targets, whatever the cores),
# each until 10 million executions or 20 minutes, whichever comes first;
# then a table of target, executions and result, and the folder that holds
# the logs, the new inputs and any crash. Further arguments are libFuzzer
# options given to every target after those two, so they win (e.g.
# -max_total_time=30 for a short check). PELIKOR_JOBS sets the build's
# job count.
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
