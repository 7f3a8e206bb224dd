#!/bin/sh
# The benchmarks, one line each. usage: tools/bench.sh [BUILD_DIR] (default: build)
B=${1:-build}
python3 "$(dirname "$0")/bench_frame_loop.py" "$B" 10000
