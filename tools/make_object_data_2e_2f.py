#!/usr/bin/env python3
"""Synthetic data of the attached objects of fighters 0x2e and 0x2f.

FIGHTERS adds to make_synth_fighters.OBJECT_FIGHTERS (the form of make_overlay_fighters.FIGHTERS):
  0x2e  object animations 0 (the backdrop), 11-17 and 44-47 (the figures) are shown
  0x2f  object animations 75 and 78 (the wire's segments), 79 (the bombs), 80-85, 88 and 89
        (the charges, by CHARGE_ANIMS), 86 and 87 (the device) and the companion pictures
        COMPANION_STAND and COMPANION_ATTACK are shown; its standing animation (group 0, 0)
        names COMPANION_STAND in frame byte 18 on every frame, its attacks (group 2, whose
        animations all share animation 0's frames) COMPANION_ATTACK. The moves that make its
        objects carry the markers (frame byte 3, +176) they wait for (MOVE_MARKS): the taunt
        (2/46) lobs its bomb at marker 1, its frames naming no companion picture, so that the
        bomb is the one object drawn in the objects' colour as it starts; the heavy-kick throw
        (2/1) holds its catch on a marked first frame and puts out its three charges on the
        unmarked one after, then leaps, carries and lets go at the next three marked frames (an
        unmarked one before the last); win poses 0 and 2-4 (0/44, 0/46-48) place their object
        at marker 1, pose 1 (0/45) its object, light and fire at markers 1-3 and restarts its
        timer at 4; the lose poses (0/42, 0/43) make their object, light and fire at markers 1-3
HOLD_POINTS: fighter 0x2f's hold-point records against every opponent (the box block's catch
records, by frame byte 16): record n is {dx -4 + 4 n, dy 40 + 8 n}. The fire points are the box
block's body points (make_synth_fighters.BODY_POINTS).

Tables (a writer of the synthetic disc's registry, make_synth_disc.WRITERS: write(disc)):
  type05_char_tbl__201  the charges' animations by sub-kind (CHARGE_ANIMS)
  type05_ofs_tbl__200   their hold offsets {x, y} (16.16) by sub-kind: CHARGE_OFFSETS
  ef2f_fire_data        the address of four {burning model byte, dying model byte} address
                        records (every flame burns models 216-223 and dies through 224-230 of
                        the effect model set), the flame colour FIRE_COLOUR (0xRRGGBB, a colour
                        of its own), two zero words
The kind 05 objects' rate table is make_gauge_effect_data's.
"""
import struct

from make_overlay_fighters import visible

STANDING = (0, 0)
ATTACK = (2, 0)
STANDING_FRAMES = 2  # make_synth_fighters' held(STAND)
ATTACK_FRAMES = 3    # its held(ATTACK, 3)
CHARACTERS = 48

COMPANION_STAND, COMPANION_ATTACK = 70, 71
CHARGE_ANIMS = (80, 81, 82, 83, 84, 85, 88, 89)
CHARGE_OFFSETS = ((-6, 4), (0, 10), (6, 16), (0, 0))
FIRE_BURNING, FIRE_DYING = 216, 224
FIRE_COLOUR = (32, 224, 160)
HOLD_RECORDS = 4


def companion(number, frames):
    """Frame byte 18 = NUMBER on the animation's FRAMES - 1 unheld frames and its held one."""
    rest = {"rest": [0, 0, 0, number, 0]}
    return {i: dict(rest) for i in range(frames - 1)}, rest


_stand, _stand_held = companion(COMPANION_STAND, STANDING_FRAMES)
_attack, _attack_held = companion(COMPANION_ATTACK, ATTACK_FRAMES)


def marked(*markers):
    """Frame bytes giving frames 1, 2, ... the MARKERS in turn."""
    return {i + 1: {"marker": m} for i, m in enumerate(markers)}


TAUNT, THROW_1 = (2, 46), (2, 1)
WIN_POSES_ONE_OBJECT = [(0, n) for n in (44, 46, 47, 48)]
WIN_POSE_FIRE, LOSE_POSES = (0, 45), [(0, 42), (0, 43)]
NO_COMPANION = {"rest": [0] * 5}
MOVE_MARKS = dict([(TAUNT, {0: dict(NO_COMPANION), 1: dict(NO_COMPANION, marker=1)}),
                   (THROW_1, {0: {"marker": 1}, 2: {"marker": 1}, 3: {"marker": 1}, 5: {"marker": 1}}),
                   (WIN_POSE_FIRE, marked(1, 2, 3, 4))]
                  + [(a, marked(1)) for a in WIN_POSES_ONE_OBJECT] + [(a, marked(1, 2, 3)) for a in LOSE_POSES])

FIGHTERS = {
    0x2E: {"objects": visible([0] + list(range(11, 18)) + list(range(44, 48))), "frames": {}},
    0x2F: {"objects": visible([75, 78, 79, 86, 87, COMPANION_STAND, COMPANION_ATTACK] + list(CHARGE_ANIMS)),
           "frames": {STANDING: _stand, ATTACK: _attack, **MOVE_MARKS},
           "held": {STANDING: _stand_held, ATTACK: _attack_held}},
}

# {opponent id: [dx, dy, flip, relation, pose, rotation] records}, the box block's catch form.
HOLD_POINTS = {str(c): [[-4 + 4 * n, 40 + 8 * n, 0, 0, 0, 0] for n in range(HOLD_RECORDS)]
               for c in range(CHARACTERS)}


def fire_data(disc):
    bytes_at = disc.alloc(2, "fighter 0x2f's flame model numbers", 1)
    disc.block(bytes_at, bytes([FIRE_BURNING, FIRE_DYING]), "fighter 0x2f's flame model numbers")
    records = struct.pack("<II", bytes_at, bytes_at + 1) * 4
    at = disc.alloc(len(records), "fighter 0x2f's flame records", 4)
    disc.block(at, records, "fighter 0x2f's flame records")
    r, g, b = FIRE_COLOUR
    return struct.pack("<4I", at, (r << 16) | (g << 8) | b, 0, 0)


def write(disc):
    disc.symbol("type05_char_tbl__201", bytes(CHARGE_ANIMS))
    disc.symbol("type05_ofs_tbl__200", b"".join(struct.pack("<2i", x << 16, y << 16) for x, y in CHARGE_OFFSETS))
    disc.symbol("ef2f_fire_data", fire_data(disc))


HOLD_FIGHTER = 0x2F


def merge_into(fighters):
    """Adds FIGHTERS to FIGHTERS-form entries other writers made, frame by frame."""
    import make_resident_fighters
    make_resident_fighters.merge_into(fighters, FIGHTERS)
    for c, mine in FIGHTERS.items():
        held = fighters[c].setdefault("held", {})
        for anim, extra in mine.get("held", {}).items():
            held[anim] = dict(held.get(anim, {}), **extra)
