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
# The script's own files (the sanitizer build's log, the fuzzers' finds, logs and settings
# folders) lie in one folder of $TMPDIR, removed when the script exits, whatever the state.
scratch=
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
# Until the process group of the build started as process $1 has ended: ninja, ended, first
# ends and reaps the compiles it started (each a process group of its own). What is still in
# the build's group after 30 s (ninja, cmake) is killed; that does not reach a compile of
# ninja's, in a group of its own, which then runs to its end.
wait_build_gone() {
  local i=0
  while kill -0 -- "-$1" 2>/dev/null; do
    ((++i == 300)) && kill -KILL -- "-$1" 2>/dev/null
    sleep 0.1
  done
}
# The sanitizer build back at normal priority once the tests are done: at nice 19 it would
# yield to every other program on the machine, on a busy one for many minutes. Lowering a nice
# value takes privilege (root, as CI runs the script, or CAP_SYS_NICE); without it (an ordinary
# user) a build still under way is ended and started again at normal priority, and ninja goes
# on from what was built (only the compiles that were under way are done again).
lift_asan_build() {
  if nice -n 1 sh -c 'renice -n 0 -p $$' >/dev/null 2>&1; then
    renice_tree "$asan_pid"
  elif kill -0 -- "-$asan_pid" 2>/dev/null; then
    kill -- "-$asan_pid" 2>/dev/null || true
    wait "$asan_pid" || true
    wait_build_gone "$asan_pid"
    start_asan_build 0
  fi
}
# Should the script end early (a test failed): the build ends with it, before the script does,
# and the script's files go. Run as the script exits, whatever the state of the build: a
# failure here would replace the script's exit status.
end_script() {
  if [ -n "$asan_pid" ]; then
    kill -- "-$asan_pid" 2>/dev/null || true
    wait_build_gone "$asan_pid" || true
  fi
  if [ -n "$scratch" ]; then rm -rf "$scratch" || true; fi
}
# The sanitizer build's log from byte $asan_shown on, up to its present end.
show_asan_log() {
  local size
  size=$(stat -c %s "$asan_log")
  if ((size > asan_shown)); then
    dd if="$asan_log" iflag=skip_bytes,count_bytes skip="$asan_shown" \
      count="$((size - asan_shown))" status=none
    asan_shown=$size
  fi
}
if ((ASAN)); then
  scratch="$(mktemp -d)"
  trap end_script EXIT
  asan_log="$scratch/asan-build.log"
  # The sanitizer build runs beside the tests at the lowest priority: the test programs keep
  # their share of the cores, and the build takes the time in which they wait (for a window,
  # a timer, the display), about a fifth of the tests' run on two cores.
  start_asan_build 19
fi
# Every ctest call fails when it finds no test (a label or a name that no longer matches):
# ctest alone would pass such a stage having run nothing.
xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error -j "$(nproc)" --timeout 600
if ((ASAN)); then
  lift_asan_build
  # What the build has done beside the tests, then its progress as it goes, until it ends
  # (on two cores about a minute and a half; on a busy machine longer).
  echo "The tests have passed; waiting for the sanitizer build (RobustTests and the fuzz" \
    "targets, built with clang in $ASAN_DIR):"
  asan_shown=0
  while kill -0 -- "-$asan_pid" 2>/dev/null; do
    show_asan_log
    sleep 1
  done
  asan_ok=1
  wait "$asan_pid" || asan_ok=0
  wait_build_gone "$asan_pid"
  asan_pid=
  show_asan_log
  ((asan_ok)) || { echo "The sanitizer build failed." >&2; exit 1; }
  ASAN_OPTIONS=detect_leaks=1 xvfb-run -a -s "-screen 0 1600x1200x24" \
    ctest --test-dir "$ASAN_DIR" --output-on-failure --no-tests=error -j "$(nproc)" --timeout 900 \
    -L asan
  # The fuzzers run side by side, each writing its finds to a scratch folder (the seed corpus
  # stays as committed), its report to a log that is printed when all are done, and its
  # settings folder to a temporary folder of its own (a crash leaves it behind; the script's
  # folder takes it). An input that fails a target (crash-*, leak-*, timeout-*, oom-*;
  # slow-unit-* for one that took more than 10 s) is kept in $ASAN_DIR/fuzz-failures/<target>/,
  # made anew for each run and left only where it holds one.
  pids=()
  for f in "${fuzzers[@]}"; do
    name="${f%%:*}"
    mkdir -p "$scratch/$name/finds" "$scratch/$name/tmp"
    rm -rf "$ASAN_DIR/fuzz-failures/$name"
    mkdir -p "$ASAN_DIR/fuzz-failures/$name"
    TMPDIR="$scratch/$name/tmp" ASAN_OPTIONS=detect_leaks=1 QT_QPA_PLATFORM=offscreen \
      "$ASAN_DIR/tests/fuzz/$name" -max_total_time="${QUELIX_FUZZ_SECONDS:-10}" -timeout=30 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$ASAN_DIR/fuzz-failures/$name/" \
      "$scratch/$name/finds" "tests/fuzz/corpus/${f#*:}" >"$scratch/$name/log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for i in "${!pids[@]}"; do
    name="${fuzzers[$i]%%:*}"
    wait "${pids[$i]}" || failed=1
    echo "== $name"
    cat "$scratch/$name/log"
    kept="$ASAN_DIR/fuzz-failures/$name"
    if rmdir "$kept" 2>/dev/null; then
      rmdir "$ASAN_DIR/fuzz-failures" 2>/dev/null || true
    else
      echo "== $name: inputs kept in $kept (run one again: $ASAN_DIR/tests/fuzz/$name <file>):"
      ls -l "$kept"
    fi
  done
  exit "$failed"
fi
