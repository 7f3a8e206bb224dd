#!/usr/bin/env python3
"""Check the built module's function table: no slot leads into the run's machinery.

    check_function_table.py MODULE KEPT REGISTRY... [--objects LIST BASE] [--denied SOURCE] [--listing FILE]

MODULE is the linked module (vexa.wasm, with its "name" section); REGISTRY the registry files
(port/data/data_symbols.txt and the lists the build generates beside it), whose "machinery" lines
name the routines that start, stop or set the run up again, and whose routine kinds say what every
listed function is. KEPT lists the runtime routines that keep a slot, each under the reason it
needs one (format at its top).

Every entry of the table (the element segment) gets its routine's kind: game, library, runtime,
callable (a runtime routine rule modules may call), denied (a game or library routine rule modules
may not call by name: the file and card calls, the frame waits; --denied SOURCE names the rule
engine's list, port/plugins/rule_denied_imports.cpp), import (the host's), or, for a function the
registry does not list, the layer its object lies in (--objects: the module's objects, one path a line, made in BASE;
"unlisted" without it). The check fails on
  - an entry that is a routine of the machinery, or that reaches one through direct calls (a
    slot of a routine that calls flInitialize leads to flInitialize all the same);
  - a runtime or denied entry (or one of the port's own) the kept list gives no reason for;
  - a kept name that no entry has, a machinery name that no function of the module or of its
    objects has (a renamed routine would lose its guard quietly), a kept name that is machinery.
Prints "slot N: NAME (KIND): REASON" for each such entry that remains and the count of each
kind on stdout, each finding on stderr, and exits 1 on a finding, 0 without, 2 on unreadable input.
--listing writes "N KIND TYPE NAME" for every entry, TYPE as the rule engine writes one ("i:v").
"""
import collections
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_module_symbols  # noqa: E402
import gen_data_symbols  # noqa: E402
from split_module_c import leb, wasm_names, wasm_sections  # noqa: E402

RUNTIME_KINDS = ("runtime", "callable", "denied", "port", "import")
# The module's names are demangled by the linker, LLVM's way; c++filt writes some templates otherwise.
DEMANGLERS = ("llvm-cxxfilt-14", "llvm-cxxfilt", "c++filt")


class Error(Exception):
    pass


def sleb_skip(data, pos):
    while data[pos] & 0x80:
        pos += 1
    return pos + 1


def u32(data, pos):
    return leb(data, pos)


def skip_block_type(data, pos):
    if data[pos] == 0x40 or data[pos] in (0x7F, 0x7E, 0x7D, 0x7C, 0x7B, 0x70, 0x6F):
        return pos + 1
    return sleb_skip(data, pos)


def calls_of(data, pos, end):
    """Function indices a body calls directly (call and return_call)."""
    out = set()
    count, pos = u32(data, pos)
    for _ in range(count):  # locals: count and type
        _, pos = u32(data, pos)
        pos += 1
    while pos < end:
        op = data[pos]
        pos += 1
        if op in (0x10, 0x12):
            f, pos = u32(data, pos)
            out.add(f)
        elif op in (0x02, 0x03, 0x04):
            pos = skip_block_type(data, pos)
        elif op in (0x0C, 0x0D, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0xD2):
            _, pos = u32(data, pos)
        elif op == 0x0E:
            n, pos = u32(data, pos)
            for _ in range(n + 1):
                _, pos = u32(data, pos)
        elif op in (0x11, 0x13):
            _, pos = u32(data, pos)
            _, pos = u32(data, pos)
        elif op == 0x1C:
            n, pos = u32(data, pos)
            pos += n
        elif 0x28 <= op <= 0x3E:
            _, pos = u32(data, pos)
            _, pos = u32(data, pos)
        elif op in (0x3F, 0x40, 0xD0):
            pos += 1
        elif op in (0x41, 0x42):
            pos = sleb_skip(data, pos)
        elif op == 0x43:
            pos += 4
        elif op == 0x44:
            pos += 8
        elif op == 0xFC:
            sub, pos = u32(data, pos)
            if sub <= 7:
                pass
            elif sub in (8, 12, 14):
                _, pos = u32(data, pos)
                if sub == 8:
                    pos += 1
                else:
                    _, pos = u32(data, pos)
            elif sub == 10:
                pos += 2
            elif sub == 11:
                pos += 1
            elif sub in (9, 13, 15, 16, 17):
                _, pos = u32(data, pos)
            else:
                raise Error('unknown instruction 0xFC %d' % sub)
        elif op in (0x00, 0x01, 0x05, 0x0B, 0x0F, 0x1A, 0x1B, 0xD1) or 0x45 <= op <= 0xC4:
            pass
        else:
            raise Error('unknown instruction 0x%02X' % op)
    return out


