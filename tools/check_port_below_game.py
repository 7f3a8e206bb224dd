#!/usr/bin/env python3
"""Check that the port layer stays below the game: no file under ROOT/port includes a game/ header.

    check_port_below_game.py ROOT

Prints one line per offending include, "port/<path>:<line>: <the line>", on stderr and exits 1;
prints nothing and exits 0 when there is none; exits 2 without a ROOT holding a port folder.
"""
import os
import re
import sys

# A preprocessor include of a game/ header, quoted or angled, with any blanks the preprocessor takes.
GAME_INCLUDE = re.compile(rb'^[ \t]*#[ \t]*include[ \t]*["<]game/')


def offending(root):
    port = os.path.join(root, 'port')
    for folder, dirs, files in os.walk(port):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, '/')
            with open(path, 'rb') as f:
                for n, line in enumerate(f, 1):
                    if GAME_INCLUDE.match(line):
                        yield '%s:%d: %s' % (rel, n, line.decode('utf-8', 'replace').rstrip())


def main():
    if len(sys.argv) != 2:
        print('usage: check_port_below_game.py ROOT', file=sys.stderr)
        return 2
    root = sys.argv[1]
    if not os.path.isdir(os.path.join(root, 'port')):
        print('check_port_below_game: %s has no port folder' % root, file=sys.stderr)
        return 2
    found = list(offending(root))
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print('port/ must not include game/ headers: shared records go in port/records/, game entry points the '
              'port calls are declared in port/', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
