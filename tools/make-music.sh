#!/usr/bin/env bash
# Compiles the game's music (resources/music/pelikor*.abc) to Standard MIDI
# Files with abc2midi.
#
#   tools/make-music.sh OUTPUT_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
src="$here/../resources/music"
out=${1:?usage: make-music.sh OUTPUT_DIR}
mkdir -p "$out"
for n in 0 1 2; do
    abc2midi "$src/pelikor$n.abc" -o "$out/pelikor$n.mid" -silent
done
