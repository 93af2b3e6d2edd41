#!/usr/bin/env bash
# The game for web browsers, built with Debian's emscripten:
#   build-web/www/     the page: static files that any web server can host
#   build-web/runner/  pelikor-run for node (tests/web/node_runner_tests.sh)
# Installs what is missing, builds zlib, libpng, FreeType, SDL2 and Dear
# ImGui from Debian's source packages into a cache outside the tree, keyed by
# the source versions, builds the host tools natively and then the game, and
# serves build-web/www on 127.0.0.1 with the address printed.
#
# PELIKOR_WEB_CACHE  the cache (default $XDG_CACHE_HOME/pelikor-web); it also
#                    holds emscripten's system libraries
# PELIKOR_JOBS       build jobs (default: the cores)
# PELIKOR_WEB_PORT   the port to serve on (default 8023)
# --no-serve         only builds
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${PELIKOR_JOBS:-$(nproc)}
cache=${PELIKOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pelikor-web}
out=$root/build-web
serve=1
for arg in "$@"; do
  case $arg in
  --no-serve) serve=0 ;;
  *) echo "usage: $0 [--no-serve]" >&2; exit 2 ;;
  esac
done

# --- what the web build needs from Debian ----------------------------------
bash tools/install-deps.sh
source tools/debian-packages.sh
install_missing emscripten binaryen timgm6mb-soundfont dpkg-dev xz-utils
# The compiler's own JavaScript tools need the Debian node modules, which a
# node of another origin does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# emscripten's system libraries (libc, libc++, ...) live in the cache: Debian
# ships them built, in a cache frozen against additions; the copy here starts
# from those (hard links where it can) and builds once what a link asks for
# beyond them.
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
export EM_CACHE=$cache/emscripten-$emscripten_version
export EM_FROZEN_CACHE=
if [ ! -f "$EM_CACHE/.seeded" ]; then
  rm -rf "$EM_CACHE"
  mkdir -p "$cache"
  cp -al /usr/share/emscripten/cache "$EM_CACHE" 2>/dev/null ||
    { rm -rf "$EM_CACHE"; cp -a /usr/share/emscripten/cache "$EM_CACHE"; }
  rm -f "$EM_CACHE/cache.lock"
  touch "$EM_CACHE/.seeded"
  find "$cache" -maxdepth 1 -name 'emscripten-*' ! -name "emscripten-$emscripten_version" -exec rm -rf {} +
fi

