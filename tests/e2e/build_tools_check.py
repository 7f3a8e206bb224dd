#!/usr/bin/env python3
"""Checks of the build's incremental tools on small inputs of their own.

    build_tools_check.py CASE TOOLS_DIR WORK_DIR [ARGS...]

split   a small module translated and split twice, the second time with one function more: the
        names come back from the name section, every other part keeps its text (and its file
        time), each part declares only what it defines or calls, and loads and stores use the
        memory base read once at a function's start.
deps    tools/module_cc.py on a small registry: its header is precompiled once (a second run keeps
        the file); a source that reads two registry names is compiled after it to the bytes it
        has alone, and its depfile names the buckets of those names, of the name a record header
        declares and the common stamp instead of the registry header, also once that record
        header changed; an object compiled again to the same bytes keeps its file time; a source
        that reaches the registry through an include the scan cannot follow, and one that does
        not compile after the precompiled header, are compiled alone.
discs   make_synth_disc.py alone makes the disc the build's batch (tools/make_synth_discs.py)
        made: ARGS are the disc's options and the digests file the build made with them.
Prints "ok" and exits 0, or says what is wrong and exits 1.
"""
import os
import re
import shutil
import subprocess
import sys

CLANG = shutil.which('clang-14') or 'clang'
WASM_LD = shutil.which('wasm-ld-14') or 'wasm-ld'


def run(cmd, **kw):
    p = subprocess.run(cmd, capture_output=True, text=True, **kw)
    if p.returncode != 0:
        sys.exit('command failed: %s\n%s%s' % (' '.join(cmd), p.stdout, p.stderr))
    return p


def module(work, tools, functions, name):
    """Links FUNCTIONS (name -> C body) with the stack symbols the splitter needs, translates and
    splits it into WORK/NAME; returns {part file: (text, mtime)}."""
    src = os.path.join(work, name + '.c')
    with open(src, 'w') as f:
        # The stack bounds the splitter routes every stack-pointer write through.
        f.write('extern void port_host_stack_overflow(unsigned) __attribute__((import_module("env"), '
                'import_name("port_host_stack_overflow")));\n'
                '__attribute__((used)) void* keep_overflow = (void*)port_host_stack_overflow;\n'
                'void port_stack_set_bounds(unsigned base, unsigned end);\n'
                '__attribute__((export_name("limits"))) void limits(unsigned b, unsigned e) '
                '{ port_stack_set_bounds(b, e); }\n')
        for fn in functions:
            f.write('int %s(int a);\n' % fn)
        for fn, body in functions.items():
            f.write('__attribute__((noinline)) int %s(int a) { %s }\n' % (fn, body))
        # One export keeps them all; wasm2c names an exported function by its export.
        f.write('__attribute__((export_name("run"))) int run(int a) { return %s; }\n'
                % ' + '.join('%s(a)' % fn for fn in functions))
    obj, wasm = src + '.o', os.path.join(work, name + '.wasm')
    stack = os.path.join(os.path.dirname(os.path.abspath(tools)), 'port', 'runtime', 'stack.S')
    run([CLANG, '--target=wasm32', '-O1', '-ffreestanding', '-nostdlib', '-c', src, '-o', obj])
    run([CLANG, '--target=wasm32', '-c', stack, '-o', obj + '.stack.o'])
    run([WASM_LD, '--no-entry', '-z', 'stack-size=65536', obj, obj + '.stack.o', '-o', wasm])
    out = os.path.join(work, 'parts')
    os.makedirs(os.path.join(work, 'translated'), exist_ok=True)
    os.makedirs(out, exist_ok=True)
    run(['wasm2c', wasm, '--no-debug-names', '-n', 'vexa', '-o', os.path.join(work, 'translated', 'vexa_module.c')])
    run([sys.executable, os.path.join(tools, 'split_module_c.py'), os.path.join(work, 'translated', 'vexa_module.c'),
         out, '8', '--names', wasm])
    return {f: (open(os.path.join(out, f)).read(), os.stat(os.path.join(out, f)).st_mtime_ns)
            for f in sorted(os.listdir(out)) if f.startswith('vexa_part')}


