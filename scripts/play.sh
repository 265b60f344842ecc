#!/usr/bin/env bash
# Builds the game (release, in build/play/) and plays it in a window. Without a display it says so and
# runs the headless attract mode instead: the built-in player plays, a few screenshots
# and a report are written to out/attract/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
# A build folder of its own, so the test build (build/release) keeps its tests.
cmake --preset play >/dev/null
cmake --build --preset play -j "$jobs" --target kaelun
game=build/play/kaelun

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi

echo "No display found: running the headless attract mode (the built-in player plays)."
out=out/attract
mkdir -p "$out"
"$game" --headless --autoplay --seed 1 --frames 7200 --data-dir "$out/data" \
  --screenshot 300:"$out/shot-1.png" --screenshot 1800:"$out/shot-2.png" \
  --screenshot 3600:"$out/shot-3.png" --screenshot 7200:"$out/shot-4.png" \
  --report "$out/report.json" "$@"
echo "Screenshots and report: $out/"
