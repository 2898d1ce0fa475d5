#!/usr/bin/env bash
# Builds the game and runs every test, then builds the browser build and runs its tests
# (AERODASH_WEB=0 leaves them out). Extra arguments go to CMake's configure step (for
# example -DAERODASH_SANITIZE=ON with AERODASH_BUILD_DIR=build-asan).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${AERODASH_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$@"
ctest --test-dir "$build" --output-on-failure -j"${CTEST_PARALLEL_LEVEL:-$(nproc)}"
[ "${AERODASH_WEB:-1}" = 0 ] && exit 0
"$root/scripts/test-web.sh"
