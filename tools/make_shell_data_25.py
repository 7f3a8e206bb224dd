#!/usr/bin/env python3
"""The tables of fighter 0x25's shells on the synthetic disc.

- pshl25_00_mv0_tbl0__92, pshl25_00_mv0_tbl1__93: the timelines of kind 0's upper and lower shell,
  one animation number (u8) per frame index (48): the upper shell turns through flights 32-39,
  the lower one through 40-47, each number held for six entries.
- pshl25_07_mv0_tbl0__582 .. pshl25_07_mv0_tbl8__590: kind 7's nine timelines (32 cells each):
  timeline t turns through flights 24-32 starting at 24 + t, each number held for four entries.
- pshl25_07_rate0__557, pshl25_07_rate1__558, pshl25_07_rate2__559: kind 7's arcs by shell index
  for strength 0, 1, 2 (4, 6, 6 records {s32 y speed, s32 y acceleration}, 16.16): the shells
  fan out round the start height, index i of n leaving at 3.0 x (i - (n - 1) / 2) and braked by
  a thirtieth of that a step, so each comes to rest as the fan merges.
- pshl25_02_spd_tbl, pshl25_06_spd_tbl: kinds 2 and 6's {x, y} speeds by strength s (3 records):
  x 3.0 + s, y -(1.0 + 0.5 s), thrown downward from the air.

The animation numbers lie in the fighters' 96 shell animations (make_synth_fighters), below the
vanish animations.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_synth_fighters  # noqa: E402
from make_shell_data import fix  # noqa: E402

STRENGTHS = 3
PAIR_CELLS, FAN_CELLS, FAN_TIMELINES = 48, 32, 9
FAN_COUNTS = (4, 6, 6)  # records of the arc tables by strength (the moves make 4, 5, 6 shells)
FAN_NAMES = ["pshl25_07_mv0_tbl%d__%d" % (t, 582 + t) for t in range(FAN_TIMELINES)]
RATE_NAMES = ["pshl25_07_rate0__557", "pshl25_07_rate1__558", "pshl25_07_rate2__559"]


def timeline(first, count, hold, cells):
    return bytes(first + (n // hold) % count for n in range(cells))


def arcs(n):
    out = []
    for i in range(n):
        speed = 3.0 * (i - (n - 1) / 2.0)
        out += [fix(speed), fix(-speed / 30.0)]
    return struct.pack("<%di" % len(out), *out)


def speeds():
    return struct.pack("<6i", *[v for s in range(STRENGTHS) for v in (fix(3.0 + s), fix(-(1.0 + 0.5 * s)))])


def tables():
    out = {"pshl25_00_mv0_tbl0__92": timeline(32, 8, 6, PAIR_CELLS),
           "pshl25_00_mv0_tbl1__93": timeline(40, 8, 6, PAIR_CELLS)}
    for t, name in enumerate(FAN_NAMES):
        out[name] = bytes(24 + (t + n // 4) % FAN_TIMELINES for n in range(FAN_CELLS))
    for name, n in zip(RATE_NAMES, FAN_COUNTS):
        out[name] = arcs(n)
    out["pshl25_02_spd_tbl"] = out["pshl25_06_spd_tbl"] = speeds()
    assert all(max(v) < make_synth_fighters.SHELL_VANISH_FIRST
               for k, v in out.items() if "mv0" in k)
    return out


def write(disc):
    for name, payload in tables().items():
        disc.symbol(name, payload)


if __name__ == "__main__":
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
