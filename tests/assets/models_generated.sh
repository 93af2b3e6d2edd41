#!/bin/bash
# The committed models are what the generator writes: a model edited by
# hand, or a design changed without remaking the files, fails here.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$scratch.diff"' EXIT
PYTHONDONTWRITEBYTECODE=1 python3 "$source_dir/tools/model-compiler/make_models.py" "$scratch"
if ! diff -r "$source_dir/resources/models" "$scratch" > "$scratch.diff"; then
    head -40 "$scratch.diff"
    echo "resources/models differs from what make_models.py writes: run it (see HACKING.md)"
    exit 1
fi
echo "resources/models is what make_models.py writes"
