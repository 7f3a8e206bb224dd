#!/usr/bin/env python3
"""Split wasm2c's C output into parts that compile in parallel and rebuild one at a time.

    split_module_c.py <vexa_module.c> <out dir> <part count> [--names vexa.wasm]

Reads the translated module (vexa_module.c and its vexa_module.h beside it) and writes into
<out dir>:
  vexa_module.h    wasm2c's header, copied;
  vexa_shared.h    the runtime prelude every part includes (no function declarations, so it
                   changes only when wasm2c's prelude or the module's imports do);
  vexa_part<N>.c   function bodies: a function goes to the part its name hashes to, so it stays
                   there as the module grows; each part declares only the functions it defines
                   or calls;
  vexa_main.c      every declaration, the type registry, tables, data, exports, instantiation.

A file is written only when its text changes, so the build recompiles only the parts whose
functions changed.

--names: the module was translated with wasm2c --no-debug-names (its name handling is most of
its time on a module this size), so functions are w2c_fN and globals w2c_gN by index; they get
back the names of the module's "name" section (w2c_f_NAME, w2c_NAME), which do not move when a
function is added. Every write of the stack pointer is routed through a bounds check that calls
the port_host_stack_overflow import, so the module's stack bounds hold in every function; the
splitter refuses a module it cannot cover. Every function goes into the section vexa_guest_text,
which tells the host that a thread runs the module's own code. A function's loads and stores take the memory's base
from a local read once at its start.
"""
import os
import re
import sys
import zlib

FUNC_DEF = re.compile(r'^static (?:u32|u64|f32|f64|void) (w2c_[A-Za-z0-9_]+)\((?:Z_vexa_instance_t\* instance.*)\) \{$')
FUNC_DECL = re.compile(r'^static ((?:u32|u64|f32|f64|void) (w2c_[A-Za-z0-9_]+)\(.*\);)$')
SIGNATURE_START = re.compile(r'^(?:static )?(?:u32|u64|f32|f64|void) ')
SP_WRITE = re.compile(r'^(\s*)instance->w2c___stack_pointer = (.+);$')
SP_ANY_WRITE = re.compile(r'w2c___stack_pointer\s*=(?!=)')
CALLED = re.compile(r'\b(w2c_[A-Za-z0-9_]+)\(')
ACCESS_DEFINE = re.compile(r'^DEFINE_(LOAD|STORE)\((\w+), (.*)\)$')
FUNC_TYPES = re.compile(r'^static u32 func_types\[\d+\];$')
HIDDEN = '__attribute__((visibility("hidden"))) '
# Every function of the module in one section, so the host can tell from an instruction's address
# that a thread runs the module's own code (host/guest_runtime.cpp: only there may a rule call
# that runs too long be interrupted).
TEXT_SECTION = '__attribute__((section("vexa_guest_text"))) '

# Loads and stores from a base read once a function. A store through the memory's bytes may alias
# anything, so the compiler reloads the base from the instance after each one; the memory never
# moves (a guard-page reservation grows in place), so the base read at entry stays right. Each of
# wasm2c's accessors (its prelude's DEFINE_LOAD and DEFINE_STORE lines) gets a twin taking the base.
# VEXA_NOTE_LOAD/STORE are empty but in the read-trace build (host/read_trace/read_trace.h), which records them.
BASE_ACCESS = '''
#if !WASM_RT_MEMCHECK_SIGNAL_HANDLER || WABT_BIG_ENDIAN
#error "the split module reads the memory base once a function: it needs guard pages, little-endian"
#endif
#ifndef VEXA_NOTE_LOAD
#define VEXA_NOTE_LOAD(addr, size)
#define VEXA_NOTE_STORE(addr, size)
#endif
#define DEFINE_BASE_LOAD(name, t1, t2, t3)                  \\
  static inline t3 name##_at(u8* base, u64 addr) {          \\
    t1 result;                                              \\
    VEXA_NOTE_LOAD(addr, sizeof(t1));                       \\
    wasm_rt_memcpy(&result, base + addr, sizeof(t1));       \\
    wasm_asm("" ::"r"(result));                             \\
    return (t3)(t2)result;                                  \\
  }
#define DEFINE_BASE_STORE(name, t1, t2)                     \\
  static inline void name##_at(u8* base, u64 addr, t2 value) { \\
    t1 wrapped = (t1)value;                                 \\
    VEXA_NOTE_STORE(addr, sizeof(t1));                      \\
    wasm_rt_memcpy(base + addr, &wrapped, sizeof(t1));      \\
  }
'''

