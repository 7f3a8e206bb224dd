#!/usr/bin/env python3
"""Writes the drawing cases of the training input display: input histories and the sprites
that drawing them must give, worked out here from the display's layout.

Usage: make_cmdbuff_cases.py OUT_DIR

OUT_DIR/draw.txt   one history a line:
  c SIDE IN0 .. IN9 = N  then N sprites of 13 numbers each:
  TEXTURE X0 Y0 Z0 U0 V0 COLOUR0 X1 Y1 Z1 U1 V1 COLOUR1
  SIDE is the player's +1352 byte; IN0..IN9 the inputs of the ten entries, newest first; the
  floats are written as their bit patterns in hexadecimal. A side other than 0 or 1 draws none.

Layout: the first icon at x 16 (side 0) or 592 (side 1), the newest row at y 96, rows and icons
32 apart, icons growing right on side 0 and left on side 1; an empty entry takes no row. A row
is the direction's arrow (none without a lever bit) and then one icon per button. Icon c is
cell (c mod 4, c div 4) of a 4 x 4 texture, each cell 0.25 wide. The seed is fixed, so the file
is the same every build.
"""
import os
import random
import struct
import sys

TEXTURE = 2160
SIDE_X = (16, 592)
TOP_Y = 96
SIZE = 32
Z = 10.0
COLOUR = 0xFFFFFFFF
UP, DOWN, LEFT, RIGHT = 0x1, 0x2, 0x4, 0x8
BUTTONS = ((0x100, 0), (0x200, 1), (0x400, 2), (0x10, 4), (0x20, 5), (0x40, 6), (0x8000, 3))


def bits(v):
    return "0x%08x" % struct.unpack("<I", struct.pack("<f", v))[0]


def arrow(i):
    if i & UP and i & LEFT:
        return 13
    if i & UP and i & RIGHT:
        return 15
    if i & DOWN and i & LEFT:
        return 11
    if i & DOWN and i & RIGHT:
        return 9
    for bit, code in ((UP, 14), (DOWN, 10), (LEFT, 12), (RIGHT, 8)):
        if i & bit:
            return code
    return None


def icons(i):
    a = arrow(i)
    out = [] if a is None else [a]
    return out + [code for bit, code in BUTTONS if i & bit]


def sprites(side, inputs):
    if side not in (0, 1):
        return []
    step = SIZE if side == 0 else -SIZE
    out = []
    y = TOP_Y
    for i in inputs:
        if i == 0:
            continue
        x = SIDE_X[side]
        for c in icons(i):
            u, v = (c % 4) * 0.25, (c // 4) * 0.25
            out.append((TEXTURE, x, y, Z, u, v, COLOUR, x + SIZE, y + SIZE, Z, u + 0.25, v + 0.25, COLOUR))
            x += step
        y += SIZE
    return out


def line(side, inputs):
    words = ["c", str(side)] + [str(i) for i in inputs] + ["="]
    spr = sprites(side, inputs)
    words.append(str(len(spr)))
    for s in spr:
        words.append(str(s[0]))
        for k, v in enumerate(s[1:]):
            words.append("0x%08x" % v if k in (5, 11) else bits(v))
    return " ".join(words)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    rnd = random.Random(70108)
    cases = [
        # Player 2: down-right with light punch and start, then every single icon once.
        (1, [0x8000 | 0x100 | 0xA] + [0x1, 0x2, 0x4, 0x8, 0x5, 0x6, 0x9, 0x3, 0xC]),
        (0, [0x8770 | 0xF] + [0] * 9),
        (0, [0] * 10),
        (2, [0x2] * 10),
        (255, [0x100] * 10),
    ]
    for _ in range(300):
        inputs = []
        for _ in range(10):
            if rnd.random() < 0.2:
                inputs.append(0)
                continue
            i = rnd.randrange(16)
            for bit, _code in BUTTONS:
                if rnd.random() < 0.25:
                    i |= bit
            inputs.append(i)
        cases.append((rnd.choice((0, 1)), inputs))
    with open(os.path.join(out_dir, "draw.txt.tmp"), "w") as f:
        for side, inputs in cases:
            f.write(line(side, inputs) + "\n")
    os.replace(os.path.join(out_dir, "draw.txt.tmp"), os.path.join(out_dir, "draw.txt"))


if __name__ == "__main__":
    main()
