#!/usr/bin/env bash
# Builds and runs the benchmarks (release), then the whole-process figures: a campaign's
# frames per second and peak memory, and the time to the first frame beside a bare SDL
# program. Compare figures within one run: the machines here are shared and noisy.
#   --before REV   also builds REV (in build/bench-before) and runs its campaign and
#                  start-up interleaved with this tree's, for before/after ratios
#   --no-campaign  skips the whole-process part
# Other flags go to Google Benchmark (e.g. --benchmark_filter=DrawAgainst).
set -euo pipefail
cd "$(dirname "$0")/.."
campaign=1
before=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --no-campaign) campaign=0 ;;
    --before) before=$2; shift ;;
    *) args+=("$1") ;;
  esac
  shift
done
bash scripts/deps.sh
cmake --preset release -DKAELUN_BUILD_BENCH=ON >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target kaelun_bench kaelun kaelun_bare_start kaelun_slow_sync
build/release/bench/kaelun_bench "${args[@]}"
# Storage made slow on purpose: every fsync and fdatasync waits 20 ms first.
LD_PRELOAD=$PWD/build/release/bench/libkaelun_slow_sync.so KAELUN_SLOW_SYNC_MS=20 \
  build/release/bench/kaelun_bench --benchmark_filter=FramesWhileSaving
[ "$campaign" = 1 ] || exit 0

games=(build/release/kaelun)
if [ -n "$before" ]; then
  src=build/bench-before/src
  [ -d "$src" ] || git worktree add --detach "$src" "$before" >/dev/null
  git -C "$src" checkout -q --detach "$before"
  (cd "$src" && cmake --preset release >/dev/null &&
     cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target kaelun >/dev/null)
  games+=("$src/build/release/kaelun")
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The whole campaign as the bot plays it headless (frames per wall-clock second, peak
# RSS), three rounds, this tree and the build before taking turns.
for round in 1 2 3; do
  for g in "${!games[@]}"; do
    start=$(date +%s.%N)
    "${games[$g]}" --headless --campaign --seed 7 --data-dir "$data/campaign$g-$round" \
      --report "$data/campaign$g-$round.json" >/dev/null
    end=$(date +%s.%N)
    echo "$g $round $start $end" >>"$data/campaigns"
  done
done
python3 - "$data" <<'PY'
import json, sys
data = sys.argv[1]
fps = {}
for line in open(data + "/campaigns"):
    g, rnd, start, end = line.split()
    r = json.load(open(f"{data}/campaign{g}-{rnd}.json"))
    seconds = float(end) - float(start)
    fps.setdefault(g, []).append(r["frames"] / seconds)
    print(f"campaign {'after' if g == '0' else 'before'} round {rnd}: {r['frames']} frames in {seconds:.2f} s "
          f"= {r['frames'] / seconds:,.0f} frames/s, peak RSS {r['peak_rss_mb']:.1f} MB")
if "1" in fps:
    print(f"campaign frames/s after / before (best of each): {max(fps['0']) / max(fps['1']):.2f}x")
PY

# Start-up to the first frame drawn, whole process (screenshot of frame 1), beside the
# bare SDL program: best of 9 each, taking turns. "first run" starts on an empty data
# directory (the inventory and settings are created); "returning" on one a run made.
time_one() {  # prints the wall-clock seconds of "$@"
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  python3 -c "print($end - $start)"
}
for g in "${!games[@]}"; do "${games[$g]}" --headless --frames 1 --data-dir "$data/returning$g" >/dev/null; done
for i in 1 2 3 4 5 6 7 8 9; do
  echo "bare $(time_one build/release/bench/kaelun_bare_start)" >>"$data/starts"
  for g in "${!games[@]}"; do
    echo "first$g $(time_one "${games[$g]}" --headless --frames 1 --data-dir "$data/first$g-$i" \
      --screenshot "1:$data/first.png")" >>"$data/starts"
    echo "returning$g $(time_one "${games[$g]}" --headless --frames 1 --data-dir "$data/returning$g" \
      --screenshot "1:$data/first.png")" >>"$data/starts"
  done
done
python3 - "$data/starts" <<'PY'
import sys
best = {}
for line in open(sys.argv[1]):
    k, t = line.split()
    best[k] = min(best.get(k, 1e9), float(t))
bare = best["bare"]
print(f"start-up, bare SDL program: {bare * 1000:.1f} ms")
for g, name in (("0", "after"), ("1", "before")):
    for kind in ("first", "returning"):
        if kind + g in best:
            t = best[kind + g]
            print(f"start-up to the first frame, {name}, {kind} run: {t * 1000:.1f} ms = {t / bare:.2f}x the bare program")
PY
