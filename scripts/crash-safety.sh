#!/usr/bin/env bash
# The crash-safety harness at full length: kills a running game with SIGKILL at random
# moments, hundreds of times on one data directory, and checks the saves after each
# kill (tests/e2e/crash/CrashSafetyTest.cpp says what). The default test suite runs the
# same test with a few kills.
#   scripts/crash-safety.sh [KILLS] [SEED]     (default 300 kills)
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-300}
seed=${2:-20261225}
cmake --preset release -DKAELUN_BUILD_TESTS=ON >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target test_crash_safety
KAELUN_CRASH_KILLS=$kills KAELUN_CRASH_SEED=$seed ./build/release/tests/e2e/test_crash_safety
