#!/usr/bin/env python3
"""Writes the pattern picture the texture tests convert with ImageMagick.

    make_picture_fixtures.py <out.ppm>

A 32 x 32 binary PPM whose every pixel differs from its neighbours and from its mirror image, so a
flipped, shifted or channel-swapped copy cannot pass for the original.
"""
import sys

w = h = 32
rows = bytearray()
for y in range(h):
    for x in range(w):
        rows += bytes(((x * 8 + y) & 255, (y * 8 + 3) & 255, (x * 5 + y * 3 + 17) & 255))
with open(sys.argv[1], 'wb') as f:
    f.write(b'P6\n%d %d\n255\n' % (w, h))
    f.write(rows)