def check_split(tools, work):
    problems = []
    base = {'alpha': 'return a + 1;', 'beta': 'return alpha(a) * 3;', 'gamma': 'return a ^ 7;',
            'delta': 'return gamma(a) - beta(a);',
            'zeta': '((volatile int*)a)[1] = a; ((volatile short*)a)[9] = 3; return ((volatile int*)a)[2];',
            'eta': 'float f = (float)a, g = (float)(a >> 3); return (int)(f * g + (f - g) * 0.5f);'}
    before = module(work, tools, base, 'one')
    text = ''.join(t for t, _ in before.values())
    # Loads and stores take the memory base a function reads once, never the instance's field.
    left = re.search(r'\b[if]\d\d_(?:load|store)\w*\(&instance->w2c_memory', text)
    if left:
        problems.append('an access still reads the base from the instance: %s' % left.group(0))
    bodies = dict(re.findall(r'\bw2c_f_(\w+)\(Z_vexa_instance_t\* instance[^)]*\) \{\n(.*?)\n\}', text, re.S))
    # wasm2c names its f32 temporaries as it names functions by index; they are not functions.
    declared = re.findall(r'\b(w2c_\w+)', ' '.join(re.findall(r'^  f32 (.*);$', bodies.get('eta', ''), re.M)))
    if 'w2c_f0' not in declared or any(n.startswith('w2c_f_') for n in declared):
        problems.append("eta's f32 temporaries lost their names: %s" % declared)
    reads = {fn: bodies.get(fn, '').count('u8* const w2c_memory_base = instance->w2c_memory.data;')
             for fn in ('alpha', 'zeta')}
    accesses = len(re.findall(r'_(?:load|store)\w*_at\(w2c_memory_base, ', bodies.get('zeta', '')))
    if reads['zeta'] != 1 or accesses < 3:
        problems.append('zeta reads the base %d times for %d accesses' % (reads['zeta'], accesses))
    if reads['alpha']:
        problems.append('alpha reads the memory base without an access')
    for fn in base:
        if not re.search(r'\bw2c_f_%s\(Z_vexa_instance_t\* instance' % fn, text):
            problems.append('%s lost its name' % fn)
    left = re.search(r'\bw2c_f\d+\(|&w2c_f\d+\b', text)
    if left:
        problems.append('an index name is left: %s' % left.group(0))
    for part, (t, _) in before.items():
        declared = set(re.findall(r'^__attribute__\(\(visibility\("hidden"\)\)\) \S+ (w2c_f_\w+)\(', t, re.M))
        used = set(re.findall(r'\b(w2c_f_\w+)\(', t.split('\n\n', 2)[-1]))
        if declared != used:
            problems.append('%s declares %s but uses %s' % (part, sorted(declared), sorted(used)))
    grown = dict(base, epsilon='return a * a;')
    after = module(work, tools, grown, 'two')
    changed = [p for p in before if before[p] != after[p]]
    # The new function's part changes, and the part of the export that calls it.
    holders = [p for p, (t, _) in after.items()
               if re.search(r'\bw2c_(f_epsilon|run)\(Z_vexa_instance_t\* instance', t)]
    if not holders or changed != holders:
        problems.append('parts changed %s; only %s hold the new function and its caller' % (changed, holders))
    return problems


