#!/usr/bin/env python3
"""Fighter 0x0e's bats on the synthetic disc: the per-bat tables, the path tables the circling
bats follow, and the fighter's frames that pick the bats' kinds.

Tables (little-endian; 16.16 values s32), each record different by bat so that every formation
and flight shows apart:
- bat_10_rate: four {y speed, y acceleration}: 0.25 + r/16 up, falling back to the start over
  96 frames.
- bat_10_pos: 32 {s16 dx, s16 dy}: 24-55 across, 40-79 up.
- bat_20_data: four 20-byte path records {base x, base y (16.16), s16 start, 2 bytes, u32 path
  table, u8 direction, byte, u16 mask}: bats 0 and 1 circle the fighter's chest one way and the
  other; bats 2 and 3 stand beside it at 70 and 84 and climb and sink by the path.
- the path tables (one per bat, in free block bytes): eight 8-byte entries {s16 dx, s16 dy, u8
  layer, 3 bytes} round a circle of radius 20 + 6 n, dy 0 at the turning entries 0 and 4, layer 8
  on the near half and 4 on the far; mask 0x1C wraps the eight.
- bat_40_data: eight rows of four 8-byte places {s16 dx, s16 dy, u8 flip, byte, u8 layer, byte}.
- bat_50_data: three 6-byte places {s16 dx, s16 dy, u8 layer, byte}; bat_70_data: eight.
- bat_a0_data, bat_d0_pos: eight {s16 dx, s16 dy}.
- bat_c0_data: two 16-byte flights {s16 dx, s16 dy, x speed, y speed, u8 layer, 3 bytes}.
- bat_80_data, BAT_b00_data, bat_d0_data: eight flight records {constant x, constant y, varying
  x start, x decrement, varying y start, y decrement}.

FIGHTERS adds to make_synth_fighters.OBJECT_FIGHTERS (its form: {character: {"objects": {object
animation: frames}, "frames": {(group, animation): {frame index: bytes}}, "held": {(group,
animation): bytes}}}): fighter 0x0e's frames name bat kinds in byte 12 ("voice"): standing (0/0)
kind 1, walking (0/2, 0/3) kind 2, the attacks and specials (2/0, 3/0, which the unwritten ones
share) kind 7 on their first frame and kind 4 after it with byte 18 a formation row (2 and 5), the
intro (0/36) kind 10, the win poses (0/44-49) kind 13. Object animations 1-3, the bats', loop two
2-frame frames of the sheet character BAT, a 16 x 8 bar of palette index BAT_INDEX in a colour no
fighter body, stage or other object uses (make_synth_fighters draws it for this fighter only).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import math
import struct
import sys

FIGHTER = 0x0E
BAT = 8                      # the sheet character of the bats
BAT_CELL = (16, 8)
BAT_INDEX = 8
BAT_COLOUR = (16, 0, 31)     # a violet: bodies have green 4 or more, the residents are (31, 0, 31)
BATS = 8
PATH_ENTRIES = 8
PATH_MASK = 0x1C             # positions 0, 4, ... 28 in 16-bit words
FRONT, BEHIND = 8, 4


def fix(v):
    return int(round(v * 65536))


def rate():
    return b"".join(struct.pack("<ii", fix(0.25 + r / 16), -fix(2 * (0.25 + r / 16) / 96)) for r in range(4))


def positions():
    return b"".join(struct.pack("<hh", 24 + (i * 7) % 32, 40 + (i * 5) % 40) for i in range(32))


def path(n):
    """Bat n's circle: entry k at angle k/8 of a turn; dy is the step to the next height, 0 at the
    entries where the circle turns (0 and 4)."""
    radius = 20 + 6 * n
    out = b""
    for k in range(PATH_ENTRIES):
        a = 2 * math.pi * k / PATH_ENTRIES
        dx = int(round(radius * math.cos(a)))
        dy = 0 if k % 4 == 0 else (3 + n if k < 4 else -(3 + n))
        out += struct.pack("<hhB3x", dx, dy, FRONT if k < 4 else BEHIND)
    return out


def path_records(tables):
    bases = [(0, 40), (0, 48), (40, 70), (-40, 84)]
    out = b""
    for n, (bx, by) in enumerate(bases):
        out += struct.pack("<iih2xIB1xH", fix(bx), fix(by), 4 * n, tables[n], n % 2, PATH_MASK)
    return out


def formation():
    return b"".join(struct.pack("<hhBxBx", 20 + 12 * n + 4 * row, 30 + 10 * n + 3 * row, n & 1,
                                BEHIND if (n + row) % 2 else FRONT)
                    for row in range(8) for n in range(4))


def places(count):
    return b"".join(struct.pack("<hhBx", 20 + 8 * n, 40 + 6 * n, BEHIND if n % 3 == 2 else FRONT)
                    for n in range(count))


def world():
    return b"".join(struct.pack("<hh", -40 + 12 * n, 60 + 5 * (n % 3)) for n in range(BATS))


def rise():
    return b"".join(struct.pack("<hh", 4 * n, 30 + 6 * n) for n in range(BATS))


def straight():
    return b"".join(struct.pack("<hhiiB3x", 16 + 8 * n, 60 + 10 * n, fix(2.0 + 0.5 * n), fix(0.25), FRONT)
                    for n in range(2))


def flights(frames, lift):
    """Eight flight records: the varying parts run out over FRAMES frames; LIFT is the constant
    climb."""
    out = b""
    for n in range(BATS):
        vx, vy = 2.0 + 0.25 * n, 1.0 + 0.125 * (n % 4)
        out += struct.pack("<6i", fix(0.5 + 0.125 * n), fix(lift + 0.0625 * n), fix(vx), fix(vx / frames),
                           fix(vy), fix(vy / frames))
    return out


def tables(path_addresses):
    return {
        "bat_10_rate": rate(),
        "bat_10_pos": positions(),
        "bat_20_data": path_records(path_addresses),
        "bat_40_data": formation(),
        "bat_50_data": places(3),
        "bat_70_data": places(BATS),
        "bat_a0_data": world(),
        "bat_c0_data": straight(),
        "bat_d0_pos": rise(),
        "bat_80_data": flights(60, 0.0),
        "BAT_b00_data": flights(30, 0.25),
        "bat_d0_data": flights(60, -0.25),
    }


def write(disc):
    addresses = []
    for n in range(4):
        payload = path(n)
        at = disc.alloc(len(payload), "bat %d path" % n, 8)
        disc.block(at, payload, "bat %d path" % n)
        addresses.append(at)
    for name, payload in tables(addresses).items():
        disc.symbol(name, payload)


# ---- The fighter's frames ----

def looped():
    return [{"time": 2, "cell": BAT}, {"time": 2, "cell": BAT, "link": 0}]


def kind(k, row=None):
    extra = {"voice": k}
    if row is not None:
        extra["rest"] = [0, 0, 0, row, 0]
    return extra


STANDING_FRAMES = 2   # make_synth_fighters' held(STAND)
ATTACK_FRAMES = 3     # its attacks (group 2) and specials (group 3, 4 frames) share the first three
WIN_POSES = range(44, 50)


def frames():
    out = {(0, 0): {0: kind(1)}, (0, 2): {0: kind(2)}, (0, 3): {0: kind(2)}, (0, 36): {0: kind(10)}}
    for g in (2, 3):
        out[(g, 0)] = {0: kind(7), 1: kind(4, 2)}
    for n in WIN_POSES:
        out[(0, n)] = {0: kind(13)}
    return out


def held():
    out = {(0, 0): kind(1), (0, 2): kind(2), (0, 3): kind(2), (0, 36): kind(10)}
    for g in (2, 3):
        out[(g, 0)] = kind(4, 5)
    for n in WIN_POSES:
        out[(0, n)] = kind(13)
    return out


FIGHTERS = {FIGHTER: {"objects": {n: looped() for n in (1, 2, 3)}, "frames": frames(), "held": held()}}


if __name__ == "__main__":
    for name, payload in tables([0] * 4).items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
