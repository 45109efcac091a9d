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
# The sanitizer build in the background at nice value $1, its output added to its log: a
# process group of its own, so that the whole build can be ended at once.
start_asan_build() {
  set -m
  (renice -n "$1" -p "$BASHPID" >/dev/null || true; asan_build) </dev/null >>"$asan_log" 2>&1 &
  asan_pid=$!
  set +m
}
# Nice value 0 for process $1 and every process below it, each before the processes it starts
# are looked for, so that one started meanwhile inherits the new value. (Ninja starts each
# compile as a process group of its own.) A process that has ended meanwhile is passed over.
renice_tree() {
  renice -n 0 -p "$1" >/dev/null 2>&1 || return 0
  local child
  for child in $(pgrep -P "$1"); do renice_tree "$child"; done
}
# The sanitizer build back at normal priority once the tests are done: at nice 19 it would
# yield to every other program on the machine, on a busy one for many minutes. Lowering a nice
# value takes privilege (root, as here and in CI, or CAP_SYS_NICE); without it a build still
# under way is ended and started again at normal priority, and ninja goes on from what was
# built (only the compiles that were under way are done again).
lift_asan_build() {
  if nice -n 1 sh -c 'renice -n 0 -p $$' >/dev/null 2>&1; then
    renice_tree "$asan_pid"
  elif kill -0 -- "-$asan_pid" 2>/dev/null; then
    kill -- "-$asan_pid" 2>/dev/null || true
    wait "$asan_pid" || true
    while kill -0 -- "-$asan_pid" 2>/dev/null; do sleep 0.1; done
    start_asan_build 0
  fi
}
# Should the script end early (a test failed): the build ends with it, and its log goes. Run
# as the script exits, whatever the state of the build: a failure here would replace the
# script's exit status.
end_asan_build() {
  if [ -n "$asan_pid" ]; then kill -- "-$asan_pid" 2>/dev/null || true; fi
  if [ -n "$asan_log" ]; then rm -f "$asan_log"; fi
}
if ((ASAN)); then
  # The sanitizer build runs beside the tests at the lowest priority: the test programs keep
  # their share of the cores, and the build takes the time in which they wait (for a window,
  # a timer, the display), about a fifth of the tests' run on two cores.
  asan_log="$(mktemp)"
  trap end_asan_build EXIT
  start_asan_build 19
fi
# Every ctest call fails when it finds no test (a label or a name that no longer matches):
# ctest alone would pass such a stage having run nothing.
xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error -j "$(nproc)" --timeout 600
if ((ASAN)); then
  lift_asan_build
  asan_ok=1
  wait "$asan_pid" || asan_ok=0
  asan_pid=
  cat "$asan_log"
  ((asan_ok)) || { echo "The sanitizer build failed." >&2; exit 1; }
  ASAN_OPTIONS=detect_leaks=1 xvfb-run -a -s "-screen 0 1600x1200x24" \
    ctest --test-dir "$ASAN_DIR" --output-on-failure --no-tests=error -j "$(nproc)" --timeout 900 \
    -L asan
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
