#!/usr/bin/env bash
# Runs every benchmark and prints one line each:
#   NAME: <what it measured, our figure, the peer's figure from the same run, the ratio, the target> [processor]
#
#   bash tools/bench.sh [--plot out.png] [--build DIR] [--short]
#
# DIR (default build/, configured here when it does not exist) is brought up to date first: its
# default build (which makes every benchmark target in a build with the tests) and the targets
# below. A target that does not build fails the benchmarks that need it, which are named; the
# others still run. --plot draws the frame-time series a benchmark leaves in $VEXA_BENCH_SERIES
# (lines "frame milliseconds"; frame-loop writes them) with gnuplot.
#
# --short runs each benchmark once in its short form and builds nothing: it is the test
# bench.short, which keeps every benchmark building and starting. Its figures mean nothing.
#
# Adding a benchmark: one line at the end of this file,
#   bench NAME TARGET COMMAND [ARGUMENTS...] [--short SHORT_COMMAND...]
# TARGET is the CMake target the command needs ("-" for none); in COMMAND and ARGUMENTS, $B is
# the build folder and $S the source folder. The command prints its result as its last line of
# standard output and exits 0; anything else counts as a failed benchmark, and the script then
# exits 1 after running the rest. SHORT_COMMAND, the same work made small (a few seconds at
# most), is what --short runs; without one --short runs COMMAND, and "--short -" leaves the
# benchmark out of the short run, saying why in the line above it.
set -uo pipefail
S=$(cd "$(dirname "$0")/.." && pwd)
B=$S/build
plot=""
short=0
while [ $# -gt 0 ]; do
  case "$1" in
    --plot) plot=${2:?--plot needs a file name}; shift 2 ;;
    --build) B=${2:?--build needs a folder}; shift 2 ;;
    --short) short=1; shift ;;
    *) echo "usage: bash tools/bench.sh [--plot out.png] [--build DIR] [--short]" >&2; exit 2 ;;
  esac
done
case "$plot" in /*|"") ;; *) plot=$PWD/$plot ;; esac
case "$B" in /*) ;; *) B=$PWD/$B ;; esac
jobs=${VEXA_BENCH_JOBS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VEXA_BENCH_SERIES=$work/series.txt TMPDIR=$work B S jobs
# Every line names the processor it was measured on: figures of different machines are never
# compared as if they were one.
cpu=$(awk -F': *' '/^model name/ && !m {m=$2} /^cpu MHz/ && !c {c=$2}
  END {if (m) printf "%s, %.0f MHz", m, c}' /proc/cpuinfo 2>/dev/null)
[ -n "$cpu" ] || cpu=$(sysctl -n machdep.cpu.brand_string 2>/dev/null)
[ -n "$cpu" ] || cpu="unknown processor"

if [ $short = 0 ] && [ ! -f "$B/CMakeCache.txt" ]; then
  cmake -S "$S" -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 1; }
fi

names=() targets=() commands=() shorts=()
bench() {
  local name=$1 target=$2 command=() quick=()
  shift 2
  while [ $# -gt 0 ] && [ "$1" != --short ]; do command+=("$1"); shift; done
  [ $# -gt 0 ] && { shift; quick=("$@"); }
  names+=("$name"); targets+=("$target")
  commands+=("${command[*]}")
  shorts+=("${quick[*]:-${command[*]}}")
}

# The targets that do not build, one alone after another once the whole build has failed, so
# that only the benchmarks needing them fail.
broken=" "
build_all() {
  local wanted=() t
  for t in "${targets[@]}"; do
    [ "$t" = - ] || [[ " ${wanted[*]} " == *" $t "* ]] || wanted+=("$t")
  done
  cmake --build "$B" -j"$jobs" --target all "${wanted[@]}" > "$work/build.log" 2>&1 && return
  cat "$work/build.log" >&2
  for t in "${wanted[@]}"; do
    cmake --build "$B" -j"$jobs" --target "$t" > "$work/build-$t.log" 2>&1 || broken+="$t "
  done
}

# Why a benchmark failed: how its command ended, then the last lines its standard error holds
# (a traceback's message may end in an empty line), else the last line it printed.
why_failed() {
  local status=$1 line=$2 took=$3 said
  local how="exit status $status"
  [ $status = 0 ] && how="exit status 0 but no result line"
  [ $status -gt 128 ] && how="ended by signal $((status - 128))"
  [ -n "$limit" ] && { [ $status = 124 ] || [ $status = 137 ]; } && [ $took -ge "$seconds" ] &&
    how="stopped after $seconds s"
  said=$(grep -v '^[[:space:]]*$' "$work/stderr.txt" | tail -n 3 | sed 's/^[[:space:]]*//' | tr '\n' ' ' | cut -c 1-600)
  [ -n "$said" ] || { [ -n "$line" ] && said="its last line: $line"; }
  echo "$how${said:+: ${said% }}"
}

