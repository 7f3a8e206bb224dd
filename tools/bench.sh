#!/usr/bin/env bash
# Runs every benchmark and prints one line each:
#   NAME: <what it measured, our figure, the peer's figure from the same run, the ratio, the target> [processor]
#
#   bash tools/bench.sh [--plot out.png] [--build DIR]
#
# DIR (default build/, configured here when it does not exist) is where the benchmark targets are
# built; they are not part of the default build or of ctest. --plot draws the frame-time series a
# benchmark leaves in $VEXA_BENCH_SERIES (lines "frame milliseconds"; frame-loop writes them) with
# gnuplot.
#
# Adding a benchmark: one line at the end of this file,
#   bench NAME TARGET COMMAND [ARGUMENTS...] [--short SHORT_COMMAND...]
# TARGET is the CMake target the command needs ("-" for none); in COMMAND and ARGUMENTS, $B is
# the build folder and $S the source folder. The command prints its result as its last line of
# standard output and exits 0; anything else counts as a failed benchmark, and the script then
# exits 1 after running the rest. SHORT_COMMAND is the same work made small, for a short run
# that only keeps the benchmarks starting; "--short -" leaves the benchmark out of such a run,
# saying why in the line above it.
set -uo pipefail
S=$(cd "$(dirname "$0")/.." && pwd)
B=$S/build
plot=""
while [ $# -gt 0 ]; do
  case "$1" in
    --plot) plot=${2:?--plot needs a file name}; shift 2 ;;
    --build) B=${2:?--build needs a folder}; shift 2 ;;
    *) echo "usage: bash tools/bench.sh [--plot out.png] [--build DIR]" >&2; exit 2 ;;
  esac
