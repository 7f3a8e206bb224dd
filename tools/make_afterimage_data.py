#!/usr/bin/env python3
"""The synthetic disc's afterimage tables.

- dt_tbl: the 11 kinds' records {u32 spacing h, f32 far alpha, f32 near alpha}; spacings 2-6
  (kind k: 2 + k mod 5), far copies at alpha 0.35, near copies at 0.6.
- level_col_tbl: 14 tint colours 0x00RRGGBB, each its own: red 255 - 16 n, green 40 + 15 n,
  blue 0x80 ^ (n * 37 & 0xFF).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

KINDS = 11
FAR_ALPHA, NEAR_ALPHA = 0.35, 0.6
LEVELS = 14


def spacing(kind):
    return 2 + kind % 5


def colour(n):
    return (255 - 16 * n) << 16 | (40 + 15 * n) << 8 | (0x80 ^ (n * 37 & 0xFF))


def write(disc):
    disc.symbol("dt_tbl", b"".join(struct.pack("<Iff", spacing(k), FAR_ALPHA, NEAR_ALPHA) for k in range(KINDS)))
    colours = [colour(n) for n in range(LEVELS)]
    assert len(set(colours)) == LEVELS
    disc.symbol("level_col_tbl", struct.pack("<%dI" % LEVELS, *colours))
