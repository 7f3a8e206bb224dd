#!/usr/bin/env python3
"""The sheet's two-part character drawn by the module against the colours the generator gave it.

    ss_picture.py PROGRAM FIXTURES WORK

Runs PROGRAM's ss_picture scenario into WORK/drawn.ppm, expands picture.txt into WORK/expected.ppm
(a texel without bit 15 in its colour keeps the black clear colour; the mirrored part reads its rows
backwards) and needs ImageMagick's `compare -metric AE` to count 0 differing pixels.
"""
import os
import shutil
import subprocess
import sys
from pathlib import Path


def main():
    program, fixtures, work = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    try:
        env = {k: v for k, v in os.environ.items() if not k.startswith('PORT_')}
        env['PORT_HEADLESS'] = '1'
        run = subprocess.run([program, 'ss_picture', str(fixtures), str(work / 'drawn.ppm')], env=env,
                             capture_output=True, text=True, timeout=120)
        if run.returncode != 0 or 'ss picture written' not in run.stdout:
            sys.exit('ss_picture failed:\n' + run.stdout + run.stderr)
        parts, rows, colours = [], {}, []
        for line in (fixtures / 'picture.txt').read_text().splitlines():
            f = line.split()
            if f[0] == 'part':
                parts.append((int(f[1]), int(f[2]), int(f[3])))
            elif f[0] == 'row':
                rows[(int(f[1]), int(f[2]))] = [int(v) for v in f[3:]]
            elif f[0] == 'colours':
                colours = [int(v) for v in f[1:]]
        w, h = 640, 448
        img = bytearray(w * h * 3)
        for cell, px, mirrored in parts:
            for y in range(16):
                texels = rows[(cell, y)]
                for x in range(16):
                    c = colours[texels[15 - x if mirrored else x]]
                    if not c & 0x8000:
                        continue
                    rgb = ((c & 31) << 3, (c >> 5 & 31) << 3, (c >> 10 & 31) << 3)
                    at = ((100 + y) * w + 100 + px + x) * 3
                    img[at:at + 3] = bytes(rgb)
        (work / 'expected.ppm').write_bytes(b'P6\n%d %d\n255\n' % (w, h) + bytes(img))
        cmp = subprocess.run(['compare', '-metric', 'AE', str(work / 'drawn.ppm'), str(work / 'expected.ppm'),
                              'null:'], capture_output=True, text=True)
        differing = cmp.stderr.strip().split()[0] if cmp.stderr.strip() else '?'
        if differing != '0':
            sys.exit('compare -metric AE: %s pixels differ' % differing)
        print('ss picture matches')
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
