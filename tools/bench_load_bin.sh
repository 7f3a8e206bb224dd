#!/usr/bin/env bash
# LoadBin of a 4 MiB archive entry, ten times with PORT_NO_PACE=1, against dd reading the same
# bytes of the archive ten times: tools/bench_load_bin.sh [build folder]. Prints both times and
# their ratio.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
head -c 4194304 /dev/urandom > "$tmp/entry.bin"
python3 "$here/make_synth_disc.py" --folder "$tmp/disc" --entry "2:4=$tmp/entry.bin"
afs="$tmp/disc/PS2/AFS02.AFS"
# The entry's offset from its record in the archive's table.
offset=$(python3 -c "import struct,sys; f=open(sys.argv[1],'rb'); f.seek(8+8*4); print(struct.unpack('<I', f.read(4))[0])" "$afs")
cat "$afs" > /dev/null  # both read from the page cache
load_us=$(PORT_NO_PACE=1 PORT_HEADLESS=1 PORT_DISC_DIR="$tmp/disc/PS2" "$build/tests/vexa-module-tests" load_bin 4 10 2>&1 >/dev/null |
          sed -n 's/^load_bin 10 times \([0-9]*\) us$/\1/p')
# dd's own start-up is measured with empty copies and taken off, as the LoadBin time is taken
# inside the running module.
run_dd() {
  local start=$(date +%s%N)
  for i in 1 2 3 4 5 6 7 8 9 10; do
    dd if="$afs" of=/dev/null bs=1M iflag=skip_bytes,count_bytes skip="$offset" count="$1" status=none
  done
  echo $((($(date +%s%N) - start) / 1000))
}
dd_full_us=$(run_dd 4194304)
dd_empty_us=$(run_dd 0)
python3 -c "
import sys
l, full, empty = map(int, sys.argv[1:])
d = max(full - empty, 1)
print(f'LoadBin 4 MiB x10: {l} us, dd: {d} us ({full} us with its start-up), ratio {l / d:.2f} (target at most 1.5)')
" "$load_us" "$dd_full_us" "$dd_empty_us"
