#!/usr/bin/env bash
# Configures and builds the game into build/ (or $AERODASH_BUILD_DIR), installing the
# Debian packages it needs first. Extra arguments go to CMake's configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${AERODASH_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" -- -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
