#!/usr/bin/env bash
# Frame times of the attract cycle on the synthetic disc, headless and unpaced on the software
# path: the median and 99th percentile of the work a frame from frame 320 on (past the boot chain
# and the still picture), against the 16.7 ms of a frame.
#
#   bash tools/bench_attract_frame.sh BUILD_DIR
set -euo pipefail
B=${1:?usage: bench_attract_frame.sh BUILD_DIR}
w=$(mktemp -d)
trap 'rm -rf "$w"' EXIT
out=$(cd "$w" && env -i PATH="$PATH" PORT_DISC_IMAGE="$B/synth_disc/synth.iso" PORT_HEADLESS=1 PORT_NO_DIALOG=1 \
  PORT_NO_PACE=1 PORT_FIXED_CLOCK=1 PORT_SAVE_FLOW=file PORT_SAVE_DIR="$w/save" PORT_BOOT_PAST_TITLE=1 \
  PORT_BOOT_FRAMES=1300 PORT_BOOT_TIMING=1 PORT_BOOT_TIMING_FROM=320 "$B/vexa-game" || true)
line=$(grep -E '^\[boot\] timing: [0-9]+ frames' <<< "$out") || { echo "no timing line" >&2; exit 1; }
awk '{for (i = 1; i <= NF; i++) { if ($i == "median") m = $(i + 1); if ($i == "p99") p = $(i + 1) }
      printf "attract cycle frames from 320: median %s ms, p99 %s ms a frame (target under 16.7)\n", m, p}' <<< "$line"
