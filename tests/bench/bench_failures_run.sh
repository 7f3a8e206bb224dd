#!/usr/bin/env bash
# tools/bench.sh's lines for benchmarks that fail in each way a command can, and for one that
# works: a copy of the script whose list of benchmarks is these, run short.
#   bench_failures_run.sh BENCH_SH WORK
set -u
bench_sh=$1 work=$2
rm -rf "$work"
mkdir -p "$work/tools"
sed '/^# ---- Benchmarks/,$d' "$bench_sh" > "$work/tools/bench.sh"
cat >> "$work/tools/bench.sh" <<'LIST'
bench works - 'echo first; echo the result'
bench says-why - 'echo half >&2; echo the reason >&2; exit 3'
bench traceback - 'printf "Traceback:\n  line 9\nRuntimeError: not refused:\nits log\n\n" >&2; exit 1'
bench no-line - 'true'
bench stdout-only - 'echo what it printed; exit 2'
bench killed - 'kill -TERM $$'
bench hangs - 'exec sleep 60'
run_all
LIST
out=$(VEXA_BENCH_SHORT_SECONDS=1 bash "$work/tools/bench.sh" --short --build "$work")
status=$?
echo "$out"
failed=0
expect() {
  if ! grep -qxF -- "$1" <<< "$out"; then
    echo "FAIL: no line \"$1\""
    failed=1
  fi
}
grep -q '^works: the result \[.*\]$' <<< "$out" || { echo "FAIL: the working benchmark's line"; failed=1; }
expect "says-why: FAILED (exit status 3: half the reason)"
expect "traceback: FAILED (exit status 1: line 9 RuntimeError: not refused: its log)"
expect "no-line: FAILED (exit status 0 but no result line)"
expect "stdout-only: FAILED (exit status 2: its last line: what it printed)"
expect "killed: FAILED (ended by signal 15)"
expect "hangs: FAILED (stopped after 1 s)"
[ $status = 1 ] || { echo "FAIL: exit status $status, not 1"; failed=1; }
exit $failed
