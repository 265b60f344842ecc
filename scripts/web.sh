#!/usr/bin/env bash
# Builds the game as a web page into build/web/ (index.html, kaelun.js/.wasm/.data);
# `scripts/web.sh --serve [PORT]` then serves that folder on 127.0.0.1 (default 8000).
# As root it installs what the build needs (Emscripten and friends from Debian).
# KAELUN_WEB_BUILD_JOBS=N caps the parallel jobs of the page's own build (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
port=8000
if [ "${1:-}" = "--serve" ]; then
  serve=1
  port="${2:-8000}"
fi

t0=$SECONDS
# The libraries, from Debian's sources into a cache outside the tree (slow only once).
prefix="$(bash scripts/web-deps.sh | tail -1)"
export KAELUN_WEB_PREFIX="$prefix" NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "${KAELUN_WEB_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
echo "web: build/web/ ready in $((SECONDS - t0)) s ($(du -sh build/web | cut -f1))" >&2

if [ "$serve" -eq 1 ]; then
  echo "web: open http://127.0.0.1:$port/ (Ctrl-C stops)" >&2
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
