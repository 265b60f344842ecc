#!/usr/bin/env bash
# Captures what a player hears in a battle and draws it for a person to look at.
#   scripts/sound-check.sh [SECONDS] [OUT_DIR]    (default: 15 s of level 1-1, out/sound/)
# The game runs in a window on a virtual X server; SDL's disk audio driver writes the
# mixed output (float stereo, 44.1 kHz). sox prints its levels and renders a
# spectrogram; docs/audio.md says what the numbers should be.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"
out="${2:-out/sound}"

bash scripts/deps.sh
if ! command -v sox >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sox libsox-fmt-png >/dev/null 2>&1 ||
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sox
  else
    echo "Missing packages: sudo apt-get install -y sox" >&2
    exit 1
  fi
fi
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kaelun >/dev/null

mkdir -p "$out"
rm -rf "$out/data"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/battle.raw" \
  xvfb-run -a -s '-screen 0 800x480x24' build/release/kaelun --start 1-1 --autoplay --seed 3 \
  --frames $((seconds * 60)) --data-dir "$out/data" 2>&1 | grep -v 'disk i/o audio driver\|Writing to file' || true

raw=(-t raw -r 44100 -e floating-point -b 32 -c 2)
sox "${raw[@]}" "$out/battle.raw" "$out/battle.wav"
echo "levels of the whole capture (left, right):"
sox "$out/battle.wav" -n stats 2>&1 | grep -E 'Pk lev dB|RMS lev dB|RMS Pk dB|Pk count'
echo "loudness of each second (dBFS RMS):"
for ((s = 0; s < seconds; s++)); do
  sox "$out/battle.wav" -n trim "$s" 1 stats 2>&1 | awk -v s="$s" '/^RMS lev dB/ {printf "  %2d s  %s\n", s, $4}'
done
sox "$out/battle.wav" -n spectrogram -t "Kaelun, level 1-1, ${seconds} s" -o "$out/spectrogram.png"
echo "spectrogram: $out/spectrogram.png   listen: $out/battle.wav"
