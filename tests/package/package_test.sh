#!/usr/bin/env bash
# Builds the .deb from a finished build, checks it as Debian would (lintian, the desktop
# entry and AppStream validators), unpacks it into a temporary root and plays a headless
# Unlimited run from there, started as the desktop entry starts it, with the build tree
# hidden when the machine allows a private mount.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not build the package"; }
deb=$work/pkg/aerodash_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian rejects the package"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2' || fail "the library dependencies were not worked out"

root=$work/root
dpkg-deb -x "$deb" "$root"
for file in usr/games/aerodash usr/share/aerodash/manifest.json \
  usr/share/aerodash/content/aircraft.json usr/share/aerodash/fonts/interface.glyphs \
  usr/share/aerodash/fonts/interface.png usr/share/applications/com.aerodash.game.desktop \
  usr/share/metainfo/com.aerodash.game.metainfo.xml usr/share/man/man6/aerodash.6.gz \
  usr/share/doc/aerodash/copyright; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/aerodash.png" ] ||
    fail "no ${size}x${size} icon"
done
desktop=$root/usr/share/applications/com.aerodash.game.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.aerodash.game.metainfo.xml" ||
  fail "appstreamcli rejects the metadata"
grep -q '<project_license>MIT</project_license>' "$root/usr/share/metainfo/"*.xml ||
  fail "no SPDX licence in the metadata"
grep -qF "$(cd "$build" && pwd)" "$root/usr/games/aerodash" &&
  fail "the installed program names the build tree"

# The font is baked into the assets: the package carries no font file of its own.
[ -z "$(find "$root" -name '*.ttf')" ] || fail "the package carries a font file"

# As the desktop starts it: the entry's command, found on PATH, from another folder.
command=$(sed -n 's/^Exec=//p' "$desktop")
mkdir -p "$work/home" "$work/elsewhere"
cd "$work/elsewhere"
export PATH="$root/usr/games:/usr/bin:/bin" HOME="$work/home" XDG_DATA_HOME="$work/home/data"
unset AERODASH_ASSETS
hide=()
if unshare -rm true 2>/dev/null; then
  hide=(unshare -rm sh -c 'mount -t tmpfs none "$0" && exec "$@"' "$(cd "$build" && pwd)")
else
  echo "note: no private mount here, so the build tree stays visible to the run"
fi
game() { "${hide[@]}" $command "$@"; }

[ "$(game --version)" = "aerodash $version" ] || fail "--version says: $(game --version)"
[ "$(game save where)" = "$XDG_DATA_HOME/aerodash/settings.db" ] ||
  fail "save where says: $(game save where)"
for key in "AlreadyPlay int 1" "Plane string SpowithF1Camel" "SpeedCur float 4.5" \
  "ReactivityCur float 6" "GameMode int 0" "Difficulty string Normal"; do
  game save set $key >/dev/null
done
game --headless --scene Race_Unlimited --seconds 90 --seed 7 --events "$work/events.jsonl" \
  >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the installed game did not play"; }
grep -q '"event":"scene".*"name":"Race_Unlimited"' "$work/events.jsonl" ||
  fail "the run scene never loaded"
game save dump | grep -q '"Highscore"' || fail "the run stored no highscore"
echo "the package installs, validates and plays"
