#!/bin/sh
# Runs one fuzz target.
#   run_fuzz_target.sh check FUZZER WORK MAX_LEN RUNS REGRESSIONS SEEDS [SEED]
#     every kept regression input once, then the seeds and RUNS inputs from the fixed seed SEED
#     (1 when not given) into a corpus made anew in WORK: the same inputs, so the same outcome, on
#     every run.
#   run_fuzz_target.sh run FUZZER WORK MAX_LEN 0 REGRESSIONS SEEDS
#     fuzzes for VEXA_FUZZ_SECONDS (else VEXA_FUZZ_DEFAULT_SECONDS) seconds from the seeds and the
#     regressions, growing WORK/corpus from one run to the next.
# A crash input is written into WORK. An input that runs for two minutes counts as a finding: the
# slowest the readers may be (a replay table of the most frames, about 2 s under the sanitisers)
# lies far below.
set -eu
mode=$1 fuzzer=$2 work=$3 max_len=$4 runs=$5 regressions=$6 seeds=$7 seed=${8:-1}
limits="-timeout=120 -print_final_stats=1 -artifact_prefix=$work/"
# The harnesses' files, in one folder per work folder (two builds' runs never meet), whose name
# has the same length everywhere /dev/shm exists.
base=/dev/shm
[ -d "$base" ] || base=$work
VEXA_FUZZ_SCRATCH="$base/vexa-fuzz-$(printf %s "$work" | md5sum | cut -c1-12)"
export VEXA_FUZZ_SCRATCH

if [ "$mode" = check ]; then
  rm -rf "$work"
  mkdir -p "$work/corpus"
  if [ -d "$regressions" ] && [ -n "$(ls "$regressions")" ]; then
    # Named one by one, each runs whole, whatever its length.
    "$fuzzer" $limits "$regressions"/*
  fi
  # Where a run's addresses lie changes what it covers, and through the compared operands what
  # it tries: the fixed run has the same addresses every time where the system lets it, and
  # mutates by its seed and the coverage alone.
  same_addresses=
  if setarch -R true 2>/dev/null; then same_addresses="setarch -R"; fi
  exec $same_addresses "$fuzzer" $limits -max_len="$max_len" -seed="$seed" -runs="$runs" -reload=0 -use_cmp=0 \
    -use_memmem=0 "$work/corpus" "$seeds"
fi

seconds=${VEXA_FUZZ_SECONDS:-${VEXA_FUZZ_DEFAULT_SECONDS:-60}}
mkdir -p "$work/corpus"
set -- "$work/corpus" "$seeds"
if [ -d "$regressions" ]; then set -- "$@" "$regressions"; fi
exec "$fuzzer" $limits -max_len="$max_len" -max_total_time="$seconds" "$@"
