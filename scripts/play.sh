#!/usr/bin/env bash
# Builds the game if needed and plays it. Arguments go to the game (see --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${AERODASH_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >&2
exec "$build/app/aerodash" "$@"
