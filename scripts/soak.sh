#!/usr/bin/env bash
# Soak: N headless games (default 20) under the sanitizer build, each set up at random and
# flown by the autopilot through the end-of-run panel and the loading screen into the next
# run and back to the menu, with random taps; fails on any sanitizer report, crash, hang or
# memory growth. The build is $AERODASH_BUILD_DIR (default build-asan, made by .ci/run or
# by scripts/test.sh with -DAERODASH_SANITIZE=ON); AERODASH_SOAK_JOBS games run at once
# (default 2); AERODASH_SOAK_SEED repeats a soak's set-ups.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${AERODASH_BUILD_DIR:-$root/build-asan}
binary=$build/app/aerodash
if [ ! -x "$binary" ]; then
  echo "soak: no game at $binary; build the sanitizer build first:" >&2
  echo "  AERODASH_BUILD_DIR=build-asan scripts/build.sh -DAERODASH_SANITIZE=ON" >&2
  exit 2
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
exec python3 "$root/scripts/soak.py" "${1:-20}" --binary "$binary" \
  --jobs "${AERODASH_SOAK_JOBS:-2}" ${AERODASH_SOAK_SEED:+--seed "$AERODASH_SOAK_SEED"}
