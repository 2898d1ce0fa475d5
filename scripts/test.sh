#!/usr/bin/env bash
# Builds the game and runs every test. Extra arguments go to CMake's configure step
# (for example -DAERODASH_SANITIZE=ON with AERODASH_BUILD_DIR=build-asan).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${AERODASH_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$@"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