VALUE_LETTERS = {0x7F: 'i', 0x7E: 'I', 0x7D: 'f', 0x7C: 'F'}


def read_types(data, pos):
    """The type section's function types as the rule engine writes them ("ii:i", ":v")."""
    count, pos = u32(data, pos)
    out = []
    for _ in range(count):
        if data[pos] != 0x60:
            raise Error('a type that is no function type')
        pos += 1
        texts = []
        for _ in range(2):
            n, pos = u32(data, pos)
            texts.append(''.join(VALUE_LETTERS.get(b, '?') for b in data[pos:pos + n]))
            pos += n
        out.append(texts[0] + ':' + (texts[1] or 'v'))
    return out


def read_module(path):
    """(names by function index, [(slot, function index)], {function index: called indices},
    the number of imported functions, which come first, {function index: type text})."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x00asm\x01\x00\x00\x00':
        raise Error('%s is not a WebAssembly module' % path)
    slots, calls, imported = [], {}, 0
    types, type_of = [], {}
    try:
        for sid, start, end in wasm_sections(data):
            if sid == 1:
                types = read_types(data, start)
            elif sid == 3:
                count, pos = u32(data, start)
                for i in range(count):
                    t, pos = u32(data, pos)
                    type_of[imported + i] = types[t]
            elif sid == 2:
                count, pos = u32(data, start)
                for _ in range(count):
                    for _ in range(2):
                        n, pos = u32(data, pos)
                        pos += n
                    kind = data[pos]
                    pos += 1
                    if kind == 0:
                        t, pos = u32(data, pos)
                        type_of[imported] = types[t]
                        imported += 1
                    elif kind == 1:
                        flags = data[pos + 1]
                        _, pos = u32(data, pos + 2)
                        if flags & 1:
                            _, pos = u32(data, pos)
                    elif kind == 2:
                        flags = data[pos]
                        _, pos = u32(data, pos + 1)
                        if flags & 1:
                            _, pos = u32(data, pos)
                    else:
                        pos += 2
            elif sid == 9:
                count, pos = u32(data, start)
                for _ in range(count):
                    flags, pos = u32(data, pos)
                    if flags not in (0, 2):
                        raise Error('%s: element segment of form %d' % (path, flags))
                    if flags == 2:
                        _, pos = u32(data, pos)
                    if data[pos] != 0x41:
                        raise Error('%s: element segment without a constant offset' % path)
                    offset, pos = u32(data, pos + 1)  # a table offset is never negative here
                    if data[pos] != 0x0B:
                        raise Error('%s: element segment offset is no single constant' % path)
                    pos += 1
                    if flags == 2:
                        pos += 1  # element kind
                    n, pos = u32(data, pos)
                    for i in range(n):
                        f, pos = u32(data, pos)
                        slots.append((offset + i, f))
            elif sid == 10:
                count, pos = u32(data, start)
                for i in range(count):
                    size, pos = u32(data, pos)
                    calls[imported + i] = calls_of(data, pos, pos + size)
                    pos += size
    except IndexError:
        raise Error('%s is truncated' % path) from None
    names = wasm_names(path)[0]
    return names, slots, calls, imported, type_of


def read_kept(path):
    """{name: reason}. Lines: "reason: TEXT" starts a reason, every other line is one name kept
    under the last reason ('#' starts a comment line)."""
    kept, reason = {}, None
    with open(path, encoding='utf-8') as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip('\n').strip()
            if not line or line.startswith('#'):
                continue
            if line.startswith('reason:'):
                reason = line[len('reason:'):].strip()
                continue
            if reason is None:
                raise Error('%s:%d: %s has no reason above it' % (path, n, line))
            if line in kept:
                raise Error('%s:%d: %s is kept twice' % (path, n, line))
            kept[line] = reason
    return kept


def registry_kinds(paths):
    """({function name: kind}, machinery names)."""
    entries = []
    for path in paths:
        more, _, _ = gen_data_symbols.parse(path)
        entries += more
    sigs, _ = gen_data_symbols.functions(entries)
    kinds = gen_data_symbols.routine_kinds(entries, sigs)
    words = ('game', 'library', 'runtime', 'callable')
    out = {n: words[k] for n, k in kinds.items()}
    for e in entries:
        if e['kind'] == 'alias' and e['entry'] in out:
            out[e['name']] = out[e['entry']]
    machinery = gen_data_symbols.machinery_names(entries, sigs)
    return out, machinery


def object_layers(listing, base):
    """{demangled function name: set of layers ('port', 'game')} of the objects' own functions."""
    with open(listing, encoding='utf-8') as f:
        objects = [line.strip() for line in f if line.strip()]
    mangled = collections.defaultdict(set)
    for o in objects:
        layer = check_module_symbols.source_of(o, base).split('/', 1)[0]
        for n in check_module_symbols.defined_functions(o, local=True):
            mangled[n].add(layer)
    names = sorted(mangled)
    demangler = next((d for d in map(shutil.which, DEMANGLERS) if d), None)
    if demangler is None:
        raise Error('no demangler (%s) found' % ', '.join(DEMANGLERS))
    text = subprocess.run([demangler], input='\n'.join(names) + '\n', capture_output=True, text=True,
                          check=True).stdout.split('\n')
    out = collections.defaultdict(set)
    for n, d in zip(names, text):
        out[d] |= mangled[n]
        out[n] |= mangled[n]
    return out


