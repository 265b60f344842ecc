#!/usr/bin/env bash
# A soak of the headless game loop: the bot plays the campaign from a fresh profile,
# finishes it and plays on from the main menu, while the process's resident memory is
# sampled from /proc. Prints one line per sample and a summary; a long run should stay
# flat once every scene has been seen (docs/reliability.md, "Long runs").
#   scripts/soak.sh [FRAMES] [KAELUN]     (default 50,000,000 frames, about 10 minutes;
#                                          the release build's executable)
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-50000000}
game=${2:-}
if [[ -z $game ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target kaelun
  game=build/release/kaelun
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
every=${SOAK_EVERY:-10}
"$game" --headless --autoplay --seed 7 --frames "$frames" --assets "$PWD/assets" --data-dir "$work/data" \
  --report "$work/report.json" &
pid=$!
start=$SECONDS
first=""
last=""
echo "seconds  rss_mb"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {printf "%.0f", $2 / 1024}' "/proc/$pid/status" 2>/dev/null || true)
  if [[ -n $rss ]]; then
    printf '%7d  %6s\n' $((SECONDS - start)) "$rss"
    [[ -z $first && $((SECONDS - start)) -ge 9 ]] && first=$rss
    last=$rss
  fi
  sleep "$every"
done
wait "$pid"
python3 - "$work/report.json" "$first" "$last" "$((SECONDS - start))" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
first, last, secs = sys.argv[2], sys.argv[3], sys.argv[4]
print(f"frames {r['frames']}, levels played {len(r['levels'])}, {secs} s; "
      f"RSS {first} MB after about 10 s, {last} MB at the last sample, peak {r['peak_rss_mb']:.0f} MB")
PY
