#!/usr/bin/env python3
"""Check that every game function the sources define is in the guest symbol table.

    check_registered_functions.py SOURCES REGISTRY... [--helpers FILE] [--stamp FILE]

Scans the C/C++ files under SOURCES for function definitions whose name belongs to one of the
game's numbered families (a character's `plNN_`, an attached object's `plsNN_`, a shell's
`pshlNN_`, the effects' `efct`, a demo scene's `dmNN_`, a stage's `stNN_`) and looks each one up
among the functions and aliases of the registry files (port/data/data_symbols.txt and the lists the
build generates beside it). A game function left out of the table cannot be resolved by name, so
rule modules and diagnostics never find it. The helpers FILE lists our own functions that wear a
family prefix (one name a line, '#' comments); they are passed over.

Prints one line per unregistered definition, "<path>:<line>: <name> is not in the guest symbol
table", on stderr and exits 1; exits 0 when there is none (writing FILE, when given, so the build
runs the check again only when a source or the registry changes); exits 2 on unreadable input.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_data_symbols  # noqa: E402

FAMILY = re.compile(r'^(?:pl[0-9a-f]{2}_|pls[0-9a-f]{2}_|pshl[0-9a-f]{2}_|efct|dm[0-9a-f]{2}_|st[0-9]{2}_)\w+$|^\w+_[0-9A-F]{8}$')

# A definition starts at the first column (house style keeps namespace bodies unindented and
# members indented): a return type, the name (on the same line or at the start of the next), its
# parameters, then the body.
HEAD = re.compile(r'^(?!(?:return|else|case|goto|delete|throw|using|typedef|namespace)\b)'
                  r'[A-Za-z_][\w:<>,]*(?:[ \t*&]+[A-Za-z_][\w:<>,]*)*?(?:[ \t*&]+|[ \t*&]*\n)([A-Za-z_]\w*)[ \t]*\(',
                  re.M)
AFTER_PARAMS = re.compile(r'[ \t\n]*(?:const[ \t\n]*)?(?:noexcept[ \t\n]*)?\{')
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def blank(match):
    """The match with everything but its line breaks made blanks, so lines keep their numbers."""
    return re.sub(r'[^\n]', ' ', match.group(0))


def definitions(text):
    """(line, name) of every function defined at the first column of a C/C++ text."""
    code = COMMENT_OR_TEXT.sub(blank, text)
    for m in HEAD.finditer(code):
        depth, i = 1, m.end()
        while i < len(code) and depth:
            depth += {'(': 1, ')': -1}.get(code[i], 0)
            i += 1
        if depth == 0 and AFTER_PARAMS.match(code, i):
            yield code.count('\n', 0, m.start()) + 1, m.group(1)


def registered(paths):
    names = set()
    for path in paths:
        entries, _, _ = gen_data_symbols.parse(path)
        sigs, _ = gen_data_symbols.functions(entries)
        names |= set(sigs)
        names |= {e['name'] for e in entries if e['kind'] == 'alias'}
    return names


def helper_names(path):
    with open(path, encoding='utf-8') as f:
        return {line.split('#', 1)[0].strip() for line in f} - {''}


def unregistered(root, names):
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(('.c', '.cpp', '.h')):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding='utf-8') as f:
                text = f.read()
            for line, fn in definitions(text):
                if FAMILY.match(fn) and fn not in names:
                    yield '%s:%d: %s is not in the guest symbol table' % (
                        os.path.relpath(path, os.path.dirname(root)).replace(os.sep, '/'), line, fn)


def command_line(argv, tool):
    """The arguments without the options --stamp FILE and --helpers FILE, and those options as a
    dict; None (after a line on stderr) when an option has no file."""
    args = list(argv[1:])
    options = {}
    for option in ('--stamp', '--helpers'):
        if option in args:
            i = args.index(option)
            if i + 1 >= len(args):
                print('%s: %s needs a file' % (tool, option), file=sys.stderr)
                return None
            options[option] = args[i + 1]
            del args[i:i + 2]
    return args, options


def main(argv):
    parsed = command_line(argv, 'check_registered_functions')
    if parsed is None:
        return 2
    args, options = parsed
    stamp = options.get('--stamp')
    if len(args) < 2:
        print(__doc__.strip().split('\n\n')[1], file=sys.stderr)
        return 2
    root, tables = args[0], args[1:]
    if not os.path.isdir(root):
        print('check_registered_functions: %s is no folder' % root, file=sys.stderr)
        return 2
    try:
        names = registered(tables)
        helpers = helper_names(options['--helpers']) if '--helpers' in options else set()
    except (OSError, gen_data_symbols.Error) as e:
        print('check_registered_functions: %s' % e, file=sys.stderr)
        return 2
    found = ['%s: %s is a game routine of the guest symbol table, not a helper' % (options['--helpers'], n)
             for n in sorted(helpers & names)]
    found += list(unregistered(root, names | helpers))
    for line in found:
        print(line, file=sys.stderr)
    if found:
        return 1
    if stamp:
        with open(stamp, 'w', encoding='utf-8') as f:
            f.write('ok\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
