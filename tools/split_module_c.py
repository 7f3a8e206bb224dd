#!/usr/bin/env python3
"""Split wasm2c's single C file into parts that compile in parallel.

    split_module_c.py <vexa_module.c> <out dir> <part count>

Writes vexa_shared.h (the prelude and every function declaration, no longer
static), vexa_part<N>.c (function bodies, balanced by size) and vexa_main.c
(tables, data, exports and instantiation). Every write of the stack pointer
is routed through a bounds check that calls the port_host_stack_overflow
import, so the module's stack bounds hold in every function.
"""
import os
import re
import sys

FUNC_DEF = re.compile(r'^static (?:u32|u64|f32|f64|void) (w2c_[A-Za-z0-9_]+)\((?:Z_vexa_instance_t\* instance.*)\) \{$')
FUNC_DECL = re.compile(r'^static ((?:u32|u64|f32|f64|void) w2c_[A-Za-z0-9_]+\(.*\);)$')
SIGNATURE_START = re.compile(r'^(?:static )?(?:u32|u64|f32|f64|void) ')
SP_WRITE = re.compile(r'^(\s*)instance->w2c___stack_pointer = (.+);$')
SP_ANY_WRITE = re.compile(r'w2c___stack_pointer\s*=(?!=)')

SP_CHECK = '''
/* Stack bounds are armed once the module has set them (base non-zero). */
static inline u32 vexa_sp_checked(Z_vexa_instance_t* instance, u32 sp) {
  u32 base = instance->w2c___port_stack_base;
  if (UNLIKELY(base != 0 && (sp > base || sp < instance->w2c___port_stack_end)))
    Z_envZ_port_host_stack_overflow(instance->Z_env_instance, sp);
  return sp;
}
'''


def write_file(path, text):
    with open(path, 'w') as f:
        f.write(text)


def main():
    src, outdir, nparts = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(src) as f:
        raw = f.read().split('\n')
    # wasm2c wraps long parameter lists of definitions and declarations onto further lines; put
    # each signature back on one line so the patterns below see it whole.
    lines = []
    for l in raw:
        if lines and SIGNATURE_START.match(lines[-1]) and lines[-1].endswith(', '):
            lines[-1] += l.lstrip()
        else:
            lines.append(l)

    # The prelude ends where module-specific initialisation begins.
    try:
        prelude_end = next(i for i, l in enumerate(lines) if l.startswith('static void init_globals('))
    except StopIteration:
        sys.exit('split_module_c: no init_globals in ' + src)

    source = '\n'.join(lines)
    for field in ('w2c___stack_pointer', 'w2c___port_stack_base', 'w2c___port_stack_end'):
        if field not in source:
            sys.exit('split_module_c: the module lacks %s (port/runtime/stack.S must be linked in)' % field)

    shared = []
    for l in lines[:prelude_end]:
        m = FUNC_DECL.match(l)
        if m:
            shared.append('__attribute__((visibility("hidden"))) ' + m.group(1))
        elif l.startswith('static u32 func_types['):
            shared.append('extern ' + l[len('static '):])
            func_types_def = l[len('static '):]
        elif l.startswith('#include "vexa_module.h"'):
            shared.append(l)
            shared.append('void Z_envZ_port_host_stack_overflow(struct Z_env_instance_t*, u32);')
        else:
            shared.append(l)
    shared.append(SP_CHECK)

    bodies = []  # (name, text)
    rest = []
    i = prelude_end
    while i < len(lines):
        l = lines[i]
        m = FUNC_DEF.match(l)
        if m:
            j = i
            while lines[j] != '}':
                j += 1
            body = [l[len('static '):]]
            for b in lines[i + 1:j + 1]:
                sm = SP_WRITE.match(b)
                if sm:
                    b = '%sinstance->w2c___stack_pointer = vexa_sp_checked(instance, %s);' % (sm.group(1), sm.group(2))
                elif SP_ANY_WRITE.search(b):
                    sys.exit('split_module_c: stack-pointer write of a shape the bounds check does not know: ' + b.strip())
                body.append(b)
            bodies.append('\n'.join(body))
            i = j + 1
        else:
            rest.append(l)
            i += 1

    # Only init_globals may set the stack pointer unchecked (its first value). A function whose
    # definition the pattern above missed would keep its writes unchecked and lose the bounds
    # silently, so refuse instead.
    in_init = False
    for l in rest:
        if l.startswith('static void init_globals('):
            in_init = True
        elif in_init and l == '}':
            in_init = False
        elif SP_ANY_WRITE.search(l) and not in_init:
            sys.exit('split_module_c: unchecked stack-pointer write outside a recognised function: ' + l.strip())

    # Greedy balance by size, keeping the translator's order inside each part.
    sizes = [0] * nparts
    assign = [[] for _ in range(nparts)]
    for idx, b in sorted(enumerate(bodies), key=lambda t: -len(t[1])):
        k = sizes.index(min(sizes))
        sizes[k] += len(b)
        assign[k].append(idx)

    header = '#ifndef VEXA_SHARED_H\n#define VEXA_SHARED_H\n' + '\n'.join(shared) + '\n#endif\n'
    write_file(os.path.join(outdir, 'vexa_shared.h'), header)
    for k in range(nparts):
        text = '#include "vexa_shared.h"\n\n' + '\n\n'.join(bodies[idx] for idx in sorted(assign[k])) + '\n'
        write_file(os.path.join(outdir, 'vexa_part%d.c' % k), text)
    main_text = '#include "vexa_shared.h"\n\n' + func_types_def + '\n' + '\n'.join(rest) + '\n'
    write_file(os.path.join(outdir, 'vexa_main.c'), main_text)


if __name__ == '__main__':
    main()
