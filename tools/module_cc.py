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
"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_data_symbols import STAMP_DIR, stamp_bucket, symbol_of  # noqa: E402

IDENTIFIER = re.compile(rb'[A-Za-z_][A-Za-z0-9_]*')


def depfile_paths(text):
    """(target, [paths]) of a make-style depfile without spaces in paths."""
    joined = text.replace('\\\n', ' ')
    target, _, deps = joined.partition(': ')
    return target.strip(), deps.split()


def main(argv):
    if len(argv) < 5 or argv[3] != '--':
        sys.stderr.write(__doc__)
        return 2
    registry_dir, obj, cmd = argv[1], argv[2], argv[4:]
    try:
        depfile = cmd[cmd.index('-MF') + 1]
    except (ValueError, IndexError):
        sys.stderr.write('module_cc: the compile command has no -MF DEPFILE\n')
        return 2
    cmd = cmd + ['-o', obj + '.new']
    result = subprocess.run(cmd)
    if result.returncode != 0:
        return result.returncode
    try:
        with open(obj, 'rb') as a, open(obj + '.new', 'rb') as b:
            same = a.read() == b.read()
    except FileNotFoundError:
        same = False
    if same:
        os.remove(obj + '.new')
    else:
        os.replace(obj + '.new', obj)

    header = os.path.realpath(os.path.join(registry_dir, 'data_symbols.h'))
    with open(depfile) as f:
        target, deps = depfile_paths(f.read())
    if not any(os.path.realpath(d) == header for d in deps):
        return 0
    stampdir = os.path.join(registry_dir, STAMP_DIR)
    with open(os.path.join(stampdir, 'names')) as f:
        names = set(f.read().split())
    used = set()
    kept = []
    for d in deps:
        if os.path.realpath(d) == header:
            continue
        kept.append(d)
        try:
            with open(d, 'rb') as f:
                words = set(IDENTIFIER.findall(f.read()))
        except OSError:
            continue
        for w in words:
            n = symbol_of(w.decode())
            if n in names:
                used.add(n)
    stamps = [os.path.join(stampdir, 'common')]
    stamps += [os.path.join(stampdir, '%04d' % b) for b in sorted({stamp_bucket(n) for n in used})]
    with open(depfile + '.tmp', 'w') as f:
        f.write(target + ': ' + ' \\\n  '.join(kept + stamps) + '\n')
    os.replace(depfile + '.tmp', depfile)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
