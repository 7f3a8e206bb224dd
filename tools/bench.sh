#!/usr/bin/env bash
# Runs the benchmarks, one line each: tools/bench.sh [build folder]. Figures are printed, not judged.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
# Input: live poll with 8 virtual gamepads and both keyboards (each vertical blank), largest replay load.
cmake --build "$build" --target bench_input >/dev/null && "$build/bench_input" 20000 "${TMPDIR:-/tmp}"
# Software presentation of 640x448 into a 1920x1080 window under Xvfb.
cmake --build "$build" --target bench-software-present >/dev/null && xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bench-software-present" 600
# Software rasteriser on one core: triangles, bilinear textured pixels, a fight-like frame.
cmake --build "$build" --target vexa-raster-bench >/dev/null && taskset -c 0 env PORT_HEADLESS=1 "$build/vexa-raster-bench" raster_bench
# Texture-pack readers: host inflate against zlib, host PNG decoding against stb_image.
cmake --build "$build" --target bench_texpack_readers >/dev/null && "$build/bench_texpack_readers" 20
