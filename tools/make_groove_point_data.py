#!/usr/bin/env python3
"""The synthetic disc's groove points and clear bonus: what a scored event of a fight is worth,
how long its sign holds before the points are credited, and the straight-win addends.

- bonus_gp_pts, by sign kind: 0 the fight's first hit 1,000; 1 a counter hit 500; 2 a reversal
  300; 3 a single hit of a combo 100, and kinds 4-17 (the combo of 2-15 hits) 100 a hit; 18 a
  recovery 200; 19 a guard cancel 500; 20 and 21 a blocking 300; 22 a just defend 300; 23 and 24
  200; the other kinds 100.
- sign_mes_time: every sign holds SIGN_HOLD frames after its entry, then credits its points.
- fko_level_tbl: the finishing blow's points, by attack row (0 a normal, 1 a special, 2-3 and 5
  the supers' strengths, 4 a custom combo) and the defender's state (column 0 standing, 1
  jumping, 2 and 4-5 the attack modes; column 3 is never read): 1,000 for a normal up to 20,000,
  all at most 50,000, so that no finish takes the presentation of a finish above it.
- ratio_bonus: the straight-win addend of a winner of ratio r is 5,000 x (r + 1), and 50,000 x
  (r + 1) for the seventh straight win.
- bonus_gp and gp_buff are the game's own storage on the disc: bonus_gp eight zero points,
  gp_buff eight blank digit places (0xFF).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

SIGN_KINDS = 44
EVENT_POINTS = {0: 1000, 1: 500, 2: 300, 18: 200, 19: 500, 20: 300, 21: 300, 22: 300, 23: 200, 24: 200}
HIT_POINTS = 100
SIGN_HOLD = 60
FINISH_ROWS = [1000, 5000, 10000, 12000, 20000, 15000]
FINISH_COLUMNS = [0, 500, 1000, 0, 1500, 2000]
FINISH_LIMIT = 50000
RATIOS = 4
BLANK_DIGIT = 0xFF


def sign_points():
    return [EVENT_POINTS.get(k, HIT_POINTS) for k in range(SIGN_KINDS)]


def write(disc):
    def fill(name, fmt, values):
        if struct.calcsize("<%d%s" % (len(values), fmt)) != disc.size(name):
            raise ValueError("%s: %d bytes, not %d %s values" % (name, disc.size(name), len(values), fmt))
        disc.symbol(name, struct.pack("<%d%s" % (len(values), fmt), *values))

    fill("bonus_gp_pts", "i", sign_points())
    fill("sign_mes_time", "h", [SIGN_HOLD] * SIGN_KINDS)
    finish = [r + c for r in FINISH_ROWS for c in FINISH_COLUMNS]
    assert max(finish) <= FINISH_LIMIT
    fill("fko_level_tbl", "i", finish)
    fill("ratio_bonus", "I", [v for r in range(RATIOS) for v in (5000 * (r + 1), 50000 * (r + 1))])
    fill("bonus_gp", "i", [0] * 8)
    fill("gp_buff", "B", [BLANK_DIGIT] * 8)
