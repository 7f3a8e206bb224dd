#!/usr/bin/env python3
"""Synthetic tables of the fighters' move code.

Fills the win-pose offsets of fighters 0x02 and 0x09 (win-pose index i, 0-5, plays group 0
animation 44 + i; the bytes past the six poses are 0) and the hop speeds of fighter 0x09's
super 5, one row per strength 0-3: x speed 3.0 + 0.5 x strength forward, y speed 5.0, x
acceleration -0.5, y acceleration -0.375, so that the hop's forward motion runs out before it
lands and the chain goes on.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""

import struct

WIN_POSES = 6


def win_offsets():
    return bytes(range(WIN_POSES)) + bytes(16 - WIN_POSES)


def hop_rows():
    rows = b""
    for s in range(4):
        rows += struct.pack("<4i", 0x30000 + 0x8000 * s, 0x50000, -0x8000, -0x6000)
    return rows


def write(disc):
    disc.symbol("win_chr_tbl__57", win_offsets())
    disc.symbol("win_chr_tbl__57_0038D0B0", win_offsets())
    disc.symbol("pl09_sp56_tbl__568", hop_rows())
