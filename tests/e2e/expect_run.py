#!/usr/bin/env python3
"""Run a program as a user would and check how it ended.

    expect_run.py [--exit N] [--stdout RE]... [--stderr RE]... [--no-stdout RE]... [--no-stderr RE]...
                  [--clean-env [--no-harness]] [--env NAME=VALUE]... [--cwd DIR] [--timeout S]
                  [--digest NAME=FILE:KEY]... [--sha256 NAME=FILE[:OFFSET:LENGTH]]... [--size NAME=FILE[:ADD]]...
                  -- program args...

--clean-env starts from an environment holding only PATH and HOME, so no PORT_ variable
leaks in from the caller. A run without any PORT_ variable is a player run, so unless --env gives
one or --no-harness is given, PORT_HEADLESS=1 is added to make it a harness run. Patterns are
Python regular expressions searched in the output.

Values the build makes (digests of its synthetic discs, a file's digest or size) are read when
the test runs: @NAME@ in the patterns, --env values and the program's arguments stands for
--digest's KEY line of FILE ("key=value" lines), --sha256's digest of FILE (or of LENGTH bytes
from OFFSET), or --size's size of FILE in bytes plus ADD.
"""
import argparse
import hashlib
import os
import re
import subprocess
import sys


def build_values(a):
    values = {}
    for option in a.digest:
        name, _, rest = option.partition('=')
        path, _, key = rest.rpartition(':')
        with open(path) as f:
            found = dict(line.strip().split('=', 1) for line in f if '=' in line)
        if key not in found:
            sys.exit('expect_run: %s has no %s line' % (path, key))
        values[name] = found[key]
    for option in a.sha256:
        name, _, rest = option.partition('=')
        fields = rest.split(':')
        with open(fields[0], 'rb') as f:
            if len(fields) == 3:
                f.seek(int(fields[1]))
                data = f.read(int(fields[2]))
            else:
                data = f.read()
        values[name] = hashlib.sha256(data).hexdigest()
    for option in a.size:
        name, _, rest = option.partition('=')
        path, _, add = rest.partition(':')
        values[name] = str(os.path.getsize(path) + int(add or 0))
    return values


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--exit', type=int, default=0)
    ap.add_argument('--stdout', action='append', default=[])
    ap.add_argument('--stderr', action='append', default=[])
    ap.add_argument('--no-stdout', action='append', default=[])
    ap.add_argument('--no-stderr', action='append', default=[])
    ap.add_argument('--env', action='append', default=[])
    ap.add_argument('--clean-env', action='store_true')
    ap.add_argument('--no-harness', action='store_true')
    ap.add_argument('--cwd')
    ap.add_argument('--timeout', type=float, default=600)  # a hang guard, generous for a busy machine
    ap.add_argument('--digest', action='append', default=[])
    ap.add_argument('--sha256', action='append', default=[])
    ap.add_argument('--size', action='append', default=[])
    ap.add_argument('cmd', nargs=argparse.REMAINDER)
    a = ap.parse_args()
    cmd = a.cmd[1:] if a.cmd and a.cmd[0] == '--' else a.cmd
    values = build_values(a)

    def fill(text):
        for name, value in values.items():
            text = text.replace('@%s@' % name, value)
        return text

    cmd = [fill(c) for c in cmd]
    for group in ('stdout', 'stderr', 'no_stdout', 'no_stderr', 'env'):
        setattr(a, group, [fill(t) for t in getattr(a, group)])
    if a.clean_env:
        env = {k: os.environ[k] for k in ('PATH', 'HOME') if k in os.environ}
    else:
        env = {k: v for k, v in os.environ.items() if not k.startswith('PORT_')}
    for kv in a.env:
        k, _, v = kv.partition('=')
        env[k] = v
    if a.clean_env and not a.no_harness and not any(k.startswith('PORT_') for k in env):
        env['PORT_HEADLESS'] = '1'
    p = subprocess.run(cmd, env=env, cwd=a.cwd, capture_output=True, timeout=a.timeout)
    out = p.stdout.decode('utf-8', 'replace')
    err = p.stderr.decode('utf-8', 'replace')
    problems = []
    if p.returncode != a.exit:
        problems.append('exit code %d, expected %d' % (p.returncode, a.exit))
    for r in a.stdout:
        if not re.search(r, out, re.M):
            problems.append('stdout lacks /%s/' % r)
    for r in a.stderr:
        if not re.search(r, err, re.M):
            problems.append('stderr lacks /%s/' % r)
    for r in a.no_stdout:
        if re.search(r, out, re.M):
            problems.append('stdout has /%s/' % r)
    for r in a.no_stderr:
        if re.search(r, err, re.M):
            problems.append('stderr has /%s/' % r)
    if problems:
        print('command:', ' '.join(cmd))
        print('--- stdout\n' + out + '--- stderr\n' + err + '---')
        for pr in problems:
            print('FAILED:', pr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
