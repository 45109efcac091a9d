#!/usr/bin/env bash
# Installs what is needed, builds the program (only the program: the tests and benchmarks are
# the test command's) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_TARGETS=Quelix2E scripts/build.sh
exec "${BUILD_DIR:-build}/Quelix2E" "$@"
