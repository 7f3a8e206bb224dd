#!/usr/bin/env python3
"""Checks of the build's incremental tools on small inputs of their own.

    build_tools_check.py CASE TOOLS_DIR WORK_DIR [ARGS...]

split   a small module translated and split twice, the second time with one function more: the
        names come back from the name section, every other part keeps its text (and its file
        time), and each part declares only what it defines or calls.
deps    tools/module_cc.py on a source that reads two registry names: it is compiled with a header
        of their lines only, to the bytes the whole header gives; its depfile names the buckets
        of those names and the common stamp instead of the registry header; an object compiled
        again to the same bytes keeps its file time; a source that reaches a name through an
        include the scan cannot follow is compiled again with the whole header.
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
            'delta': 'return gamma(a) - beta(a);'}
    before = module(work, tools, base, 'one')
    text = ''.join(t for t, _ in before.values())
    for fn in base:
        if not re.search(r'\bw2c_f_%s\(Z_vexa_instance_t\* instance' % fn, text):
            problems.append('%s lost its name' % fn)
    if re.search(r'\bw2c_f\d+\b', text):
        problems.append('an index name is left: %s' % re.search(r'\bw2c_f\d+\b', text).group(0))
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
    from gen_data_symbols import stamp_bucket, write_stamps
    import module_cc
    registry = os.path.join(work, 'generated')
    stamps = os.path.join(registry, 'registry_stamps')
    os.makedirs(stamps, exist_ok=True)
    header = ('#ifndef VEXA_DATA_SYMBOLS_H\n#define VEXA_DATA_SYMBOLS_H\n'
              'constexpr unsigned port_data_addr_used_table = 16;\n'
              'constexpr unsigned port_data_addr_second_table = port_data_addr_used_table;\n'
              'extern "C" int used_function(int);\nextern "C" int other_function(int);\n#endif\n')
    with open(os.path.join(registry, 'data_symbols.h'), 'w') as f:
        f.write(header)
    write_stamps(stamps, header, {'other_function', 'used_function', 'used_table', 'second_table'})
    src = os.path.join(work, 'reader.cpp')
    with open(src, 'w') as f:
        f.write('#include "data_symbols.h"\n'
                'int read(int a) { return used_function(a) + port_data_addr_second_table; }\n')
    # Reaches other_function through an include the scan cannot follow: the trimmed header lacks it.
    hidden = os.path.join(work, 'hidden.cpp')
    with open(os.path.join(work, 'hidden_use.h'), 'w') as f:
        f.write('inline int hidden(int a) { return other_function(a); }\n')
    with open(hidden, 'w') as f:
        f.write('#include "data_symbols.h"\n#define USE "hidden_use.h"\n#include USE\n'
                'int call(int a) { return hidden(a); }\n')

    def compile_with(source, obj, whole=False):
        dep = obj[:-2] + '.d'
        env = dict(os.environ, VEXA_WHOLE_REGISTRY='1' if whole else '0')
        cmd = [sys.executable, os.path.join(tools, 'module_cc.py'), registry, obj, '--', CLANG, '--target=wasm32',
               '-O2', '-I' + registry, '-MD', '-MF', dep, '-MT', obj, '-c', source]
        return run(cmd, env=env), dep, cmd

    used = module_cc.used_names(src, [CLANG, '-I' + registry], module_cc.normal(os.path.join(registry, 'data_symbols.h')),
                                {b'other_function', b'used_function', b'used_table', b'second_table'},
                                module_cc.Words())
    trimmed = module_cc.trimmed_header(stamps, used).decode()
    if 'other_function' in trimmed or 'used_function(int)' not in trimmed or \
            'port_data_addr_used_table = 16' not in trimmed or '#endif' not in trimmed:
        problems.append('the trimmed header for reader.cpp is wrong:\n' + trimmed)

    obj = os.path.join(work, 'reader.o')
    result, dep, cmd = compile_with(src, obj)
    if result.stderr:
        problems.append('reader.cpp needed the whole header: ' + result.stderr.strip())
    deps = open(dep).read()
    if 'data_symbols.h' in deps:
        problems.append('the depfile still names the registry header')
    want = {os.path.join(stamps, '%04d' % stamp_bucket(n)) for n in ('used_function', 'second_table')}
    want.add(os.path.join(stamps, 'common'))
    listed = {d for d in deps.replace('\\\n', ' ').split()[1:] if 'registry_stamps' in d}
    if listed != want:
        problems.append('stamps %s, expected %s' % (sorted(listed), sorted(want)))
    if stamp_bucket('other_function') not in {stamp_bucket('used_function'), stamp_bucket('second_table')} and \
            os.path.join(stamps, '%04d' % stamp_bucket('other_function')) in listed:
        problems.append('the bucket of an unused name is listed')
    if os.path.exists(obj + '.registry'):
        problems.append('the trimmed header was left beside the object')
    first = os.stat(obj).st_mtime_ns
    run(cmd)
    if os.stat(obj).st_mtime_ns != first:
        problems.append('the same object was written again')
    whole = os.path.join(work, 'reader_whole.o')
    compile_with(src, whole, whole=True)
    if open(obj, 'rb').read() != open(whole, 'rb').read():
        problems.append('reader.cpp compiles to other bytes with the whole header')

    obj = os.path.join(work, 'hidden.o')
    result, dep, _ = compile_with(hidden, obj)
    if 'compiled with the whole registry header' not in result.stderr:
        problems.append('hidden.cpp: no fall-back to the whole header: %r' % result.stderr)
    compile_with(hidden, os.path.join(work, 'hidden_whole.o'), whole=True)
    if open(obj, 'rb').read() != open(os.path.join(work, 'hidden_whole.o'), 'rb').read():
        problems.append('hidden.cpp compiles to other bytes after the fall-back')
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
