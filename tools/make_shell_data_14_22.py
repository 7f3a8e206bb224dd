#!/usr/bin/env python3
"""The speed, offset and time tables of the shells of characters 0x14, 0x16, 0x17, 0x18 and 0x22
on the synthetic disc (0x14's and 0x18's shells read none).

- ty00_rate_t: 0x16's kind-0 {x, y} records by strength (three): x -(3.0 + s), the speed of a
  shell facing 0 as the fighters' rate tables hold it (the set-up turns it for the other
  facing), y -(1.0 + s), falling to the floor.
- ty01_rate_t: 0x16's kind-1 x speeds by strength (three), -(4.0 + s) in the same form.
- pshl17_00_spd_tbl: 0x17's {x, y} records by kind = strength (three): x 3.0 + s toward the
  facing, y -(0.25 + 0.25 s), a slow fall.
- range17_tbl: 0x17's start offsets {dx, dy} (s16, units of the owner's scale) by kind (four):
  70 + 10k ahead, 60 up, on screen in front of the thrower.
- pshl22_00_spd_tbl, pshl22_01_spd_tbl: 0x22's x speeds of behaviours 00 and 02 by strength
  (four): 3.0 + s and 5.0 + s toward the facing (the set-up turns them for facing 0).
- pshl2200_time_tbl__53: behaviour 00's steps by strength (four): 20, 40, 60, 60.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct
import sys

STRENGTHS = 3
CELLS = 4  # strengths 0-3 of the four-cell tables


def fix(v):
    return int(round(v * 65536))


def tables():
    return {
        "ty00_rate_t": struct.pack("<6i", *[v for s in range(STRENGTHS) for v in (fix(-(3.0 + s)), fix(-(1.0 + s)))]),
        "ty01_rate_t": struct.pack("<3i", *[fix(-(4.0 + s)) for s in range(STRENGTHS)]),
        "pshl17_00_spd_tbl": struct.pack(
            "<6i", *[v for s in range(STRENGTHS) for v in (fix(3.0 + s), fix(-(0.25 + 0.25 * s)))]),
        "range17_tbl": struct.pack("<8h", *[v for k in range(CELLS) for v in (70 + 10 * k, 60)]),
        "pshl22_00_spd_tbl": struct.pack("<4i", *[fix(3.0 + s) for s in range(CELLS)]),
        "pshl22_01_spd_tbl": struct.pack("<4i", *[fix(5.0 + s) for s in range(CELLS)]),
        "pshl2200_time_tbl__53": struct.pack("<4h", 20, 40, 60, 60),
    }


def write(disc):
    for name, payload in tables().items():
        disc.symbol(name, payload)


if __name__ == "__main__":
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
