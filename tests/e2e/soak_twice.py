#!/usr/bin/env python3
"""Runs a soak command twice and requires the same closing line both times, with 0 violations.

    soak_twice.py -- program args...
"""
import os
import re
import subprocess
import sys


def summary(cmd, prefixes=("soak: seed ",), clean=True, who="soak_twice", timeout=600):
    """The run's one closing line (a line starting with one of `prefixes`). A clean run must also
    end with 0 and report 0 violations; otherwise only its hash is required."""
    env = dict(os.environ, PORT_HEADLESS="1", PORT_NO_DIALOG="1")
    run = subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=timeout)
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    lines = [l for l in run.stdout.splitlines() if l.startswith(prefixes)]
    if (clean and run.returncode != 0) or len(lines) != 1:
        sys.exit("%s: the run ended with %d and %d summary lines" % (who, run.returncode, len(lines)))
    ending = r", 0 violations, hash [0-9a-f]{16}$" if clean else r", hash [0-9a-f]{16}$"
    if not re.search(ending, lines[0]):
        sys.exit("%s: %s" % (who, lines[0]))
    return lines[0]


def main():
    cmd = sys.argv[2:] if sys.argv[1:2] == ["--"] else sys.argv[1:]
    first, second = summary(cmd), summary(cmd)
    if first != second:
        sys.exit("soak_twice: the runs differ:\n  %s\n  %s" % (first, second))
    print("soak twice: %s" % first)


if __name__ == "__main__":
    main()
