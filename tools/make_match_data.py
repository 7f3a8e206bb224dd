#!/usr/bin/env python3
"""The synthetic disc's tables of a match around the fighters: the arcade opponents, the round
timer, the sides' join, continue and game-over prompts and the groove gauges' moving pieces.

- Opponents: em_id_tbl__128 and em_id_tbl hold the fighters whose moves are all built, ids
  0x00-0x0a, in turn (entries 0-39 the ordinary pool, 40-45 the special one), so that a road
  through the arcade meets no fighter that stands in its intro; every slot pattern of enemy_seq_tbl is one fighter a stage for
  five stages (64 at slots 0, 3, 6, 9, 12, 0xFF elsewhere); the bosses of pl_type_tbl__215 are
  0x0d, 0x19, 0x2d, 0x2e.
- Survival's fixed opponents (survival_em_tbl): those fighters too, course c's opponent n
  (5n + 3c + 1) mod 11; the vitality a win restores gains 0, 1,000, 2,500 or 5,000 by the
  recovery level (bonus_pts_tbl__1051).
- Round timer: a count lasts 10 frames (round_timer_tbl 9 at the speed the options set, 1) and
  the round time the options choose (timer kind 2) starts from 20, so a round that nobody wins
  ends by time after about 200 frames; the other speeds and kinds differ from those, so that a
  speed or kind read for another shows.
- The side prompts: pl_join_mes "PRESS START", pl_wait_mes "PRESS START" (survival) and "PRESS
  START TO JOIN" (32 bytes each), pl_count_mes "CONTINUE %02d", pl_over_mes "GAME OVER", each
  ended by a zero within its cell.
- Groove gauges: every gauge kind has two moving pieces (pull_size_tbl 2), programs 2k mod 12
  and 2k + 1 mod 12 with kind byte 0 (pull_tbl_tbl's records); the C groove's segment (program
  1) has the drawing flags 0x11, so that the game's place and scale x show its fill, the others
  none.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

CHARACTERS = 48
COUNT_EXTRA_FRAMES = 9  # round_timer_tbl: a count lasts one frame more
OPPONENTS = 11  # ids 0x00-0x0a
SURVIVAL_COURSES = 4
RECOVERY_ADDENDS = (0, 1000, 2500, 5000)  # vitality, by survival's recovery level
GAUGE_KINDS = 8
PIECES = 2
PIECE_FLAGS = {1: 0x11}  # program -> drawing flags: the C segment is placed and scaled


def text(s, size):
    data = s.encode("ascii")
    if len(data) >= size:
        raise ValueError("%r does not fit %d bytes with its end" % (s, size))
    return data + bytes(size - len(data))


def survival_opponents():
    """Survival's fixed opponents, SURVIVAL_COURSES rows of 48 by opponent number: the built
    fighters in a course's own order, so that a row or a number read for another gives another."""
    return bytes((5 * n + 3 * course + 1) % OPPONENTS for course in range(SURVIVAL_COURSES) for n in range(CHARACTERS))


def write(disc):
    disc.symbol("pl_join_mes", text("PRESS START", 32))
    disc.symbol("pl_wait_mes", text("PRESS START", 32) + text("PRESS START TO JOIN", 32))
    disc.symbol("pl_count_mes", text("CONTINUE %02d", 32))
    disc.symbol("pl_over_mes", text("GAME OVER", 32))
    pool = bytes(i % OPPONENTS for i in range(CHARACTERS))
    disc.symbol("em_id_tbl__128", pool)
    disc.symbol("em_id_tbl", pool)
    pattern = bytes(64 if i % 3 == 0 else 0xFF for i in range(15))
    disc.symbol("enemy_seq_tbl", pattern * 8)
    disc.symbol("pl_type_tbl__215", bytes([0x0D, 0x19, 0x2D, 0x2E]))
    disc.symbol("survival_em_tbl", survival_opponents())
    disc.symbol("bonus_pts_tbl__1051", struct.pack("<4H", *RECOVERY_ADDENDS))
    disc.symbol("round_timer_tbl", struct.pack("<4h", 14, COUNT_EXTRA_FRAMES, 6, 4))
    disc.symbol("round_timer_type_tbl", struct.pack("<4h", 45, 30, 20, 60))
    disc.symbol("pull_size_tbl", bytes([PIECES] * GAUGE_KINDS))
    lists = []
    for k in range(GAUGE_KINDS):
        programs = [(2 * k + i) % 12 for i in range(PIECES)]
        records = b"".join(struct.pack("<BBH", p, 0, PIECE_FLAGS.get(p, 0)) for p in programs)
        at = disc.alloc(len(records), "groove gauge pieces %d" % k, 4)
        disc.block(at, records, "groove gauge pieces %d" % k)
        lists.append(at)
    disc.symbol("pull_tbl_tbl", struct.pack("<%dI" % GAUGE_KINDS, *lists))
