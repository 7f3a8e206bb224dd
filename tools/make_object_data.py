#!/usr/bin/env python3
"""Synthetic offset tables of the fighters' attached objects.

Every table is a list of {s16 dx, s16 dy} records in unscaled units: dx lies behind the owner
when positive (the objects subtract it for an owner that faces right), dy is upward. The values
differ by index, so a wrong index shows as a wrong place.

  pls1d_pos_tbl        fighter 0x1d's prop by kind 0-3: the win pose's drop 30 in front and
                       80 up, the intro's throw 20 behind and 60 up, the lit prop 40 in front
                       and 50 up (record 3 is not used)
  pls1f_fr_1_pos_tbl   fighter 0x1f's height overlay by the owner's second marker m (0-121):
                       dx = 3 (m mod 11) - 15, dy = 40 + m
  ty01_pos_tbl__110    fighter 0x26's half-size rider by the owner's marker m (0-7): dx = 5 m - 10,
                       dy = 30 + 4 m (dx is forward here: added for an owner facing left)
  type0C_tbl__313      its throw effect by the owner's marker m (1-8), record m - 1: dx = 6 m,
                       dy = 60 - 3 m
  type04_pos_tbl__150  fighter 0x2c's frame effects by the owner's effect byte n (1-19; record
                       0 unused): dx = 2 n, dy = 10 + n
  type04_chr_tbl__151  their object animations by n (u8, 32 entries): 1 + n mod 3, so 1-3
  type05_pos_tbl__178  its projectile's frame effects by the shell's effect byte n (1-7):
                       dx = 4 n, dy = 20 - n

  fighter 0x29's object (s8 and u8 tables, f32 scales):
  type01_char_tbl__89     super 6's effect by sub-kind 0-7: animations 24-31
  type01_e_char_tbl__122  their end animations: 34-41
  pls2902_offset          the thrown prop's landing {s8 dx, s8 dy} by opponent id 0-47: first
                          half in front of the opponent (dx = -(24 + id mod 8)), second half
                          behind it (dx = 24 + id mod 8); dy = id mod 4
  pl2903_ofs_tbl__237     the held effect's {s8 dx, s8 dy} by sub-kind 0-3
  pls2906_ofs_tbl__297    the trail's s8 dx by sub-kind 0-7
  pls2906_scale_tbl       the trail's scale factors by sub-kind 0-7, 0.5-1.4 (entry 0 unused)

A later object adds a function returning {symbol: bytes} to TABLES.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct


def offsets(records):
    return b"".join(struct.pack("<2h", dx, dy) for dx, dy in records)


def pls1d_tables():
    return {"pls1d_pos_tbl": offsets([(-30, 80), (20, 60), (-40, 50), (12, 34)])}


def pls1f_tables():
    return {"pls1f_fr_1_pos_tbl": offsets([(3 * (m % 11) - 15, 40 + m) for m in range(122)])}


def pls26_tables():
    return {
        "ty01_pos_tbl__110": offsets([(5 * m - 10, 30 + 4 * m) for m in range(8)]),
        "type0C_tbl__313": offsets([(6 * m, 60 - 3 * m) for m in range(1, 9)]),
    }


def pls2c_tables():
    return {
        "type04_pos_tbl__150": offsets([(2 * n, 10 + n) for n in range(20)]),
        "type04_chr_tbl__151": bytes(1 + n % 3 for n in range(32)),
        "type05_pos_tbl__178": offsets([(4 * n, 20 - n) for n in range(8)]),
    }


def pls29_tables():
    landing = [(-(24 + i % 8), i % 4) for i in range(48)] + [(24 + i % 8, i % 4) for i in range(48)]
    return {
        "type01_char_tbl__89": bytes(range(24, 32)),
        "type01_e_char_tbl__122": bytes(range(34, 42)),
        "pls2902_offset": b"".join(struct.pack("<2b", dx, dy) for dx, dy in landing),
        "pl2903_ofs_tbl__237": struct.pack("<8b", 10, 40, -20, 60, 30, 20, 0, 80),
        "pls2906_ofs_tbl__297": struct.pack("<8b", 0, 8, 16, 24, -8, -16, -24, 4),
        "pls2906_scale_tbl": struct.pack("<8f", 1.0, 0.5, 0.6, 0.8, 1.0, 1.2, 1.4, 0.7),
    }


TABLES = [pls1d_tables, pls1f_tables, pls26_tables, pls2c_tables, pls29_tables]


def write(disc):
    for tables in TABLES:
        for name, data in tables().items():
            disc.symbol(name, data)
