#!/usr/bin/env python3
"""Synthetic animations of fighter 0x1e's attached object and of the shells of fighters 0x1e and
0x15, merged into make_synth_fighters' tables.

FIGHTERS adds to make_synth_fighters.OBJECT_FIGHTERS (the form of make_overlay_fighters.FIGHTERS).
  0x1e  object animations 0 and 1 (the super's aura layers), 19 and 23 (the overlays of specials
        1 and 4), 25 (the intro figure), 26 and 27 (the win-pose figure's walk-in and arrival)
        show the sheet character FIGURE, a 16 x 16 square of palette index FIGURE_INDEX in
        FIGURE_COLOUR, a colour no body, shell or other object uses. 25 marks every other frame
        (+176 = 1), the frames it slides on; 27 marks 1 (moving on) on its second frame and 2 (the
        second signal to the win pose) on its third, then holds. Specials 1 and 4 make their
        overlay at their animation's marked frame (group 2's animations 4 + strength and 15 +
        strength, marker 1 on frame 1 and on the frame after it, so that the overlay is seen).
SHELL_FORMS adds to make_synth_fighters.SHELL_FORMS.
  0x1e  shell animations 7-9 (the pecking kind's bursts, strength + 7) take the vanish form,
        ending on a held frame with the end bit; 0-6 and 10-17 keep the flight form, looping
        with the shell's box and attack record. Fighter 0x15's entry 0 is the common flight.
The hit-data lists both read (0x1e: 0-5, 0x15: 0) are the common shell hit data (kinds 0-15).
"""

FIGHTER = 0x1E
FIGURE = 8  # the sheet character of the figures and overlays
FIGURE_CELL = (16, 16)
FIGURE_INDEX = 8
FIGURE_COLOUR = (0, 16, 8)  # bodies have a red of 8 or more; the objects are (0, 31, 31)


def frames(*rows):
    """An object animation of the figure character: (time, bytes) per frame, the last held."""
    out = [dict({"time": t, "cell": FIGURE}, **extra) for t, extra in rows]
    out[-1]["flags"] = 0x40
    return out


def looped(*rows):
    out = [dict({"time": t, "cell": FIGURE}, **extra) for t, extra in rows]
    out[-1]["link"] = 0
    return out


FIGHTERS = {
    FIGHTER: {
        "objects": {
            0: looped((4, {}), (4, {})),
            1: looped((4, {}), (4, {})),
            19: looped((4, {}), (4, {})),
            23: looped((4, {}), (4, {})),
            25: looped((2, {"marker": 1}), (2, {})),
            26: looped((4, {}), (4, {})),
            27: frames((4, {}), (4, {"marker": 1}), (4, {"marker": 2}), (1, {})),
        },
        "frames": {(2, base + s): {1: {"marker": 1}, 2: {"marker": 1}} for base in (4, 15) for s in range(3)},
    },
}

SHELL_FORMS = {FIGHTER: {n: "vanish" for n in (7, 8, 9)}}
