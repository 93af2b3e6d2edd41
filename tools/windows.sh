#!/usr/bin/env bash
# The game for 64-bit Windows, cross-built with Debian's mingw-w64:
#   build-windows/pelikor-VERSION-win64.zip        unzip and run
#   build-windows/pelikor-VERSION-win64-setup.exe  per-user installer (NSIS)
# Installs what is missing (mingw-w64, Wine, NSIS), builds SDL2, FreeType,
# libpng and Dear ImGui from Debian's source packages (zlib is
# libz-mingw-w64-dev) into a cache outside the tree, keyed by the source
# versions, builds the host tools natively and then the game.
#
# PELIKOR_WINDOWS_CACHE  the cache (default $XDG_CACHE_HOME/pelikor-windows)
# PELIKOR_JOBS           build jobs (default: the cores)
# --tests                also builds the test programs for Windows
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${PELIKOR_JOBS:-$(nproc)}
cache=${PELIKOR_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pelikor-windows}
out=$root/build-windows
triple=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64-x86_64.cmake
with_tests=OFF
for arg in "$@"; do
  case $arg in
  --tests) with_tests=ON ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
  esac
done

# --- what the cross build needs from Debian -------------------------------
bash tools/install-deps.sh
source tools/debian-packages.sh
install_missing gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
  binutils-mingw-w64-x86-64 libz-mingw-w64-dev wine wine64 nsis zip unzip dpkg-dev xz-utils

# --- the dependencies, from Debian's source packages -----------------------
use_source_lists "$cache/apt"
sources=(libsdl2 freetype libpng1.6 imgui)
versions=$(newest_sources "${sources[@]}")
# The recipe below is part of the key: a change to it builds anew.
recipe_version=3
compiler=$($triple-g++-posix -dumpfullversion)
gtest=$(dpkg-query -W -f='${Version}' libgtest-dev)
key=$(printf '%s\n' "$versions" "gcc=$compiler" "gtest=$gtest" "recipe=$recipe_version" | sha256sum | cut -c1-16)
deps=$cache/deps-$key
if [ ! -f "$deps/.complete" ]; then
  echo "Building the Windows libraries: $versions"
  work=$cache/work-$key
  rm -rf "$work" "$deps"
  mkdir -p "$work"
  (cd "$work" && apt-get "${apt_options[@]}" -q source "${sources[@]}" >source.log 2>&1) ||
    { cat "$work/source.log"; exit 1; }
  mkdir -p "$deps/lib/pkgconfig" "$deps/include"
  cmake_cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$deps" -DPELIKOR_WINDOWS_DEPS="$deps" -DBUILD_SHARED_LIBS=OFF)
  build() { # name source-dir cmake-options...
    local name=$1 src=$2
    shift 2
    cmake -S "$src" -B "$work/build-$name" "${cmake_cross[@]}" "$@" >"$work/$name.log" 2>&1 &&
      cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
      cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
      { tail -40 "$work/$name.log"; echo "windows.sh: $name failed, see $work/$name.log" >&2; exit 1; }
  }
  build sdl2 "$work"/libsdl2-*/ -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_UNINSTALL=ON
  build libpng "$work"/libpng1.6-*/ -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY=/usr/$triple/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/$triple/include
  # FreeType without the extras the game's TrueType faces don't need; its
  # gzip support takes the one zlib, not a copy of its own.
  build freetype "$work"/freetype-*/ -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY=/usr/$triple/lib/libz.a \
    -DZLIB_INCLUDE_DIR=/usr/$triple/include -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
  # GoogleTest for the test programs, from the sources libgtest-dev ships.
  build googletest /usr/src/googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF
  # Dear ImGui has no build of its own: its core and the SDL backends.
  imgui=$(echo "$work"/imgui-*/)
  mkdir -p "$work/build-imgui" "$deps/include/imgui"
  for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_sdlrenderer; do
    $triple-g++-posix -O2 -std=c++17 -w -I"$imgui" -I"$deps/include/SDL2" -DSDL_MAIN_HANDLED \
      -c "$imgui/$f.cpp" -o "$work/build-imgui/$(basename "$f").o" &
  done
  wait
  $triple-ar rcs "$deps/lib/libimgui.a" "$work"/build-imgui/*.o
  cp "$imgui"/*.h "$imgui"/backends/imgui_impl_sdl.h "$imgui"/backends/imgui_impl_sdlrenderer.h "$deps/include/imgui/"
  cat >"$deps/lib/pkgconfig/imgui.pc" <<EOF
prefix=$deps
Name: imgui
Description: Dear ImGui with its SDL2 backends
Version: ${versions##*imgui=}
Libs: -L\${prefix}/lib -limgui
Cflags: -I\${prefix}/include/imgui
EOF
  # The licences of what is linked into the programs, for the packages.
  mkdir -p "$deps/licenses"
  for s in libsdl2 freetype libpng1.6 imgui; do cp "$work"/$s-*/debian/copyright "$deps/licenses/$s.copyright"; done
  echo "$versions" >"$deps/.complete"
  rm -rf "$work"
  # Builds for other source versions are of no more use.
  find "$cache" -maxdepth 1 -name 'deps-*' ! -name "deps-$key" -exec rm -rf {} +
