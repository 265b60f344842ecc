#!/usr/bin/env bash
# Builds and runs the benchmarks (release). Compare figures within one run: the
# machines here are shared and noisy.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release -DKAELUN_BUILD_BENCH=ON >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target kaelun_bench
build/release/bench/kaelun_bench "$@"
