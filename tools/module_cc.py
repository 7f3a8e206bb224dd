#!/usr/bin/env python3
"""Compile one module source and make its dependencies on the data-symbol registry fine-grained.

    module_cc.py REGISTRY_DIR OBJECT -- COMPILER ARGS... -MF DEPFILE ...

Runs the compiler with its arguments, writing the object to OBJECT.new, and replaces OBJECT only
when the bytes changed (touching a source relinks nothing). When the depfile names the
registry header (REGISTRY_DIR/data_symbols.h), that entry is replaced by the registry's common
stamp and the stamps of the buckets of every registry name the source or its other headers
mention (tools/gen_data_symbols.py writes them), so a new registry line rebuilds the sources
that use a name of its bucket instead of every source.

A name is mentioned when it, or one of the header's spellings of it (port_data_addr_NAME,
port_data_size_NAME, port_data_game_addr_NAME, port_shadow_NAME), appears as an identifier in a
file the source reads. A new name that only collides with an unrelated identifier of an
unchanged source does not rebuild it; a clean build (as CI's) always sees the whole header.

The registry header declares every name of the game (about 20,000 lines); reading it was most of
the time of compiling a small source. So before compiling, the files the source includes are
found by their #include lines (searched as the compiler does) and the source is given a header
of the registry lines of the names they mention, next to the object, ahead of the whole header
on the include path. The object is the same either way: a declaration nothing names emits
nothing. When a name is reached in a way the scan does not see (an include through a macro) and
the compile fails, the source is compiled again with the whole header. VEXA_WHOLE_REGISTRY=1
always uses the whole header.
"""
import array
import marshal
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_data_symbols import STAMP_DIR, TRIM_INDEX, stamp_bucket, symbol_of  # noqa: E402

IDENTIFIER = re.compile(rb'[A-Za-z_][A-Za-z0-9_]*')
INCLUDE = re.compile(rb'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"\n]+)[>"]', re.M)
HEADER_NAME = 'data_symbols.h'


def depfile_paths(text):
    """(target, [paths]) of a make-style depfile without spaces in paths."""
    joined = text.replace('\\\n', ' ')
    target, _, deps = joined.partition(': ')
    return target.strip(), deps.split()


def normal(path):
    return os.path.normpath(os.path.abspath(path))


class Words:
    """The identifiers of each file read, kept by path for the depfile's pass."""

    def __init__(self):
        self.by_path = {}

    def of(self, path, data=None):
        key = normal(path)
        if key not in self.by_path:
            if data is None:
                try:
                    with open(path, 'rb') as f:
                        data = f.read()
                except OSError:
                    data = b''
            self.by_path[key] = set(IDENTIFIER.findall(data))
        return self.by_path[key]


def registry_name_set(stampdir):
    with open(os.path.join(stampdir, 'names'), 'rb') as f:
        return set(f.read().split())


def registry_names(words, names):
    """The registry names among identifiers (bytes), a header spelling taken back to its name."""
    used = set()
    for w in words:
        if w.startswith(b'port_'):
            w = symbol_of(w.decode()).encode()
        if w in names:
            used.add(w)
    return used


def search_dirs(cmd):
    """(quote-only, angle) include directories of a compile command, in the compiler's order."""
    quote, angle, system = [], [], []
    flags = (('-isystem', system), ('-iquote', quote), ('-I', angle))
    i = 1
    while i < len(cmd):
        a = cmd[i]
        for flag, into in flags:
            if a == flag and i + 1 < len(cmd):
                into.append(cmd[i + 1])
                i += 1
                break
            if a.startswith(flag) and a != flag:
                into.append(a[len(flag):])
                break
        i += 1
    return quote, angle + system


def used_names(source, cmd, header, names, words):
    """The registry names the source and the files it includes mention (the registry header's
    own declarations aside: it names everything)."""
    quote, angle = search_dirs(cmd)
    seen = set()
    stack = [source]
    mentioned = set()
    while stack:
        path = normal(stack.pop())
        if path in seen:
            continue
        seen.add(path)
        try:
            with open(path, 'rb') as f:
                data = f.read()
        except OSError:
            continue
        if path != header:
            mentioned |= words.of(path, data)
        here = os.path.dirname(path)
        for m in INCLUDE.finditer(data):
            name = m.group(2).decode()
            dirs = ([here] + quote if m.group(1) == b'"' else []) + angle
            for d in dirs:
                candidate = os.path.join(d, name)
                if os.path.isfile(candidate):
                    stack.append(candidate)
                    break
    return registry_names(mentioned, names)


