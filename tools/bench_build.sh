#!/usr/bin/env bash
# Times the build's incremental steps in the build folder B (brought up to date first, untimed):
# touching one game source, adding one data-registry line (a placed storage symbol at the end of
# the table, then taken away again), and configuring a new build folder. The last line is the result.
#   tools/bench_build.sh [B=build] [S=source folder]
set -euo pipefail
B=${1:-build}
S=${2:-$(cd "$(dirname "$0")/.." && pwd)}
table=$S/port/data/data_symbols.txt
work=$(mktemp -d)
backup=$work/data_symbols.txt
cp "$table" "$backup"
restore() {
  cmp -s "$backup" "$table" || cp "$backup" "$table"
  rm -rf "$work"
}
trap restore EXIT
# Interrupted, the table is put back as well: the probe line must never stay in the sources.
trap 'exit 130' INT TERM HUP

seconds() { local start end; start=$(date +%s.%N); "$@" > "$work/out.log" 2>&1 || { cat "$work/out.log" >&2; exit 1; }
            end=$(date +%s.%N); awk "BEGIN { printf \"%.1f\", $end - $start }"; }

cmake --build "$B" > "$work/out.log" 2>&1 || { cat "$work/out.log" >&2; exit 1; }
touch "$S/game/chars/pl00.cpp"
touched=$(seconds cmake --build "$B")
printf 'bss bench_registry_probe placed u32 1\n' >> "$table"
added=$(seconds cmake --build "$B")
cp "$backup" "$table"
cmake --build "$B" > "$work/out.log" 2>&1 || { cat "$work/out.log" >&2; exit 1; }
configured=$(seconds cmake -S "$S" -B "$work/fresh" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
echo "touch one game source ${touched} s (target 60), add one registry line ${added} s (target 120), configure a new folder ${configured} s (target 30)"
