#!/usr/bin/env python3
"""Stage 0x05 of the synthetic disc: a writer of tools/synth_registry.py (listed in make_synth_disc.WRITERS).

The stage's set (SET_OBJECTS, taken into make_synth_stage.STAGE_KINDS) holds the approaching
object (kind 1) and the frame-list animation (kind 15) after the stage's kind-0 objects; the
object makes everything else. Its tables, as written here:

Approach. The object starts at z = -1530.0, so its step is 1.5 a frame and the engine is silent
(volume 0) until z passes -1024. Body pieces {model, flag}: models 2-11, entry 1 (model 3) the
turning piece; models 4, 6, 8 and 11 vanish on the arrival. The gliding piece (model 12) goes
from (30, 8, -40) to (-30, 8, -20) in 240 frames; its lit children 13 and 14 stand at x = 10 and
x = -10 and dim as it passes them. Darkening scenery 15-24 dims at depths -1500, -1400, ... -600;
pieces 15-19 brighten again at -300, -250, ... -100. Moving scenery 25-48 (k = 0..23) goes from
(-46 + 4k, 2, -60) to (-46 + 4k, 6, -30), dims at depth -1000 + 40k, every third (k mod 3 = 0)
vanishes afterwards. Flyers 49-51 (k = 0..2) fly from (-20 + 20k, 40, -80) to (-20 + 20k, 20,
-40), bob 1 unit on their 8-value hover, hide at depths -600, -400, -200. Frame list: 20 frames
of model 2, 10 of model 3, 30 of model 1 (three records, count 3 for parameter 0, 0 for 1-3).

Positions and angles (st05_def_tbl): record 0 (0, 4, -30) (the pieces' place, the turning
piece's angle, the settling object's children), records 1-3 the groups' angles (0, 0, 0),
(0, 20, 0), (0, -20, 0), record 4 the settling object (0, 6, -34). Colours {alpha, r, g, b}:
record 0 full, records 1-3 (the members) half, record 4 0.8.

Arrival. Gliders 52 and 53 go from (0, 0, -30) to (-45, 22.5, -30) and (45, 22.5, -30) (steps of
1/8 and 1/16, so they end exactly there); 56 and 57 from (0, 5, -32) toward (-44.875, 5, -32) and
(44.875, 5, -32), one step of 1/8 past it. Their children: 58 (threshold x -10) and 60 (-30)
follow glider 56 from (0, 8, -32) to (-30, 18, -32) and (-20, 2, -32); 59 (10) and 61 (20)
follow glider 57 (they start at once) to (30, 18, -32) and (20, 2, -32). Groups g = 0..2: leaders
62-64 glide from (-30 + 30g, 30, -50) to (-30 + 30g, 12, -36), partners 65 and 66 (groups 0 and
1) from 6 units to the right; member counts 4, 4 and 1 (models 67-70, 71-74, 75) glide from the
leader's start to (-40 + 2j + 30g, 6, -34) and brighten once x is at or below -32 + 30g; swing
lengths 48, 64 and 32 frames over 16 angles of a triangle wave of 10, 15 and 20 degrees. Picture
offsets 0, 1, 2, 1 (models up to 116, inside make_synth_stage.TREES). Hover gliders 107 and 108 go
from (-30, 16, -40) to (30, 16, -40) and from (30, 20, -44) to (-30, 20, -44), bobbing 1 unit;
the settling object (109) swings up to 5 degrees over 7 angles.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

# (kind, parameter +34, base model, position): the set records after the kind-0 objects.
START_Z = -1530.0
SET_OBJECTS = [(0x01, 0, 0, (0.0, 10.0, START_Z)), (0x0f, 0, 2, (-20.0, 20.0, -36.0))]

GROUPS = 3
MEMBERS = (4, 4, 1)
SWING_FRAMES = (48, 64, 32)


def f32s(values, cells):
    """`values` as f32, padded with zeros to the table's cells."""
    values = list(values) + [0.0] * (cells - len(values))
    return struct.pack("<%df" % cells, *values)


def wave(count, amplitude):
    """`count` values of one closed triangle wave around 0."""
    quarter = count / 4.0
    out = []
    for n in range(count):
        phase = n / quarter
        v = phase if phase <= 1 else 2 - phase if phase <= 3 else phase - 4
        out.append(amplitude * v)
    return out


def flat(records):
    return [v for r in records for v in r]


