#!/usr/bin/env python3
"""Synthetic data of the resident effects of fighters 0x16-0x2e, in the form of
make_resident_fighters.FIGHTERS (merged into make_synth_fighters.OBJECT_FIGHTERS the same way).
  every fighter with residents   the middle frame (1) of its attack animations (group 2's
                                 animation 0) names effect numbers in bytes 18 and 19; every
                                 other frame names 0, so the existing shots do not change
      the pairs (0x17, 0x1b, 0x1c, 0x1e, 0x22, 0x25, 0x26, 0x29, 0x2b)
                                 3 (first) and 4 (second)
      0x1f                       9 (first, drawn translucent and doubled) and 4 (second)
      0x16, 0x18, 0x19, 0x1a, 0x2e
                                 3
  the named numbers              make_resident_fighters' visible loops of the resident-effect
                                 character (2-frame frames)
Fighters 0x27 and 0x2f keep bytes 18 and 19 for their own readers and get nothing here; nor do
0x2c and 0x2d, whose attack frames' numbers would keep their rounds' watched objects (0x2d's
intro object too) from showing, nor 0x1d, whose special 0 throws from that same animation and
then never showed its shell in its round. 0x2d's number OWN_2D (past its attached objects'
animations 0-8) has its visible loop all the same, for a round whose pack names it on the attack
frames.
"""
import make_resident_fighters

PAIRS = (0x17, 0x1b, 0x1c, 0x1e, 0x22, 0x25, 0x26, 0x29, 0x2b)
SINGLES = (0x16, 0x18, 0x19, 0x1a, 0x2e)
TRANSLUCENT = 9  # 0x1f: numbers above 8 are drawn at alpha 0.7

FIGHTERS = {c: make_resident_fighters.resident(3, 4) for c in PAIRS}
FIGHTERS.update({c: make_resident_fighters.resident(3) for c in SINGLES})
FIGHTERS[0x1f] = make_resident_fighters.resident(TRANSLUCENT, 4)
OWN_2D = 9
FIGHTERS[0x2d] = {"objects": {OWN_2D: make_resident_fighters.looped()}, "frames": {}}


def merge_into(fighters):
    make_resident_fighters.merge_into(fighters, FIGHTERS)
