#!/usr/bin/env python3
"""The shells of fighters 0x0a, 0x0b, 0x10 and 0x12 on the synthetic disc: their speed and time
tables, and these fighters' animation blocks (AFS02 entries make_synth_fighters.TBL_FIRST + c,
varied over that writer's) with their shells' animations and the move frames that throw them.

Tables:
- pshl0b_00_spd_tbl, pshl10_01_spd_tbl: x speeds by strength, 3.0 + s (make_shell_data.speeds).
- pshl0b_00_time_tbl: the life of 0x0b's straight shot by strength, 40 + 10 s frames.

Shell animations (numbers as the shells start them; the rest as make_synth_fighters gives them:
0-47 flights of the shell's square with its box and attack, 48-95 vanish animations). A "standing"
animation is STANDING_FRAMES 4-frame frames of the square with its box and attack, then a hold on
the square without them, so that it ends.
- 0x0a: the rider's animation 2 is a flight (its first frame with box and attack stands for the
  whole ride); hit data list 0 as every fighter's.
- 0x0b: 0-2 flights of the straight shot, 6-8 its vanish; 3-5 the slow shot, frames marked 0, 1,
  2, 3, 4 with box and attack then a hold, so that each new marker spends a hit and the end bit
  ends it; 9-11 and 21-23 its two vanish forms; 15-17 the standing object, standing.
- 0x10: 0 the rush object, standing; 1-3 the straight shot's flights (3 also its vanish).
- 0x12: 1-3 the standing hit object, standing; 7-9 the shot's flights; 12 its vanish.

Marked move frames (group 2, the specials' animations at strengths 0-2):
- 0x0a move 9 (35-37): frames 1-4 marker 1, the frames the rider rides on.
- 0x0b move 10's throw (60-62): frame 1 marker 1, where the standing object is set down; move 0's
  release and move 5's throw (15-19, 29): frame 1 marker 1.
- 0x10 move 7 (63): frame 1's second marker (+177), where the shot leaves.
- 0x12 move 0 (2-4) and move 8 (2, 3): frame 1 marker 1, where the shot leaves; the shell super
  (21-23) frames 1, 3 and 5 marked, so its three objects stand 0, 40 and 80 units further out
  (the move counts them in +960).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_shell_data  # noqa: E402
import make_synth_fighters as fighters  # noqa: E402

STRENGTHS = 4
STANDING_FRAMES = 6
LIVE = {"time": 4, "b4": fighters.SHELL, "box_set": 1, "attack": fighters.ATTACK_BOX}
END = {"flags": 0x40, "b4": fighters.SHELL}
MARKERS = (0, 1, 2, 3, 4)


def standing():
    return [dict(LIVE) for _ in range(STANDING_FRAMES)] + [dict(END)]


def marked():
    return [dict(LIVE, marker=m) for m in MARKERS] + [dict(END)]


def vanish():
    # make_synth_fighters' vanish form, as its vanish animations past the first (no sound) hold it.
    return [dict(f) for f in fighters.shell_animations()[fighters.SHELL_VANISH_FIRST + 1]]


def shells(forms):
    """The fighter's shell animations with FORMS ({number: frames}) over the flights."""
    out = fighters.shell_animations()
    for n, frames in forms.items():
        out[n] = frames
    return out


def every(numbers, make):
    return {n: make() for n in numbers}


def marks(animations, frames):
    return {(2, n): {i: dict(b) for i, b in frames.items()} for n in animations}


FIGHTERS = {
    0x0A: (shells({}), marks(range(35, 38), {i: {"marker": 1} for i in range(1, 5)})),
    0x0B: (shells({**every(range(3, 6), marked), **every(range(15, 18), standing),
                   **every((6, 7, 8, 9, 10, 11, 21, 22, 23), vanish)}),
           {**marks(range(60, 63), {1: {"marker": 1}}), **marks(list(range(15, 20)) + [29], {1: {"marker": 1}})}),
    0x10: (shells({0: standing()}), marks([63], {1: {"shift": 1}})),
    0x12: (shells({**every(range(1, 4), standing), 12: vanish()}),
           {**marks(range(2, 5), {1: {"marker": 1}}), **marks(range(21, 24), {i: {"marker": 1} for i in (1, 3, 5)})}),
}


def tables():
    speeds = struct.pack("<4i", *make_shell_data.speeds())
    return {"pshl0b_00_spd_tbl": speeds, "pshl10_01_spd_tbl": speeds,
            "pshl0b_00_time_tbl": bytes(40 + 10 * s for s in range(STRENGTHS))}


def write(disc):
    for name, payload in tables().items():
        disc.symbol(name, payload)
    for c, (animations, frames) in FIGHTERS.items():
        disc.variant_entry(2, fighters.TBL_FIRST + c, fighters.animation_file(c, animations, frames))


if __name__ == "__main__":
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
    for c, (animations, frames) in FIGHTERS.items():
        sys.stdout.write("0x%02x %d bytes\n" % (c, len(fighters.animation_file(c, animations, frames))))
