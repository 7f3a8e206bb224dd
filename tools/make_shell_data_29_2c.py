#!/usr/bin/env python3
"""The data tables of the shells of fighters 0x29 and 0x2c on the synthetic disc.

- nidel_rate_tbl__57: fighter 0x29's shot speeds by strength (three s32 16.16 cells): -5.0, -6.0,
  -7.0. The shot's set-up negates the cell for a fighter facing larger x, so the cells carry the
  direction: negative cells send the shot forward, at 5-7 pixels a frame.
- die_type_tbl__168: whether a vanishing 0x29 shell leaves its deletion effect, by kind (four
  bytes, 0xFF none): kind 1 (the object beside the fighter) none, kinds 0, 2 and 3 the effect.
(fighter 0x2c's frame voices, pshl2c_se_tbl__287, are the starters' writer's:
make_shell_data_25_2f.)

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_shell_data import fix  # noqa: E402

SHOT_STRENGTHS = 3
NO_EFFECT = 0xFF


def tables():
    return {
        "nidel_rate_tbl__57": struct.pack("<3i", *[fix(-(5.0 + s)) for s in range(SHOT_STRENGTHS)]),
        "die_type_tbl__168": bytes([0, NO_EFFECT, 0, 0]),
    }


def write(disc):
    for name, payload in tables().items():
        disc.symbol(name, payload)


if __name__ == "__main__":
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
