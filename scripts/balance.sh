#!/usr/bin/env bash
# The balancing report: plays the headless campaign from a fresh profile for several
# seeds at both bot paces (perfect and human), in parallel processes, and draws one
# self-contained HTML page from their run reports.
#
#   scripts/balance.sh [--seeds N] [--first SEED] [--jobs J] [--out DIR] [--levels LEVEL_DIR...]
#
# Writes DIR/balance.html, DIR/balance.json (the figures the page is drawn from) and
# DIR/runs/PACE-SEED.json (each run's report); DIR defaults to out/balance. Plotting
# uses Debian's python3-matplotlib (installed when run as root); the game does not.
# With --levels, the level folders are played instead of the campaign, each from a fresh
# profile: DIR/levels.html and DIR/levels.json give each level the campaign's figures.
set -euo pipefail
caller=$PWD  # level folders are named from where the script was called
cd "$(dirname "$0")/.."

seeds=16
first=1
jobs=$(( $(nproc 2>/dev/null || echo 2) / 2 ))
out=out/balance
levels=()
while [ $# -gt 0 ]; do
  case "$1" in
    --levels) shift; while [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; do levels+=("$(cd "$caller" && realpath -m -- "$1")"); shift; done
              [ ${#levels[@]} -gt 0 ] || { echo "balance.sh: --levels needs at least one level folder" >&2; exit 2; } ;;
    --seeds) seeds=$2; shift 2 ;;
    --first) first=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "balance.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
done
case "$seeds$first$jobs" in *[!0-9]*) echo "balance.sh: --seeds, --first and --jobs take whole numbers" >&2; exit 2 ;; esac
[ "$jobs" -ge 1 ] || jobs=1
[ "$seeds" -ge 1 ] || { echo "balance.sh: --seeds needs at least 1" >&2; exit 2; }

bash scripts/deps.sh
# Debian's interpreter, where python3-matplotlib lives (a python3 earlier on PATH may lack it).
py=/usr/bin/python3
[ -x "$py" ] || py=python3

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target kaelun
kaelun=$PWD/build/release/kaelun

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ${#levels[@]} -gt 0 ]; then
  for dir in "${levels[@]}"; do
    "$kaelun" --inspect "$dir" >/dev/null || { echo "balance.sh: $dir cannot be played" >&2; exit 1; }
  done
  rm -rf "$out/levels"
  # One level, one pace, one seed: a fresh data directory and its report.
  play_level() {
    local dir=$1 pace=$2 seed=$3 name
    name=$(basename "$dir")
    mkdir -p "$out/levels/$name"
    "$kaelun" --headless --autoplay --level "$dir" --bot-pace "$pace" --seed "$seed" --frames 600000 \
      --data-dir "$work/$name-$pace-$seed" --report "$out/levels/$name/$pace-$seed.json" > /dev/null 2>&1 ||
      echo "balance.sh: $name ($pace, seed $seed) failed" >&2
  }
  export -f play_level
  export kaelun out work
  echo "playing ${#levels[@]} levels, $seeds seeds from $first at both paces, $jobs at a time"
  for dir in "${levels[@]}"; do
    for pace in perfect human; do
      for seed in $(seq "$first" $((first + seeds - 1))); do printf '%s\0%s\0%s\0' "$dir" "$pace" "$seed"; done
    done
  done | xargs -0 -P "$jobs" -n 3 bash -c 'play_level "$0" "$1" "$2"'
  "$py" tools/balance/levels_report.py "$out/levels" "$out"
  exit 0
fi

mkdir -p "$out/runs"
rm -f "$out"/runs/*.json

# One campaign: a fresh data directory, its report and its progress lines.
play() {
  local pace=$1 seed=$2
  if ! "$kaelun" --headless --campaign --bot-pace "$pace" --seed "$seed" --frames 3000000 \
      --data-dir "$work/$pace-$seed" --report "$out/runs/$pace-$seed.json" > "$work/$pace-$seed.log" 2>&1; then
    echo "balance.sh: the $pace campaign of seed $seed failed:" >&2
    tail -n 5 "$work/$pace-$seed.log" >&2
    return 1
  fi
  grep -q '"game_completed": *true' "$out/runs/$pace-$seed.json" ||
    echo "balance.sh: the $pace campaign of seed $seed did not reach the end" >&2
  echo "  $pace seed $seed: $(tail -n 1 "$work/$pace-$seed.log")"
}
export -f play
export kaelun out work

echo "playing $seeds seeds from $first at both paces, $jobs at a time"
for pace in perfect human; do
  for seed in $(seq "$first" $((first + seeds - 1))); do echo "$pace $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"'

"$py" tools/balance/report.py "$out/runs" "$out"
