#!/usr/bin/env python3
"""The tables of the shells of fighters 0x28, 0x2b and 0x2d on the synthetic disc.

- pshl28_00_pos__57: kind 0's offset term by strength s (s16, three cells), -(40 + 8 s): a row
  member n stands 16 n + 40 + 8 s units of the owner's scale ahead, 8 n lower, so all three are
  in front of the owner and on screen.
- pshl28_02_posx__110, pshl28_02_posy__111: kind 2's base offsets by strength (s16, three
  cells), 48 + 8 s ahead and 72 + 8 s up; the members add 16 and -8 per step.
- pshl2b_00_spd_tbl: 0x2b's x speed by strength (s32 16.16, three cells), 4.0 + s.
- pshl2d_00_spd_tbl: 0x2d's level x speed by strength (s32 16.16, three cells) of kinds 0 and
  2-7, 3.5 + s.
- pshl2d_01_spd_tbl, pshl2d_06_spd_tbl: {x, y} records by strength (s32 16.16, three) of kind 1
  and kinds 8-10, flying down so they reach the floor: x 3.0 + s, y -(1.0 + 0.5 s); x 4.0 + s,
  y -(1.5 + 0.5 s).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_shell_data import fix  # noqa: E402

STRENGTHS = 3


def s16(f):
    return struct.pack("<%dh" % STRENGTHS, *[f(s) for s in range(STRENGTHS)])


def speeds(f):
    return struct.pack("<%di" % STRENGTHS, *[fix(f(s)) for s in range(STRENGTHS)])


def records(x, y):
    return struct.pack("<%di" % (2 * STRENGTHS), *[v for s in range(STRENGTHS) for v in (fix(x(s)), fix(y(s)))])


def tables():
    return {
        "pshl28_00_pos__57": s16(lambda s: -(40 + 8 * s)),
        "pshl28_02_posx__110": s16(lambda s: 48 + 8 * s),
        "pshl28_02_posy__111": s16(lambda s: 72 + 8 * s),
        "pshl2b_00_spd_tbl": speeds(lambda s: 4.0 + s),
        "pshl2d_00_spd_tbl": speeds(lambda s: 3.5 + s),
        "pshl2d_01_spd_tbl": records(lambda s: 3.0 + s, lambda s: -(1.0 + 0.5 * s)),
        "pshl2d_06_spd_tbl": records(lambda s: 4.0 + s, lambda s: -(1.5 + 0.5 * s)),
    }


def write(disc):
    for name, payload in tables().items():
        disc.symbol(name, payload)


if __name__ == "__main__":
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
