#!/usr/bin/env python3
"""The data tables of the shells of fighters 0x25-0x2f on the synthetic disc.

- pshl2c_se_tbl__287: the common voices (bank 17) of fighter 0x2c's double by frame voice index
  i (1-8): entry i - 1 = 48 + i - 1, one voice of its own per index.

Fighter 0x26's hand positions (pshl26_04_pos_tbl__304) are its shells' writer's:
make_shell_data_26_27. Their shells' animations and hit lists are the shell machinery's synthetic data
(make_synth_fighters: animation list 2, vanish animations ending on a hold).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import sys

VOICES_2C = 8
FIRST_VOICE_2C = 48


def tables():
    voices = bytes(FIRST_VOICE_2C + i for i in range(VOICES_2C))
    return {"pshl2c_se_tbl__287": voices}


def write(disc):
    for name, payload in tables().items():
        disc.symbol(name, payload)


if __name__ == "__main__":
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
