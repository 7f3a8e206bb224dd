#!/usr/bin/env bash
# Runs the benchmarks, one line each: tools/bench.sh [build folder]. Figures are printed, not judged.
set -euo pipefail
build=${1:-build}
# Input: live poll with 8 virtual gamepads and both keyboards (each vertical blank), largest replay load.
cmake --build "$build" --target bench_input >/dev/null && "$build/bench_input" 20000 "${TMPDIR:-/tmp}"