def main(argv):
    args, options = [], {}
    i = 1
    while i < len(argv):
        if argv[i] == '--objects' and i + 2 < len(argv):
            options['--objects'] = (argv[i + 1], argv[i + 2])
            i += 3
        elif argv[i] in ('--listing', '--denied') and i + 1 < len(argv):
            options[argv[i]] = argv[i + 1]
            i += 2
        else:
            args.append(argv[i])
            i += 1
    if len(args) < 3:
        print(__doc__.strip().split('\n\n')[1], file=sys.stderr)
        return 2
    module, kept_path, tables = args[0], args[1], args[2:]
    try:
        names, slots, calls, imported, type_of = read_module(module)
        kinds, machinery = registry_kinds(tables)
        kept = read_kept(kept_path)
        layers = object_layers(*options['--objects']) if '--objects' in options else {}
        denied = gen_data_symbols.read_denied(options['--denied']) if '--denied' in options else (set(), (), set())
    except (OSError, Error, gen_data_symbols.Error, check_module_symbols.Error, subprocess.CalledProcessError) as e:
        print('check_function_table: %s' % e, file=sys.stderr)
        return 2

    by_name = {n: i for i, n in names.items()}
    machinery_index = {by_name[n]: n for n in machinery if n in by_name}
    found = ['%s: %s is a routine of the machinery, which keeps no slot' % (kept_path, n)
             for n in sorted(set(kept) & machinery)]
    # The linker drops a routine nothing calls; one that no object defines either was renamed.
    defined = set(by_name) | set(layers)
    found += ['machinery routine %s is no function of the module' % n for n in sorted(machinery - defined)]

    # Walking the calls backwards from the machinery gives every function that reaches it by direct
    # calls its next step on the shortest way there.
    callers = collections.defaultdict(set)
    for g, called in calls.items():
        for h in called:
            callers[h].add(g)
    step = {f: None for f in machinery_index}
    queue = collections.deque(sorted(machinery_index))
    while queue:
        h = queue.popleft()
        for g in sorted(callers[h]):
            if g not in step:
                step[g] = h
                queue.append(g)

    def way_to_machinery(f):
        if f not in step:
            return None
        way = [f]
        while step[way[-1]] is not None:
            way.append(step[way[-1]])
        return way

    def kind_of(f, name):
        if f < imported:
            return 'import'  # a host import, called through the table
        if name in machinery:
            return 'machinery'
        if name in kinds:
            if kinds[name] in ('game', 'library') and gen_data_symbols.denied_by_name(name, denied):
                return 'denied'
            return kinds[name]
        if not layers:
            return 'unlisted'
        found_in = layers.get(name, set())
        if 'port' in found_in or not found_in:
            return 'port'  # a file-local function of the port (or of both layers, or of no object)
        return 'game-local'

    counts = collections.Counter()
    listing, remaining, in_table = [], [], set()
    for slot, f in slots:
        name = names.get(f, 'function %d' % f)
        kind = kind_of(f, name)
        counts[kind] += 1
        in_table.add(name)
        listing.append('%d %s %s %s' % (slot, kind, type_of.get(f, '?'), name))
        way = way_to_machinery(f)
        if kind == 'machinery':
            found.append('slot %d: %s is a routine of the machinery' % (slot, name))
        elif way:
            found.append('slot %d: %s reaches the machinery routine %s (%s)' % (
                slot, name, names[way[-1]], ' -> '.join(names.get(g, str(g)) for g in way)))
        if kind in RUNTIME_KINDS:
            if name in kept:
                remaining.append('slot %d: %s (%s): %s' % (slot, name, kind, kept[name]))
            else:
                found.append('slot %d: %s is a %s routine the kept list gives no reason for' % (slot, name, kind))
    found += ['%s: %s has no slot' % (kept_path, n) for n in sorted(set(kept) - in_table)]

    if '--listing' in options:
        with open(options['--listing'], 'w', encoding='utf-8') as f:
            f.write('\n'.join(listing) + '\n')
    for line in remaining:
        print(line)
    print('kinds: ' + ', '.join('%s %d' % (k, counts[k]) for k in sorted(counts)))
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
