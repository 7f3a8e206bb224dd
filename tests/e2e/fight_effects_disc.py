#!/usr/bin/env python3
"""Test discs for the fight's effects: the synthetic disc with the fighters' arm attack record
changed, so that the first fight shows an effect the plain disc's arm never starts. Passed to
tools/make_synth_disc.py as one more writer:

    --writer "burning arm=tests/e2e/fight_effects_disc.py:write_burn"
        the arm's reaction kind (attack byte 13) is 19: a standing victim takes the fire reaction,
        burn type 1, and burns
    --writer "stunning arm=tests/e2e/fight_effects_disc.py:write_stun"
        the arm's stun (attack byte 12) is 20: two hits reach the fighters' dizzy threshold of 40
        (make_synth_fighters' pl_piyo_tbl) and the victim goes dizzy

Every fighter's box block (AFS02 entry make_synth_fighters.HIT_FIRST + c) is made again with the
changed record over the plain one.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import make_synth_fighters  # noqa: E402

FIRE_REACTION = 19  # dm_set_nml_jmp__536 cell 19 keeps the kind: hit kind 19, the fire starter
STUN = 20


def write_arm(disc, changes):
    attack = dict(make_synth_fighters.ARM_HIT["attack"], **changes)
    boxes = make_synth_fighters.box_file(dict(make_synth_fighters.ARM_HIT, attack=attack))
    for c in range(make_synth_fighters.CHARACTERS):
        disc.variant_entry(2, make_synth_fighters.HIT_FIRST + c, boxes)


def write_burn(disc):
    write_arm(disc, {"13": FIRE_REACTION})


def write_stun(disc):
    write_arm(disc, {"12": STUN})
