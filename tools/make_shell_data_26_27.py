#!/usr/bin/env python3
"""The shell tables of fighters 0x26 and 0x27 on the synthetic disc, and the sine table.

- pshl26_00_spd_tbl: the shot's x speed by strength s (s32 16.16, twelve cells): 4.0 + s, so
  every strength flies at its own speed.
- pshl26_04_pos_tbl__304: six {s16 dx, s16 dy} hand positions (unscaled pixels) by byte 2 of the
  owner's frame: dx -(10 + 4i) (ahead of the owner, whom the placement subtracts it from), dy
  60 + 6i, so each frame of the throw holds the object at its own place.
- hosei_tbl__734: 48 {s16 dx, s16 dy} places of a grabbed opponent by its character id c:
  dx 24 + (c % 8), dy -(c % 5), in front of the companion and at most 4 pixels above it.
- pshl27_hit_sd_tbl__807: 32 u8 sound codes by an attack box's hit-sound byte b: 40 + b.
- aaSin_tbl: 256 s32 sines of the 16-bit angle's high byte: 65,536 x sin(2 pi i / 256) rounded.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_shell_data import fix  # noqa: E402

SHOT_CELLS = 12
HAND_RECORDS = 6
GRAB_RECORDS = 48
HIT_SOUNDS = 32
SINE_CELLS = 256


def sine():
    return [int(round(65536 * math.sin(2 * math.pi * i / SINE_CELLS))) for i in range(SINE_CELLS)]


def tables():
    return {
        "pshl26_00_spd_tbl": struct.pack("<%di" % SHOT_CELLS, *[fix(4.0 + s) for s in range(SHOT_CELLS)]),
        "pshl26_04_pos_tbl__304": struct.pack(
            "<%dh" % (2 * HAND_RECORDS), *[v for i in range(HAND_RECORDS) for v in (-(10 + 4 * i), 60 + 6 * i)]),
        "hosei_tbl__734": struct.pack(
            "<%dh" % (2 * GRAB_RECORDS), *[v for c in range(GRAB_RECORDS) for v in (24 + c % 8, -(c % 5))]),
        "pshl27_hit_sd_tbl__807": bytes(40 + b for b in range(HIT_SOUNDS)),
        "aaSin_tbl": struct.pack("<%di" % SINE_CELLS, *sine()),
    }


def write(disc):
    for name, payload in tables().items():
        disc.symbol(name, payload)


if __name__ == "__main__":
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
