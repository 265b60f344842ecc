#!/usr/bin/env bash
# Builds and runs the benchmarks (release), then the whole-process figures: a campaign's
# frames per second and peak memory, and the time to the first frame. Compare figures
# within one run: the machines here are shared and noisy. Flags go to Google Benchmark
# (e.g. --benchmark_filter=DrawAgainst); --no-campaign skips the whole-process part.
set -euo pipefail
cd "$(dirname "$0")/.."
campaign=1
args=()
for a in "$@"; do
  if [ "$a" = "--no-campaign" ]; then campaign=0; else args+=("$a"); fi
done
bash scripts/deps.sh
cmake --preset release -DKAELUN_BUILD_BENCH=ON >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target kaelun_bench kaelun
build/release/bench/kaelun_bench "${args[@]}"
[ "$campaign" = 1 ] || exit 0

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The whole campaign as the bot plays it headless: frames per wall-clock second, peak RSS.
start=$(date +%s.%N)
build/release/kaelun --headless --campaign --seed 7 --data-dir "$data/campaign" --report "$data/campaign.json" >/dev/null
end=$(date +%s.%N)
python3 - "$data/campaign.json" "$start" "$end" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
seconds = float(sys.argv[3]) - float(sys.argv[2])
print(f"campaign: {r['frames']} frames in {seconds:.2f} s = {r['frames'] / seconds:.0f} frames/s, "
      f"peak RSS {r['peak_rss_mb']:.1f} MB")
PY
# Start-up to the first frame drawn, whole process (screenshot of frame 1, 5 runs, best).
best=""
for i in 1 2 3 4 5; do
  start=$(date +%s.%N)
  build/release/kaelun --headless --frames 1 --data-dir "$data/start$i" --screenshot "1:$data/first.png" >/dev/null
  end=$(date +%s.%N)
  t=$(python3 -c "print(f'{$end - $start:.3f}')")
  best=$(python3 -c "print(min(float('$t'), float('${best:-$t}')))")
done
echo "start-up to the first frame (whole process, best of 5): ${best} s"
