#!/usr/bin/env python3
"""The pad pipe's cost a frame: an unpaced run of the synthetic image driven through two FIFOs,
one "p" a frame and a 516-byte "r" of the system record every tenth, beside the same run
without the pipe.

usage: bench_pad_pipe.py BUILD_DIR [FRAMES]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

TARGET_MS = 0.2


def run(game, image, frames, work, pipe):
    env = {'PATH': os.environ.get('PATH', ''), 'PORT_DISC_IMAGE': image, 'PORT_NO_PACE': '1',
           'PORT_BOOT_PAST_TITLE': '1', 'PORT_BOOT_FRAMES': str(frames), 'PORT_STALL_SECONDS': '0',
           'PORT_SAVE_DIR': work, 'PORT_HEADLESS': '1'}
    base = os.path.join(work, 'pipe')
    if pipe:
        for end in ('.in', '.out'):
            if not os.path.exists(base + end):
                os.mkfifo(base + end)
        env['PORT_PAD_PIPE'] = base
    start = time.monotonic()
    p = subprocess.Popen([game], env=env, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if pipe:
        out = open(base + '.out', 'r')
        inp = open(base + '.in', 'w')
        sys_address = out.readline().split()[1].split('=')[1]
        while True:
            line = out.readline()
            if not line.startswith('flip '):
                break
            if int(line.split()[1]) % 10 == 0:
                inp.write('r %s 204\n' % sys_address)
                inp.flush()
                if len(out.readline()) != 1033:
                    sys.stderr.write('bench_pad_pipe: short read answer\n')
                    return None
            inp.write('p 0 0\n')
            inp.flush()
        inp.close()
        out.close()
    err = p.communicate()[1]
    elapsed = time.monotonic() - start
    if p.returncode != 1:
        sys.stderr.write('bench_pad_pipe: the run did not end at its frame limit (exit %d)\n%s'
                         % (p.returncode, err.decode('utf-8', 'replace')[-2000:]))
        return None
    return elapsed


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    build = os.path.abspath(argv[1])
    frames = int(argv[2]) if len(argv) == 3 else 5000
    game = os.path.join(build, 'vexa-game')
    image = os.path.join(build, 'synth_disc', 'synth.iso')
    with tempfile.TemporaryDirectory() as work:
        # The least of three runs each, alternating, so that a busy moment of the machine does not
        # land on one side only.
        plain_runs, piped_runs = [], []
        for _ in range(3):
            plain_runs.append(run(game, image, frames, work, False))
            piped_runs.append(run(game, image, frames, work, True))
    if None in plain_runs or None in piped_runs:
        return 1
    plain, piped = min(plain_runs), min(piped_runs)
    cost = (piped - plain) * 1000.0 / frames
    print('pad pipe, %d unpaced frames: %.3f ms a frame with the pipe, %.3f without; the pipe costs %.3f ms a '
          'frame (target under %.1f ms)' % (frames, piped * 1000.0 / frames, plain * 1000.0 / frames, cost, TARGET_MS))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
