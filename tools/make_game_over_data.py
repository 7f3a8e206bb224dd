#!/usr/bin/env python3
"""The synthetic disc's game over letters and the groove points shown under them.

The game over's works stand before the scene's camera (eye at the origin looking down -z; at a
depth of 10 the screen is 20 x 14 units), the sand storm's quad across the middle at z -10
(make_attract_data), so the letters pass above it and the points below it.

- gover_pos, gover_ang, gover_scl: per half (0 the left, 1 the right), entries 0 the start,
  1 the first stop, 2 the end, {x, y, z} each. The halves come in from beside the screen, turned
  a quarter about y and at half their size, stop near the middle and rise a little as they grow
  to their end size. Entry 2 of the right half's angles is also the points' pieces' angle.
- gpresult_pos: the x of the eight result labels (at y -3.66); gp_model_no their models.
- gpnum_pos: the x of the seven digits, between the minus sign (x -3.024) and the unit sign
  (x 3.496); gpnum_scl: a scale record for each digit, record 0 also the signs'.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

DEPTH = -9.9
HALVES = [
    # start, first stop, end: position, angle, scale
    ((-14.0, 4.5, DEPTH), (-2.6, 4.5, DEPTH), (-2.8, 5.0, DEPTH)),
    ((14.0, 4.5, DEPTH), (2.6, 4.5, DEPTH), (2.8, 5.0, DEPTH)),
]
ANGLES = [((0.0, 90.0, 0.0), (0.0, 0.0, 0.0), (0.0, 5.0, 0.0)),
          ((0.0, -90.0, 0.0), (0.0, 0.0, 0.0), (0.0, 0.0, 0.0))]
SCALES = [((0.5, 0.5, 0.5), (1.0, 1.0, 1.0), (1.2, 1.15, 1.0))] * 2
LABELS_X = [-6.3 + 1.8 * k for k in range(8)]
LABEL_MODELS = [150 + 3 * k for k in range(8)]
DIGITS_X = [-2.3 + 0.85 * j for j in range(7)]
DIGIT_SCALES = [(0.6, 0.62, 1.0)] + [(0.55, 0.58, 1.0)] * 7


def f32s(values):
    return struct.pack("<%df" % len(values), *values)


def flat(records):
    return [v for half in records for entry in half for v in entry]


def write(disc):
    disc.symbol("gover_pos", f32s(flat(HALVES)))
    disc.symbol("gover_ang", f32s(flat(ANGLES)))
    disc.symbol("gover_scl", f32s(flat(SCALES)))
    disc.symbol("gpresult_pos", f32s(LABELS_X))
    disc.symbol("gp_model_no", struct.pack("<8i", *LABEL_MODELS))
    disc.symbol("gpnum_pos", f32s(DIGITS_X))
    disc.symbol("gpnum_scl", f32s([v for s in DIGIT_SCALES for v in s]))
