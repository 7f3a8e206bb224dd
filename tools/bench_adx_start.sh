#!/bin/bash
# ADXT_StartAfs of a three-minute stereo 44,100 Hz piece (read, decode, voice start) in the
# translated module against ffmpeg's single-threaded decode of the same file.
#   bench_adx_start.sh BUILD_DIR SOURCE_DIR
set -e
B=$1 S=$2
w=$(mktemp -d)
trap 'rm -rf "$w"' EXIT
ffmpeg -loglevel error -f lavfi -i sine=f=440:r=44100:d=180 -ac 2 -c:a adpcm_adx "$w/f.adx"
python3 "$S/tools/make_synth_disc.py" --folder "$w/disc" --entry "0:0=$w/f.adx" > /dev/null
t0=$(date +%s%N)
ffmpeg -loglevel error -threads 1 -i "$w/f.adx" -f s16le -y /dev/null
t1=$(date +%s%N)
line=$(PORT_HEADLESS=1 PORT_DISC_DIR="$w/disc/PS2" "$B/vexa-product-scenarios" adx_start 0 0 | grep '^adx_start:')
ms=$(echo "$line" | sed -n 's/.* \([0-9.]*\) ms$/\1/p')
awk -v ours="$ms" -v ff="$(( (t1 - t0) / 1000000 ))" -v line="$line" 'BEGIN {
  frames = ours / 16.68
  printf "%s; ffmpeg %d ms, ratio %.2f (target 2), %.1f video frames, %s the host queue of 50 ms\n",
    line, ff, (ff > 0 ? ours / ff : 0), frames, (ours > 50 ? "outlasts" : "within")
}'
