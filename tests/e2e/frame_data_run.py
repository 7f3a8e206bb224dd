#!/usr/bin/env python3
"""The frame-data harness driving two still fighters in the test module.

    frame_data_run.py CASE TEST_MODULE WORKDIR      CASE: still, side, opponent

Each case runs the fd_still_fighters scenario with its settings, then checks the key words of
every frame, the JSON lines (each parsed here and by jq), the key-word log and the end of the run.
"""
import json
import os
import re
import shutil
import subprocess
import sys

RIGHT, LEFT, DOWN, R2 = 0x20, 0x80, 0x40, 0x200


class Failure(Exception):
    pass


def expect(cond, what, out=''):
    if not cond:
        raise Failure(what + ('\n--- output\n' + out if out else ''))


def run(module, work, env):
    base = {k: os.environ[k] for k in ('PATH', 'HOME') if k in os.environ}
    base.update({'PORT_HEADLESS': '1', 'PORT_NO_DIALOG': '1', 'PORT_FD': os.path.join(work, 'fd.jsonl'),
                 'PORT_FD_START': '1'})
    base.update(env)
    p = subprocess.run([module, 'fd_still_fighters'], env=base, capture_output=True, timeout=120)
    out = p.stdout.decode('utf-8', 'replace')
    expect(p.returncode == 0, 'exit %d' % p.returncode, out + p.stderr.decode('utf-8', 'replace'))
    keys = {}
    for m in re.finditer(r'^\[keys\] (\d+) ([0-9a-f]+) ([0-9a-f]+) action (\d+)$', out, re.M):
        keys[int(m.group(1))] = (int(m.group(2), 16), int(m.group(3), 16), int(m.group(4)))
    done = re.search(r'^\[fd\] done at flip (\d+)$', out, re.M)
    expect(done, 'no done line', out)
    path = os.path.join(work, 'fd.jsonl')
    jq = subprocess.run(['jq', '-e', '.', path], capture_output=True)
    expect(jq.returncode == 0, 'jq refuses the JSON lines: ' + jq.stderr.decode())
    lines = [json.loads(line) for line in open(path)]
    return out, keys, lines, int(done.group(1))


def frames_where(keys, column, word):
    return [f for f, k in sorted(keys.items()) if k[column] == word]


def check_record(lines, record_start, done, frames=150):
    expect(lines[-1]['flip'] == done, 'the last line is the done flip')
    expect(done - record_start >= 10 and done - record_start <= frames, 'record length %d' % (done - record_start))


def case_still(module, work):
    log = os.path.join(work, 'keys.log')
    out, keys, lines, done = run(module, work, {'PORT_FD_INPUT': '40/20x3,200', 'PORT_FD_PAD': log})
    expect(frames_where(keys, 0, RIGHT) == [10, 11, 12], 'right on %s' % frames_where(keys, 0, RIGHT), out)
    expect(frames_where(keys, 0, R2) == [13], 'R2 on %s' % frames_where(keys, 0, R2), out)
    expect(all(k[1] == 0 for k in keys.values()), 'the opponent is left alone')
    record_start = 14
    flips = [line['flip'] for line in lines]
    expect(flips == list(range(11, done + 1)), 'a line every flip from 11: %s' % flips)
    expect([line['input'] for line in lines] == [1 if f <= record_start else 0 for f in flips], 'input flags')
    check_record(lines, record_start, done)
    p1, p2 = lines[0]['p1'], lines[0]['p2']
    expect(p1['x'] == 100 and p1['vit'] == 1000 and p1['r'] == [1, 0, 0, 0], 'p1 %r' % p1)
    expect(p1['rec'] == -1 and p1['off'] == -1 and p1['atk'] == 0, 'a frame outside memory: %r' % p1)
    expect(p2['x'] == 140 and p2['vit'] == 1001 and p2['rec'] == 3 and p2['off'] == 160 and p2['atk'] == 7,
           'p2 %r' % p2)
    expect(open(log).read() == '1 0 0\n10 20 0\n13 200 0\n14 0 0\n', 'key-word log:\n' + open(log).read())
    expect('[fd] harness on: 1 moves, 2 input tokens, guard -1, dist -1, start 1, frames 150, unlock 0' in out,
           'harness line', out)
    expect('[fd] flip 10: move 0 start, gap 40, chars 3 4' in out, 'start line', out)


def case_side(module, work):
    out, keys, lines, done = run(module, work, {'PORT_FD_INPUT': '40/20x3,200', 'PORT_FD_SIDE': '1'})
    # Player 2 stands on the right: its "right" towards the opponent is the pad's left.
    expect(frames_where(keys, 1, LEFT) == [10, 11, 12], 'left on %s' % frames_where(keys, 1, LEFT), out)
    expect(frames_where(keys, 1, R2) == [13], 'R2 on %s' % frames_where(keys, 1, R2), out)
    expect(all(line['p1']['x'] == 140 and line['p2']['x'] == 100 for line in lines), 'p1 is player 2')
    expect('gap 40 (P1 on the right, mirrored), chars 4 3' in out, 'mirrored start line', out)
    check_record(lines, 14, done)


def case_opponent(module, work):
    out, keys, lines, done = run(module, work, {'PORT_FD_INPUT': '40|80x10;40/20', 'PORT_FD_DIST': '40'})
    expect(frames_where(keys, 0, DOWN) == [10], 'down on %s' % frames_where(keys, 0, DOWN), out)
    expect(frames_where(keys, 1, RIGHT) == list(range(10, 20)), 'opponent right on %s' % frames_where(keys, 1, RIGHT),
           out)
    expect(all(keys[f][2] == 4 for f in range(1, 22)), 'training action 4 while driven', out)
    expect(all(keys[f][2] == 7 for f in range(22, max(keys) + 1)), 'training action restored', out)
    expect('[fd] flip 1: P2 training action 4, is_cpu 1' in out and '[fd] flip 22: P2 training action 7, is_cpu 1'
           in out, 'training lines', out)
    expect(frames_where(keys, 0, RIGHT) == [30], 'the second move on %s' % frames_where(keys, 0, RIGHT), out)
    expect(sorted(set(line['m'] for line in lines)) == [0, 1], 'both moves recorded')


def main():
    case, module, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        {'still': case_still, 'side': case_side, 'opponent': case_opponent}[case](module, work)
    except Failure as e:
        print('FAIL %s: %s' % (case, e))
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print('ok %s' % case)
    return 0


if __name__ == '__main__':
    sys.exit(main())