def trimmed_header(stampdir, used):
    """The registry header's text with only the lines of the used names (and what they refer to)."""
    with open(os.path.join(stampdir, TRIM_INDEX), 'rb') as f:
        text, line_owners, owners, refers = marshal.load(f)
    keep = {n.decode() for n in used}
    for n in list(keep):
        keep.update(refers.get(n, ()))
    ids = array.array('I')
    ids.frombytes(line_owners)
    wanted = bytearray(len(owners) + 1)
    wanted[0] = 1
    for k, n in enumerate(owners, 1):
        if n in keep:
            wanted[k] = 1
    return b'\n'.join(line for line, o in zip(text.split(b'\n'), ids) if wanted[o])


def compile_to(cmd, obj, quiet=False):
    result = subprocess.run(cmd, stderr=subprocess.PIPE if quiet else None)
    if result.returncode != 0:
        return result
    try:
        with open(obj, 'rb') as a, open(obj + '.new', 'rb') as b:
            same = a.read() == b.read()
    except FileNotFoundError:
        same = False
    if same:
        os.remove(obj + '.new')
    else:
        os.replace(obj + '.new', obj)
    return result


def main(argv):
    if len(argv) < 5 or argv[3] != '--':
        sys.stderr.write(__doc__)
        return 2
    registry_dir, obj, cmd = argv[1], argv[2], argv[4:]
    try:
        depfile = cmd[cmd.index('-MF') + 1]
        source = cmd[cmd.index('-c') + 1]
    except (ValueError, IndexError):
        sys.stderr.write('module_cc: the compile command has no -MF DEPFILE or -c SOURCE\n')
        return 2
    cmd = cmd + ['-o', obj + '.new']
    header = normal(os.path.join(registry_dir, HEADER_NAME))
    stampdir = os.path.join(registry_dir, STAMP_DIR)
    words = Words()
    trim_dir = None
    result = None
    names = None
    if os.environ.get('VEXA_WHOLE_REGISTRY') != '1' and os.path.isfile(os.path.join(stampdir, TRIM_INDEX)):
        names = registry_name_set(stampdir)
        used = used_names(source, cmd, header, names, words)
        trim_dir = obj + '.registry'
        os.makedirs(trim_dir, exist_ok=True)
        with open(os.path.join(trim_dir, HEADER_NAME), 'wb') as f:
            f.write(trimmed_header(stampdir, used))
        result = compile_to([cmd[0], '-I' + trim_dir] + cmd[1:], obj, quiet=True)
        if result.returncode == 0:
            sys.stderr.buffer.write(result.stderr)
        else:
            sys.stderr.write(f'module_cc: {source} reaches registry names its includes do not show; '
                             'compiled with the whole registry header\n')
            result = None
    if result is None:
        result = compile_to(cmd, obj)
    if trim_dir:
        shutil.rmtree(trim_dir, ignore_errors=True)
    if result.returncode != 0:
        return result.returncode

    with open(depfile) as f:
        target, deps = depfile_paths(f.read())
    trimmed = normal(os.path.join(trim_dir, HEADER_NAME)) if trim_dir else None
    is_header = lambda d: normal(d) in (header, trimmed)  # noqa: E731
    if not any(is_header(d) for d in deps):
        return 0
    if names is None:
        names = registry_name_set(stampdir)
    mentioned = set()
    kept = []
    for d in deps:
        if is_header(d):
            continue
        kept.append(d)
        mentioned |= words.of(d)
    used = {n.decode() for n in registry_names(mentioned, names)}
    stamps = [os.path.join(stampdir, 'common')]
    stamps += [os.path.join(stampdir, '%04d' % b) for b in sorted({stamp_bucket(n) for n in used})]
    with open(depfile + '.tmp', 'w') as f:
        f.write(target + ': ' + ' \\\n  '.join(kept + stamps) + '\n')
    os.replace(depfile + '.tmp', depfile)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
