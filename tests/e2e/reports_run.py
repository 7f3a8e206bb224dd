#!/usr/bin/env python3
"""Run a program in a fresh folder and check the report folder it leaves.

    reports_run.py [--exit N] [--env NAME=VALUE]... [--put PATH=TEXT]... [--stderr RE]...
                   [--stderr-file] [--report KIND [--report-line RE]... [--file NAME]...
                   [--absent NAME]...] | [--no-report] [--timeout S] -- program args...

The program runs with only PATH, HOME and the --env variables, in an empty working folder inside
a temporary folder; "{tmp}" in a value names that temporary folder. --put writes a file (the
path relative to the temporary folder, "\\n" in the text a line feed) before the run. The saves
folder is PORT_SAVE_DIR when given, else "save" in the working folder. --report expects exactly one report
folder "<YYYYmmdd-HHMMSS>-KIND" there, whose report.txt matches every --report-line (searched
line-wise) and which holds every --file (with the bytes --put gave it, if any) and none of the
--absent names. --no-report expects no "reports" folder anywhere in the temporary folder.
--stderr-file sends standard error to a file, as a player's log would be, and then also checks
that the report's game.log.tail is the log up to the report's own line.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--exit', type=int, default=0)
    ap.add_argument('--env', action='append', default=[])
    ap.add_argument('--stderr', action='append', default=[])
    ap.add_argument('--stderr-file', action='store_true')
    ap.add_argument('--report')
    ap.add_argument('--report-line', action='append', default=[])
    ap.add_argument('--file', action='append', default=[])
    ap.add_argument('--absent', action='append', default=[])
    ap.add_argument('--put', action='append', default=[])
    ap.add_argument('--no-report', action='store_true')
    ap.add_argument('--timeout', type=float, default=120)
    ap.add_argument('cmd', nargs=argparse.REMAINDER)
    a = ap.parse_args()
    cmd = a.cmd[1:] if a.cmd and a.cmd[0] == '--' else a.cmd

    tmp = tempfile.mkdtemp(prefix='vexa-reports-')
    try:
        return check(a, cmd, tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def check(a, cmd, tmp):
    cwd = os.path.join(tmp, 'cwd')
    os.mkdir(cwd)
    env = {k: os.environ[k] for k in ('PATH', 'HOME') if k in os.environ}
    for kv in a.env:
        k, _, v = kv.partition('=')
        env[k] = v.replace('{tmp}', tmp)
    for kv in a.put:
        path, _, text = kv.partition('=')
        path = os.path.join(tmp, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(text.replace('\\n', '\n'))
    log = os.path.join(tmp, 'game.log')
    with open(log, 'wb') as err_file:
        p = subprocess.run(cmd, env=env, cwd=cwd, stdout=subprocess.PIPE,
                           stderr=err_file if a.stderr_file else subprocess.PIPE, timeout=a.timeout)
    out = p.stdout.decode('utf-8', 'replace')
    err_bytes = open(log, 'rb').read() if a.stderr_file else p.stderr
    err = err_bytes.decode('utf-8', 'replace')
    problems = []
    if p.returncode != a.exit:
        problems.append('exit code %d, expected %d' % (p.returncode, a.exit))
    for r in a.stderr:
        if not re.search(r, err, re.M):
            problems.append('stderr lacks /%s/' % r)

    saves = env.get('PORT_SAVE_DIR') or os.path.join(cwd, 'save')
    if not os.path.isabs(saves):
        saves = os.path.join(cwd, saves)
    reports = os.path.join(saves, 'reports')
    found = []
    for root, dirs, _ in os.walk(tmp):
        found += [os.path.join(root, d) for d in dirs if d == 'reports']
    if a.no_report and found:
        problems.append('report folders were written: %s' % found)
    if a.report:
        folders = sorted(os.listdir(reports)) if os.path.isdir(reports) else []
        if len(folders) != 1 or not re.fullmatch(r'\d{8}-\d{6}-' + re.escape(a.report), folders[0]):
            problems.append('expected one %s report in %s, found %s' % (a.report, reports, folders))
        else:
            folder = os.path.join(reports, folders[0])
            text = open(os.path.join(folder, 'report.txt'), encoding='utf-8', errors='replace').read()
            for r in a.report_line:
                if not re.search(r, text, re.M):
                    problems.append('report.txt lacks /%s/' % r)
            for name in a.file:
                if not os.path.exists(os.path.join(folder, name)):
                    problems.append('report folder lacks %s' % name)
                elif a.put:
                    # A copied file has the bytes the run started with.
                    for kv in a.put:
                        path, _, text = kv.partition('=')
                        if os.path.basename(path) == os.path.basename(name):
                            if open(os.path.join(folder, name)).read() != text.replace('\\n', '\n'):
                                problems.append('%s differs from the original' % name)
            for name in a.absent:
                if os.path.exists(os.path.join(folder, name)):
                    problems.append('report folder has %s' % name)
            if a.stderr_file:
                mark = ('[host] %s report written to ' % a.report).encode()
                before = err_bytes[:err_bytes.find(mark)] if mark in err_bytes else None
                tail_path = os.path.join(folder, 'game.log.tail')
                tail = open(tail_path, 'rb').read() if os.path.exists(tail_path) else None
                if before is None or tail != before[-262144:]:
                    problems.append('game.log.tail is not the log up to the report line')
    if problems:
        print('command:', ' '.join(cmd))
        print('--- stdout\n' + out + '--- stderr\n' + err + '---')
        if a.report and os.path.isdir(reports):
            for d in sorted(os.listdir(reports)):
                rt = os.path.join(reports, d, 'report.txt')
                if os.path.exists(rt):
                    print('--- %s\n%s' % (rt, open(rt, errors='replace').read()))
        for pr in problems:
            print('FAILED:', pr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
