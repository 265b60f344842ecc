#!/usr/bin/env bash
# Regenerates every generated asset into ASSET_ROOT (default: assets/).
#   scripts/generate-assets.sh            rewrite the committed assets
#   scripts/generate-assets.sh --check    regenerate into a temporary folder and
#                                         report any file that differs from assets/
set -euo pipefail
cd "$(dirname "$0")/.."

TOOL_PACKAGES=(python3-pil python3-fonttools sox libsox-fmt-mp3 lame fonts-comic-neue fonts-liberation2 fonts-league-spartan fonts-noto-cjk)
missing=()
for p in "${TOOL_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

PY=/usr/bin/python3  # Debian's interpreter, which has python3-pil
generate() {
  local root="$1"
  "$PY" tools/gen_strings.py "$root"
  "$PY" tools/gen_ui.py "$root"
  "$PY" tools/gen_fonts.py "$root"
  "$PY" tools/gen_maps.py "$root"
  "$PY" tools/gen_armatures.py "$root"
  bash tools/gen_sounds.sh "$root"
}

if [ "${1:-}" = "--check" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp" "$tmp.icons" "$tmp.webicons" "$tmp.diff"' EXIT
  cp -r assets/. "$tmp/"   # hand-made files (licences, READMEs) stay as they are
  generate "$tmp" >/dev/null
  "$PY" tools/gen_icons.py "$tmp.icons" "$tmp.webicons"
  if diff -rq assets "$tmp" >"$tmp.diff" && diff -rq packaging/linux/icons "$tmp.icons" >>"$tmp.diff" \
     && diff -rq engine/platform/web/icons "$tmp.webicons" >>"$tmp.diff"; then
    echo "generated assets match the committed ones"
  else
    cat "$tmp.diff"
    echo "generated assets differ from the committed ones" >&2
    exit 1
  fi
else
  generate "${1:-assets}"
  "$PY" tools/gen_icons.py   # the desktop package's icons and the web page's (packaging/linux/icons/, engine/platform/web/icons/)
fi
