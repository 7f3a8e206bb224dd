#!/usr/bin/env bash
# Runs the benchmarks, one line each: tools/bench.sh [build folder]. Figures are printed, not judged.
set -euo pipefail
build=${1:-build}
# Input: live poll with 8 virtual gamepads and both keyboards (each vertical blank), largest replay load.
cmake --build "$build" --target bench_input >/dev/null && "$build/bench_input" 20000 "${TMPDIR:-/tmp}"
# Load queue: LoadBin of a 4 MiB entry ten times against dd of the same bytes.
"$(dirname "$0")/bench_load_bin.sh" "$build"