def check_deps(tools, work):
    problems = []
    sys.path.insert(0, tools)
    import marshal
    from gen_data_symbols import stamp_bucket, write_stamps
    registry = os.path.join(work, 'generated')
    stamps = os.path.join(registry, 'registry_stamps')
    os.makedirs(stamps, exist_ok=True)
    # A record header the registry header includes, declaring a registry name of its own.
    records = os.path.join(registry, 'records.h')
    with open(records, 'w') as f:
        f.write('#pragma once\nextern "C" int record_function(int);\n')
    header = ('#ifndef VEXA_DATA_SYMBOLS_H\n#define VEXA_DATA_SYMBOLS_H\n#include "records.h"\n'
              'constexpr unsigned port_data_addr_used_table = 16;\n'
              'constexpr unsigned port_data_addr_second_table = port_data_addr_used_table;\n'
              'extern "C" int used_function(int);\nextern "C" int other_function(int);\n#endif\n')
    with open(os.path.join(registry, 'data_symbols.h'), 'w') as f:
        f.write(header)
    names = ('other_function', 'used_function', 'used_table', 'second_table', 'record_function')
    write_stamps(stamps, header, set(names))
    bucket = {n: os.path.join(stamps, '%04d' % stamp_bucket(n)) for n in names}
    common = os.path.join(stamps, 'common')

    def source(name, text):
        path = os.path.join(work, name)
        with open(path, 'w') as f:
            f.write(text)
        return path

    reader = source('reader.cpp', '#include "data_symbols.h"\n'
                    'int read(int a) { return used_function(a) + port_data_addr_second_table; }\n')
    # Reaches the registry only through an include the scan cannot follow.
    hidden = source('hidden.cpp', '#define REGISTRY "data_symbols.h"\n#include REGISTRY\n'
                    'int call(int a) { return other_function(a); }\n')
    # Fine alone, but not after the precompiled header: the macro renames what the header declares.
    renamed = source('renamed.cpp', '#define used_function renamed_function\n#include "data_symbols.h"\n'
                     'int call(int a) { return used_function(a); }\n')
    flags = [CLANG, '--target=wasm32', '-O2', '-I' + registry]
    pch = os.path.join(work, 'data_symbols.pch')
    precompile = [sys.executable, os.path.join(tools, 'module_cc.py'), '--header', registry, pch, '--'] + flags + \
        ['-std=c++20', '-MD', '-MF', pch + '.d', '-MT', pch]
    run(precompile)
    if not os.path.exists(pch) or not os.path.exists(pch + '.ready'):
        problems.append('no precompiled header or no .ready beside it')
        return problems
    first = (os.stat(pch).st_mtime_ns, os.stat(pch + '.ready').st_mtime_ns)
    run(precompile)
    if (os.stat(pch).st_mtime_ns, os.stat(pch + '.ready').st_mtime_ns) != first:
        problems.append('the same precompiled header (or its .ready) was written again')

    def compile_with(src, obj, use_pch=True):
        dep = obj[:-2] + '.d'
        env = dict(os.environ, VEXA_NO_PCH='0' if use_pch else '1')
        cmd = [sys.executable, os.path.join(tools, 'module_cc.py'), registry, obj, '--pch', pch, '--'] + flags + \
            ['-std=c++20', '-MD', '-MF', dep, '-MT', obj, '-c', src]
        result = run(cmd, env=env)
        with open(dep) as f:
            listed = f.read().replace('\\\n', ' ').split()[1:]
        return result, listed, cmd

    def stamp_problems(what, listed, used):
        found = []
        if any(d.endswith('data_symbols.h') or d.endswith('.pch') for d in listed):
            found.append('%s: the depfile still names the registry header or its precompiled form' % what)
        want = {common} | {bucket[n] for n in used}
        got = {d for d in listed if 'registry_stamps' in d}
        if got != want:
            found.append('%s: stamps %s, expected %s' % (what, sorted(got), sorted(want)))
        return found

    def same_bytes(what, src, obj):
        alone = obj[:-2] + '_alone.o'
        compile_with(src, alone, use_pch=False)
        if open(obj, 'rb').read() != open(alone, 'rb').read():
            problems.append('%s compiles to other bytes after the precompiled header than alone' % what)

    obj = os.path.join(work, 'reader.o')
    result, listed, cmd = compile_with(reader, obj)
    if result.stderr:
        problems.append('reader.cpp did not compile after the precompiled header: ' + result.stderr.strip())
    problems += stamp_problems('reader.cpp', listed, ('used_function', 'second_table', 'record_function'))
    same_bytes('reader.cpp', reader, obj)
    first = os.stat(obj).st_mtime_ns
    run(cmd)
    if os.stat(obj).st_mtime_ns != first:
        problems.append('the same object was written again')

    # The precompiled header's list of names its headers mention is not trusted once a header
    # changed: records.h now declares other_function too.
    with open(records, 'a') as f:
        f.write('extern "C" int other_function(int);\n')
    _, listed, _ = compile_with(reader, os.path.join(work, 'reader_after_edit.o'))
    problems += stamp_problems('reader.cpp after records.h changed', listed,
                               ('used_function', 'second_table', 'record_function', 'other_function'))
    with open(pch + '.names', 'rb') as f:
        marshal.load(f)  # still readable by the compile step: a stale list, not a broken one

    obj = os.path.join(work, 'hidden.o')
    run(precompile)
    result, listed, _ = compile_with(hidden, obj)
    if result.stderr:
        problems.append('hidden.cpp: %r' % result.stderr)
    problems += stamp_problems('hidden.cpp', listed, ('other_function', 'record_function'))
    same_bytes('hidden.cpp', hidden, obj)

    obj = os.path.join(work, 'renamed.o')
    result, listed, _ = compile_with(renamed, obj)
    if 'compiled without it' not in result.stderr:
        problems.append('renamed.cpp: no fall-back to compiling without the precompiled header: %r' % result.stderr)
    same_bytes('renamed.cpp', renamed, obj)
    return problems


def check_discs(tools, work, options, digests):
    problems = []
    fresh = os.path.join(work, 'disc.digests')
    opts = list(options)
    for flag in ('--folder', '--iso', '--digests'):
        if flag in opts:
            i = opts.index(flag)
            opts[i + 1] = {'--folder': os.path.join(work, 'disc'), '--iso': os.path.join(work, 'disc.iso'),
                           '--digests': fresh}[flag]
    run([sys.executable, os.path.join(tools, 'make_synth_disc.py')] + opts)
    if open(fresh).read() != open(digests).read():
        problems.append('the generator alone made other digests than the build\'s batch:\n%s%s'
                        % (open(fresh).read(), open(digests).read()))
    return problems


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    case, tools, work = argv[1], argv[2], argv[3]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    if case == 'split':
        problems = check_split(tools, work)
    elif case == 'deps':
        problems = check_deps(tools, work)
    elif case == 'discs':
        problems = check_discs(tools, work, argv[4:-1], argv[-1])
    else:
        sys.exit('unknown case ' + case)
    for p in problems:
        print('FAILED:', p)
    if problems:
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
