#!/usr/bin/env python3
"""Check that every C-linkage function of the game module's objects is in the guest symbol table.

    check_module_symbols.py OBJECTS BASE REGISTRY... [--helpers FILE] [--stamp FILE]

OBJECTS lists the game module's objects (one path a line), as the build compiles them for the module
(the build lists those of game/ and port/, not of port/libc); BASE is the folder they are made in,
so an object is named by its source (BASE/game/x.cpp.o is game/x.cpp). The symbol table of each
object (its "linking" section) gives the functions it defines with external binding; a C++ name
(mangled, "_Z...") is left out, as file-local functions are. Each name is looked up among the
functions and aliases of the registry files (port/data/data_symbols.txt and the lists the build
generates beside it): a game function left out of the table cannot be resolved by name, so a rule
module that imports it fails to link. The helpers FILE lists our own functions with C linkage that
no game routine is (one name a line, '#' comments); they are passed over, and a listed name that is
a routine of the table or that no object defines is an error too, so the list stays short and true.

Prints one line per finding on stderr and exits 1, "<source>: <name> is not in the guest symbol
table" for a function; exits 0 when there is none (writing FILE, when given, so the build runs the
check again only when an object or the registry changes); exits 2 on unreadable input.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_registered_functions  # noqa: E402
import gen_data_symbols  # noqa: E402
from split_module_c import leb, wasm_sections  # noqa: E402

SYMBOL_TABLE = 8  # subsection of "linking"
KIND_FUNCTION, KIND_DATA, KIND_GLOBAL, KIND_SECTION, KIND_EVENT, KIND_TABLE = range(6)
BINDING_LOCAL = 0x2
UNDEFINED = 0x10
EXPLICIT_NAME = 0x40


class Error(Exception):
    pass


def name_at(data, pos):
    length, pos = leb(data, pos)
    return data[pos:pos + length].decode('utf-8', 'replace'), pos + length


def defined_functions(path, local=False):
    """Names of the functions an object defines with external binding (weak ones included), and
    its file-local ones too when local is set."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x00asm\x01\x00\x00\x00':
        raise Error('%s is not a WebAssembly object' % path)
    names = []
    try:
        for sid, start, end in wasm_sections(data):
            if sid != 0:
                continue
            section, pos = name_at(data, start)
            if section != 'linking':
                continue
            _, pos = leb(data, pos)  # version
            while pos < end:
                sub = data[pos]
                size, pos = leb(data, pos + 1)
                if sub == SYMBOL_TABLE:
                    names += symbol_table(data, pos, local)
                pos += size
    except IndexError:
        raise Error('%s: truncated symbol table' % path) from None
    return names


def symbol_table(data, pos, local=False):
    count, pos = leb(data, pos)
    out = []
    for _ in range(count):
        kind = data[pos]
        flags, pos = leb(data, pos + 1)
        defined = not flags & UNDEFINED
        if kind == KIND_DATA:
            _, pos = name_at(data, pos)
            if defined:
                for _ in range(3):  # segment, offset, size
                    _, pos = leb(data, pos)
        elif kind == KIND_SECTION:
            _, pos = leb(data, pos)
        else:
            _, pos = leb(data, pos)
            name = None
            if defined or flags & EXPLICIT_NAME:
                name, pos = name_at(data, pos)
            if kind == KIND_FUNCTION and defined and (local or not flags & BINDING_LOCAL):
                out.append(name)
    return out


def source_of(path, base):
    rel = os.path.relpath(path, base).replace(os.sep, '/')
    return rel[:-2] if rel.endswith('.o') else rel


def main(argv):
    parsed = check_registered_functions.command_line(argv, 'check_module_symbols')
    if parsed is None:
        return 2
    args, options = parsed
    if len(args) < 3:
        print(__doc__.strip().split('\n\n')[1], file=sys.stderr)
        return 2
    listing, base, tables = args[0], args[1], args[2:]
    try:
        with open(listing, encoding='utf-8') as f:
            objects = [line.strip() for line in f if line.strip()]
        names = check_registered_functions.registered(tables)
        helper_file = options.get('--helpers')
        helpers = check_registered_functions.helper_names(helper_file) if helper_file else set()
        defined = [(source_of(o, base), n) for o in objects for n in defined_functions(o)]
    except (OSError, Error, gen_data_symbols.Error) as e:
        print('check_module_symbols: %s' % e, file=sys.stderr)
        return 2
    found = ['%s: %s is a game routine of the guest symbol table, not a helper' % (helper_file, n)
             for n in sorted(helpers & names)]
    found += ['%s: %s is defined by no object' % (helper_file, n)
              for n in sorted(helpers - names - {n for _, n in defined})]
    found += ['%s: %s is not in the guest symbol table' % (source, n)
              for source, n in sorted(defined) if not n.startswith('_Z') and n not in names | helpers]
    for line in found:
        print(line, file=sys.stderr)
    if found:
        return 1
    if '--stamp' in options:
        with open(options['--stamp'], 'w', encoding='utf-8') as f:
            f.write('ok\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
