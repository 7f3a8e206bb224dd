#!/usr/bin/env python3
"""Compile module sources against the data-symbol registry quickly, with fine-grained dependencies.

    module_cc.py REGISTRY_DIR OBJECT [--pch PCH] -- COMPILER ARGS... -MF DEPFILE ... -c SOURCE
    module_cc.py --header REGISTRY_DIR PCH -- COMPILER ARGS... -MF DEPFILE ...

The first form runs the compiler with its arguments, writing the object to OBJECT.new, and
replaces OBJECT only when the bytes changed (touching a source relinks nothing). When the depfile
names the registry header (REGISTRY_DIR/data_symbols.h), that entry is replaced by the registry's
common stamp and the stamps of the buckets of every registry name the source or its other headers
mention (tools/gen_data_symbols.py writes them), so a new registry line rebuilds the sources that
use a name of its bucket instead of every source.

A name is mentioned when it, or one of the header's spellings of it (port_data_addr_NAME,
port_data_size_NAME, port_data_game_addr_NAME, port_shadow_NAME), appears as an identifier in a
file the source reads. A new name that only collides with an unrelated identifier of an
unchanged source does not rebuild it.

The registry header declares every name of the game (about 20,000 lines) and includes the record
headers; parsing it was most of the time of compiling a small source. The second form compiles it
once per set of compiler flags into a precompiled header, PCH, replaced only when its bytes
change; PCH.ready is written once, so sources can wait for it without depending on every rebuild
of it, and PCH.names lists the registry names each of its headers mentions, so that a source's
depfile pass reads only the files of its own.

The first form, given --pch, finds the files the source includes by their #include lines
(searched as the compiler does) and, when they reach the registry header, compiles the source
after the precompiled header: the header's include guard then skips it where the source includes
it. The object is the same either way: the precompiled header holds the same declarations, and a
declaration nothing names emits nothing. A source the scan does not see reach the header (an
include through a macro) is compiled without it; a source that does not compile after it is
compiled again without it, with a note. VEXA_NO_PCH=1 never uses it.
"""
import marshal
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from registry_stamps import STAMP_DIR, stamp_bucket, symbol_of  # noqa: E402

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


def identifiers(path):
    try:
        with open(path, 'rb') as f:
            return set(IDENTIFIER.findall(f.read()))
    except OSError:
        return set()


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


def reaches(source, cmd, header):
    """Whether the source's #include lines, followed as the compiler searches, reach the header.
    The registry header is looked up as the compiler would too, so a source that finds another
    file of that name first (a test's own registry) is not taken to reach it."""
    quote, angle = search_dirs(cmd)
    seen = set()
    stack = [source]
    while stack:
        path = normal(stack.pop())
        if path == header:
            return True
        if path in seen:
            continue
        seen.add(path)
        try:
            with open(path, 'rb') as f:
                data = f.read()
        except OSError:
            continue
        here = os.path.dirname(path)
        for m in INCLUDE.finditer(data):
            name = m.group(2).decode()
            dirs = ([here] + quote if m.group(1) == b'"' else []) + angle
            for d in dirs:
                candidate = os.path.join(d, name)
                if os.path.isfile(candidate):
                    stack.append(candidate)
                    break
    return False


def replace_if_changed(path):
    """Moves PATH.new over PATH unless PATH already holds the same bytes."""
    try:
        with open(path, 'rb') as a, open(path + '.new', 'rb') as b:
            same = a.read() == b.read()
    except FileNotFoundError:
        same = False
    if same:
        os.remove(path + '.new')
    else:
        os.replace(path + '.new', path)


def run(cmd, errors=None):
    """Runs a command, its error output going to the file ERRORS when given; its exit code.
    (Spawned directly: the subprocess module's import was a good part of this tool's own time,
    and it runs once for every module source.)"""
    actions = [(os.POSIX_SPAWN_OPEN, 2, errors, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)] if errors else []
    pid = os.posix_spawnp(cmd[0], cmd, os.environ, file_actions=actions)
    return os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])


def compile_to(cmd, obj, quiet=False):
    """Compiles to OBJ.new and moves it over OBJ when its bytes changed; (exit code, the error
    output when QUIET, else None)."""
    errors = obj + '.err' if quiet else None
    code = run(cmd, errors)
    text = None
    if errors:
        with open(errors, 'rb') as f:
            text = f.read()
        os.remove(errors)
    if code == 0:
        replace_if_changed(obj)
    return code, text


