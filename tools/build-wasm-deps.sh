#!/usr/bin/env bash
# Builds the browser build's libraries with Debian's emscripten from Debian's
# source packages into build/wasm-deps/prefix (static libraries, headers, CMake
# configs). emscripten's download ports are never used: they need the internet.
# Idempotent: each library is skipped once its stamp exists; delete
# build/wasm-deps (or one stamp under prefix/.stamps) to rebuild.
# Needs tools/setup.sh --web first (emscripten, dpkg-dev and a deb-src entry).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
root=$repo/build/wasm-deps
src=$root/src
work=$root/work
prefix=$root/prefix
stamps=$prefix/.stamps
jobs=$(nproc)

# Debian's emcc needs its node modules (acorn) from here.
export NODE_PATH=/usr/share/nodejs

# Bump to rebuild everything after a change of flags below.
recipe=1

for tool in emcc emcmake apt-get dpkg-source; do
  command -v "$tool" >/dev/null 2>&1 || { echo "build-wasm-deps: '$tool' missing; run tools/setup.sh --web" >&2; exit 1; }
done
mkdir -p "$src" "$work" "$prefix/include" "$stamps"

# The newest unpacked version of a source package, if any.
unpacked() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | sort -V | tail -n1; }

# Unpacks a Debian source package once; prints its directory.
fetch_source() {
  local pkg=$1 dir
  dir=$(unpacked "$pkg")
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -q "$pkg" >&2) || {
      echo "build-wasm-deps: 'apt-get source $pkg' failed (no deb-src entry? run tools/setup.sh --web)" >&2
      return 1
    }
    dir=$(unpacked "$pkg")
  fi
  [ -n "$dir" ] || { echo "build-wasm-deps: no unpacked source for $pkg" >&2; return 1; }
  echo "$dir"
}

# Configures, builds and installs one CMake project with emcmake.
cmake_build() {
  local name=$1 source=$2; shift 2
  local build=$work/$name
  rm -rf "$build"
  emcmake cmake -S "$source" -B "$build" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF \
    "$@" >"$work/$name.configure.log" 2>&1 || { tail -n 30 "$work/$name.configure.log" >&2; return 1; }
  cmake --build "$build" -j "$jobs" >"$work/$name.build.log" 2>&1 || { tail -n 30 "$work/$name.build.log" >&2; return 1; }
  cmake --install "$build" >"$work/$name.install.log" 2>&1 || { tail -n 30 "$work/$name.install.log" >&2; return 1; }
}

# Runs a build step once per source version and recipe.
step() {
  local name=$1 pkg=$2 dir stamp started
  dir=$(fetch_source "$pkg")
  stamp=$stamps/$name-$(basename "$dir")-r$recipe
  if [ -f "$stamp" ]; then
    echo "wasm-deps: $name up to date"
    return
  fi
  started=$SECONDS
  echo "wasm-deps: building $name from $(basename "$dir")"
  "build_$name" "$dir"
  touch "$stamp"
  echo "wasm-deps: $name built in $((SECONDS - started)) s"
}

build_sdl2() {
  cmake_build sdl2 "$repo/cmake/wasm/sdl2" -DSDL_SOURCE_DIR="$1"
}

build_mixer() {
  # We play OGG (stb_vorbis, built in) and WAV; every other codec is off.
  cmake_build mixer "$1" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

build_freetype() {
  cmake_build freetype "$1" \
    -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
}

build_ttf() {
  cmake_build ttf "$1" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

build_box2d() {
  cmake_build box2d "$1" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# Header-only libraries from the Debian -dev packages, linked in one by one so
# the host's /usr/include never reaches em++.
link_headers() {
  local headers=$prefix/include
  local entries=(/usr/include/tweeny /usr/include/nlohmann /usr/include/stb)
  local e
  for e in "${entries[@]}"; do
    [ -e "$e" ] || { echo "build-wasm-deps: $e missing; run tools/setup.sh" >&2; return 1; }
    ln -sfn "$e" "$headers/$(basename "$e")"
  done
  echo "wasm-deps: header-only libraries linked into $headers"
}

started=$SECONDS
step sdl2 libsdl2
step mixer libsdl2-mixer
step freetype freetype
step ttf libsdl2-ttf
step box2d box2d
link_headers
echo "wasm-deps: prefix $prefix ready ($((SECONDS - started)) s)"
