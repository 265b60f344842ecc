#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60), seeded
# with the game's own files and the test fixtures. Crashes land in out/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/deps.sh
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DKAELUN_BUILD_FUZZ=ON -DKAELUN_BUILD_TESTS=OFF -DKAELUN_WERROR=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build build/fuzz -j "$(nproc 2>/dev/null || echo 2)" --target fuzz_plist fuzz_tmx fuzz_bmfont fuzz_armature
seed() {  # target, then file patterns
  local dir="out/fuzz/$1-corpus"
  mkdir -p "$dir"
  shift
  for f in "$@"; do [ -f "$f" ] && cp -n "$f" "$dir/" 2>/dev/null || true; done
  echo "$dir"
}
run() {
  local target="$1" corpus="$2"
  mkdir -p out/fuzz/crashes
  ASAN_OPTIONS=detect_leaks=0 "build/fuzz/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" \
    -artifact_prefix=out/fuzz/crashes/"$target"- -max_len=65536
}
shopt -s nullglob
run plist "$(seed plist assets/ui/*.plist assets/fonts/strings.xml tests/fixtures/sheets/*.plist)"
run tmx "$(seed tmx assets/maps/level1-1-*.tmx tests/fixtures/tmx/*.tmx tests/fixtures/real/tiled/*.tmx)"
run bmfont "$(seed bmfont assets/fonts/*.fnt tests/fixtures/real/fnt/*.fnt)"
run armature "$(seed armature assets/armature/gold.xml assets/armature/door.xml tests/fixtures/armature/*.xml)"
