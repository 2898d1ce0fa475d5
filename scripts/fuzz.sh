#!/usr/bin/env bash
# Runs every fuzz target of the clang sanitizer build for SECONDS each (default 600),
# AERODASH_FUZZ_JOBS of them at once (default 2). Each starts from its seeds, its
# regressions and the corpus it grew before (kept in <build>/fuzz/corpus). A target that
# crashes, hangs (an input over 60 s) or runs out of memory leaves the input in
# <build>/fuzz/findings/<target>; once the fault is mended, copy it to
# fuzz/regressions/<target>/ so the tests replay it for ever. Prints executions per target.
# AERODASH_FUZZ_SKIP names targets to leave out (space-separated).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${AERODASH_BUILD_DIR:-$root/build-asan}
seconds=${1:-600}
targets=()
for binary in "$build"/fuzz/fuzz_*; do
  [[ " ${AERODASH_FUZZ_SKIP:-} " == *" ${binary##*/fuzz_} "* ]] || targets+=("$binary")
done
if [ ! -x "${targets[0]:-}" ]; then
  echo "fuzz: no fuzz targets in $build/fuzz; they are built by the clang sanitizer build:" >&2
  echo "  AERODASH_BUILD_DIR=build-asan scripts/build.sh -DAERODASH_SANITIZE=ON" \
    "-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++" >&2
  exit 2
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# One target: its log in <build>/fuzz/logs, its figures on one line.
fuzz_one() {
  local binary=$1 seconds=$2 build=$3 root=$4
  local name=${binary##*/fuzz_}
  local corpus=$build/fuzz/corpus/$name findings=$build/fuzz/findings/$name
  local log=$build/fuzz/logs/$name.log
  mkdir -p "$corpus" "$findings" "$build/fuzz/logs"
  local status=ok
  "$binary" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$build/fuzz/seeds/$name" \
    $( [ -d "$root/fuzz/regressions/$name" ] && echo "$root/fuzz/regressions/$name" ) \
    >"$log" 2>&1 || status=FOUND
  local runs rate
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  printf '%-22s %-5s %12s runs %8s/s  %s\n' "$name" "$status" "${runs:-?}" "${rate:-?}" \
    "$( [ $status = ok ] || echo "see $log and $findings")"
  [ $status = ok ]
}
export -f fuzz_one

echo "fuzz: ${#targets[@]} targets, $seconds s each, ${AERODASH_FUZZ_JOBS:-2} at a time"
printf '%s\n' "${targets[@]}" |
  xargs -P "${AERODASH_FUZZ_JOBS:-2}" -I{} bash -c 'fuzz_one "$@"' _ {} "$seconds" "$build" "$root"
