#!/usr/bin/env bash
# The Windows part of the test command: the cross build with its test
# programs (tools/windows.sh --tests, the libraries from their cache), then
# everything tests/windows/windows_tests.sh checks under Wine. Needs the
# Linux build in build/ for the runner it compares with.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
bash tools/windows.sh --tests
built=$SECONDS
bash tests/windows/windows_tests.sh build
echo "Windows part: $((built - start)) s to build, $((SECONDS - built)) s under Wine"
