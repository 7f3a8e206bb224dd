#!/usr/bin/env python3
"""Synthetic data of fighter 0x08's mask and nails, 0x0e's darkness effect and the frame-named
effects of fighters 0x14 and 0x23 (with 0x23's smoke).

FIGHTERS adds to make_synth_fighters.OBJECT_FIGHTERS (the form of make_resident_fighters:
{character: {"objects": {object animation: frames}, "frames": {(group, animation): {frame index:
bytes}}}}, merged into what other writers give the same fighter). Every animation named here shows
the synthetic fighters' resident-effect cell (character RESIDENT of make_synth_fighters: a 16 x 16
square of palette index 7, a colour of its own) in two 2-frame frames that loop:
  0x0e   object animation 6, the darkness effect's
  0x14   object animations 1-8; the middle frame (1) of its attack animations (group 2's animation
         0, which the unwritten attacks share) names 1 (byte 18) and 2 (byte 19), one number for
         each of its two resident works
  0x23   object animations 1-8 (5 and 6 are also the smoke's); the attacks' middle frame names 7,
         drawn on draw stack 2

ITEMS gives fighter 0x08's item tables in make_synth_character's keys (the fighter has no shells,
so its [A+8] holds the dropped-item table):
  dropped_items    mask falling, mask lying: the attached-object cell (character OBJECT, a colour
                   of its own), so that a dropped mask shows apart from the worn items; nails
                   falling, nails lying: the resident cell
  worn_items       nails and mask animations 0 and 1: the resident cell
  nail_less_boxes  the normal box tables with a shorter arm (16 to 64 units ahead)
  item_lookup      entry (0, 0): nails 0, mask 0, read by every frame; entry (0, 1): nails 1, mask
                   1, read by the attacks' middle frame, whose byte 19 is 1

No tables: the objects' phase tables are filled at boot.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_resident_fighters import ATTACK_MIDDLE, RESIDENT, looped, merge_into as merge_resident, names  # noqa: E402


def numbered(first, second=0):
    (anim, frame) = ATTACK_MIDDLE
    return {"objects": {n: looped() for n in range(1, 9)}, "frames": {anim: {frame: names(first, second)}}}


FIGHTERS = {
    0x0e: {"objects": {6: looped()}, "frames": {}},
    0x14: numbered(1, 2),
    0x23: numbered(7),
}

ITEM_FIGHTER = 0x08


OBJECT = 6  # make_synth_fighters' attached-object character


def held(cell=RESIDENT):
    return [{"cell": cell, "flags": 0x40}]


def object_looped():
    return [dict(f, cell=OBJECT) for f in looped()]


def items(arm_hit, body, none):
    """Fighter 0x08's item keys: the nail-less set has the normal tables of make_synth_fighters'
    box file with ARM_HIT's box shortened."""
    short = dict(arm_hit, box=[-40, 40, 24, 8])
    return {
        "dropped_items": [object_looped(), held(OBJECT), looped(), held()],
        "worn_items": {"nails": [looped(), looped()], "mask": [looped(), looped()]},
        "nail_less_boxes": [[none, body], [none, body], [none, body], [none, body], [[0] * 32, short]],
        "item_lookup": [[0, 0, 0, 0], [0, 1, 1, 1]],
    }


# The attacks' middle frame reads lookup entry (0, 1).
ITEM_FRAMES = {ATTACK_MIDDLE[0]: {ATTACK_MIDDLE[1]: names(0, 1)}}


def merge_into(fighters):
    """Adds FIGHTERS to FIGHTERS-form entries other writers made, frame by frame."""
    merge_resident(fighters, FIGHTERS)
