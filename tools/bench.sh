#!/bin/sh
# Benchmarks, one line each, run by hand from the repository root after a build in build/.
set -e
cmake --build build --target vexa-raster-bench -j3 >/dev/null && taskset -c 0 env PORT_HEADLESS=1 build/vexa-raster-bench raster_bench
