#!/usr/bin/env python3
"""The synthetic disc's command pattern tables: what the recognizers of the command lists match,
spelled out from each check's name, so that a fighter's specials start from the motion its name
gives and from nothing else.

- Lever words are relative to the facing: up 0x1, down 0x2, forward 0x4, back 0x8; a numpad
  digit is their sum (1 down-back, 3 down-forward, 7 up-back, 9 up-forward). The last direction
  of a pattern carries 0x2000.
- Button groups: p any punch (0x700), k any kick (0x070). s patterns end on the start button,
  whose test reads no word of the pattern; theirs is the start bit 0x8000.
- Motions (cmd_236p_tbl ...): the digits, then the button word.
- Charges (chg_46p_tbl ...): the charge time, CHARGE_FRAMES, in byte 0; the first digit is the
  charge direction, any lever holding it (0x1000) for a straight one, exactly for a diagonal;
  then the other digits and the button word.
- Full circles: round1 a full turn (3 counted steps), round2 two (7); punch or kick.
- rnd_check_tbl: the straight lever words in circular order, up, forward, down, back.
- Button holds (schg_LMP_tbl ...): the two buttons of the name held together.
- Rapid presses: any button of the group, RAPID_PRESSES presses within RAPID_WINDOW calls on
  either counter.
- btn_28_tbl (super jump): any down, then any up. btn_aa6cd_tbl: light punch twice, forward,
  light kick, heavy punch.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synth_registry  # noqa: E402

UP, DOWN, FORWARD, BACK = 0x1, 0x2, 0x4, 0x8
LEVER_OF_DIGIT = {"1": DOWN | BACK, "2": DOWN, "3": DOWN | FORWARD, "4": BACK, "6": FORWARD,
                  "7": UP | BACK, "8": UP, "9": UP | FORWARD}
LAST = 0x2000
ANY_OF = 0x1000
NEVER_COMPLETES = 0x4000
START = 0x8000
LP, MP, HP, LK, MK, HK = 0x100, 0x200, 0x400, 0x10, 0x20, 0x40
BUTTONS = {"p": LP | MP | HP, "k": LK | MK | HK, "s": START}
BUTTON_OF_LETTER = {"L": (LP, LK), "M": (MP, MK), "H": (HP, HK)}

MOTION_TABLE = re.compile(r"^cmd_([1-9]+)([pks])_tbl$")
CHARGE_TABLE = re.compile(r"^chg_([1-9]+)([pk])_tbl$")
HOLD_TABLE = re.compile(r"^schg_([LMH])([LMH])([PK])_tbl$")
CHARGE_FRAMES = 45
CIRCLES = {"round1": 3, "round2": 7}
RAPID_WINDOW, RAPID_PRESSES = 30, 5


def pack_words(name, size, words):
    if 2 * len(words) != size:
        raise synth_registry.RegistryError("%s: %d bytes for a pattern of %d words" % (name, size, len(words)))
    return struct.pack("<%dH" % len(words), *words)


def directions(digits):
    words = [LEVER_OF_DIGIT[d] for d in digits]
    words[-1] |= LAST
    return words


def motion_pattern(name, size, button=None):
    """The pattern of motion check NAME: its directions, then BUTTON (by default the name's
    button group)."""
    digits, group = MOTION_TABLE.match(name).groups()
    return pack_words(name, size, directions(digits) + [BUTTONS[group] if button is None else button])


def charge_pattern(name, size):
    digits, group = CHARGE_TABLE.match(name).groups()
    held = LEVER_OF_DIGIT[digits[0]]
    if digits[0] in "2468":
        held |= ANY_OF
    return pack_words(name, size, [CHARGE_FRAMES, held] + directions(digits[1:]) + [BUTTONS[group]])


def hold_pattern(name, size):
    first, second, group = HOLD_TABLE.match(name).groups()
    side = 0 if group == "P" else 1
    return pack_words(name, size, [BUTTON_OF_LETTER[first][side] | BUTTON_OF_LETTER[second][side]])


def write(disc):
    for name in sorted(disc.symbols):
        kind = disc.symbols[name][0]
        if kind != "data":
            continue
        if MOTION_TABLE.match(name):
            disc.symbol(name, motion_pattern(name, disc.size(name)))
        elif CHARGE_TABLE.match(name):
            disc.symbol(name, charge_pattern(name, disc.size(name)))
        elif HOLD_TABLE.match(name):
            disc.symbol(name, hold_pattern(name, disc.size(name)))
    for circle, steps in CIRCLES.items():
        for group in "pk":
            name = "%s_%s_tbl" % (circle, group)
            disc.symbol(name, pack_words(name, disc.size(name), [steps, BUTTONS[group]]))
    disc.symbol("rnd_check_tbl", pack_words("rnd_check_tbl", disc.size("rnd_check_tbl"), [UP, FORWARD, DOWN, BACK]))
    for group in "pk":
        name = "rapid_%s_tbl" % group
        disc.symbol(name, pack_words(name, disc.size(name),
                                     [BUTTONS[group], RAPID_WINDOW, RAPID_PRESSES, RAPID_WINDOW, RAPID_PRESSES]))
    disc.symbol("btn_28_tbl", pack_words("btn_28_tbl", disc.size("btn_28_tbl"), [ANY_OF | DOWN, ANY_OF | LAST | UP]))
    disc.symbol("btn_aa6cd_tbl", pack_words("btn_aa6cd_tbl", disc.size("btn_aa6cd_tbl"), [LP, LP, FORWARD, LK, LAST | HP]))
