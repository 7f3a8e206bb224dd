#!/usr/bin/env python3
"""The synthetic disc's screen wipe: the places of the nine panel kinds and their waits.

The panels are drawn by the cockpit camera (eye at the origin looking down -z; at a depth of 20 the
screen is 40 x 28 units), each the first quad of its model set (24 x 12 units). A panel moves in x
only and keeps the y and z of its start, so every place has y 0 and z DEPTH: kinds 0-6 close a few
units apart across the middle (so that a kind read for another shows), entry 7 is the place far
left of the screen where every closing panel starts and kinds 0-3 open to, entry 8 the one far
right of it where kinds 4-6 open to: far enough for the largest model set's quads to leave the
screen in one step.

- wipe_wait_tbl__160: the frames a closing panel of each kind waits before it moves.
- wipe_wait_tbl2__161: row 0 half the frames an opening panel waits, row 1 12 minus the frames
  it moves: the screen opens at once, every panel moving off in one frame, so that a fight's
  first frames after the wipe that starts it show the cockpit whole.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

CLOSED_X = [-9.0, -3.0, 3.0, 9.0, -6.0, 0.0, 6.0]
OFF_LEFT, OFF_RIGHT = -4000.0, 4000.0
DEPTH = -20.0
CLOSING_WAIT = [0, 2, 4, 6, 1, 3, 5, 0, 0]
OPENING_HALF_WAIT = [0] * 9
OPENING_MOVE = [1, 1, 1, 1, 1, 1, 1, 0, 0]


def write(disc):
    places = [(x, 0.0, DEPTH) for x in CLOSED_X + [OFF_LEFT, OFF_RIGHT]]
    disc.symbol("wipe_pos_tbl__159", struct.pack("<27f", *[v for p in places for v in p]))
    disc.symbol("wipe_wait_tbl__160", struct.pack("<9h", *CLOSING_WAIT))
    rows = OPENING_HALF_WAIT + [12 - m if m else 0 for m in OPENING_MOVE]
    disc.symbol("wipe_wait_tbl2__161", struct.pack("<18h", *rows))