# --- the dependencies, from Debian's source packages -----------------------
use_source_lists "$cache/apt"
sources=(zlib libpng1.6 freetype libsdl2 imgui)
versions=$(newest_sources "${sources[@]}")
# The recipe below is part of the key: a change to it builds anew.
recipe_version=2
key=$(printf '%s\n' "$versions" "emscripten=$emscripten_version" "recipe=$recipe_version" | sha256sum | cut -c1-16)
deps=$cache/deps-$key
if [ ! -f "$deps/.complete" ]; then
  echo "Building the web libraries: $versions"
  libraries_start=$SECONDS
  work=$cache/work-$key
  rm -rf "$work" "$deps"
  mkdir -p "$work"
  built=""
  # A version the archive lists but cannot serve gives way to the one
  # before it; the cache records the version built.
  for s in "${sources[@]}"; do
    fetched=""
    for v in $(source_versions "$s"); do
      if (cd "$work" && apt-get "${apt_options[@]}" -q source "$s=$v" >>source.log 2>&1); then
        fetched=$v
        break
      fi
      rm -rf "$work/$s"-* "$work/$s"_*
    done
    [ -n "$fetched" ] || { cat "$work/source.log"; echo "web.sh: cannot fetch the source of $s" >&2; exit 1; }
    built+="$s=$fetched "
  done
  mkdir -p "$deps/lib/pkgconfig" "$deps/include"
  cmake_web=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_FIND_ROOT_PATH="$deps")
  build() { # name source-dir cmake-options...
    local name=$1 src=$2 start=$SECONDS
    shift 2
    emcmake cmake -S "$src" -B "$work/build-$name" "${cmake_web[@]}" "$@" >"$work/$name.log" 2>&1 &&
      cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
      cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
      { tail -40 "$work/$name.log"; echo "web.sh: $name failed, see $work/$name.log" >&2; exit 1; }
    echo "  $name: $((SECONDS - start)) s"
  }
  # A plain compile of files into one static library, as many at once as
  # there are jobs; an object is named by its file's path.
  archive() { # library source-dir flags -- files...
    local lib=$1 src=$2 flags=() f o
    shift 2
    while [ "$1" != "--" ]; do flags+=("$1"); shift; done
    shift
    mkdir -p "$work/build-$lib"
    for f in "$@"; do
      o=$work/build-$lib/${f//\//_}.o
      case $f in
      *.c) emcc -O2 -w "${flags[@]}" -c "$src/$f" -o "$o" ;;
      *) em++ -O2 -std=c++17 -w "${flags[@]}" -c "$src/$f" -o "$o" ;;
      esac >>"$work/$lib.log" 2>&1 || echo "$f" >>"$work/$lib.failed" &
      while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    done
    wait
    if [ -f "$work/$lib.failed" ]; then
      tail -40 "$work/$lib.log"
      echo "web.sh: $lib failed ($(tr '\n' ' ' <"$work/$lib.failed")), see $work/$lib.log" >&2
      exit 1
    fi
    emar rcs "$deps/lib/lib$lib.a" "$work/build-$lib"/*.o
  }
  # zlib's own build makes its shared and static libraries under one name;
  # the web has only the static one.
  zlib=$(echo "$work"/zlib-*/)
  archive z "$zlib" -DHAVE_UNISTD_H -DHAVE_STDARG_H -- adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c \
    gzread.c gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
  cp "$zlib"/zlib.h "$zlib"/zconf.h "$deps/include/"
  zlib_options=(-DZLIB_LIBRARY="$deps/lib/libz.a" -DZLIB_INCLUDE_DIR="$deps/include")
  build libpng "$work"/libpng1.6-*/ -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF "${zlib_options[@]}"
  # FreeType without the extras the game's TrueType faces don't need; its
  # gzip support takes the one zlib, not a copy of its own.
  build freetype "$work"/freetype-*/ -DFT_REQUIRE_ZLIB=ON "${zlib_options[@]}" -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # SDL2 with its emscripten backends (WebGL, Web Audio, the Gamepad API),
  # configured by SDL's own header for emscripten as emscripten's SDL port
  # builds it: SDL's CMake runs some 300 checks through emcc one at a time,
  # minutes on two cores for answers that header already holds.
  sdl=$(echo "$work"/libsdl2-*/)
  start=$SECONDS
  sdl_folders=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten libm loadso/dlopen locale
    locale/emscripten misc misc/emscripten power power/emscripten render render/software render/opengles2
    sensor sensor/dummy stdlib thread thread/generic timer timer/unix video video/emscripten video/yuv2rgb)
  mapfile -t sdl_sources < <(cd "$sdl/src" && for d in "${sdl_folders[@]}"; do printf '%s\n' "$d"/*.c; done |
    sed 's|^\./||')
  archive SDL2 "$sdl/src" -I"$sdl/include" -- "${sdl_sources[@]}"
  mkdir -p "$deps/include/SDL2"
  cp "$sdl"/include/*.h "$deps/include/SDL2/"
  echo "  sdl2: $((SECONDS - start)) s"
  # Dear ImGui has no build of its own: its core and the SDL backends.
  imgui=$(echo "$work"/imgui-*/)
  mkdir -p "$deps/include/imgui"
  archive imgui "$imgui" -I"$imgui" -I"$deps/include/SDL2" -DSDL_MAIN_HANDLED -- imgui.cpp imgui_draw.cpp \
    imgui_tables.cpp imgui_widgets.cpp backends/imgui_impl_sdl.cpp backends/imgui_impl_sdlrenderer.cpp
  cp "$imgui"/*.h "$imgui"/backends/imgui_impl_sdl.h "$imgui"/backends/imgui_impl_sdlrenderer.h "$deps/include/imgui/"
  # The licences of what is linked into the page.
  mkdir -p "$deps/licenses"
  for s in "${sources[@]}"; do cp "$work"/$s-*/debian/copyright "$deps/licenses/$s.copyright"; done
  echo "  all of them: $((SECONDS - libraries_start)) s"
  echo "$built" >"$deps/.complete"
  rm -rf "$work"
  # Builds for other source versions are of no more use.
  find "$cache" -maxdepth 1 -name 'deps-*' ! -name "deps-$key" -exec rm -rf {} +
