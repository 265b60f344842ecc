#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2 and its image/ttf/mixer companions,
# FreeType, zlib, pugixml, SQLite) for wasm from Debian's source packages, since
# Emscripten's ports download their sources at build time and cannot work offline.
# The result lands in a cache outside the tree, keyed by this script and the compiler,
# so later runs only check stamps. Prints the install prefix on its last line.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="${KAELUN_WEB_JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Emscripten, tclsh for SQLite's one-file source, and for the browser tests Debian's
# Chromium with Python's websockets (its DevTools protocol).
install_toolchain() {
  local need=()
  command -v emcc >/dev/null || need+=(emscripten)
  command -v tclsh >/dev/null || need+=(tcl)
  command -v cmake >/dev/null || need+=(cmake)
  [ -x /usr/bin/chromium ] || need+=(chromium)
  /usr/bin/python3 -c 'import websockets' 2>/dev/null || need+=(python3-websockets)
  [ ${#need[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "web-deps: missing ${need[*]}; install with: sudo apt-get install -y ${need[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}"
}

install_toolchain
# Raise the recipe number when a change below alters what gets built; the compiler's
# version is part of the key too, so an upgraded Emscripten builds afresh.
recipe=1
stamp="r$recipe-$(emcc --version 2>/dev/null | head -1 | sha256sum | cut -c1-8)"
cache="${KAELUN_WEB_CACHE:-$HOME/.cache/kaelun-web}/$stamp"
prefix="$cache/prefix"
src="$cache/src"
apt_dir="$cache/apt"
mkdir -p "$prefix" "$src" "$apt_dir/lists/partial" "$cache/stamps"

# A private apt setup that mirrors the system's Debian entry as deb-src, so fetching
# sources leaves the machine's own apt configuration alone.
write_sources() {
  local system
  system="$(grep -l '^URIs:.*debian' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1 || true)"
  if [ -n "$system" ]; then
    # Only the main archive's release suite: the mirror here carries no sources for the
    # security and updates suites, and the release versions are the ones tried.
    awk 'BEGIN{RS=""; ORS="\n\n"} /URIs:/ && !/security/ {print; exit}' "$system" \
      | sed -e 's/^Types:.*/Types: deb-src/' -e 's/^Suites:.*/Suites: bookworm/' \
      > "$apt_dir/src.sources"
  else
    grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' > "$apt_dir/src.list"
  fi
}

apt_private() {
  apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir" \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
    -o Debug::NoLocking=1 "$@"
}

fetched_lists=0
# Unpacks the upstream tarball of a Debian source package into $src/<pkg>; Debian's own
# patches are about packaging and are not needed for a static wasm build.
fetch() {
  local pkg="$1" dir="$src/$1"
  [ -f "$dir/.unpacked" ] && { echo "$dir"; return; }
  if [ "$fetched_lists" -eq 0 ]; then
    write_sources
    apt_private update >&2
    fetched_lists=1
  fi
  rm -rf "$dir" "$src/dl-$pkg" && mkdir -p "$dir" "$src/dl-$pkg"
  (cd "$src/dl-$pkg" && apt_private source --download-only "$pkg" >&2)
  local tarball
  tarball="$(ls "$src/dl-$pkg"/*.orig.tar.* | grep -v '\.asc$' | head -1)"
  tar -xf "$tarball" -C "$dir" --strip-components=1
  touch "$dir/.unpacked"
  echo "$dir"
}

done_or_run() {
  local name="$1"; shift
  [ -f "$cache/stamps/$name" ] && return 0
  echo "web-deps: building $name" >&2
  local t0=$SECONDS
  "$@"
  touch "$cache/stamps/$name"
  echo "web-deps: $name built in $((SECONDS - t0)) s" >&2
}

cmake_lib() {
  local dir="$1"; shift
  rm -rf "$dir/build-web"
  emcmake cmake -S "$dir" -B "$dir/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/build-web.log" 2>&1 \
    || { tail -40 "$dir/build-web.log" >&2; return 1; }
  emmake cmake --build "$dir/build-web" -j "$jobs" >>"$dir/build-web.log" 2>&1 \
    && emmake cmake --install "$dir/build-web" >>"$dir/build-web.log" 2>&1 \
    || { tail -40 "$dir/build-web.log" >&2; return 1; }
}

build_sdl2() {
  # The web needs video (WebGL), audio, events, joysticks and timers; the subsystems
  # switched off here have nothing to do in a browser and each costs configure checks.
  cmake_lib "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF
}

build_zlib() {
  local dir; dir="$(fetch zlib)"
  (cd "$dir" && emconfigure ./configure --static --prefix="$prefix" >"$dir/build-web.log" 2>&1 \
    && emmake make -j "$jobs" libz.a >>"$dir/build-web.log" 2>&1 \
    && emmake make install >>"$dir/build-web.log" 2>&1) || { tail -40 "$dir/build-web.log" >&2; return 1; }
}

build_pugixml() {
  cmake_lib "$(fetch pugixml)" -DPUGIXML_BUILD_TESTS=OFF
}

build_freetype() {
  # FreeType takes our zlib: without it, it compiles a private copy whose exported
  # names collide with zlib's at the link.
  cmake_lib "$(fetch freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

build_sdl2_image() {
  cmake_lib "$(fetch libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SAMPLES=OFF
}

build_sdl2_ttf() {
  cmake_lib "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
}

build_sdl2_mixer() {
  cmake_lib "$(fetch libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_SAMPLES=OFF
}

build_sqlite() {
  # The upstream tree builds its one-file amalgamation with tclsh on the host; that file
  # is then compiled for wasm single-threaded, since the page runs on one thread.
  local dir; dir="$(fetch sqlite3)"
  (cd "$dir" && mkdir -p bld-host && cd bld-host && ../configure >"$dir/build-web.log" 2>&1 \
    && make -j "$jobs" sqlite3.c >>"$dir/build-web.log" 2>&1 \
    && emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    && emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o \
    && mkdir -p "$prefix/include" && cp sqlite3.h sqlite3ext.h "$prefix/include/") \
    || { tail -40 "$dir/build-web.log" >&2; return 1; }
}

t_all=$SECONDS
mkdir -p "$prefix/lib" "$prefix/include"
# The independent groups run side by side; SDL's configure checks run one at a time,
# so the others overlap with it. The SDL companions need SDL2 and FreeType first.
fetch libsdl2 >/dev/null; fetch zlib >/dev/null; fetch pugixml >/dev/null; fetch freetype >/dev/null
fetch libsdl2-image >/dev/null; fetch libsdl2-ttf >/dev/null; fetch libsdl2-mixer >/dev/null
fetch sqlite3 >/dev/null
pids=()
done_or_run sdl2 build_sdl2 & pids+=($!)
(done_or_run zlib build_zlib && done_or_run freetype-with-zlib build_freetype) & pids+=($!)
done_or_run pugixml build_pugixml & pids+=($!)
done_or_run sqlite build_sqlite & pids+=($!)
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
[ "$status" -eq 0 ] || { echo "web-deps: a library failed to build" >&2; exit 1; }
pids=()
done_or_run sdl2_image build_sdl2_image & pids+=($!)
done_or_run sdl2_ttf build_sdl2_ttf & pids+=($!)
done_or_run sdl2_mixer build_sdl2_mixer & pids+=($!)
for p in "${pids[@]}"; do wait "$p" || status=1; done
[ "$status" -eq 0 ] || { echo "web-deps: a library failed to build" >&2; exit 1; }
echo "web-deps: libraries ready in $((SECONDS - t_all)) s" >&2
echo "$prefix"
