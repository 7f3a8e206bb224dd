#!/usr/bin/env python3
"""The data tables of character 0x0e's and 0x11's shots on the synthetic disc.

- pshl0e_00_data (kind 000) and pshl0e_01_data (kind es): four records by strength s of
  {s16 life, s16 hits, s32 x speed 16.16}: life 70 + 10 s, hits 1 + s, x speed 3.0 + s (000's
  hits are never read).
- pshl0e_01_data_00394670 (kind 001) and pshl0e_esj_data (kind esj): four records of {s16 life,
  s16 hits, s32 x speed, s32 y speed}: life 90 + 10 s, hits 1 + s, x speed 2.5 + s, y speed
  -(2.0 + 0.5 s), falling, so a shot thrown from a jump reaches the floor well within its life.
- pshl11_00_spd_tbl, pshl11_01_spd_tbl: x speeds by strength (s32 16.16), 3.0 + s and 2.5 + s.
- pshl11_01_time_tbl: kind 1's life by strength (s16 frames), 40 + 10 s.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_shell_data import STRENGTHS, fix  # noqa: E402


def ground():
    return b"".join(struct.pack("<hhi", 70 + 10 * s, 1 + s, fix(3.0 + s)) for s in range(STRENGTHS))


def air():
    return b"".join(struct.pack("<hhii", 90 + 10 * s, 1 + s, fix(2.5 + s), fix(-(2.0 + 0.5 * s)))
                    for s in range(STRENGTHS))


def tables():
    return {
        "pshl0e_00_data": ground(),
        "pshl0e_01_data": ground(),
        "pshl0e_01_data_00394670": air(),
        "pshl0e_esj_data": air(),
        "pshl11_00_spd_tbl": struct.pack("<4i", *[fix(3.0 + s) for s in range(STRENGTHS)]),
        "pshl11_01_spd_tbl": struct.pack("<4i", *[fix(2.5 + s) for s in range(STRENGTHS)]),
        "pshl11_01_time_tbl": struct.pack("<4h", *[40 + 10 * s for s in range(STRENGTHS)]),
    }


def write(disc):
    for name, payload in tables().items():
        disc.symbol(name, payload)


if __name__ == "__main__":
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
