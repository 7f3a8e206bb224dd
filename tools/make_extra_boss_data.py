#!/usr/bin/env python3
"""Synthetic tables of the two extra-boss endings (kinds 3 and 4), their epilogue and objects.

Object records (routine, end step, position, angles, scale, model) name every routine the
records carry; the fixed creators make the others (5, 7, 8, 10, 11, 14, 16, 18 and 19):

  kind 3, step 0: routines 1, 3 and 4 (first-view models, gone at step 12) and a caption on
  list 6 (routine 17); step 3's end: a sliding model (13); step 4's end: the flash (2), whose
  board record is an expanding model (12); step 12's end: a sinking model (6); step 13's end:
  a model that comes up from black (15) and one of routine 0.
  kind 4, step 0: a caption on list 6 (17) and a model shown with message 34 (20) on list 5;
  step 3's end: the blinking model that puts messages 33 to 35 (9).
  epilogue: one model of routine 0 on list 6, gone at the epilogue's step 7.

g_mv01_tm: six view changes in kind 3's step 3 (entries 0-5, then a frame never reached) and
the epilogue's four message steps (entries 8-11). The epilogue's timed message sets are the
ending machine's (make_ending_data). Positions, angles and scales are small made-up values.

The epilogue's scene set 31 and the demo voice sets 2 and 3 (Load_stage_tbl rows 17 and 18) are
listed here and written by make_attract_data, which owns load_file_eng, load_adrs_tbl and
Load_stage_tbl; the extra-boss scene sets 29 and 30 are make_ending_data's.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

# (set, model entry, model address, texture entry, texture address) for make_attract_data.
SCENE_SETS = [(31, 311, 0x22E000, 312, 0x200000)]
SCENE_SET_MODELS = 16
DEMO_VOICE_ROWS = [17, 18]

NEVER = 0x7FFF
VIEW_CHANGES = [90, 180, 270, 360, 450, 540, NEVER, NEVER]
MESSAGE_STEPS = [120, 150, 150, 120]

# Records: (routine, end step, position, angles, scale, model).
RECORDS = {
    "exbs_set00_tbl": [(1, 12, 1, 0, 0, 1), (3, 12, 2, 0, 0, 2), (4, 12, 3, 1, 1, 5)],
    "exbs_set00_tbl1": [(17, 18, 4, 0, 0, 17)],
    "exbs_set01_tbl": [(2, 100, 0, 0, 0, 11)],
    "exbs_set03_tbl": [(6, 17, 7, 0, 0, 6)],
    "exbs_set04_tbl": [(15, 18, 8, 0, 0, 7), (0, 16, 9, 0, 0, 8)],
    "exbs_set06_tbl": [(12, 100, 0, 0, 0, 20)],
    "exbs_set07_tbl": [(13, 5, 11, 0, 1, 21)],
    "exbs_set10_tbl": [(17, 14, 4, 0, 0, 17), (20, 6, 2, 0, 0, 22)],
    "exbs_set11_tbl": [(9, 5, 1, 0, 0, 23)],
    "bs2_set00_tbl": [(0, 7, 0, 0, 1, 7)],
}


def f32s(values):
    return struct.pack("<%df" % len(values), *values)


def padded(payload, size, fill=b"\0"):
    assert len(payload) <= size, (len(payload), size)
    return payload + fill * (size - len(payload))


def routines_named():
    """Routine numbers the records and the fixed creators give objects."""
    made = {5, 7, 8, 10, 11, 14, 16, 18, 19}
    return made | {r[0] for records in RECORDS.values() for r in records}


def write(disc):
    assert routines_named() == set(range(21)), sorted(set(range(21)) - routines_named())
    places = [(0.0, 0.0, 0.0)] + [(-20.0 + 4.0 * k, -6.0 + 1.5 * k, 10.0 + 2.0 * k) for k in range(1, 12)]
    tables = {
        "end_pos_tbl": b"".join(f32s(p) for p in places),
        "end_ang_tbl": f32s([0.0, 0.0, 0.0, 15.0, 45.0, 0.0]),
        "end_scl_tbl": f32s([1.0, 1.0, 1.0, 0.5, 0.5, 0.5]),
        "exbs_set10_posy": padded(f32s([-2.0, -1.5, 4.0, 6.0]), disc.size("exbs_set10_posy")),
        "move0e_tm": struct.pack("<8h", 120, 60, 100, 50, 90, 45, 80, 40),
        "move0e_snd": bytes([3, 6, 3, 6, 0, 0, 0, 0]),
        "exbs_mv08_chr": struct.pack("<16h", *(list(range(8)) + [0] * 8)),
        "uv004_tbl": f32s([v for k in range(8) for v in (0.125 * k, 0.0625 * (k % 4))]),
        "g_mv01_tm": struct.pack("<16h", *(VIEW_CHANGES + MESSAGE_STEPS + [0] * 4)),
        "bs2_back_dead": bytes([7, 7, 7, 7, 0, 0, 0, 0]),
    }
    for name, records in RECORDS.items():
        tables[name] = padded(b"".join(struct.pack("<Bbbbbb", *r) for r in records), disc.size(name))
    for name, payload in tables.items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
