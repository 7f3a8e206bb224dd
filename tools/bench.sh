#!/usr/bin/env bash
# The benchmarks, one line each; run from the repository root after a build into build/.
set -euo pipefail
xvfb-run -a python3 tools/bench_launcher_start.py build/vexa-launcher 5
build/bench-check-disc
