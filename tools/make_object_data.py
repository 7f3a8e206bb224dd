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


TABLES = [pls1d_tables, pls1f_tables, pls26_tables, pls2c_tables]


def write(disc):
    for tables in TABLES:
        for name, data in tables().items():
            disc.symbol(name, data)
