#!/usr/bin/env bash
# The rule interpreter side by side with commit f4e45dde (before its guards moved to the host):
# the module tests' rules_interp_bench and rules_br_table_bench of this tree and of that commit,
# run in turn on one core, RUNS times each (default 5), and the ratio of the medians (above 1:
# this tree is faster). Prints one line.
#
#   bash tools/bench_rules_baseline.sh BUILD SOURCE [RUNS]
#
# The baseline's sources come from SOURCE's git history (git archive, no worktree) and are built
# once, in BUILD/rules-baseline; later runs reuse that build.
set -euo pipefail
B=$1 S=$2 runs=${3:-5}
base=f4e45dde
W=$B/rules-baseline
if [ ! -f "$W/src/CMakeLists.txt" ]; then
  mkdir -p "$W/src"
  git -C "$S" archive "$base" | tar -x -C "$W/src" || { echo "no commit $base in $S's history" >&2; exit 1; }
fi
if [ ! -f "$W/build/CMakeCache.txt" ]; then
  cmake -S "$W/src" -B "$W/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$W/configure.log" 2>&1 ||
    { tail -n 20 "$W/configure.log" >&2; exit 1; }
fi
cmake --build "$W/build" -j"${VEXA_BENCH_JOBS:-3}" --target vexa-module-tests > "$W/build.log" 2>&1 ||
  { tail -n 20 "$W/build.log" >&2; exit 1; }

# One figure of a run: the interpreter's million instructions a second, or the br_table loop's
# nanoseconds a round with 10 targets.
figure() {
  local tests=$1 scenario=$2 rounds=$3
  taskset -c 0 env PORT_HEADLESS=1 "$tests" "$scenario" "$rounds" | tail -n 1 |
    sed -nE 's/.* ([0-9.]+) million instructions a second.*/\1/p; s/.*: ([0-9.]+) ns a round with 10 targets.*/\1/p'
}
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

ours_i=() base_i=() ours_b=() base_b=()
for _ in $(seq "$runs"); do
  ours_i+=("$(figure "$B/tests/vexa-module-tests" rules_interp_bench 10000000)")
  base_i+=("$(figure "$W/build/tests/vexa-module-tests" rules_interp_bench 10000000)")
  ours_b+=("$(figure "$B/tests/vexa-module-tests" rules_br_table_bench 2000000)")
  base_b+=("$(figure "$W/build/tests/vexa-module-tests" rules_br_table_bench 2000000)")
done
for v in "${ours_i[@]}" "${base_i[@]}" "${ours_b[@]}" "${base_b[@]}"; do
  [ -n "$v" ] || { echo "a benchmark printed no figure" >&2; exit 1; }
done
oi=$(printf '%s\n' "${ours_i[@]}" | median) bi=$(printf '%s\n' "${base_i[@]}" | median)
ob=$(printf '%s\n' "${ours_b[@]}" | median) bb=$(printf '%s\n' "${base_b[@]}" | median)
awk -v oi="$oi" -v bi="$bi" -v ob="$ob" -v bb="$bb" -v runs="$runs" -v base="$base" 'BEGIN {
  printf "medians of %d runs against %s: interpreter %.0f against %.0f M instructions a second (ratio %.3f), " \
         "br_table loop %.1f against %.1f ns a round (ratio %.3f) (target: both ratios >= 1.0)\n",
         runs, base, oi, bi, oi / bi, ob, bb, bb / ob
}'