SP_CHECK = '''
/* Stack bounds are armed once the module has set them (base non-zero). */
static inline u32 vexa_sp_checked(Z_vexa_instance_t* instance, u32 sp) {
  u32 base = instance->w2c___port_stack_base;
  if (UNLIKELY(base != 0 && (sp > base || sp < instance->w2c___port_stack_end)))
    Z_envZ_port_host_stack_overflow(instance->Z_env_instance, sp);
  return sp;
}
'''


def leb(data, pos):
    result = shift = 0
    while True:
        b = data[pos]
        pos += 1
        result |= (b & 0x7F) << shift
        shift += 7
        if not b & 0x80:
            return result, pos


def wasm_sections(data):
    """(section id, first byte, end) of each section of a module's bytes."""
    pos = 8
    while pos < len(data):
        sid = data[pos]
        size, start = leb(data, pos + 1)
        pos = start + size
        yield sid, start, pos


def wasm_names(path):
    """({function index: name}, {global index: name}) from the module's "name" section."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x00asm\x01\x00\x00\x00':
        sys.exit('split_module_c: %s is not a WebAssembly module' % path)
    for sid, start, pos in wasm_sections(data):
        if sid != 0:
            continue
        n, p = leb(data, start)
        if data[p:p + n] != b'name':
            continue
        p += n
        found = {1: {}, 7: {}}
        while p < pos:
            sub = data[p]
            sub_size, p = leb(data, p + 1)
            end = p + sub_size
            if sub in found:
                count, q = leb(data, p)
                for _ in range(count):
                    idx, q = leb(data, q)
                    length, q = leb(data, q)
                    found[sub][idx] = data[q:q + length].decode('utf-8', 'replace')
                    q += length
            p = end
        return found[1], found[7]
    sys.exit('split_module_c: %s has no "name" section' % path)


def c_names(names, prefix):
    """Index -> a C identifier of the name; a repeated name gets _2, _3 ... in index order."""
    out, taken = {}, set()
    for idx in sorted(names):
        base = prefix + re.sub(r'[^A-Za-z0-9_]', '_', names[idx])
        name, k = base, 1
        while name in taken:
            k += 1
            name = '%s_%d' % (base, k)
        taken.add(name)
        out[idx] = name
    return out


def renamer(wasm):
    funcs, globs = wasm_names(wasm)
    table = {'f': c_names(funcs, 'w2c_f_'), 'g': c_names(globs, 'w2c_')}

    def rename(m):
        kind = 'g' if m.group(3) else 'f'
        return table[kind].get(int(m.group(1) or m.group(2) or m.group(3)), m.group(0))

    # wasm2c's f32 temporaries are also w2c_fN: a function is only ever called (w2c_fN() or taken
    # by address for a table (&w2c_fN); a temporary is neither, and keeps its name.
    names = re.compile(r'\bw2c_f(\d+)(?=\()|(?<=&)w2c_f(\d+)\b|\bw2c_g(\d+)\b')
    return lambda text: names.sub(rename, text)


def write_if_changed(path, text):
    try:
        with open(path) as f:
            if f.read() == text:
                return False
    except FileNotFoundError:
        pass
    tmp = path + '.tmp'
    with open(tmp, 'w') as f:
        f.write(text)
    os.replace(tmp, path)
    return True


def part_of(name, nparts):
    """The part a function lives in: a hash of its name, the same in every build."""
    return zlib.crc32(name.encode()) % nparts


def read_lines(src, rename):
    with open(src) as f:
        raw = rename(f.read()).split('\n')
    # wasm2c wraps long parameter lists of definitions and declarations onto further lines; put
    # each signature back on one line so the patterns below see it whole.
    lines = []
    for l in raw:
        if lines and SIGNATURE_START.match(lines[-1]) and lines[-1].endswith(', '):
            lines[-1] += l.lstrip()
        else:
            lines.append(l)
    return lines


def block_end(lines, i):
    """Index of the closing brace of the top-level block opened at line i."""
    j = i
    while lines[j] != '}':
        j += 1
    return j


def checked_body(lines, i, j, access):
    body = []
    for b in lines[i:j + 1]:
        sm = SP_WRITE.match(b)
        if sm:
            b = '%sinstance->w2c___stack_pointer = vexa_sp_checked(instance, %s);' % (sm.group(1), sm.group(2))
        elif SP_ANY_WRITE.search(b):
            sys.exit('split_module_c: stack-pointer write of a shape the bounds check does not know: ' + b.strip())
        b = access.sub(r'\1_at(w2c_memory_base, ', b)
        body.append(b)
    if any('w2c_memory_base' in b for b in body):
        body.insert(1, '  u8* const w2c_memory_base = instance->w2c_memory.data;')
    return body


def split(lines, nparts):
    """Returns (shared prelude lines, main-only prelude lines, declarations {name: decl},
    bodies [(name, text)], rest lines)."""
    try:
        prelude_end = next(i for i, l in enumerate(lines) if l.startswith('static void init_globals('))
    except StopIteration:
        sys.exit('split_module_c: no init_globals in the translated module')
    source = '\n'.join(lines)
    for field in ('w2c___stack_pointer', 'w2c___port_stack_base', 'w2c___port_stack_end'):
        if field not in source:
            sys.exit('split_module_c: the module lacks %s (port/runtime/stack.S must be linked in)' % field)

    shared, main_only, decls = [], [], {}
    have_types = False
    accessors, twins = [], []
    i = 0
    while i < prelude_end:
        l = lines[i]
        m = FUNC_DECL.match(l)
        if m:
            decls[m.group(2)] = HIDDEN + m.group(1)
        elif FUNC_TYPES.match(l):
            # The count grows with the module's signatures; parts need only the name.
            shared.append('extern u32 func_types[];')
            main_only.append(l[len('static '):])
            have_types = True
        elif l.startswith('static bool s_module_initialized'):
            main_only.append(l)
        elif l.startswith('static void init_func_types('):
            j = block_end(lines, i)
            main_only.extend(lines[i:j + 1])
            i = j
        elif ACCESS_DEFINE.match(l):
            a = ACCESS_DEFINE.match(l)
            accessors.append(a.group(2))
            twins.append('DEFINE_BASE_%s(%s, %s)' % (a.group(1), a.group(2), a.group(3)))
            shared.append(l)
        elif l.startswith('#include "vexa_module.h"'):
            shared.append(l)
            shared.append('void Z_envZ_port_host_stack_overflow(struct Z_env_instance_t*, u32);')
        else:
            shared.append(l)
        i += 1
    if not have_types:
        sys.exit('split_module_c: no func_types array in the translated module')
    if not accessors:
        sys.exit('split_module_c: no DEFINE_LOAD or DEFINE_STORE lines in the translated prelude')
    shared.append(BASE_ACCESS + '\n'.join(twins) + '\n')
    access = re.compile(r'\b(%s)\(&instance->w2c_memory, ' % '|'.join(accessors))
    shared.append(SP_CHECK)

    bodies, rest = [], []
    i = prelude_end
    while i < len(lines):
        l = lines[i]
        m = FUNC_DEF.match(l)
        if m:
            j = block_end(lines, i)
            body = checked_body(lines, i, j, access)
            body[0] = TEXT_SECTION + body[0][len('static '):]
            bodies.append((m.group(1), '\n'.join(body)))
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
    for name, _ in bodies:
        if name not in decls:
            sys.exit('split_module_c: %s is defined but never declared' % name)
    return shared, main_only, decls, bodies, rest


def main():
    args = sys.argv[1:]
    rename = lambda text: text
    if '--names' in args:
        i = args.index('--names')
        rename = renamer(args[i + 1])
        del args[i:i + 2]
    if len(args) != 3:
        sys.exit(__doc__)
    src, outdir, nparts = args[0], args[1], int(args[2])
    if nparts < 1:
        sys.exit('split_module_c: the part count must be 1 or more')
    with open(os.path.join(os.path.dirname(src), 'vexa_module.h')) as f:
        module_header = rename(f.read())
    shared, main_only, decls, bodies, rest = split(read_lines(src, rename), nparts)

    parts = [[] for _ in range(nparts)]
    for name, text in bodies:
        parts[part_of(name, nparts)].append((name, text))

    write_if_changed(os.path.join(outdir, 'vexa_module.h'), module_header)
    header = '#ifndef VEXA_SHARED_H\n#define VEXA_SHARED_H\n' + '\n'.join(shared) + '\n#endif\n'
    write_if_changed(os.path.join(outdir, 'vexa_shared.h'), header)
    for k, members in enumerate(parts):
        members.sort()
        used = set()
        for name, text in members:
            used.add(name)
            used.update(n for n in CALLED.findall(text) if n in decls)
        text = ('#include "vexa_shared.h"\n\n' + '\n'.join(decls[n] for n in sorted(used)) + '\n\n' +
                '\n\n'.join(t for _, t in members) + '\n')
        write_if_changed(os.path.join(outdir, 'vexa_part%d.c' % k), text)
    main_text = ('#include "vexa_shared.h"\n\n' + '\n'.join(decls.values()) + '\n' + '\n'.join(main_only) + '\n' +
                 '\n'.join(rest) + '\n')
    write_if_changed(os.path.join(outdir, 'vexa_main.c'), main_text)


if __name__ == '__main__':
    main()
