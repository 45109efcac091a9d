#!/usr/bin/env bash
# Installs what is needed, builds and runs every test (under a virtual X display, so the
# GUI and OpenGL tests have one). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600
# The file-format robustness tests run once more under AddressSanitizer.
if [ "${QUELIX_SKIP_ASAN:-0}" != "1" ]; then
  ASAN_DIR="${BUILD_DIR}-asan"
  cmake -S . -B "$ASAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELIX_ASAN=ON -DQUELIX_BENCH=OFF >/dev/null
  targets=()
  for f in tests/*RobustTest.cpp; do [ -e "$f" ] && targets+=("$(basename "$f" .cpp)"); done
  if ((${#targets[@]})); then
    cmake --build "$ASAN_DIR" -j "$(nproc)" --target "${targets[@]}"
  fi
  ASAN_OPTIONS=detect_leaks=1 xvfb-run -a -s "-screen 0 1600x1200x24" \
    ctest --test-dir "$ASAN_DIR" --output-on-failure -j "$(nproc)" --timeout 900 -L asan
fi
