#!/usr/bin/env bash
# Builds the game (see build.sh) and packs it as a Debian package,
# build/aerodash_<version>_<arch>.deb (or in $AERODASH_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${AERODASH_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$@"
cd "$build"
cpack -G DEB
