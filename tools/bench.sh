#!/usr/bin/env bash
# Runs the benchmarks, one line each: tools/bench.sh [build folder]. Figures are printed, not judged.
set -euo pipefail
build=${1:-build}
# Input: live poll with 8 virtual gamepads and both keyboards (each vertical blank), largest replay load.
cmake --build "$build" --target bench_input >/dev/null && "$build/bench_input" 20000 "${TMPDIR:-/tmp}"
# AMO conversion: clay source of a generated 30,000-vertex weighted mesh (once per scene load).
t=$(mktemp -d) && python3 tools/make_amo.py --mesh 30000 "$t/mesh.amo" && PORT_HEADLESS=1 "$build/tests/vexa-module-tests" amo_bench "$t/mesh.amo" 20; rm -rf "$t"
