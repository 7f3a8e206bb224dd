#!/usr/bin/env python3
"""The shells' speed, time and data tables of the synthetic disc.

- die_chr_t: the vanish animation of shell 0x05 by kind x 2 + variant (variant 1 after an owner
  hit or a life run out). The synthetic fighters' vanish animations are numbers 48-95
  (make_synth_fighters.SHELL_VANISH_FIRST), so kind k vanishes with 48 + 2k (variant 0) and
  49 + 2k (variant 1).
- The straight shots' x speeds by strength s (s32 16.16, four cells): 3.0 + s, so every strength
  flies at its own speed; pshl00_00/01, pshl01_00, pshl09_00/01/02, pshl0d_00, pshl0f_00/01.
- {x, y} speed records by strength (four): pshl0d_01_spd_tbl, the air shot, x 3.0 + s falling by
  1.0 + s; pshl0d_06_spd_tbl x 3.0 + s rising by 1.0 + s; pshl13_01_spd_tbl__91 x 3.0 + s and a
  second word 1.0 + s (kept, not flown).
- pshl13_00_spd_tbl__53: {x, y} by kind x 3 + strength (six): x 3.0 + s, y -(0.5 + 0.25 n) for
  record n, falling, so the shot reaches the floor.
- range13_tbl: {dx, dy} (s16, units of the owner's scale) by kind (six): 80 + 10k ahead, 60 - 4k
  up.

Later shell issues add their tables here.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_synth_fighters  # noqa: E402

DIE_CHR_CELLS = 16
STRENGTHS = 4
SPEED_TABLES = ["pshl00_00_spd_tbl", "pshl00_01_spd_tbl", "pshl01_00_spd_tbl", "pshl09_00_spd_tbl",
                "pshl09_01_spd_tbl", "pshl09_02_spd_tbl", "pshl0d_00_spd_tbl", "pshl0f_00_spd_tbl",
                "pshl0f_01_spd_tbl"]
RANGE13_KINDS = 6


def fix(v):
    return int(round(v * 65536))


def die_chr_t():
    return bytes(make_synth_fighters.SHELL_VANISH_FIRST + i for i in range(DIE_CHR_CELLS))


def speeds():
    return [fix(3.0 + s) for s in range(STRENGTHS)]


def records(y):
    """Four {x, y} records by strength: x 3.0 + s, y from y(s)."""
    return struct.pack("<8i", *[v for s in range(STRENGTHS) for v in (fix(3.0 + s), fix(y(s)))])


def tables():
    out = {name: struct.pack("<4i", *speeds()) for name in SPEED_TABLES}
    out["pshl0d_01_spd_tbl"] = records(lambda s: -(1.0 + s))
    out["pshl0d_06_spd_tbl"] = records(lambda s: 1.0 + s)
    out["pshl13_01_spd_tbl__91"] = records(lambda s: 1.0 + s)
    out["pshl13_00_spd_tbl__53"] = struct.pack(
        "<12i", *[v for n in range(6) for v in (fix(3.0 + n % 3), fix(-(0.5 + 0.25 * n)))])
    out["range13_tbl"] = struct.pack("<12h", *[v for k in range(RANGE13_KINDS) for v in (80 + 10 * k, 60 - 4 * k)])
    return out


def write(disc):
    disc.symbol("die_chr_t", die_chr_t())
    for name, payload in tables().items():
        disc.symbol(name, payload)


if __name__ == "__main__":
    sys.stdout.write(" ".join(str(b) for b in die_chr_t()) + "\n")
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
