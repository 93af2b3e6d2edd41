#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says,
# naming each such file; `clang-format -i FILE` lays it out. The files are
# those git knows, committed or new (the build folders are ignored).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed (tools/install-deps.sh)"; exit 1; }
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
# One run over them all; it names a file once per misplaced stretch.
status=0
output=$(clang-format --dry-run --Werror "${files[@]}" 2>&1) || status=$?
mapfile -t unformatted < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$output" | sort -u)
if [ ${#unformatted[@]} -ne 0 ]; then
  echo "check-format: not laid out by clang-format ($(clang-format --version)):"
  printf '  %s\n' "${unformatted[@]}"
  echo "run clang-format -i on each"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "check-format: clang-format failed (status $status):"
  echo "$output" | head -n 20
  exit 1
fi
echo "check-format: ${#files[@]} C++ files laid out by clang-format"
