#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need ("fuzz": also what the fuzz
# targets need). As root it installs what is missing; otherwise it prints the exact
# command to run.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config dpkg-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpugixml-dev zlib1g-dev libsqlite3-dev
  openjdk-17-jdk-headless default-jdk-headless
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libgl1-mesa-dri libegl-mesa0 libegl1 libgles2
  xvfb xauth xdotool
  file lintian
  python3 python3-matplotlib
  tiled
)
if [ "${1:-}" = fuzz ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
