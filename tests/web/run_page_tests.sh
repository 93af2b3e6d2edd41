#!/bin/bash
# The page in headless Chromium: serves build-web/www (built by
# tools/web.sh --no-serve) on 127.0.0.1 beside this folder's scripts and runs
# page_tests.mjs against it, the native runner's traces to compare with.
#   PELIKOR_WEB_WWW     the page's folder (default build-web/www)
#   PELIKOR_NATIVE_RUN  the native runner (default build/pelikor-run)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
www=${PELIKOR_WEB_WWW:-$root/build-web/www}
native=${PELIKOR_NATIVE_RUN:-$root/build/pelikor-run}

for f in index.html page.js synth.js pelikor.js pelikor.wasm pelikor.data; do
  [ -f "$www/$f" ] || { echo "run_page_tests: $www/$f is missing (bash tools/web.sh --no-serve builds it)" >&2; exit 1; }
done
[ -x "$native" ] || { echo "run_page_tests: $native is missing (build pelikor-run natively first)" >&2; exit 1; }
if ! command -v chromium >/dev/null; then
  # Debian's browser; Playwright drives it, downloading none of its own.
  [ "$(id -u)" = 0 ] || { echo "run_page_tests: chromium is not installed (apt-get install chromium)" >&2; exit 1; }
  apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends chromium >/dev/null
fi
if [ ! -d "$root/web/node_modules/playwright-core" ]; then
  (cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error)
fi

# The served folder: the page's files and the test scripts, side by side.
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/site"
for f in "$www"/*; do ln -s "$f" "$work/site/"; done
ln -s "$root/tests/web/scripts" "$work/site/test-scripts"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done

# Options go to node's test runner, e.g. --test-name-pattern=pad.
PELIKOR_PAGE_URL=http://127.0.0.1:$port/ PELIKOR_NATIVE_RUN=$native PELIKOR_SCRIPTS=$root/tests/web/scripts \
  node --test --test-concurrency=1 "$@" "$root/tests/web/page_tests.mjs"
