#!/usr/bin/env bash
# The desktop icon in the usual hicolor sizes from the window icon: its black
# ground made transparent, drawn at 256 pixels with square pixels and sized
# down from there, so the sizes that divide 256 keep the pixels sharp.
# Remakes the committed files byte for byte (no dates in them).
# Usage: make-desktop-icons.sh [OUTDIR]   (default: packaging/icons)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/packaging/icons}
source=$top/resources/icons/pelikor.bmp
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$out/${size}x${size}/apps"
  convert "$source" -transparent black -filter point -resize 256x256 -filter box -resize "${size}x${size}" \
    -strip -define png:exclude-chunks=date,time "png32:$out/${size}x${size}/apps/pelikor.png"
done
