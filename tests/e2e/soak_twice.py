#!/usr/bin/env python3
"""Runs a soak command twice and requires the same closing line both times, with 0 violations.

    soak_twice.py -- program args...
"""
import os
import re
import subprocess
import sys


def summary(cmd):
    env = dict(os.environ, PORT_HEADLESS="1", PORT_NO_DIALOG="1")
    run = subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=600)
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    lines = [l for l in run.stdout.splitlines() if l.startswith("soak: seed ")]
    if run.returncode != 0 or len(lines) != 1:
        sys.exit("soak_twice: the run ended with %d and %d summary lines" % (run.returncode, len(lines)))
    if not re.search(r", 0 violations, hash [0-9a-f]{16}$", lines[0]):
        sys.exit("soak_twice: %s" % lines[0])
    return lines[0]


def main():
    cmd = sys.argv[2:] if sys.argv[1:2] == ["--"] else sys.argv[1:]
    first, second = summary(cmd), summary(cmd)
    if first != second:
        sys.exit("soak_twice: the runs differ:\n  %s\n  %s" % (first, second))
    print("soak twice: %s" % first)


if __name__ == "__main__":
    main()
