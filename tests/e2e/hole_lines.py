"""The hole lines of a boot ("[boot] frame N hole NAME") or of a module test run ("hole NAME"),
and which of them are index holes.

A function hole names a routine that is not built; an index hole, "TABLE[INDEX]", is a read past
the rows a table is registered with. No run expects one: a test that keeps only its own routines'
holes still counts every index hole."""
import re

HOLE_LINE = re.compile(r'^(?:\[boot\] frame \d+ )?hole (\S+)$', re.M)
INDEX_NAME = re.compile(r'^[A-Za-z_]\w*\[-?\d+\]$')


def index_holes(out):
    """The index holes of a run's output, each once, in order of first report."""
    seen = []
    for name in HOLE_LINE.findall(out):
        if INDEX_NAME.match(name) and name not in seen:
            seen.append(name)
    return seen
