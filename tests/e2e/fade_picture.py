#!/usr/bin/env python3
"""A fade out to 0x00FF0000 over 10 frames on a black clear, as the module draws its fifth frame.

    fade_picture.py PROGRAM WORK

Runs PROGRAM's fade_picture scenario into WORK/drawn.ppm, writes WORK/expected.ppm with every
pixel the blend of the fade colour over black at that frame's alpha, and needs ImageMagick's
`compare -metric AE` to count 0 differing pixels.
"""
import os
import shutil
import subprocess
import sys
from pathlib import Path


def blended(frame, frames=10, red=0xFF):
    alpha = frame * 255 // frames  # the fade out's alpha after `frame` steps
    half = alpha >> 1              # the console's 0..128 alpha
    return (red * half) >> 7       # over black: c x a >> 7


def main():
    program, work = sys.argv[1], Path(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    try:
        env = {k: v for k, v in os.environ.items() if not k.startswith('PORT_')}
        env['PORT_HEADLESS'] = '1'
        run = subprocess.run([program, 'fade_picture', str(work / 'drawn.ppm')], env=env, capture_output=True,
                             text=True, timeout=120)
        if run.returncode != 0 or 'fade picture written: alpha 127' not in run.stdout:
            sys.exit('fade_picture failed:\n' + run.stdout + run.stderr)
        r = blended(5)
        if r != 125:
            sys.exit('expected blend %d, not 125' % r)
        w, h = 640, 448
        with open(work / 'expected.ppm', 'wb') as f:
            f.write(b'P6\n%d %d\n255\n' % (w, h))
            f.write(bytes((r, 0, 0)) * (w * h))
        cmp = subprocess.run(['compare', '-metric', 'AE', str(work / 'drawn.ppm'), str(work / 'expected.ppm'),
                              'null:'], capture_output=True, text=True)
        differing = cmp.stderr.strip().split()[0] if cmp.stderr.strip() else '?'
        if differing != '0':
            sys.exit('%s pixels differ from (%d, 0, 0)' % (differing, r))
        print('fade picture: (%d, 0, 0) everywhere' % r)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