run_all() {
  local failed=0 i line status started command limit= seconds=${VEXA_BENCH_SHORT_SECONDS:-120}
  # A short run that hangs names its benchmark rather than leaving it to the test's timeout.
  [ $short = 1 ] && limit="timeout -k 5 $seconds"
  [ $short = 1 ] || build_all
  for i in "${!names[@]}"; do
    command=${commands[$i]}
    if [ $short = 1 ]; then
      command=${shorts[$i]}
      if [ "$command" = - ]; then
        echo "${names[$i]}: not in the short run"
        continue
      fi
    fi
    if [[ "$broken" == *" ${targets[$i]} "* ]]; then
      echo "${names[$i]}: FAILED (its target ${targets[$i]} did not build)"
      failed=1
    else
      started=$SECONDS
      (cd "$work" && exec $limit bash -c "$command") > "$work/stdout.txt" 2> "$work/stderr.txt"
      status=$?
      line=$(tail -n 1 "$work/stdout.txt")
      if [ $status = 0 ] && [ -n "$line" ]; then
        echo "${names[$i]}: $line [$cpu]"
      else
        echo "${names[$i]}: FAILED ($(why_failed $status "$line" $((SECONDS - started))))"
        failed=1
      fi
    fi
  done
  if [ -n "$plot" ]; then
    if [ ! -s "$VEXA_BENCH_SERIES" ]; then
      echo "plot: no benchmark left a frame-time series" >&2
      failed=1
    elif ! gnuplot -e "set terminal png size 1200,500; set output '$plot'; set xlabel 'frame';
        set ylabel 'ms'; set grid; plot '$VEXA_BENCH_SERIES' using 1:2 with lines title 'frame time'"; then
      failed=1
    else
      echo "plot: $plot"
    fi
  fi
  exit $failed
}

