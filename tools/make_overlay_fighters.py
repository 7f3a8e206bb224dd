#!/usr/bin/env python3
"""Synthetic data of fighters 0x24, 0x25, 0x28 and 0x2a's effects and frame overlays.

FIGHTERS adds to make_synth_fighters.OBJECT_FIGHTERS (same form: {character: {"objects":
{object animation: frames}, "frames": {(group, animation): {frame index: bytes}}}}) with one more
key, "held": {(group, animation): bytes} for the animation's held last frame.
  0x24, 0x28, 0x2a  object animations 2-62 are shown (character 6): two 4-frame frames, then a
                    hold
  0x24, 0x2a        the standing animation (group 0, 0, which the unwritten ordinary animations
                    share) names 3 and 4, 3 and 4, 0 and 0 in bytes 18 and 19 on its first three
                    frames and 3 and 4 on its held last one, so the overlays start, step, hide and
                    restart (it holds rather than loops: the intros and win poses that share it
                    wait for its end)
  0x24              the specials (group 3's animation 0, which the unwritten specials share) name
                    21, 22 and 23 in byte 18, the range its special-move ride plays through
  0x28              the intro (0/36) names object animations 2 and 3 in byte 2 (+177) on its first
                    two frames and 0 after, so its intro sprite shows them and then flies off, and
                    marks the second (+176), where the intro goes on to its line; its
                    specials (group 3's animation 0) name 3 and 4, 3 and 4, 0 and 0 in bytes 18
                    and 19, its standing frames nothing
  0x25              object animations 20, 25, 27 and 36 are shown
  0x2a              object animation 62 marks its second frame (+176); its light special 0 (group 2's
                    animation 10) names 5 in byte 2 (+177) on its second frame, where the move makes
                    its placed effect of variant 4

type03_tbl__160: fighter 0x2a's offsets of its effect on the opponent by the opponent's character
id c (48 records {s16 dx, s16 dy}): dx = 4 + 3 (c mod 7), dy = 10 + c.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

OBJECT = 6  # make_synth_fighters' attached-object character


def shown(*frames):
    out = [dict({"time": t, "cell": OBJECT}, **extra) for t, extra in frames]
    out[-1]["flags"] = 0x40
    return out


def visible(numbers):
    return {n: shown((4, {}), (4, {}), (1, {})) for n in numbers}


def names(behind, front):
    """Frame bytes 18 and 19."""
    return {"rest": [0, 0, 0, behind, front]}


OVERLAY_ANIMATIONS = range(2, 63)
STANDING = (0, 0)
STANDING_FRAMES = {0: names(3, 4), 1: names(3, 4), 2: names(0, 0)}


def overlay_fighter(extra_frames=None, objects=None):
    frames = {STANDING: STANDING_FRAMES}
    frames.update(extra_frames or {})
    anims = visible(OVERLAY_ANIMATIONS)
    anims.update(objects or {})
    return {"objects": anims, "frames": frames, "held": {STANDING: names(3, 4)}}


FIGHTERS = {
    0x24: overlay_fighter({(3, 0): {0: names(21, 0), 1: names(22, 0), 2: names(23, 0)}}),
    0x25: {"objects": visible((20, 25, 27, 36)), "frames": {}},
    # Its overlays show on its specials only, so that the first object of its round is the intro's.
    0x28: {"objects": visible(OVERLAY_ANIMATIONS),
           "frames": {(0, 36): {0: {"shift": 2}, 1: {"shift": 3, "marker": 1}}, (3, 0): STANDING_FRAMES}},
    0x2a: overlay_fighter({(2, 10): {1: {"shift": 5}}},
                          objects={62: shown((4, {}), (4, {"marker": 1}), (4, {}), (1, {}))}),
}


def type03_records():
    return b"".join(struct.pack("<2h", 4 + 3 * (c % 7), 10 + c) for c in range(48))


def write(disc):
    disc.symbol("type03_tbl__160", type03_records())
