#!/usr/bin/env bash
# Measures how long the translated module takes to compile at the game's scale: generates N small
# functions that call each other and go through a handler table, runs the module chain on them
# (clang -> wasm-ld -> wasm2c -> split) and times gcc on the parts, with the flags
# cmake/GuestModule.cmake gives them, against the same C as one file. The last line is the result.
#   tests/bench/bench_translated_build.sh [functions=12000] [parts=64] [jobs=$(nproc)]
set -euo pipefail
n=${1:-12000}; parts=${2:-64}; jobs=${3:-$(nproc)}
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - "$n" > funcs.c <<'PY'
import sys
n = int(sys.argv[1])
print('typedef int (*fn)(int, int);')
for i in range(n):
    print('int f%d(int a, int b);' % i)
print('__attribute__((used)) fn table[%d] = {%s};' % (n, ','.join('f%d' % i for i in range(n))))
for i in range(n):
    callee = (i * 7 + 3) % n
    print('int f%d(int a, int b) { int s = a * %d + b; for (int k = 0; k < (b & 7); k++) s ^= s << 3 | k; '
          'if (a > %d) return table[(unsigned)s %% %d](a - 1, s) + f%d(a - 2, b); return s; }'
          % (i, i + 1, i % 13, n, callee))
print('__attribute__((export_name("run"))) int run(int a) { return table[a %% %d](a, 1); }' % n)
PY
cat > stack.S < "$here/port/runtime/stack.S"
cat > stub.c <<'C'
extern void port_host_stack_overflow(unsigned) __attribute__((import_module("env"), import_name("port_host_stack_overflow")));
__attribute__((used)) void* keep_overflow = (void*)port_host_stack_overflow;
void port_stack_set_bounds(unsigned base, unsigned end);
__attribute__((export_name("guest_stack_set_limits"))) void limits(unsigned b, unsigned e) { port_stack_set_bounds(b, e); }
C
clang --target=wasm32 -O2 -ffreestanding -nostdlib -c funcs.c -o funcs.o
clang --target=wasm32 -c stack.S -o stack.o
clang --target=wasm32 -O2 -ffreestanding -nostdlib -c stub.c -o stub.o
wasm-ld --no-entry -z stack-size=1048576 --global-base=5681920 funcs.o stack.o stub.o -o vexa.wasm
wasm2c vexa.wasm --no-debug-names -n vexa -o vexa_module.c
# The splitter rewrites the translation it splits: the one-file compile takes a copy made before.
mkdir whole && cp vexa_module.c vexa_module.h whole/
python3 "$here/tools/split_module_c.py" vexa_module.c . "$parts" --names vexa.wasm
megabytes=$(du -m vexa_module.c | cut -f1)

flags="-O2 -march=x86-64-v2 -ffp-contract=off -w -c -DWASM_RT_USE_STACK_DEPTH_COUNT=1 -DWASM_RT_MAX_CALL_STACK_DEPTH=10000 -I."
start=$(date +%s.%N)
ls vexa_part*.c vexa_main.c | xargs -P "$jobs" -I{} sh -c "gcc $flags {} -o {}.o"
end=$(date +%s.%N)
split=$(awk "BEGIN { print $end - $start }")
start=$(date +%s.%N)
(cd whole && gcc $flags -I.. vexa_module.c -o ../whole.o)
end=$(date +%s.%N)
whole=$(awk "BEGIN { print $end - $start }")
printf '%d functions, %d MB of C: %d parts on %d jobs %.1f s, one file %.1f s; %.2fx one file'"'"'s time; target -\n' \
  "$n" "$megabytes" "$parts" "$jobs" "$split" "$whole" "$(awk "BEGIN { print $split / $whole }")"