def file_key(path):
    """What tells a file's text apart from an earlier one: its time and size."""
    try:
        st = os.stat(path)
    except OSError:
        return None
    return st.st_mtime_ns, st.st_size


class Mentions:
    """The registry names each file mentions. The headers of the precompiled header come from the
    list its build wrote (PCH.names) as long as their times and sizes and the registry's names are
    still the ones it saw; any other file is read."""

    def __init__(self, stampdir, pch):
        self.stampdir = stampdir
        self.names = None
        self.known = {}
        try:
            with open(pch + '.names', 'rb') as f:
                names_key, known = marshal.load(f)
            if names_key == file_key(os.path.join(stampdir, 'names')):
                self.known = known
        except (OSError, TypeError, ValueError, EOFError):
            pass

    def of(self, path):
        path = normal(path)
        entry = self.known.get(path)
        if entry and entry[0] == file_key(path):
            return set(entry[1])
        if self.names is None:
            self.names = registry_name_set(self.stampdir)
        return registry_names(identifiers(path), self.names)


def depfile_stamps(depfile, stampdir, header, pch):
    """Rewrites the depfile: the registry header (and the precompiled header, when the compiler
    lists it) give way to the stamps of the registry names the other files mention."""
    with open(depfile) as f:
        target, deps = depfile_paths(f.read())
    dropped = {header}
    if pch:
        dropped.add(normal(pch))
    if not any(normal(d) in dropped for d in deps):
        return
    mentions = Mentions(stampdir, pch or '')
    used = set()
    kept = []
    for d in deps:
        if normal(d) in dropped:
            continue
        kept.append(d)
        used |= mentions.of(d)
    stamps = [os.path.join(stampdir, 'common')]
    stamps += [os.path.join(stampdir, '%04d' % b) for b in sorted({stamp_bucket(n.decode()) for n in used})]
    with open(depfile + '.tmp', 'w') as f:
        f.write(target + ': ' + ' \\\n  '.join(kept + stamps) + '\n')
    os.replace(depfile + '.tmp', depfile)


def precompile(argv):
    """--header REGISTRY_DIR PCH -- COMPILER ARGS...: the registry header, precompiled."""
    if len(argv) < 6 or argv[4] != '--':
        sys.stderr.write(__doc__)
        return 2
    registry_dir, pch, cmd = argv[2], argv[3], argv[5:]
    header = os.path.join(registry_dir, HEADER_NAME)
    code = run(cmd + ['-x', 'c++-header', header, '-o', pch + '.new'])
    if code != 0:
        return code
    replace_if_changed(pch)
    # The registry names its headers mention, for every source compiled after it.
    stampdir = os.path.join(registry_dir, STAMP_DIR)
    names = registry_name_set(stampdir)
    with open(cmd[cmd.index('-MF') + 1]) as f:
        _, deps = depfile_paths(f.read())
    known = {}
    for d in deps:
        d = normal(d)
        key = file_key(d)
        if key and d != normal(header):
            known[d] = (key, sorted(registry_names(identifiers(d), names)))
    with open(pch + '.names.tmp', 'wb') as f:
        marshal.dump((file_key(os.path.join(stampdir, 'names')), known), f)
    os.replace(pch + '.names.tmp', pch + '.names')
    if not os.path.exists(pch + '.ready'):
        open(pch + '.ready', 'w').close()
    return 0


def main(argv):
    if len(argv) > 1 and argv[1] == '--header':
        return precompile(argv)
    pch = None
    if len(argv) > 4 and argv[3] == '--pch':
        pch = argv[4]
        argv = argv[:3] + argv[5:]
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
    code = None
    if pch and os.environ.get('VEXA_NO_PCH') != '1' and reaches(source, cmd, header):
        code, errors = compile_to([cmd[0], '-include-pch', pch] + cmd[1:], obj, quiet=True)
        if code == 0:
            sys.stderr.buffer.write(errors)
    if code != 0:
        failed_after_pch = code is not None
        code, _ = compile_to(cmd, obj)
        # A source that is fine alone but not after the header depends on what precedes its
        # #include of the registry; say so, since it now costs a second compile every time.
        if failed_after_pch and code == 0:
            sys.stderr.write(f'module_cc: {source} does not compile after the registry\'s precompiled '
                             'header; compiled without it:\n')
            sys.stderr.buffer.write(errors)
    if code != 0:
        return code
    depfile_stamps(depfile, stampdir, header, pch)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
