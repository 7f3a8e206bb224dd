#!/usr/bin/env python3
"""Run the character mutation run in parts over the machine's cores and merge what they found.

    mutation_parts.py [--parts N] [--jobs J] -- PROGRAM SEED MOVES [FIXTURES]

Runs `PROGRAM character_mutations SEED MOVES [FIXTURES] part=K/N` for K in 0..N-1 (N 16 unless
given), J at a time (as many as the machine has cores unless given). The parts and their streams
do not depend on J, so every machine plays the same moves. Prints the whole run's line
"mutations: seed S, M damaged moves in F fights, T frames, H index holes" (H the distinct index
holes of all parts) and fails when a part fails, the moves fall short or no part reached an
index hole.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

PART_LINE = re.compile(r'^mutations part (\d+)/(\d+): seed (\d+), (\d+) damaged moves in (\d+) fights, (\d+) frames$',
                       re.M)
HOLE_LINE = re.compile(r'^mutation index hole (.+)$', re.M)


def run_part(cmd):
    p = subprocess.run(cmd, capture_output=True)
    return cmd, p.returncode, p.stdout.decode('utf-8', 'replace'), p.stderr.decode('utf-8', 'replace')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--parts', type=int, default=16)
    ap.add_argument('--jobs', type=int, default=os.cpu_count() or 1)
    ap.add_argument('cmd', nargs=argparse.REMAINDER)
    a = ap.parse_args()
    cmd = a.cmd[1:] if a.cmd and a.cmd[0] == '--' else a.cmd
    if len(cmd) < 3 or a.parts < 1:
        sys.exit(__doc__)
    program, seed, moves, rest = cmd[0], cmd[1], int(cmd[2]), cmd[3:]
    commands = [[program, 'character_mutations', seed, str(moves)] + rest + ['part=%d/%d' % (k, a.parts)]
                for k in range(a.parts)]
    total_moves = fights = frames = 0
    holes = set()
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max(1, min(a.jobs, a.parts))) as pool:
        for c, code, out, err in pool.map(run_part, commands):
            m = PART_LINE.search(out)
            if code != 0 or not m:
                failed = True
                print('part failed (exit %d): %s\n--- stdout\n%s--- stderr\n%s---' % (code, ' '.join(c), out, err))
                continue
            total_moves += int(m.group(4))
            fights += int(m.group(5))
            frames += int(m.group(6))
            holes.update(HOLE_LINE.findall(out))
    print('mutations: seed %s, %d damaged moves in %d fights, %d frames, %d index holes'
          % (seed, total_moves, fights, frames, len(holes)))
    if failed or total_moves < moves or not holes:
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
