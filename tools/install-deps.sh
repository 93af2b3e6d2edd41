#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need,
# only those that are missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libimgui-dev libfreetype-dev libfontconfig-dev libfluidsynth-dev libpng-dev
  libgtest-dev libpixman-1-dev libcairo2-dev clang libclang-rt-14-dev clang-format clang-tidy
  fonts-liberation fonts-ipafont-gothic timgm6mb-soundfont
  sox espeak-ng abcmidi python3 python3-mido
  xvfb xdotool x11-utils imagemagick openbox wmctrl desktop-file-utils appstream lintian
)
source "$(dirname "$0")/debian-packages.sh"
install_missing "${packages[@]}"