# ---- Benchmarks ----------------------------------------------------------------------------
bench sha256 bench_sha256 '$B/bench/bench_sha256' --short '$B/bench/bench_sha256 $S/README.md'
bench pacing-sleep bench-host-sleep '$B/bench/bench-host-sleep' --short '$B/bench/bench-host-sleep 10'
bench module-build - 'bash $S/tests/bench/bench_translated_build.sh 12000 64 $jobs' --short 'bash $S/tests/bench/bench_translated_build.sh 100 4 1'
# Not in the short run: it edits a source and the data registry and rebuilds the build folder.
bench build - 'bash $S/tools/bench_build.sh $B $S' --short -
bench input-poll bench_input '$B/bench_input 20000 $TMPDIR' --short '$B/bench_input 200 $TMPDIR'
bench software-present bench-software-present 'bash $S/tools/bench_software_present.sh $B 600' --short 'bash $S/tools/bench_software_present.sh $B 10'
bench raster vexa-product-scenarios 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-product-scenarios raster_bench'
bench raster-quads vexa-product-scenarios 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-product-scenarios raster_bench | grep "^quad fill"'
bench raster-quads-tested vexa-product-scenarios 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-product-scenarios raster_bench | grep "^tested quad fill"'
bench raster-quads-magnified vexa-product-scenarios 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-product-scenarios raster_bench | grep "^magnified quad fill"'
bench frame-loop vexa-game 'python3 $S/tools/bench_frame_loop.py $B 10000' --short 'python3 $S/tools/bench_frame_loop.py $B 200'
bench launcher-start launcher-start-floor 'bash $S/tools/xvfb_session.sh -s "-screen 0 1280x1024x24" python3 $S/tools/bench_launcher_start.py $B/vexa-launcher $B/launcher-start-floor 5' --short 'bash $S/tools/xvfb_session.sh -s "-screen 0 1280x1024x24" python3 $S/tools/bench_launcher_start.py $B/vexa-launcher $B/launcher-start-floor 1'
bench check-disc bench-check-disc '$B/bench-check-disc'
bench load-bin vexa-game 'bash $S/tools/bench_load_bin.sh $B'
bench amo-convert vexa-module-tests 'python3 $S/tools/make_amo.py --mesh 30000 $TMPDIR/mesh.amo && PORT_HEADLESS=1 $B/tests/vexa-module-tests amo_bench $TMPDIR/mesh.amo 20' --short 'python3 $S/tools/make_amo.py --mesh 300 $TMPDIR/mesh.amo && PORT_HEADLESS=1 $B/tests/vexa-module-tests amo_bench $TMPDIR/mesh.amo 1'
bench texpack-readers bench_texpack_readers '$B/bench_texpack_readers 20' --short '$B/bench_texpack_readers 1'
bench texpack-workers bench_texpack_workers '$B/bench_texpack_workers' --short '$B/bench_texpack_workers 1'
bench sound-mixer vexa-product-scenarios 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-product-scenarios sound_bench 3000' --short 'env PORT_HEADLESS=1 $B/vexa-product-scenarios sound_bench 60'
bench pad-pipe vexa-game 'python3 $S/tools/bench_pad_pipe.py $B 5000' --short 'python3 $S/tools/bench_pad_pipe.py $B 100'
bench ptx-load vexa-product-scenarios 'env PORT_HEADLESS=1 $B/vexa-product-scenarios packs_bench ptx'
bench mfl-compact vexa-product-scenarios 'env PORT_HEADLESS=1 $B/vexa-product-scenarios packs_bench compact'
bench clay-execute vexa-product-scenarios 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-product-scenarios clay_bench 30' --short 'env PORT_HEADLESS=1 $B/vexa-product-scenarios clay_bench 1'
bench meltw-expand vexa-product-scenarios 'python3 $S/tools/bench_meltw.py $B/vexa-product-scenarios $TMPDIR/meltw 10' --short 'python3 $S/tools/bench_meltw.py $B/vexa-product-scenarios $TMPDIR/meltw 1'
bench plugin-import bench-plugin-import '$B/bench-plugin-import' --short '$B/bench-plugin-import 20'
bench zip-entry-count bench-plugin-import '$B/bench-plugin-import entries 2000000' --short '$B/bench-plugin-import entries 70000'
bench ss-unpack bench-ss-unpack 'python3 $S/tools/make_ss.py bench $TMPDIR/ss && $B/bench/bench-ss-unpack $TMPDIR/ss'
bench ss-draw vexa-module-tests 'python3 $S/tools/make_ss.py bench $TMPDIR/ss && PORT_HEADLESS=1 $B/tests/vexa-module-tests ss_bench $TMPDIR/ss 200 gpu' --short 'python3 $S/tools/make_ss.py bench $TMPDIR/ss && PORT_HEADLESS=1 $B/tests/vexa-module-tests ss_bench $TMPDIR/ss 2 gpu'
bench ss-draw-cpu vexa-module-tests 'python3 $S/tools/make_ss.py bench $TMPDIR/ss && PORT_HEADLESS=1 $B/tests/vexa-module-tests ss_bench $TMPDIR/ss 200 cpu' --short 'python3 $S/tools/make_ss.py bench $TMPDIR/ss && PORT_HEADLESS=1 $B/tests/vexa-module-tests ss_bench $TMPDIR/ss 2 cpu'
bench wide-frame vexa-module-tests 'PORT_HEADLESS=1 $B/tests/vexa-module-tests wide_frame_bench 50' --short 'PORT_HEADLESS=1 $B/tests/vexa-module-tests wide_frame_bench 2'
bench adx-start vexa-product-scenarios 'bash $S/tools/bench_adx_start.sh $B $S'
# Not in the short run: at its least (ten frames and twenty to warm up, five ways) it takes a minute
# on Mesa's software GL.
bench gpu-frames bench-gpu 'bash $S/tools/xvfb_session.sh env LIBGL_ALWAYS_SOFTWARE=1 PORT_HEADLESS=1 $B/bench-gpu frames 200' --short -
bench gpu-batches bench-gpu '$B/bench-gpu batches 100' --short '$B/bench-gpu batches 2'
bench fight-frame vexa-module-tests 'PORT_HEADLESS=1 $B/tests/vexa-module-tests fight_frame_bench 200' --short 'PORT_HEADLESS=1 $B/tests/vexa-module-tests fight_frame_bench 2'
bench hud-lists vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests hud_bench 10000' --short 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests hud_bench 10'
bench font-frame vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests font_bench 200' --short 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests font_bench 2'
bench fight-update vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests fight_update_bench 10000' --short 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests fight_update_bench 10'
bench fight-update-soak vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests fight_update_bench_soak 20000' --short 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests fight_update_bench_soak 10'
bench character-frame vexa-product-scenarios 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-product-scenarios character_frame_bench 3000' --short 'env PORT_HEADLESS=1 $B/vexa-product-scenarios character_frame_bench 3'
bench attached-objects vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests attached_objects_bench 10000' --short 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests attached_objects_bench 10'
bench effects vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests effects_bench 10000' --short 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests effects_bench 10'
bench shells vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests shells_bench $B/fixtures/characters 10000' --short 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests shells_bench $B/fixtures/characters 10'
bench command-lists vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests command_lists_bench 10000' --short 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests command_lists_bench 10'
bench attract_frame vexa-game 'bash $S/tools/bench_attract_frame.sh $B'
bench save_write vexa-module-tests 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests save_write_bench 200 $TMPDIR/saves' --short 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests save_write_bench 2 $TMPDIR/saves'
bench main-road vexa-game 'bash $S/tools/xvfb_session.sh -s "-screen 0 1280x1024x24" python3 $S/tools/bench_main_road.py $B $S 13600 15000' --short 'bash $S/tools/xvfb_session.sh -s "-screen 0 1280x1024x24" python3 $S/tools/bench_main_road.py $B $S 300 300'
# ---- Rule modules: a 4 MiB rule module read, checked and linked at boot, and a refused pack undone ----
# Each in the module built as the game is and in the test module, side by side.
bench rules-load vexa-product-scenarios 'bash $S/tools/bench_rules_pair.sh $B rules_load_bench 5' --short 'bash $S/tools/bench_rules_pair.sh $B rules_load_bench 1'
bench rules-refusal vexa-product-scenarios 'bash $S/tools/bench_rules_pair.sh $B rules_refusal_bench 20' --short 'bash $S/tools/bench_rules_pair.sh $B rules_refusal_bench 1'
# ---- Rule modules: what a pack's load leaves resident, taken and refused after growing the memory ----
bench pack-memory vexa-game 'python3 $S/tools/bench_pack_memory.py $B $S'
# ---- Effects: the common sets, dust, smoke, ground hits and followers ----
bench common-effects vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests common_effects_bench 10000' --short 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests common_effects_bench 10'
# ---- Rule modules run: the interpreter against native code, a bound hook's call ----
# Each in the module built as the game is and in the test module, side by side.
bench rules-interp vexa-product-scenarios 'bash $S/tools/bench_rules_pair.sh $B rules_interp_bench 10000000' --short 'bash $S/tools/bench_rules_pair.sh $B rules_interp_bench 10000'
bench rules-br-table vexa-product-scenarios 'bash $S/tools/bench_rules_pair.sh $B rules_br_table_bench 2000000' --short 'bash $S/tools/bench_rules_pair.sh $B rules_br_table_bench 2000'
bench rules-hook-call vexa-product-scenarios 'bash $S/tools/bench_rules_pair.sh $B rules_hook_call_bench 100000' --short 'bash $S/tools/bench_rules_pair.sh $B rules_hook_call_bench 100'
# Where the interpreter's dispatch lies in the game-built module and the test module, by the
# block their rules_interp_bench runs most (callgrind's counts), and in the game, which has no
# scenario to run, as the game-built module's when its interpreter is laid out the same.
bench rules-interp-dispatch vexa-game 'python3 $S/tools/bench_interp_dispatch.py game-built=$B/vexa-product-scenarios test=$B/tests/vexa-module-tests game=$B/vexa-game~game-built'
# Its first run builds f4e45dde's module tests, so a short run leaves it out.
bench rules-interp-baseline vexa-module-tests 'bash $S/tools/bench_rules_baseline.sh $B $S 5' --short -
# ---- Effects: the resident effects of both sides ----
bench resident-effects vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests resident_effects_bench 10000' --short 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests resident_effects_bench 10'
# ---- Kana-kanji dictionary: load_page misses through the disc access (a seek and a page read) ----
bench dic-pages vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 PORT_DISC_IMAGE=$B/synth_disc/synth.iso $B/tests/vexa-module-tests dic_pages_bench 10000' --short 'env PORT_HEADLESS=1 PORT_DISC_IMAGE=$B/synth_disc/synth.iso $B/tests/vexa-module-tests dic_pages_bench 10'
# ---- Text entry: an open entry whose software keyboard is rebuilt by a cursor move every frame ----
bench text-entry vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests text_entry_bench 10000' --short 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests text_entry_bench 10'
# ---- Network mode: the select menu's frame with a dialog open ----
bench network-frame vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests network_frame_bench 10000' --short 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests network_frame_bench 10'
# ---- End of benchmarks ---------------------------------------------------------------------
run_all
