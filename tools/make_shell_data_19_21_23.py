#!/usr/bin/env python3
"""The speed tables of the shells of fighters 0x19, 0x21 and 0x23 on the synthetic disc.

- pshl21_00_spd_tbl (kind 0) and pshl21_01_spd_tbl (kinds 1-3): x speeds by strength s (s32
  16.16, four cells), 8.0 - s: 8.0 down to 5.0 pixels a frame, so each strength flies and brakes
  at its own speed.
- pshl23_spd_tbl: four {x, y} records by the owner's strength s (s32 16.16): x 4.0 + s, y
  0.25 + 0.25 s, rising a little, so the returned shell never drops to its owner's floor.

Fighter 0x19's shell moves need no table of their own (their speeds are fixed by strength).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_shell_data import STRENGTHS, fix  # noqa: E402


def tables():
    brake = struct.pack("<4i", *[fix(8.0 - s) for s in range(STRENGTHS)])
    returned = struct.pack("<8i", *[v for s in range(STRENGTHS) for v in (fix(4.0 + s), fix(0.25 + 0.25 * s))])
    return {"pshl21_00_spd_tbl": brake, "pshl21_01_spd_tbl": brake, "pshl23_spd_tbl": returned}


def write(disc):
    for name, payload in tables().items():
        disc.symbol(name, payload)


if __name__ == "__main__":
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
