#!/usr/bin/env python3
"""Where the rule interpreter's dispatch lies in each program's code: the block that loads the
next opcode and jumps through the table, run once for every instruction interpreted. Across two
64-byte lines of code it runs the interpreter at about half its speed. Prints one line.

usage: bench_interp_dispatch.py NAME=PROGRAM... [NAME=PROGRAM~OTHER...]

NAME=PROGRAM runs PROGRAM's rules_interp_bench scenario under callgrind, which counts how often
each instruction of the interpreter (w2c_f_pw_interp) ran: the dispatch is the indirect jump run
most, with the instructions before it that ran as often (within 1 %, for the loop head). A jump found in the code alone
may be a cold one (a handler's own table), so nothing is judged without the count.
NAME=PROGRAM~OTHER is a program that has no scenario to run (the game itself): it is judged as
OTHER's measurement when its interpreter is OTHER's code laid out the same way (each instruction
the same length, the function at the same place in its line), and left out, saying so, otherwise.
"""
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

LINE = 64
FUNCTION = "w2c_f_pw_interp"
ROUNDS = "20000"


def code_of(program):
    """The interpreter's instructions as (address, text), in order."""
    out = subprocess.run(["objdump", "-d", "--no-show-raw-insn", "--disassemble=" + FUNCTION, program],
                         capture_output=True, text=True, check=True).stdout
    code = []
    for line in out.splitlines():
        m = re.match(r"\s+([0-9a-f]+):\t(.*)", line)
        if m:
            code.append((int(m.group(1), 16), m.group(2).strip()))
    return code


def position(field, last):
    """A callgrind position field: absolute, relative to the last one, or the same."""
    if field == "*":
        return last
    if field[0] in "+-":
        return last + int(field, 0)
    return int(field, 0)


def counts_of(path):
    """How often each instruction of FUNCTION ran, by its address as run, from a callgrind file
    written with --dump-instr=yes."""
    names, counts = {}, collections.Counter()
    current, address, skip_cost = None, 0, False
    for line in open(path, errors="replace"):
        line = line.rstrip("\n")
        # A function's name is given once, by the first fn= or cfn= line to use its number.
        m = re.match(r"(c?)fn=\((\d+)\)(?: (.*))?$", line)
        if m:
            if m.group(3):
                names[m.group(2)] = m.group(3)
            if not m.group(1):
                current = names.get(m.group(2))
            continue
        if line.startswith("calls="):
            skip_cost = True  # the line after it is the call's inclusive cost
            continue
        if not line or not (line[0] in "+-*" or line.startswith("0x")):
            continue
        fields = line.split()
        address = position(fields[0], address)
        if skip_cost:
            skip_cost = False
            continue
        if current == FUNCTION and len(fields) >= 3:
            counts[address] += int(fields[2])
    return counts


def measure(program):
    """(first byte, end) of the block run most that ends in an indirect jump, or why none was found."""
    if not shutil.which("valgrind"):
        return "not judged: valgrind is not installed to count the interpreter's instructions"
    code = code_of(program)
    if not code:
        return "no " + FUNCTION
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "callgrind.out")
        env = dict(os.environ, PORT_HEADLESS="1")
        run = subprocess.run(["valgrind", "--tool=callgrind", "--dump-instr=yes", "--callgrind-out-file=" + out,
                              os.path.abspath(program), "rules_interp_bench", ROUNDS],
                             env=env, cwd=work, capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(out):
            return "not judged: its rules_interp_bench scenario did not run under callgrind (exit %d)" % run.returncode
        counts = counts_of(out)
    if not counts:
        return "not judged: callgrind counted nothing in " + FUNCTION
    # The function runs at its file address moved by where the program was loaded; its entry is its
    # lowest address run.
    shift = min(counts) - code[0][0]
    if shift % 4096:
        return "not judged: callgrind's addresses do not map onto the program's"
    ran = [counts.get(address + shift, 0) for address, _ in code]
    jumps = [i for i, (_, text) in enumerate(code) if re.match(r"(notrack )?jmp\s+\*%", text)]
    if not jumps or max(ran[i] for i in jumps) == 0:
        return "no indirect jump ran"
    hot = max(jumps, key=lambda i: ran[i])
    # The loop head before the block may run a few times less or more (at a call's start and end).
    first = hot
    while first > 0 and abs(ran[first - 1] - ran[hot]) * 100 <= ran[hot]:
        first -= 1
    end = code[hot + 1][0] if hot + 1 < len(code) else code[hot][0] + 2
    return code[first][0] - code[0][0], end - code[0][0]


def layout(program):
    """The interpreter's instruction offsets from its start, and the start's place in its line."""
    code = code_of(program)
    return [a - code[0][0] for a, _ in code], code[0][0] % LINE if code else None


def describe(name, program, found):
    start, end = found
    at = layout(program)[1]
    first, last = at + start, at + end - 1
    lines = last // LINE - first // LINE + 1
    return "%s %d bytes at %d of its line (%s)" % (name, end - start, first % LINE,
                                                    "one line" if lines == 1 else "%d lines" % lines)


def main():
    measured, parts, failed = {}, [], False
    programs = [arg.partition("=")[::2] for arg in sys.argv[1:]]
    for name, program in programs:
        if "~" not in program:
            measured[name] = (program, measure(program))
    for name, program in programs:
        if "~" in program:
            program, other = program.split("~", 1)
            if other not in measured:
                print("%s: %s is not measured here" % (name, other), file=sys.stderr)
                return 2
            other_program, found = measured[other]
            if isinstance(found, str):
                parts.append("%s not judged (%s was not)" % (name, other))
            elif layout(program) != layout(other_program):
                parts.append("%s not judged: it has no scenario to run and its interpreter is not laid out as %s's"
                             % (name, other))
            else:
                parts.append(describe(name, program, found) + " as %s's, laid out the same" % other)
            continue
        found = measured[name][1]
        if isinstance(found, str):
            if not found.startswith("not judged"):
                failed = True
                print("%s: %s" % (program, found), file=sys.stderr)
            parts.append("%s %s" % (name, found))
        else:
            parts.append(describe(name, program, found))
    print("the rule interpreter's dispatch, the block run most: %s (target: one line each)" % ", ".join(parts))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
