#!/usr/bin/env python3
"""Where the rule interpreter's dispatch lies in each program's code: the block that loads the
next opcode and jumps through the table, reached from every instruction's handler. Across two
64-byte lines of code it runs the interpreter at about half its speed. Prints one line.

usage: bench_interp_dispatch.py NAME=PROGRAM...

The dispatch is found in the disassembly of the interpreter (w2c_f_pw_interp, objdump): of the
indirect jumps, the one whose block (from the last jump target before it) is the target of the
most jumps.
"""
import collections
import re
import subprocess
import sys

LINE = 64
FUNCTION = "w2c_f_pw_interp"


def dispatch(program):
    """(first byte, end) of the dispatch block, or a reason it was not found."""
    out = subprocess.run(["objdump", "-d", "--no-show-raw-insn", "--disassemble=" + FUNCTION, program],
                         capture_output=True, text=True, check=True).stdout
    code = []
    for line in out.splitlines():
        m = re.match(r"\s+([0-9a-f]+):\t(.*)", line)
        if m:
            code.append((int(m.group(1), 16), m.group(2).strip()))
    if not code:
        return "no " + FUNCTION
    jumped = collections.Counter()
    for _, text in code:
        m = re.match(r"j\w+\s+([0-9a-f]+) <", text)
        if m:
            jumped[int(m.group(1), 16)] += 1
    best = None
    for i, (address, text) in enumerate(code):
        if not re.match(r"(notrack )?jmp\s+\*%", text):
            continue
        start = max((t for t in jumped if t <= address), default=None)
        if start is None:
            continue
        end = code[i + 1][0] if i + 1 < len(code) else address + 2
        if best is None or jumped[start] > jumped[best[0]]:
            best = (start, end)
    return best or "no indirect jump"


def main():
    parts = []
    for arg in sys.argv[1:]:
        name, _, program = arg.partition("=")
        found = dispatch(program)
        if isinstance(found, str):
            print("%s: %s" % (program, found), file=sys.stderr)
            return 1
        start, end = found
        lines = (end - 1) // LINE - start // LINE + 1
        parts.append("%s %d bytes at %d of its line (%s)" % (name, end - start, start % LINE,
                                                                "one line" if lines == 1 else "%d lines" % lines))
    print("the rule interpreter's dispatch: %s (target: one line each)" % ", ".join(parts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