fi
echo "Web libraries: $deps ($(cat "$deps/.complete"))"

# --- the host tools, natively, then the game -------------------------------
cmake -S . -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELIKOR_TESTS=OFF -DPELIKOR_BENCH=OFF >/dev/null
cmake --build "$out/host" -j "$jobs" --target pelikor-embed pelikor-model-compiler
emcmake cmake -S . -B "$out/game" -G Ninja -DPELIKOR_WEB_DEPS="$deps" -DPELIKOR_WEB_OUTPUT="$out" \
  -DPELIKOR_HOST_TOOLS="$out/host" -DCMAKE_BUILD_TYPE=Release -DPELIKOR_WERROR=ON -DPELIKOR_BENCH=OFF \
  -DPELIKOR_TESTS=OFF >/dev/null
# Asyncify rewrites only the functions its lists name (HACKING.md): a name
# the link no longer finds leaves a way to a wait unrewritten, which shows
# only when a dialog opens, so it fails the build (and the next build links
# again).
cmake --build "$out/game" -j "$jobs" 2>&1 | tee "$out/game/build.log"
if grep -q 'Asyncify [a-z]*list contained a non-' "$out/game/build.log"; then
  rm -f "$out/www/pelikor.js" "$out/www/pelikor.wasm"
  echo "web.sh: a name in Asyncify's lists (tools/pelikor-web/CMakeLists.txt) matches no function" >&2
  exit 1
fi

# --- the page's own files beside the program ---------------------------------
# js-synthesizer (FluidSynth for the web) from npm as web/package-lock.json
# pins it; installed again only when the lock is newer than the install.
if [ -f web/package-lock.json ] &&
  { [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; }; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
if [ -f web/index.html ]; then
  mkdir -p "$out/www"
  cp web/*.html web/*.js "$out/www/"
  # What synth.js loads: js-synthesizer, its worklet and the FluidSynth
  # build inside it, and Debian's General MIDI soundfont.
  synthesizer=web/node_modules/js-synthesizer
  if [ -f web/package-lock.json ]; then
    cp "$synthesizer"/dist/js-synthesizer.min.js "$synthesizer"/dist/js-synthesizer.worklet.min.js \
      "$synthesizer"/externals/libfluidsynth-2.4.6.js "$out/www/"
  fi
  cp /usr/share/sounds/sf2/TimGM6mb.sf2 packaging/THIRD-PARTY-NOTICES.txt "$out/www/"
  # The Debian copyright files of the libraries linked into the page.
  rm -rf "$out/www/licenses"
  cp -r "$deps/licenses" "$out/www/licenses"
fi
[ -d "$out/www" ] && echo "Made $out/www (the page)"
echo "Made $out/runner (pelikor-run for node)"

# --- the page's icon, and the licences of what it loads beside the program --
if [ -f web/index.html ]; then
  mkdir -p "$out/www/licenses"
  cp packaging/icons/32x32/apps/pelikor.png "$out/www/"
  cp web/node_modules/js-synthesizer/LICENSE "$out/www/licenses/js-synthesizer.LICENSE"
  cp web/node_modules/js-synthesizer/externals/LICENSE.fluidsynth.txt "$out/www/licenses/libfluidsynth.LICENSE"
  cp /usr/share/doc/timgm6mb-soundfont/copyright "$out/www/licenses/timgm6mb-soundfont.copyright"
fi

if [ "$serve" = 1 ]; then
  port=${PELIKOR_WEB_PORT:-8023}
  echo "Serving the game at http://127.0.0.1:$port/ (Ctrl+C ends)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$out/www" "$port"
fi
