#!/usr/bin/env bash
# The software presentation bench under Xvfb, the X server and the bench each on a core of their
# own (the first two this script may use; one core shared when it has one), so the server's copy
# of the window is not counted twice against one core: tools/bench_software_present.sh BUILD
# [FRAMES]. Prints the bench's line with the X server's processor time a frame added.
set -euo pipefail
build=${1:?usage: bench_software_present.sh BUILD [FRAMES]}
frames=${2:-600}
read -r x_core bench_core < <(python3 -c 'import os; c = sorted(os.sched_getaffinity(0)); print(c[0], c[1 if len(c) > 1 else 0])')
# Run inside xvfb-run: the X server of this display, its processor time before and after.
inner='
xpid=$(ps -eo pid=,args= | awk -v d=":${DISPLAY#:}" "\$2 ~ /Xvfb\$/ && \$3 == d {print \$1; exit}")
ticks() { awk "{print \$14 + \$15}" /proc/$xpid/stat; }
before=$(ticks)
line=$(taskset -c "$1" "$2" "$3" | tail -n 1)
after=$(ticks)
awk -v l="$line" -v a="$before" -v b="$after" -v t="$(getconf CLK_TCK)" -v f="$3" \
  "BEGIN {printf \"%s, X server processor time %.3f ms a frame\\n\", l, (b - a) * 1000 / t / (f + 30)}"
'
taskset -c "$x_core" xvfb-run -a -s "-screen 0 1920x1080x24" bash -c "$inner" bench "$bench_core" \
  "$build/bench-software-present" "$frames"
