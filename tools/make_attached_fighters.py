#!/usr/bin/env python3
"""Synthetic frames and object animations of fighters 0x22, 0x26, 0x27, 0x2b, 0x2c and 0x2d: 0x22's
intro pair, 0x26's special 2 effects, 0x27's attached objects, 0x2b's effect that spawns its
copies at its marked frames, and 0x2c and 0x2d's resident effects, which show on the fighter's
frames that carry an effect byte (frame byte 12).

FIGHTERS adds to make_synth_fighters.OBJECT_FIGHTERS (the form of make_overlay_fighters.FIGHTERS:
{character: {"objects": {object animation: frames}, "frames": {(group, animation): {frame index:
bytes}}, "held": {(group, animation): bytes}}}).
  0x22  object animations 6 and 8 (its intro pair's two members) are shown
  0x26  object animations 21-62 are shown; special 2's light form (group 2's animation 18) marks
        2 on its second frame, where the move makes its effects of kinds 0 and 2 with its
        projectile
  0x27  object animations 1-8 (its attached objects' kinds 1-5) are shown
  0x2b  object animation 51 (the hop's landing effect) marks its second frame (+176), where it
        spawns its copy, which plays 52; both are shown. Its long intro (group 0, 36) marks its
        first frame, where it speaks and goes on
  0x2c  object animations 0-8 are shown (character 6); the standing animation (group 0, 0)
        carries effect byte 5 on every frame, held one included, so its resident player starts
        object animation 3 (type04_chr_tbl__151[5]) as it stands, and again each time that ends
  0x2d  object animations 0-8 are shown; the standing animation carries effect byte 12 on every
        frame, so its resident effect shows whenever it stands

The offset and animation tables these objects read are make_object_data's.
"""

from make_overlay_fighters import shown, visible

STANDING = (0, 0)
STANDING_FRAMES = 2  # make_synth_fighters' held(STAND)


def standing_effect(byte):
    """A fighter whose standing frames all carry effect byte BYTE, with object animations 0-8."""
    return {"objects": visible(range(9)),
            "frames": {STANDING: {i: {"voice": byte} for i in range(STANDING_FRAMES - 1)}},
            "held": {STANDING: {"voice": byte}}}


FIGHTERS = {
    0x22: {"objects": visible((6, 8)), "frames": {}},
    0x26: {"objects": visible(range(21, 63)), "frames": {(2, 18): {1: {"marker": 2}}}},
    0x27: {"objects": visible(range(1, 9)), "frames": {}},
    0x2B: {"objects": {51: shown((4, {}), (4, {"marker": 1}), (4, {}), (1, {})), 52: visible((52,))[52]},
           "frames": {(0, 36): {0: {"marker": 1}}}},
    0x2C: standing_effect(5),
    0x2D: standing_effect(12),
}
