#!/usr/bin/env python3
"""The synthetic disc's tables of the gauge events' effects and of the kind 05 objects' rates.

- Power max: pms_tbl's three pieces draw models 170, 171 and 172 on draw stacks 3, 3 and 4 with
  curve sets 0, 3 and 6. set07_mot_tbl3 holds three curves a set over the 11 frames the pieces
  live: scale x and y grow from 1.0 to 2.0 (two keys {s16 value, s16 time}, 16 = 1.0); the third
  curve is piece 2's alpha, 1.0 down to 0.0, and the others' angle, 0 up to 1/16 (the angle
  rule's 64 degrees) over the life. set07_cnt_tbl3 holds their key counts.
- Charge: pl_tame_pos_tbl puts the glow at (0, 40) on every character (it loops models 178-185
  and 186-193 of the effect model set, which holds every model 0-255).
- Rage: set06_mdl_tbl draws kind 0's six rays with model 196 and kind 1's burst with model 197
  (their curves, ages, delays and angles come from make_effect_data).
- type05_rate_tbl__254: four 16.16 rate records {speed x, acceleration x, speed y, acceleration
  y}; record r moves 1 + r pixels a frame outward, rises 2 + r and slows by 1/16 and 1/8.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

POWER_MODELS = (170, 171, 172)
POWER_STACKS = (3, 3, 4)
POWER_LIFE = 10  # the last age a piece shows
ALPHA_PIECE = 2
TAME_PLACE = (0, 40)
RAGE_MODELS = (196, 197)
ONE = 0x10000


def curve(disc, keys, label):
    data = b"".join(struct.pack("<hh", v, t) for v, t in keys)
    at = disc.alloc(len(data), label, 4)
    disc.block(at, data, label)
    return at


def write_power_max(disc):
    grow = curve(disc, [(16, 0), (32, POWER_LIFE)], "power-max scale curve")
    fade = curve(disc, [(16, 0), (0, POWER_LIFE)], "power-max alpha curve")
    turn = curve(disc, [(0, 0), (1, POWER_LIFE)], "power-max angle curve")
    pieces, curves = [], []
    for j, (model, stack) in enumerate(zip(POWER_MODELS, POWER_STACKS)):
        pieces += [model, 3 * j, stack]
        curves += [grow, grow, fade if j == ALPHA_PIECE else turn]
    disc.symbol("pms_tbl", bytes(pieces))
    disc.symbol("set07_mot_tbl3", struct.pack("<9I", *curves))
    disc.symbol("set07_cnt_tbl3", struct.pack("<9b", *[2] * 9))


def write(disc):
    write_power_max(disc)
    places = disc.size("pl_tame_pos_tbl") // 4
    disc.symbol("pl_tame_pos_tbl", struct.pack("<2h", *TAME_PLACE) * places)
    disc.symbol("set06_mdl_tbl", bytes(RAGE_MODELS))
    rates = []
    for r in range(4):
        rates += [(1 + r) * ONE, -ONE // 16, (2 + r) * ONE, -ONE // 8]
    disc.symbol("type05_rate_tbl__254", struct.pack("<16i", *rates))
