#!/usr/bin/env python3
"""The module's stick angle and magnitude over every position against the steps computed here.

    stick_dir_agree.py MODULE_TESTS
"""
import math
import os
import struct
import subprocess
import sys


def f32(v):
    return struct.unpack('<f', struct.pack('<f', v))[0]


def expected(x, y):
    turn = f32(6.2831855)
    radians = 0.0
    if x != 0 or y != 0:
        radians = f32(math.atan2(-y, x))
        if radians < 0:
            radians = f32(radians + turn)
    degrees = int(f32(f32(radians / turn) * 360.0))
    magnitude = min(int(math.sqrt(x * x + y * y)), 127)
    return magnitude, degrees, struct.unpack('<I', struct.pack('<f', radians))[0]


def main():
    env = dict(os.environ, PORT_HEADLESS='1', PORT_NO_DIALOG='1')
    run = subprocess.run([sys.argv[1], 'stick_dir_table'], env=env, capture_output=True, text=True, timeout=120)
    lines = run.stdout.split('\n')
    seen = 0
    bad = 0
    for line in lines:
        parts = line.split()
        if len(parts) != 5:
            continue
        x, y, mag, deg, bits = (int(p) for p in parts)
        seen += 1
        want = expected(x, y)
        if (mag, deg, bits) != want:
            bad += 1
            if bad <= 10:
                print('(%d, %d): module %d %d %08x, expected %d %d %08x' % (x, y, mag, deg, bits, *want))
    if seen != 255 * 255:
        print('%d positions read, %d expected (exit %d)' % (seen, 255 * 255, run.returncode))
        return 1
    if bad:
        print('%d positions differ' % bad)
        return 1
    print('all %d positions agree' % seen)
    return 0


if __name__ == '__main__':
    sys.exit(main())