fi
echo "Windows libraries: $deps"

# --- the host tools, natively, then the game -------------------------------
cmake -S . -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELIKOR_TESTS=OFF -DPELIKOR_BENCH=OFF >/dev/null
cmake --build "$out/host" -j "$jobs" --target pelikor-embed pelikor-model-compiler
cmake -S . -B "$out/game" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DPELIKOR_WINDOWS_DEPS="$deps" \
  -DPELIKOR_HOST_TOOLS="$out/host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELIKOR_WERROR=ON -DPELIKOR_BENCH=OFF \
  -DPELIKOR_TESTS="$with_tests" >/dev/null
cmake --build "$out/game" -j "$jobs"

# --- the zip and the installer ----------------------------------------------
version=$(sed -n 's/^project(Pelikor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=pelikor-$version-win64
stage=$out/$name
rm -rf "$stage"
mkdir -p "$stage/data" "$stage/licenses"
for program in pelikor pelikor-run; do
  $triple-strip -o "$stage/$program.exe" "$out/game/$program.exe"
done
cp "$out"/game/data/*.mid "$stage/data/"
cp -r "$out/game/data/fonts" "$stage/data/"
cp packaging/windows/README.txt "$stage/README.txt"
# The notices cover what the programs link and the fonts; the Debian
# copyright files of the libraries and of the compiler's runtime (the C++
# library and the threads linked into each program) go beside them.
cp "$deps"/licenses/* "$stage/licenses/"
cp /usr/share/doc/libz-mingw-w64-dev/copyright "$stage/licenses/zlib.copyright"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64.copyright"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc-runtime.copyright"
cp LICENSE "$stage/LICENSE.txt"
cp packaging/THIRD-PARTY-NOTICES.txt "$stage/THIRD-PARTY-NOTICES.txt"
# Text for Notepad: CR LF line ends.
for f in "$stage"/*.txt "$stage"/licenses/* "$stage"/data/fonts/*.txt; do sed -i 's/\r*$/\r/' "$f"; done
# The same bytes whatever the day: every file dated the release's commit.
stamp=$(git log -1 --format=%cd --date=format:%Y%m%d%H%M.%S 2>/dev/null || echo 202001010000)
find "$stage" -exec touch -t "$stamp" {} +
rm -f "$out/$name.zip"
(cd "$out" && find "$name" -print | LC_ALL=C sort | zip -X -q -9 "$name.zip" -@)

# The uninstaller removes exactly what was installed.
files=$out/installed-files.nsh
: >"$files"
(cd "$stage" && find . -type f | LC_ALL=C sort | sed 's|^\./||; s|/|\\|g') | while read -r f; do
  echo "Delete \"\$INSTDIR\\$f\"" >>"$files"
done
(cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r | sed 's|^\./||; s|/|\\|g') | while read -r d; do
  echo "RMDir \"\$INSTDIR\\$d\"" >>"$files"
done
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" -DOUTFILE="$out/$name-setup.exe" \
  packaging/windows/installer.nsi
echo "Made $out/$name.zip and $out/$name-setup.exe"
