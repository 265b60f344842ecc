#!/usr/bin/env bash
# Builds the Debian package into build/package/ and checks it with lintian.
#   scripts/package.sh            build, package, lintian
#   scripts/package.sh --no-lint  build and package only
# Install it with: sudo apt install ./build/package/kaelun_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
PACKAGE_TOOLS=(dpkg-dev file lintian)
missing=()
for p in "${PACKAGE_TOOLS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

build=build/package
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKAELUN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target kaelun kaelun_packaging_docs
rm -f "$build"/package/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/*.deb)
echo "built $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends

if [ "${1:-}" != "--no-lint" ]; then
  bash scripts/lint-deb.sh "$deb"
  echo "lintian: no errors or warnings"
fi
