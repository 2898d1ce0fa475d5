#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (or $AERODASH_WEB_BUILD_DIR) with Debian's
# emscripten, from the desktop build's generated assets, then serves the page on
# http://localhost:8080 (or $AERODASH_WEB_PORT). --build-only stops after the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${AERODASH_WEB_BUILD_DIR:-$root/build-web}
native=${AERODASH_BUILD_DIR:-$root/build}
"$root/scripts/install-web-deps.sh"
# The asset generator runs natively: the desktop build makes the assets the page preloads.
"$root/scripts/build.sh"
# Debian's emscripten finds its node modules only there.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DAERODASH_WEB_ASSETS="$native/assets" >/dev/null
cmake --build "$build" -- -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
[ "${1:-}" = --build-only ] && exit 0
port=${AERODASH_WEB_PORT:-8080}
echo "Aerodash: http://localhost:$port/ (Ctrl-C stops serving)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build/page"
