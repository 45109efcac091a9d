#!/usr/bin/env bash
# Installs what is needed, builds and runs every test, in six stages, one after the other:
#   1. install          the Debian packages (scripts/install-deps.sh)
#   2. build            the program and the tests (scripts/build.sh), into build/ (or
#                       $BUILD_DIR); the robustness tests only where stage 4 is left out, which
#                       otherwise builds them; the benchmarks, which no stage runs, are left to
#                       scripts/build.sh
#   3. tests            every test program, run by ctest on a virtual X display (the GUI and
#                       OpenGL tests need one)
#   4. sanitizer build  the file-format robustness tests (RobustTests) and the fuzz targets of
#                       the file readers, built with clang, AddressSanitizer and
#                       UndefinedBehaviorSanitizer, into build-asan-clang/ (<build>-asan-clang)
#   5. sanitizer tests  the robustness tests under the sanitizers (ctest -L asan)
#   6. fuzz targets     libFuzzer drives the three fuzz targets side by side from their seed
#                       corpora (tests/fuzz/corpus/), ten seconds each ($QUELIX_FUZZ_SECONDS)
# QUELIX_SKIP_ASAN=1 leaves out stages 4 to 6. Exits non-zero on any failure; the last lines
# say which stage failed and, for a test stage, which cases failed in which batch, for a fuzz
# target, where the input that made it fail is kept.
# Ctrl+C (SIGINT), SIGTERM or SIGHUP ends the stage's commands at once, and the last line says
# in which stage the run was interrupted. The stages' temporary files lie in a folder of the
# run in $TMPDIR, removed as the script exits (the test programs an interruption ends leave
# theirs there); where a stage's tests leave a file in it, the stage fails.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
ASAN_DIR="${BUILD_DIR}-asan-clang"
ASAN=1
[ "${QUELIX_SKIP_ASAN:-0}" = "1" ] && ASAN=0
nstages=6
((ASAN)) || nstages=3
stage=
signal=
# The process groups of the commands running (see run below).
groups=()
# Ends the commands running, their children with them: each group is sent SIGTERM, and
# SIGKILL where it is still there five seconds later.
stop_commands() {
  local group i
  for group in "${groups[@]}"; do kill -TERM -- "-$group" 2>/dev/null || true; done
  for group in "${groups[@]}"; do
    i=0
    while kill -0 -- "-$group" 2>/dev/null; do
      i=$((i + 1))
      if ((i == 100)); then kill -KILL -- "-$group" 2>/dev/null || true; fi
      sleep 0.05
    done
  done
  groups=()
}
# Run as the script exits: ends what still runs, says below whatever the stages printed whether
# they passed, which failed or where the run was interrupted, and removes the script's files.
# Nothing here may fail: that would replace the script's exit status.
end_script() {
  local status=$?
  trap '' INT TERM HUP
  stop_commands
  if [ -n "$signal" ]; then
    echo "scripts/test.sh: interrupted by SIG$signal in stage ${stage:-0 of $nstages, start}." >&2
  elif ((status == 0)); then
    echo "scripts/test.sh: the $nstages stages passed."
  elif [ -n "$stage" ]; then
    echo "scripts/test.sh: failed in stage $stage (exit status $status)." >&2
  fi
  if [ -n "$run_tmp" ]; then rm -rf "$run_tmp" || true; fi
  # The fuzz targets' folders of kept inputs that an interruption left empty.
  rmdir "$ASAN_DIR"/fuzz-failures/* "$ASAN_DIR/fuzz-failures" 2>/dev/null || true
}
run_tmp=
trap end_script EXIT
trap 'signal=INT; exit 130' INT
trap 'signal=TERM; exit 143' TERM
trap 'signal=HUP; exit 129' HUP
run_tmp="$(mktemp -d "${TMPDIR:-/tmp}/run.XXXXXX")"
# Open to the system's users as the folder above may be (mktemp makes it private): the save
# tests that, as root, save as other users reach their files only so.
chmod 755 "$run_tmp"
export TMPDIR="$run_tmp"
# Stage $1 of the list above, named $2, begins.
begin() {
  stage="$1 of $nstages, $2"
  echo "== scripts/test.sh: stage $stage"
}
# Starts "$@" in a process group of its own, so that an interruption ends it whole (ctest, the
# test programs and their X servers; make, the compilers), while the script itself answers the
# signal: ctest would start the next tests, and a shell waits for its command to end before it
# acts on a signal.
start() {
  set -m
  "$@" </dev/null &
  set +m
  groups+=("$!")
}
# Runs "$@" so (see start) and waits for it; its exit status is the function's.
run() {
  start "$@"
  local status=0
  wait "$!" || status=$?
  groups=()
  return "$status"
}
# Runs "$@" (see run), a ctest call on the build folder $1, and where it fails, lists below
# ctest's own list, which names only the failed batches, the cases that failed in each: gtest's
# "[  FAILED  ]" lines of the batch's output, which stand far above. A batch that named none (a
# crash, the time limit) is listed with the command that runs its cases naming each as it runs
# (a batch is <program>_<K>of<N>, shard K of the program's N: tests/CMakeLists.txt).
run_ctest() {
  local tests="$1/tests" log="$1/Testing/Temporary/LastTest.log" status=0
  shift
  rm -f "$log"
  run "$@" || status=$?
  if ((status == 0)) || [ ! -f "$log" ]; then return "$status"; fi
  echo "The failed tests:" >&2
  awk -v tests="$tests" '
    /^"[^"]*" start time:/ { split($0, q, "\""); batch = q[2]; n = 0; out = 0; next }
    /^Output:$/ { out = 1; next }
    /^<end of output>$/ { out = 0; next }
    out && /^\[  FAILED  \] .* \([0-9]+ ms\)$/ { name = $4; sub(/,$/, "", name); cases[++n] = name }
    /^Test Failed\.$/ {
      for (i = 1; i <= n; i++) print "  " batch "  " cases[i]
      if (n > 0) next
      if (!match(batch, /_[0-9]+of[0-9]+$/)) { print "  " batch "  (no case named)"; next }
      split(substr(batch, RSTART + 1), k, "of")
      print "  " batch "  (no case named: a crash or the time limit; the cases one by one, named:"
      print "    GTEST_TOTAL_SHARDS=" k[2] " GTEST_SHARD_INDEX=" k[1] - 1 " " tests "/" \
        substr(batch, 1, RSTART - 1) ")"
    }' "$log" >&2
  return "$status"
}
# Fails the stage where its tests left a file in the run's temporary folder.
nothing_left() {
  local left
  left="$(find "$run_tmp" -mindepth 1 -maxdepth 1)"
  [ -z "$left" ] && return 0
  echo "The tests left this in their temporary folder:" >&2
  echo "$left" >&2
  return 1
}

begin 1 install
scripts/install-deps.sh

begin 2 build
# The same configuration as the program's (scripts/run.sh): after it only the tests and
# benchmarks are compiled. The robust tests are left to the sanitizer build where it follows.
# The benchmarks are not built here (a twentieth of the build on two cores, and no stage runs
# them): scripts/build.sh builds them in the same folder.
export QUELIX_ROBUST_IN_SANITIZER_BUILD="$ASAN"
BUILD_TARGETS="Quelix2E tests/all" run scripts/build.sh

begin 3 tests
export LIBGL_ALWAYS_SOFTWARE=1
# Every ctest call fails when it finds no test (a label or a name that no longer matches):
# ctest alone would pass such a stage having run nothing. Four test programs more than cores: the
# GUI tests wait on and off (for a program they started, a print server, a window, the print
# tests for a server's time limit and an action's bound), and the extra ones take the cores
# meanwhile (on two cores 172 s against 189 s with two more than cores, the same 173 s with six
# more; beside a load of four busy processes on the same cores 209 s against 283 s, green).
jobs=$(($(nproc) + 4))
run_ctest "$BUILD_DIR" tests/support/on-virtual-display.sh -s "-screen 0 1600x1200x24" \
  ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error -j "$jobs" --timeout 600
nothing_left
((ASAN)) || exit 0

begin 4 "sanitizer build"
fuzzers=(DocumentFuzz:document OptionsFuzz:options PersonalDataFuzz:personal-data)
targets=(RobustTests)
for f in "${fuzzers[@]}"; do targets+=("${f%%:*}"); done
run cmake -S . -B "$ASAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DQUELIX_ASAN=ON -DQUELIX_FUZZ=ON -DQUELIX_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
  >/dev/null
run cmake --build "$ASAN_DIR" -j "$(nproc)" --target "${targets[@]}"

begin 5 "sanitizer tests"
ASAN_OPTIONS=detect_leaks=1 run_ctest "$ASAN_DIR" \
  tests/support/on-virtual-display.sh -s "-screen 0 1600x1200x24" \
  ctest --test-dir "$ASAN_DIR" --output-on-failure --no-tests=error -j "$jobs" --timeout 900 -L asan
nothing_left

begin 6 "fuzz targets"
# Each fuzz target writes its finds to a scratch folder (the seed corpus stays as committed),
# its report to a log that is printed when all are done, and its settings folder to a
# temporary folder of its own (removed however the target ends: tests/support/RemovedAtEnd.h).
# An input that fails a target (crash-*, leak-*, timeout-*, oom-*; slow-unit-* for one that took
# more than 10 s) is kept in $ASAN_DIR/fuzz-failures/<target>/, made anew for each run and left
# only where it holds one.
scratch="$(mktemp -d)"
for f in "${fuzzers[@]}"; do
  name="${f%%:*}"
  mkdir -p "$scratch/$name/finds" "$scratch/$name/tmp"
  rm -rf "$ASAN_DIR/fuzz-failures/$name"
  mkdir -p "$ASAN_DIR/fuzz-failures/$name"
  TMPDIR="$scratch/$name/tmp" ASAN_OPTIONS=detect_leaks=1 QT_QPA_PLATFORM=offscreen start \
    "$ASAN_DIR/tests/fuzz/$name" -max_total_time="${QUELIX_FUZZ_SECONDS:-10}" -timeout=30 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$ASAN_DIR/fuzz-failures/$name/" \
    "$scratch/$name/finds" "tests/fuzz/corpus/${f#*:}" >"$scratch/$name/log" 2>&1
done
statuses=()
for i in "${!groups[@]}"; do
  status=0
  wait "${groups[$i]}" || status=$?
  statuses+=("$status")
  echo "== ${fuzzers[$i]%%:*}"
  cat "$scratch/${fuzzers[$i]%%:*}/log"
done
groups=()
# Below the targets' reports, each one's outcome and the inputs kept.
failed=0
for i in "${!statuses[@]}"; do
  name="${fuzzers[$i]%%:*}"
  kept="$ASAN_DIR/fuzz-failures/$name"
  if ((statuses[i] != 0)); then
    failed=1
    echo "$name failed (exit status ${statuses[i]})."
  else
    echo "$name passed."
  fi
  if ! rmdir "$kept" 2>/dev/null; then
    echo "  Inputs kept in $kept/ (run one again: $ASAN_DIR/tests/fuzz/$name <file>):"
    for input in "$kept"/*; do echo "  $input"; done
  fi
done
rmdir "$ASAN_DIR/fuzz-failures" 2>/dev/null || true
exit "$failed"