def write_approach(disc):
    disc.symbol("st05_def_tbl", f32s(flat([(0.0, 4.0, -30.0), (0.0, 0.0, 0.0), (0.0, 20.0, 0.0),
                                           (0.0, -20.0, 0.0), (0.0, 6.0, -34.0)]), 16))
    disc.symbol("st05_argb_tbl", f32s(flat([(1.0, 1.0, 1.0, 1.0)] + [(1.0, 0.5, 0.5, 0.5)] * 3
                                           + [(1.0, 0.8, 0.8, 0.8)]), 20))
    pieces = [(2 + n, 1 if 2 + n in (4, 6, 8, 11) else 0) for n in range(10)]
    disc.symbol("st05_01_model_tbl", bytes(b for p in pieces for b in p).ljust(32, b"\0"))
    disc.symbol("st05_01_pull_tbl2", f32s([30.0, 8.0, -40.0, -30.0, 8.0, -20.0], 12))
    disc.symbol("st05_01_pull_tbl3", f32s([10.0, 14.0, -40.0, 10.0, 14.0, -40.0,
                                           -10.0, 14.0, -40.0, -10.0, 14.0, -40.0], 12))
    disc.symbol("st05_01_tbl4", f32s([-1500.0 + 100.0 * i for i in range(10)], 12))
    disc.symbol("st05_01_tbl4_1", f32s([-300.0 + 50.0 * i for i in range(5)], 8))
    moving = b""
    for k in range(24):
        x = -46.0 + 4.0 * k
        moving += struct.pack("<B3x7f", 1 if k % 3 == 0 else 0, x, 2.0, -60.0, x, 6.0, -30.0, -1000.0 + 40.0 * k)
    disc.symbol("st05_01_tbl5", moving)
    flyers = [(-20.0 + 20.0 * k, 40.0, -80.0, -20.0 + 20.0 * k, 20.0, -40.0, -600.0 + 200.0 * k) for k in range(3)]
    disc.symbol("st05_01_tbl6", f32s(flat(flyers), 24))
    disc.symbol("st05_s008_pos", f32s(wave(8, 1.0), 56))
    frames = struct.pack("<6h", 20, 2, 10, 3, 30, 1)
    at = disc.alloc(len(frames), "stage 05 frame list")
    disc.block(at, frames, "stage 05 frame list")
    disc.symbol("st05_0f_adrs", struct.pack("<I", at))
    disc.symbol("st05_0f_num", bytes([3, 0, 0, 0]))


def write_arrival(disc):
    disc.symbol("st05_03_pull_pos", f32s([-30.0, 16.0, -40.0, 30.0, 16.0, -40.0,
                                          30.0, 20.0, -44.0, -30.0, 20.0, -44.0], 12))
    disc.symbol("st05_05_tbl6", f32s([0.0, 0.0, -30.0, -45.0, 22.5, -30.0, 0.0, 0.0, -30.0, 45.0, 22.5, -30.0], 12))
    disc.symbol("st05_05_tbl6_1", f32s([0.0, 5.0, -32.0, -44.875, 5.0, -32.0, 0.0, 5.0, -32.0, 44.875, 5.0, -32.0], 12))
    children = [(-10.0, (0.0, 8.0, -32.0), (-30.0, 18.0, -32.0)), (-30.0, (0.0, 8.0, -32.0), (-20.0, 2.0, -32.0)),
                (10.0, (0.0, 8.0, -32.0), (30.0, 18.0, -32.0)), (20.0, (0.0, 8.0, -32.0), (20.0, 2.0, -32.0))]
    disc.symbol("st05_05_tbl6_2", f32s(flat((t, 0.0, 0.0) + s + e for t, s, e in children), 36))
    heads = b""
    for n, (model, dx) in enumerate([(62, 0.0), (63, 0.0), (64, 0.0), (65, 6.0), (66, 6.0)]):
        x = -30.0 + 30.0 * (n % GROUPS) + dx
        heads += struct.pack("<h2x6f", model, x, 30.0, -50.0, x, 12.0, -36.0)
    disc.symbol("st05_05_tbl2", heads.ljust(144, b"\0"))
    members = bytearray(144)
    model = 67
    for g in range(GROUPS):
        for j in range(MEMBERS[g]):
            struct.pack_into("<h2x3f", members, 64 * g + 16 * j, model, -40.0 + 2.0 * j + 30.0 * g, 6.0, -34.0)
            model += 1
    disc.symbol("st05_05_flag", bytes(members))
    disc.symbol("st05_05_lp_cnt", bytes(MEMBERS) + b"\0")
    disc.symbol("st05_05_start_pos", f32s(flat((-30.0 + 30.0 * g, 30.0, -50.0) for g in range(GROUPS)), 12))
    disc.symbol("st05_05_col_chg", f32s(flat((-32.0 + 30.0 * g, 0.0, 0.0) for g in range(GROUPS)), 12))
    swings = []
    for g in range(GROUPS):
        payload = f32s(wave(16, 10.0 + 5.0 * g), 16)
        at = disc.alloc(len(payload), "stage 05 group %d swing" % g)
        disc.block(at, payload, "stage 05 group %d swing" % g)
        swings.append(at)
    disc.symbol("st05_0c01_ang_adrs", struct.pack("<4I", *(swings + [0])))
    disc.symbol("st05_0c01_mx", struct.pack("<4i", *(SWING_FRAMES + (0,))))
    disc.symbol("st05_s00B_chr", struct.pack("<6h", 0, 1, 2, 1, 0, 0))
    disc.symbol("st05_s215_pos", f32s(wave(4, 1.0), 4))
    disc.symbol("st05_s216_ang", f32s(wave(7, 5.0), 8))


def write(disc):
    write_approach(disc)
    write_arrival(disc)
