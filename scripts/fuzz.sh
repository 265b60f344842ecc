#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60), seeded with
# the game's own files, the test fixtures and a few deeply nested files, and guided by a
# dictionary of each format's elements and attributes (fuzz/dict/). Inputs grow to
# MAX_LEN bytes (default 256 KB), past the 150 KB of the deepest files that once crashed
# the readers. Crashes land in out/fuzz/crashes/; each run's summary in out/fuzz/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
max_len="${MAX_LEN:-262144}"
bash scripts/deps.sh fuzz
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DKAELUN_BUILD_FUZZ=ON -DKAELUN_BUILD_TESTS=OFF -DKAELUN_WERROR=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build build/fuzz -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}" --target fuzz_plist fuzz_tmx fuzz_bmfont fuzz_armature fuzz_level
seed() {  # target, then file patterns
  local dir="out/fuzz/$1-corpus"
  mkdir -p "$dir"
  shift
  for f in "$@"; do [ -f "$f" ] && cp -n "$f" "$dir/" 2>/dev/null || true; done
  echo "$dir"
}
repeat() {  # text, count
  local out="" i
  for ((i = 0; i < $2; i++)); do out+="$1"; done
  printf '%s' "$out"
}
nested_seeds() {  # corpus dir, prefix, open tag, close tag, suffix
  local depth
  for depth in 300 10000; do
    { printf '%s' "$2"; repeat "$3" "$depth"; repeat "$4" "$depth"; printf '%s' "$5"; } >"$1/nested-$depth"
  done
}
run() {
  local target="$1" corpus="$2" dict="out/fuzz/$1.dict"
  mkdir -p out/fuzz/crashes
  cat fuzz/dict/xml.dict "fuzz/dict/$target.dict" >"$dict"
  ASAN_OPTIONS=detect_leaks=0 "build/fuzz/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" \
    -artifact_prefix=out/fuzz/crashes/"$target"- -max_len="$max_len" -dict="$dict" 2>&1 | tee "out/fuzz/$target.log" |
    grep -E '^(#[0-9]+ +DONE|Done [0-9]+ runs|==[0-9]+==ERROR|SUMMARY|artifact_prefix)' || true
}
shopt -s nullglob
corpus="$(seed plist assets/ui/*.plist assets/fonts/strings.xml tests/fixtures/sheets/*.plist)"
nested_seeds "$corpus" '<plist>' '<array>' '</array>' '</plist>'
run plist "$corpus"
corpus="$(seed tmx assets/maps/level1-1-*.tmx tests/fixtures/tmx/*.tmx tests/fixtures/real/tiled/*.tmx)"
nested_seeds "$corpus" '<map width="1" height="1" tilewidth="8" tileheight="8">' '<group>' '</group>' '</map>'
run tmx "$corpus"
corpus="$(seed bmfont assets/fonts/*.fnt tests/fixtures/real/fnt/*.fnt)"
nested_seeds "$corpus" '<font><common lineHeight="10" base="8" scaleW="16" scaleH="16" pages="1"/>' '<chars>' '</chars>' '</font>'
run bmfont "$corpus"
corpus="$(seed armature assets/armature/gold.xml assets/armature/door.xml tests/fixtures/armature/*.xml)"
nested_seeds "$corpus" '<skeleton name="a"><armature name="a">' '<bone name="b">' '</bone>' '</armature></skeleton>'
run armature "$corpus"
corpus="$(seed level examples/levels/*/level.tmx assets/maps/level8-1-1.tmx tests/fixtures/real/tiled/*.tmx)"
nested_seeds "$corpus" '<map width="30" height="15" tilewidth="32" tileheight="32">' '<group>' '</group>' '</map>'
run level "$corpus"
