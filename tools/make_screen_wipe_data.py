#!/usr/bin/env python3
"""The synthetic disc's screen wipe: the places of the nine panel kinds and their waits.

The panels' model draws each kind's own quad where it covers its part of the screen, so a panel's
place moves it in x only: kinds 0-6 close at x near 0 (a few units apart, so that a kind read
for another shows), entry 7 is the left edge's place beyond the screen (where every closing panel
starts and kinds 0-3 open to) and entry 8 the right one (where kinds 4-6 open to).

- wipe_wait_tbl__160: the frames a closing panel of each kind waits before it moves.
- wipe_wait_tbl2__161: row 0 half the frames an opening panel waits, row 1 12 minus the frames
  it moves (so it moves 5 to 9 frames).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

CLOSED_X = [-3.0, -1.0, 1.0, 3.0, -2.0, 0.0, 2.0]
OFF_LEFT, OFF_RIGHT = -320.0, 320.0
CLOSING_WAIT = [0, 2, 4, 6, 1, 3, 5, 0, 0]
OPENING_HALF_WAIT = [3, 2, 1, 0, 3, 2, 1, 0, 0]
OPENING_MOVE = [5, 6, 7, 8, 9, 6, 5, 0, 0]


def write(disc):
    places = [(x, 0.0, 0.0) for x in CLOSED_X] + [(OFF_LEFT, 0.0, 0.0), (OFF_RIGHT, 0.0, 0.0)]
    disc.symbol("wipe_pos_tbl__159", struct.pack("<27f", *[v for p in places for v in p]))
    disc.symbol("wipe_wait_tbl__160", struct.pack("<9h", *CLOSING_WAIT))
    rows = OPENING_HALF_WAIT + [12 - m if m else 0 for m in OPENING_MOVE]
    disc.symbol("wipe_wait_tbl2__161", struct.pack("<18h", *rows))
