#!/usr/bin/env bash
# Compiles the engine, the game and the scenes with clang++ and libc++ (syntax only, no
# code generated), so they keep building with the standard library of the browser and
# Android toolchains. Configures into build-libcxx/ (or $AERODASH_LIBCXX_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${AERODASH_LIBCXX_DIR:-$root/build-libcxx}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DAERODASH_SKIP="tests;bench" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ \
  -DCMAKE_BUILD_TYPE=SyntaxOnly -DCMAKE_CXX_FLAGS_SYNTAXONLY=-fsyntax-only >/dev/null
mapfile -t objects < <(ninja -C "$build" -t targets all | grep -E '^(engine|game|scenes)/.*\.o:' | cut -d: -f1)
ninja -C "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${objects[@]}"
echo "libc++: ${#objects[@]} files of engine/, game/ and scenes/ compile"
