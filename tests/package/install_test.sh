#!/usr/bin/env bash
# Builds the Debian package from a configured build tree, unpacks it into a scratch
# root as dpkg would lay it out, and plays the installed executable from there with no
# option but the headless ones: it must find its own assets and keep the player's
# progress in the player's data directory (XDG), never in the install location.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/cpack" >/dev/null
deb=$(ls "$scratch"/cpack/*.deb)
# The same check the README's install recipe (scripts/package.sh) runs.
bash "$(dirname "$0")/../../scripts/lint-deb.sh" "$deb" >"$scratch/lintian.log" 2>&1 \
  || { cat "$scratch/lintian.log" >&2; fail "lintian rejects the package"; }

depends=$(dpkg-deb --field "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libpugixml1v5 zlib1g; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[[ "$depends" != *openjdk* && "$depends" != *libjvm* ]] || fail "the game must not depend on Java: $depends"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
exe="$root/usr/games/kaelun"
[ -x "$exe" ] || fail "no executable at /usr/games/kaelun"
for f in usr/share/applications/kaelun.desktop usr/share/icons/hicolor/256x256/apps/kaelun.png \
         usr/share/metainfo/io.github.kaelun.Kaelun.metainfo.xml usr/share/man/man6/kaelun.6.gz \
         usr/share/doc/kaelun/copyright usr/share/kaelun/assets/fonts/strings.xml; do
  [ -f "$root/$f" ] || fail "the package lacks /$f"
done

# A player's session: a home of its own, started from somewhere unrelated.
play() {
  # The sanitizer run's settings pass through: the clean environment is about the game's paths.
  local keep=()
  for v in LSAN_OPTIONS ASAN_OPTIONS UBSAN_OPTIONS LD_PRELOAD; do [ -n "${!v:-}" ] && keep+=("$v=${!v}"); done
  (cd "$scratch" && env -i PATH=/usr/bin:/bin HOME="$scratch/home" "${keep[@]}" "$@" "$exe" --headless --autoplay --frames 600) \
    >"$scratch/out.log" 2>&1 || { cat "$scratch/out.log" >&2; fail "the installed game did not play"; }
}
find "$root" -type f | sort >"$scratch/before"
play
for f in settings.xml inventory.db; do
  [ -s "$scratch/home/.local/share/kaelun/$f" ] || fail "no $f in ~/.local/share/kaelun"
done
play XDG_DATA_HOME="$scratch/xdg"
[ -s "$scratch/xdg/kaelun/settings.xml" ] || fail "XDG_DATA_HOME was not used"
find "$root" -type f | sort >"$scratch/after"
diff -u "$scratch/before" "$scratch/after" || fail "the game wrote into its install location"
echo "installed package plays and saves in the player's data directory"
