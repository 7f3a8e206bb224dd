#!/usr/bin/env bash
# A rule-engine benchmark scenario in the module built as the game is (vexa-product-scenarios:
# the game's flags and code placement) and in the test module (-Og, sanitizer traps), one after
# the other on one core. Prints one line with both results.
#
#   bash tools/bench_rules_pair.sh BUILD SCENARIO [ARGUMENTS...]
set -euo pipefail
B=$1 scenario=$2
shift 2
run() {
  local program=$1
  shift
  taskset -c 0 env PORT_HEADLESS=1 "$program" "$scenario" "$@" | tail -n 1
}
game=$(run "$B/vexa-product-scenarios" "$@")
tests=$(run "$B/tests/vexa-module-tests" "$@")
[ -n "$game" ] && [ -n "$tests" ] || { echo "a module printed no result" >&2; exit 1; }
echo "game-built module: $game; test module: $tests"
