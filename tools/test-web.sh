#!/usr/bin/env bash
# The web part of the test command: the page and the node runner built
# (tools/web.sh --no-serve, the libraries from their cache), the node runner
# against the native one byte for byte, then the page in headless Chromium.
# Needs the Linux build in build/ for the runner it compares with.
set -euo pipefail
exec </dev/null
cd "$(dirname "$0")/.."
start=$SECONDS
bash tools/web.sh --no-serve
built=$SECONDS
bash tests/web/node_runner_tests.sh build
compared=$SECONDS
bash tests/web/run_page_tests.sh
echo "Web part: $((built - start)) s to build, $((compared - built)) s under node, $((SECONDS - compared)) s in Chromium"
