#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Its own build
# folder: the test command's build/ has another build type. PELIKOR_JOBS
# sets the build's job count (the cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-play -j "${PELIKOR_JOBS:-$(nproc)}" --target pelikor
exec ./build-play/pelikor
