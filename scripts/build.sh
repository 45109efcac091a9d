#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR) with Ninja: every target, or only the
# targets named in $BUILD_TARGETS (separated by blanks). Further arguments go to CMake.
# The program and the tests share one configuration, so that building one after the other
# compiles each source once: optimised, without debug information (the same code, with a
# quarter less compile time and far lighter links); an argument given here may override it.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" "$@" >/dev/null
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"
