#!/usr/bin/env python3
"""The tables of fighter 0x2f's shells on the synthetic disc.

- pshl2f0_pos_tbl__57: 8 {s16 dx, s16 dy} start offsets of a thrown object from its owner by
  sub-kind k: dx 32 + 4k ahead, dy 48 + 2k up (the hand).
- pshl2f0_chr_tbl__58: 8 records of 4 bytes by sub-kind; byte 1, the flight animation, is 15
  for every sub-kind (the other bytes 0).
- pshl2f0_rate_tbl__59: 7 {s32 x speed, y speed, x acceleration, y acceleration} (16.16) by
  sub-kind k: thrown 3.0 + 0.25k across and 6.0 up under -0.375 a frame, no x acceleration.
- exp_rnd_tbl__190: 16 {s16 dx, s16 dy} blast offsets by index i: dx 16 (i % 4) - 24 and
  dy 16 (i // 4) - 24, all within 24 pixels of the bomb.

The shells' animations (the pop 3, the bomb's flight 4 and landing 5, the blasts 12-14, the
thrown objects' 15 and the follower's 16; the companion of 0x27 plays 0-7 and 39-47) are the
shell machinery's flights of make_synth_fighters: two frames of the shell's square (character
5) whose loop sets the end bit, so every one of them shows and ends.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_shell_data import fix  # noqa: E402

SUB_KINDS = 8
RATE_RECORDS = 7
FLIGHT_ANIMATION = 15
BLASTS = 16


def tables():
    pos = [v for k in range(SUB_KINDS) for v in (32 + 4 * k, 48 + 2 * k)]
    rates = [v for k in range(RATE_RECORDS) for v in (fix(3.0 + 0.25 * k), fix(6.0), 0, fix(-0.375))]
    blasts = [v for i in range(BLASTS) for v in (16 * (i % 4) - 24, 16 * (i // 4) - 24)]
    return {
        "pshl2f0_pos_tbl__57": struct.pack("<%dh" % len(pos), *pos),
        "pshl2f0_chr_tbl__58": bytes([0, FLIGHT_ANIMATION, 0, 0] * SUB_KINDS),
        "pshl2f0_rate_tbl__59": struct.pack("<%di" % len(rates), *rates),
        "exp_rnd_tbl__190": struct.pack("<%dh" % len(blasts), *blasts),
    }


def write(disc):
    for name, payload in tables().items():
        disc.symbol(name, payload)


if __name__ == "__main__":
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
