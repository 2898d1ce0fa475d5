#!/usr/bin/env bash
# The browser build's tests: the headless game compiled to WebAssembly plays scripted
# scenarios under node exactly as the native one does, and the page plays in headless
# Chromium as a phone (screenshots in build-web/screenshots).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${AERODASH_BUILD_DIR:-$root/build}
web=${AERODASH_WEB_BUILD_DIR:-$root/build-web}
AERODASH_BUILD_DIR=$build AERODASH_WEB_BUILD_DIR=$web "$root/scripts/web.sh" --build-only
# Node 20 has to be kept from its own fetch to run emscripten's output.
node --no-experimental-fetch "$root/web/tests/same-game.mjs" "$build" "$web"
node "$root/web/tests/browser.mjs" "$web/page" "$web/screenshots" "$build"
