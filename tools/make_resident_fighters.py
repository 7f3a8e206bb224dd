#!/usr/bin/env python3
"""Synthetic data of the resident effects of fighters 0x01-0x13, 0x0c's intro effect and 0x0b's
thrown win-pose effect.

FIGHTERS adds to make_synth_fighters.OBJECT_FIGHTERS (same form: {character: {"objects": {object
animation: frames}, "frames": {(group, animation): {frame index: bytes}}}}, merged into what other
writers give the same fighter).
  every fighter with residents   the middle frame (1) of its attack animations (group 2's
                                 animation 0, which the unwritten attacks share) names effect
                                 numbers in bytes 18 and 19; every other frame names 0
      0x01, 0x0f, 0x11           3 (first) and 4 (second), the pair's two objects
      0x10                       13, which it draws on draw stack 0
      the others                 3
  the named numbers              object animations of character RESIDENT (make_synth_fighters):
                                 a 16 x 16 square of palette index 7, a colour of its own, drawn
                                 just below the fighter's feet so it never cuts the body's shape;
                                 two 2-frame frames that loop
  0x0c                           object animation 1, the intro effect's, shown the same way; its
                                 intro animation (group 0's 36) marks its second frame (+176),
                                 where the effect flies off
  0x0b                           object animations 17 and 18, the win-pose effect's flight and
                                 landing; its win poses (group 0's 44-49) mark their second frame,
                                 where win pose 3 throws it

No tables: the objects' phase tables are filled at boot.
"""

RESIDENT = 7  # make_synth_fighters' resident-effect character

ATTACK_MIDDLE = ((2, 0), 1)


def looped():
    return [{"time": 2, "cell": RESIDENT}, {"time": 2, "cell": RESIDENT, "link": 0}]


def names(first, second=0):
    """Frame bytes 18 and 19."""
    return {"rest": [0, 0, 0, first, second]}


def resident(first, second=0):
    (anim, frame) = ATTACK_MIDDLE
    numbers = [n for n in (first, second) if n]
    return {"objects": {n: looped() for n in numbers}, "frames": {anim: {frame: names(first, second)}}}


FIGHTERS = {c: resident(3) for c in (0x02, 0x03, 0x04, 0x06, 0x07, 0x09, 0x0a, 0x0b, 0x0d, 0x12, 0x13)}
FIGHTERS.update({c: resident(3, 4) for c in (0x01, 0x0f, 0x11)})
FIGHTERS[0x10] = resident(13)
FIGHTERS[0x0c] = {"objects": {1: looped()}, "frames": {(0, 36): {1: {"marker": 1}}}}
FIGHTERS[0x0b]["objects"].update({17: looped(), 18: looped()})
FIGHTERS[0x0b]["frames"].update({(0, n): {1: {"marker": 1}} for n in range(44, 50)})


def merge_into(fighters, given=None):
    """Adds FIGHTERS (or `given`, of the same form) to FIGHTERS-form entries other writers made,
    frame by frame."""
    for c, mine in (FIGHTERS if given is None else given).items():
        entry = fighters.setdefault(c, {"objects": {}, "frames": {}})
        entry["objects"].update(mine["objects"])
        for anim, marks in mine["frames"].items():
            frames = entry["frames"].setdefault(anim, {})
            for i, extra in marks.items():
                frames[i] = dict(frames.get(i, {}), **extra)
