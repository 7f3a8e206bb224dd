#!/usr/bin/env python3
"""The synthetic disc's battle signs: where the three sign displays of each board slide in beside
the cockpit, where a display's parts stand from its head, the combo digits' places and the two
glyphs of each sign kind.

The signs are numbered objects of the cockpit model (make_cockpit_data), drawn by the cockpit
camera: at the far layer the screen spans about x -100..100 and y -70..70, and the pieces' quads
carry their depth, so every place here has z 0.

- sign_pos_tbl: row r (display 0-2), board b: entry 4r + b the start, 4r + 2 + b the end. Board 0
  slides in from the left edge to x -62, board 1 from the right edge to x 62, the rows at y 30,
  20 and 10, each start a little higher than its end.
- sign_ofst_pos (board 0) and sign_ofst_pos1 (board 1), by part: the second glyph beside the head,
  the combo digits, the value's sign, its four digits and the two marks after them, a row below
  the glyphs; board 1 mirrors board 0 (its heads are turned about y) and lies a little lower.
- num_pos_tbl__653: the x offsets of the combo's digits, three, two and one digit numbers.
- sign_mes_mdl: kind k's glyphs, objects GLYPH_FIRST + (k mod 12) and GLYPH_FIRST + 12 + (k mod 12),
  cockpit trees that show a sign's plain quad.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

ROWS_Y = (30.0, 20.0, 10.0)
START_X, END_X = 112.0, 62.0
RISE = 4.0
SIGN_KINDS = 44
GLYPH_FIRST = 197
# Parts 0-11 of a display on board 0: (x, y) from its head.
PART_OFFSETS = [(0.0, 0.0), (6.0, 0.0), (-3.0, -5.0), (0.0, -5.0), (3.0, -5.0), (-9.0, -5.0),
                (-4.5, -5.0), (0.0, -5.0), (4.5, -5.0), (9.0, -5.0), (13.5, -5.0), (18.0, -5.0)]
BOARD1_DROP = 1.5
COMBO_DIGITS = [-4.0, 0.0, 4.0, -2.0, 2.0, 6.0, 0.5, 4.5, 8.5]


def f32s(values):
    return struct.pack("<%df" % len(values), *values)


def sign_positions():
    out = [None] * 12
    for r, y in enumerate(ROWS_Y):
        for b, side in ((0, -1.0), (1, 1.0)):
            out[4 * r + b] = (START_X * side, y + RISE, 0.0)
            out[4 * r + 2 + b] = (END_X * side, y, 0.0)
    return out


def part_offsets(board):
    if board == 0:
        return [(x, y, 0.0) for x, y in PART_OFFSETS]
    return [(-x, y - BOARD1_DROP, 0.0) for x, y in PART_OFFSETS]


def glyphs():
    return [GLYPH_FIRST + 12 * part + k % 12 for k in range(SIGN_KINDS) for part in range(2)]


def write(disc):
    disc.symbol("sign_pos_tbl", f32s([v for p in sign_positions() for v in p]))
    disc.symbol("sign_ofst_pos", f32s([v for p in part_offsets(0) for v in p]))
    disc.symbol("sign_ofst_pos1", f32s([v for p in part_offsets(1) for v in p]))
    disc.symbol("num_pos_tbl__653", f32s(COMBO_DIGITS))
    disc.symbol("sign_mes_mdl", struct.pack("<%dh" % (2 * SIGN_KINDS), *glyphs()))