done
case "$plot" in /*|"") ;; *) plot=$PWD/$plot ;; esac
jobs=${VEXA_BENCH_JOBS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VEXA_BENCH_SERIES=$work/series.txt TMPDIR=$work
# Every line names the processor it was measured on: figures of different machines are never
# compared as if they were one.
cpu=$(awk -F': *' '/^model name/ && !m {m=$2} /^cpu MHz/ && !c {c=$2}
  END {if (m) printf "%s, %.0f MHz", m, c}' /proc/cpuinfo 2>/dev/null)
[ -n "$cpu" ] || cpu=$(sysctl -n machdep.cpu.brand_string 2>/dev/null)
[ -n "$cpu" ] || cpu="unknown processor"

if [ ! -f "$B/CMakeCache.txt" ]; then
  cmake -S "$S" -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 1; }
fi

names=() targets=() commands=()
bench() {
  names+=("$1"); targets+=("$2"); shift 2
  # "--short ..." names the benchmark's short form (for a short run); a full run ignores it.
  local command=()
  while [ $# -gt 0 ] && [ "$1" != --short ]; do command+=("$1"); shift; done
  commands+=("${command[*]}")
}

run_all() {
  local wanted=() t failed=0
  for t in "${targets[@]}"; do [ "$t" = - ] || wanted+=("$t"); done
  if [ ${#wanted[@]} -gt 0 ] && ! cmake --build "$B" -j"$jobs" --target "${wanted[@]}" > "$work/build.log" 2>&1; then
    cat "$work/build.log" >&2
    exit 1
  fi
  local i line
  for i in "${!names[@]}"; do
    if line=$(cd "$work" && eval "${commands[$i]}" 2> "$work/stderr.txt" | tail -n 1) && [ -n "$line" ]; then
      echo "${names[$i]}: $line [$cpu]"
    else
      echo "${names[$i]}: FAILED ($(tail -n 1 "$work/stderr.txt"))"
      failed=1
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
bench sha256 bench_sha256 '$B/bench/bench_sha256'
bench pacing-sleep bench-host-sleep '$B/bench/bench-host-sleep'
bench module-build - 'bash $S/tests/bench/bench_translated_build.sh 12000 64 $jobs'
bench build - 'bash $S/tools/bench_build.sh $B $S'
bench input-poll bench_input '$B/bench_input 20000 $TMPDIR'
bench software-present bench-software-present 'bash $S/tools/bench_software_present.sh $B 600'
bench raster vexa-raster-bench 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-raster-bench raster_bench'
bench raster-quads vexa-raster-bench 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-raster-bench raster_bench | grep "^quad fill"'
bench raster-quads-tested vexa-raster-bench 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-raster-bench raster_bench | grep "^tested quad fill"'
bench raster-quads-magnified vexa-raster-bench 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-raster-bench raster_bench | grep "^magnified quad fill"'
bench frame-loop vexa-game 'python3 $S/tools/bench_frame_loop.py $B 10000'
bench launcher-start launcher-start-floor 'xvfb-run -a -s "-screen 0 1280x1024x24" python3 $S/tools/bench_launcher_start.py $B/vexa-launcher $B/launcher-start-floor 5'
bench check-disc bench-check-disc '$B/bench-check-disc'
bench load-bin vexa-game 'bash $S/tools/bench_load_bin.sh $B'
bench amo-convert vexa-module-tests 'python3 $S/tools/make_amo.py --mesh 30000 $TMPDIR/mesh.amo && PORT_HEADLESS=1 $B/tests/vexa-module-tests amo_bench $TMPDIR/mesh.amo 20'
bench texpack-readers bench_texpack_readers '$B/bench_texpack_readers 20'
bench texpack-workers bench_texpack_workers '$B/bench_texpack_workers'
bench sound-mixer vexa-sound-bench 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-sound-bench sound_bench 3000'
bench pad-pipe vexa-game 'python3 $S/tools/bench_pad_pipe.py $B 5000'
bench ptx-load vexa-packs-bench 'env PORT_HEADLESS=1 $B/vexa-packs-bench packs_bench ptx'
bench mfl-compact vexa-packs-bench 'env PORT_HEADLESS=1 $B/vexa-packs-bench packs_bench compact'
bench clay-execute vexa-scene-bench 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-scene-bench clay_bench 30'
bench meltw-expand vexa-scene-bench 'python3 $S/tools/bench_meltw.py $B/vexa-scene-bench $TMPDIR/meltw 10'
bench plugin-import bench-plugin-import '$B/bench-plugin-import'
bench zip-entry-count bench-plugin-import '$B/bench-plugin-import entries 2000000'
bench ss-unpack bench-ss-unpack 'python3 $S/tools/make_ss.py bench $TMPDIR/ss && $B/bench/bench-ss-unpack $TMPDIR/ss'
bench ss-draw vexa-module-tests 'python3 $S/tools/make_ss.py bench $TMPDIR/ss && PORT_HEADLESS=1 $B/tests/vexa-module-tests ss_bench $TMPDIR/ss 200 gpu'
bench ss-draw-cpu vexa-module-tests 'python3 $S/tools/make_ss.py bench $TMPDIR/ss && PORT_HEADLESS=1 $B/tests/vexa-module-tests ss_bench $TMPDIR/ss 200 cpu'
bench wide-frame vexa-module-tests 'PORT_HEADLESS=1 $B/tests/vexa-module-tests wide_frame_bench 50'
bench adx-start vexa-sound-bench 'bash $S/tools/bench_adx_start.sh $B $S'
bench gpu-frames bench-gpu 'xvfb-run -a env LIBGL_ALWAYS_SOFTWARE=1 PORT_HEADLESS=1 $B/bench-gpu frames 200'
bench gpu-batches bench-gpu '$B/bench-gpu batches 100'
bench fight-frame vexa-module-tests 'PORT_HEADLESS=1 $B/tests/vexa-module-tests fight_frame_bench 200'
bench hud-lists vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests hud_bench 10000'
bench font-frame vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests font_bench 200'
bench fight-update vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests fight_update_bench 10000'
bench fight-update-soak vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests fight_update_bench_soak 20000'
bench character-frame vexa-soak-product 'taskset -c 0 env PORT_HEADLESS=1 $B/vexa-soak-product character_frame_bench 3000'
bench attached-objects vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests attached_objects_bench 10000'
bench effects vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests effects_bench 10000'
bench shells vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests shells_bench $B/fixtures/characters 10000'
bench command-lists vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests command_lists_bench 10000'
bench attract_frame vexa-game 'bash $S/tools/bench_attract_frame.sh $B'
bench save_write vexa-module-tests 'env PORT_HEADLESS=1 $B/tests/vexa-module-tests save_write_bench 200 $TMPDIR/saves'
bench main-road vexa-game 'xvfb-run -a -s "-screen 0 1280x1024x24" python3 $S/tools/bench_main_road.py $B $S 13600 15000'
# ---- Rule modules: a 4 MiB rule module read, checked and linked at boot ----
bench rules-load vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests rules_load_bench 5'
bench rules-refusal vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests rules_refusal_bench 20'
# ---- Rule modules: what a pack's load leaves resident, taken and refused after growing the memory ----
bench pack-memory vexa-game 'python3 $S/tools/bench_pack_memory.py $B $S'
# ---- Effects: the common sets, dust, smoke, ground hits and followers ----
bench common-effects vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests common_effects_bench 10000'
# ---- Rule modules run: the interpreter against native code, a bound hook's call ----
bench rules-interp vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests rules_interp_bench 10000000'
bench rules-br-table vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests rules_br_table_bench 2000000'
bench rules-hook-call vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests rules_hook_call_bench 100000'
# Not in the short run: its first run builds commit f4e45dde's module tests.
bench rules-interp-baseline vexa-module-tests 'bash $S/tools/bench_rules_baseline.sh $B $S 5' --short -
# ---- Effects: the resident effects of both sides ----
bench resident-effects vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests resident_effects_bench 10000'
# ---- Kana-kanji dictionary: load_page misses through the disc access (a seek and a page read) ----
bench dic-pages vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 PORT_DISC_IMAGE=$B/synth_disc/synth.iso $B/tests/vexa-module-tests dic_pages_bench 10000'
# ---- Text entry: an open entry whose software keyboard is rebuilt by a cursor move every frame ----
bench text-entry vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests text_entry_bench 10000'
# ---- Network mode: the select menu's frame with a dialog open ----
bench network-frame vexa-module-tests 'taskset -c 0 env PORT_HEADLESS=1 $B/tests/vexa-module-tests network_frame_bench 10000'
# ---- End of benchmarks ---------------------------------------------------------------------
run_all
