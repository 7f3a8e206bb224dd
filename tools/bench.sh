#!/usr/bin/env bash
# The benchmarks, one a line; run from the repository after building into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --build build --target bench-software-present >/dev/null && xvfb-run -a -s "-screen 0 1920x1080x24" build/bench-software-present 600
