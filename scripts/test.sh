#!/usr/bin/env bash
# Installs what is needed, builds and runs every test (under a virtual X display, so the
# GUI and OpenGL tests have one). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The same configuration as the program's (scripts/run.sh): after it only the tests and
# benchmarks are compiled.
scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
export LIBGL_ALWAYS_SOFTWARE=1
# The file-format robustness tests run once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, built with clang, whose libFuzzer then drives the fuzz targets of
# the file readers for a few seconds each from their seed corpus.
ASAN=1
[ "${QUELIX_SKIP_ASAN:-0}" = "1" ] && ASAN=0
ASAN_DIR="${BUILD_DIR}-asan-clang"
fuzzers=(DocumentFuzz:document OptionsFuzz:options PersonalDataFuzz:personal-data)
asan_pid=
asan_log=
asan_build() {
  local targets=(RobustTests)
  for f in "${fuzzers[@]}"; do targets+=("${f%%:*}"); done
  cmake -S . -B "$ASAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DQUELIX_ASAN=ON -DQUELIX_FUZZ=ON -DQUELIX_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
    >/dev/null
  cmake --build "$ASAN_DIR" -j "$(nproc)" --target "${targets[@]}"
}
if ((ASAN)); then
  # The sanitizer build runs beside the tests at the lowest priority: the test programs keep
  # their share of the cores, and the build takes the time in which they wait (for a window,
  # a timer, the display), about a fifth of the tests' run on two cores. It is a process group
  # of its own, ended with the script should the tests fail.
  asan_log="$(mktemp)"
  trap '[ -n "$asan_pid" ] && kill -- "-$asan_pid" 2>/dev/null; rm -f "$asan_log"' EXIT
  set -m
  (renice -n 19 -p "$BASHPID" >/dev/null || true; asan_build) </dev/null >"$asan_log" 2>&1 &
  asan_pid=$!
  set +m
fi
xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600
if ((ASAN)); then
  asan_ok=1
  wait "$asan_pid" || asan_ok=0
  asan_pid=
  cat "$asan_log"
  ((asan_ok)) || { echo "The sanitizer build failed." >&2; exit 1; }
  ASAN_OPTIONS=detect_leaks=1 xvfb-run -a -s "-screen 0 1600x1200x24" \
    ctest --test-dir "$ASAN_DIR" --output-on-failure -j "$(nproc)" --timeout 900 -L asan
  # The fuzzers run side by side, each writing its finds to a scratch folder (the seed corpus
  # stays as committed) and its report to a log that is printed when all are done.
  pids=()
  logs=()
  works=()
  for f in "${fuzzers[@]}"; do
    work="$(mktemp -d)"
    log="$work.log"
    works+=("$work")
    logs+=("$log")
    ASAN_OPTIONS=detect_leaks=1 QT_QPA_PLATFORM=offscreen \
      "$ASAN_DIR/tests/fuzz/${f%%:*}" -max_total_time="${QUELIX_FUZZ_SECONDS:-10}" -timeout=30 \
      -rss_limit_mb=4096 -print_final_stats=1 "$work" "tests/fuzz/corpus/${f#*:}" >"$log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      failed=1
    fi
    echo "== ${fuzzers[$i]%%:*}"
    cat "${logs[$i]}"
    rm -rf "${works[$i]}" "${logs[$i]}"
  done
  exit "$failed"
fi
