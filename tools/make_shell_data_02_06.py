#!/usr/bin/env python3
"""The speed, life and hit tables of the shells of fighters 0x02-0x06 on the synthetic disc, each
with values that differ by strength s (four cells):

- x speeds (s32 16.16): pshl02_00_spd_tbl, pshl03_00_spd_tbl and type00_spd_tbl (0x05's kind 0),
  3.0 + s, as the straight shots' (make_shell_data.speeds);
- lives (u8): pshl02_00_time_tbl and type01_time_t .. type05_time_t (0x05's kinds 1-5),
  20 + 10 s frames;
- hits left at the start (u8): type03_tama_t .. type05_tama_t (0x05's kinds 3-5), 1 + s, so a
  shell of strength s hits s + 2 times;
- sp6_pos_t (s16, strength x 5 + frame marker): the steps 0x04's projectile move takes each frame
  while its held shell stands, all 0, so the fighter stands where the move began and the shell
  in front of it.

The animations these shells play and the owner frames the held objects wait for are the
fighters' own (make_synth_fighters: SHELL_VANISH_OWN, SHELL_SHIFT).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_shell_data  # noqa: E402

STRENGTHS = make_shell_data.STRENGTHS
SPEED_TABLES = ["pshl02_00_spd_tbl", "pshl03_00_spd_tbl", "type00_spd_tbl"]
LIFE_TABLES = ["pshl02_00_time_tbl"] + ["type%02d_time_t" % k for k in range(1, 6)]
HIT_TABLES = ["type%02d_tama_t" % k for k in range(3, 6)]
MOVE_STEPS = 15


def lives():
    return bytes(20 + 10 * s for s in range(STRENGTHS))


def hits():
    return bytes(1 + s for s in range(STRENGTHS))


def tables():
    out = {name: struct.pack("<4i", *make_shell_data.speeds()) for name in SPEED_TABLES}
    out.update({name: lives() for name in LIFE_TABLES})
    out.update({name: hits() for name in HIT_TABLES})
    out["sp6_pos_t"] = struct.pack("<%dh" % MOVE_STEPS, *([0] * MOVE_STEPS))
    return out


def write(disc):
    for name, payload in tables().items():
        disc.symbol(name, payload)


if __name__ == "__main__":
    for name, payload in tables().items():
        sys.stdout.write("%s %s\n" % (name, payload.hex()))
