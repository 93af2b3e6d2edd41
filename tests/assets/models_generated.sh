#!/bin/bash
# The committed models are what the two generators write: a model edited by
# hand, or a design changed without remaking the files, fails here.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
generators=$source_dir/tools/model-compiler
PYTHONDONTWRITEBYTECODE=1 python3 "$generators/make_interim_models.py" "$scratch"
PYTHONDONTWRITEBYTECODE=1 python3 "$generators/make_models.py" "$scratch"
if ! diff -r "$source_dir/resources/models" "$scratch" > "$scratch.diff"; then
    head -40 "$scratch.diff"
    echo "resources/models differs from what the generators write: run them (see HACKING.md)"
    rm -f "$scratch.diff"
    exit 1
fi
rm -f "$scratch.diff"
echo "resources/models is what the generators write"
