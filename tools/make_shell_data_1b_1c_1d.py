#!/usr/bin/env python3
"""The tables of the shells of fighters 0x1b, 0x1c and 0x1d on the synthetic disc.

- pshl1b_00_spd_tbl: x speeds by strength s (s32 16.16, four cells), 2.0 + s (kept, never flown:
  the shells stand at their owner).
- pshl1b_damage_tbl: six {hits, 0} records (s16) by strength: 1 + s up to 3, the hits left of
  kinds 2 and 3.
- pls1b_pos_tbl__216: eight {dx, dy} records (s16, units of the owner's scale) by kind: 40 + 8k
  ahead, 40 up, so each kind stands apart in front of the owner.
- pshl1c_00_spd_tbl: sixteen {x, y} records (s32 16.16) by kind k = family x 3 + s: family 0 x
  3.0 + s; family 1 x 3.0 + s falling 1.0 + 0.5 s, so it comes down to the floor within a second;
  family 2 x 4.0 + s; families 3 and 4 standing; record 15 unused.
- chr1c_tbl: sixteen animation numbers (s32) by kind, 20 + k, all flights of the fighters' 96
  shell animations.
- range1c_tbl: sixteen {dx, dy} records (s16) by kind: 56 + 2k ahead and 48 up for kinds 0-11, so
  every kind starts on screen in front of the owner; kinds 12-15 0 (they start where the landing
  was).
- pshl1d_00/01/02_spd_tbl: x speeds by strength (s32 16.16, four cells) between 4.0 and 7.0: 4.0 +
  s, 4.5 + 0.75 s and 4.0 + 0.5 s.
- pshl1d_damage_tbl: four {hits, 0} records (s16) by strength: 1, 2, 3, 3.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_shell_data import STRENGTHS, fix  # noqa: E402

KINDS_1C = 16


def pairs(values):
    return struct.pack("<%dh" % (2 * len(values)), *[v for pair in values for v in pair])


def speeds(f):
    return struct.pack("<4i", *[fix(f(s)) for s in range(STRENGTHS)])


def speed_1c(k):
    family, s = divmod(k, 3)
    if k >= 15 or family >= 3:
        return (0, 0)
    if family == 1:
        return (fix(3.0 + s), fix(-(1.0 + 0.5 * s)))
    return (fix((4.0 if family == 2 else 3.0) + s), 0)


def tables():
    return {
        "pshl1b_00_spd_tbl": speeds(lambda s: 2.0 + s),
        "pshl1b_damage_tbl": pairs([(min(1 + s, 3), 0) for s in range(6)]),
        "pls1b_pos_tbl__216": pairs([(40 + 8 * k, 40) for k in range(8)]),
        "pshl1c_00_spd_tbl": struct.pack("<32i", *[v for k in range(KINDS_1C) for v in speed_1c(k)]),
        "chr1c_tbl": struct.pack("<16i", *[20 + k for k in range(KINDS_1C)]),
        "range1c_tbl": pairs([(56 + 2 * k, 48) if k < 12 else (0, 0) for k in range(KINDS_1C)]),
        "pshl1d_00_spd_tbl": speeds(lambda s: 4.0 + s),
        "pshl1d_01_spd_tbl": speeds(lambda s: 4.5 + 0.75 * s),
        "pshl1d_02_spd_tbl": speeds(lambda s: 4.0 + 0.5 * s),
        "pshl1d_damage_tbl": pairs([(min(1 + s, 3), 0) for s in range(4)]),
    }


def write(disc):
    for name, payload in tables().items():
        disc.symbol(name, payload)


if __name__ == "__main__":
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
