#!/usr/bin/env python3
"""The data tables of the shells of fighters 0x25-0x2f on the synthetic disc.

- pshl26_04_pos_tbl__304: fighter 0x26's kind-4 shell placed at its owner by the owner's frame
  code c (0-5): six {s16 dx, s16 dy} records in units of the owner's scale, dx = 24 + 8c ahead
  and dy = 40 + 4c up, so every code puts the shell at its own place beside the owner.
- pshl2c_se_tbl__287: the common voices (bank 17) of fighter 0x2c's double by frame voice index
  i (1-8): entry i - 1 = 48 + i - 1, one voice of its own per index.

Their shells' animations and hit lists are the shell machinery's synthetic data
(make_synth_fighters: animation list 2, vanish animations ending on a hold).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct
import sys

PLACES_26 = 6
VOICES_2C = 8
FIRST_VOICE_2C = 48


def tables():
    places = struct.pack("<%dh" % (2 * PLACES_26), *[v for c in range(PLACES_26) for v in (24 + 8 * c, 40 + 4 * c)])
    voices = bytes(FIRST_VOICE_2C + i for i in range(VOICES_2C))
    return {"pshl26_04_pos_tbl__304": places, "pshl2c_se_tbl__287": voices}


def write(disc):
    for name, payload in tables().items():
        disc.symbol(name, payload)


if __name__ == "__main__":
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
