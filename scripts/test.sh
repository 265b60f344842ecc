#!/usr/bin/env bash
# Builds everything from scratch (release, with tests) and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
t0=$SECONDS
cmake --preset release -DKAELUN_BUILD_TESTS=ON -DKAELUN_WEB_TESTS=ON >/dev/null
cmake --build --preset release -j "$jobs"
echo "test: desktop build $((SECONDS - t0)) s" >&2
# The web page the browser tests open (label web); a toolchain that cannot be had
# fails here, loudly.
t1=$SECONDS
bash scripts/web.sh
echo "test: web build $((SECONDS - t1)) s" >&2
# The key-only window run has its own command (ctest --preset release -L window-keys).
ctest --preset release -j "$jobs" --timeout 600 -LE window-keys
echo "test: all done in $((SECONDS - t0)) s" >&2
