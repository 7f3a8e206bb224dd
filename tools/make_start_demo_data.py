#!/usr/bin/env python3
"""Synthetic tables of the start demo, its keyframe tracks and the run between fights.

Fills the start demo's scene table (54 objects covering every routine id 0x00-0x12), the start
and win demos' time lists (ascending, ending in 0 or -1) and key sets (one key more than the
longest list has times), the stage picture's U offsets, the stage, slot, marker and flash tables
for stages 0-10, the next stage's order tables (stage by route and stages won, member levels) and
the continue screen's places, models and digit values. Positions lie around the frame's centre,
depths in front of the camera, start frames inside the demo's clock (0-730).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""

import struct

KEYS = 8          # keys in every key set
TIME_LISTS = [    # start-demo time lists; the last value is the terminator
    [60, 120, 0], [173, -1], [240, 400, 0], [30, 90, 175, -1], [50, 0], [80, 160, 0],
    [200, 300, 500, 0], [250, 0], [190, 260, -1], [176, 330, 0],
]
WIN_TIME_LISTS = [[30, 60, 0], [120, -1], [40, 80, 200, 0]]


def f32s(*values):
    return struct.pack("<%df" % len(values), *values)


def entry(part, a, b, time_list, kind, start):
    return struct.pack("<hBBbBh", part, a, b, time_list, kind, start)


def scene_entries():
    e = []
    e += [entry(10, 0, 0, 0, 0x00, 0), entry(5, 1, 255, 1, 0x00, 0), entry(11, 2, 1, 2, 0x00, 180)]
    e += [entry(30 + i, i % 10, i % 20, i % 10, 0x00, 10 * i) for i in range(12)]
    e += [entry(12, 0, 0, 0, 0x01, 28)]
    e += [entry(7, 3, 255, 0, 0x02, 0), entry(13, 3, 2, 0, 0x02, 0), entry(103, 4, 255, 0, 0x02, 0)]
    e += [entry(14, 5, 3, 3, 0x03, 10), entry(17, 6, 4, 4, 0x04, 20)]
    e += [entry(78, 0, 0, 5, 0x05, 40), entry(79, 0, 1, 5, 0x05, 40)]
    e += [entry(98, 7, 5, 6, 0x06, 176), entry(18, 8, 2, 7, 0x07, 176)]
    e += [entry(19, a, 6, 8, 0x08, 176) for a in range(6)]
    e += [entry(20, 0, 0, 0, 0x09, 176), entry(21, 0, 0, 0, 0x0a, 176), entry(40, 0, 0, 0, 0x0b, 100)]
    e += [entry(60 + i, 15 + i, 255, 2, 0x0c, 176) for i in range(6)] + [entry(80, 9, 7, 2, 0x0c, 176)]
    e += [entry(23, k, p, 0, 0x0d, 0) for p in range(2) for k in range(3)]
    e += [entry(66, 0, 0, 0, 0x0e, 240), entry(67, 0, 0, 0, 0x0f, 30), entry(99, 0, 0, 0, 0x10, 0)]
    e += [entry(15, 9, 255, 9, 0x11, 176), entry(16, 10, 255, 9, 0x11, 176)]
    e += [entry(22, 4, 0, 0, 0x12, 176), entry(24, 5, 0, 0, 0x12, 176)]
    assert len(e) == 54, len(e)
    return b"".join(e)


def time_list(values):
    return struct.pack("<%dh" % len(values), *values)


def key_set(n, components):
    """Keys of n: position-like triples that move by n, or alphas from 0 to 1."""
    if components == 1:
        return f32s(*[min(1.0, k / 4.0) for k in range(KEYS)])
    return b"".join(f32s(-100 + 10 * n + 20 * k, 40 - 5 * k, 20 + n) for k in range(KEYS))


def scale_set(n):
    return b"".join(f32s(0.5 + 0.25 * k, 0.5 + 0.25 * k, 1.0) for k in range(KEYS))


def pointers(disc, blocks, count, label):
    """count u32 cells naming the blocks in turn, each block placed once."""
    addresses = [disc.alloc(len(b), "%s %d" % (label, i)) for i, b in enumerate(blocks)]
    for a, b in zip(addresses, blocks):
        disc.block(a, b, label)
    return struct.pack("<%dI" % count, *[addresses[i % len(addresses)] for i in range(count)])


def tables(disc):
    out = {}
    out["dm03_00_tbl"] = scene_entries().ljust(1488, b"\0")
    out["dm03_time_tbl"] = pointers(disc, [time_list(t) for t in TIME_LISTS] * 2, 20, "dm03 time list")
    out["dm03_pos_tbl"] = pointers(disc, [key_set(n, 3) for n in range(12)], 172, "dm03 position keys")
    # The angle sets are the scale sets as well: ids 0x08 and 0x0c scale by sets 7 and 2, 0x06 by 11.
    out["dm03_ang_tbl"] = pointers(disc, [scale_set(n) if n in (2, 3, 4, 6, 7, 11) else key_set(n, 3)
                                          for n in range(20)], 20, "dm03 angle keys")
    out["dm03_alp_tbl"] = pointers(disc, [key_set(n, 1) for n in range(2)], 8, "dm03 alpha keys")
    out["dm06_time_tbl"] = pointers(disc, [time_list(t) for t in WIN_TIME_LISTS], 12, "dm06 time list")
    out["dm06_pos_tbl"] = pointers(disc, [key_set(n, 3) for n in range(4)], 28, "dm06 position keys")
    out["dm06_ang_tbl"] = pointers(disc, [scale_set(n) for n in range(2)], 16, "dm06 angle keys")
    out["id06_uv_tbl__347"] = f32s(0.0, 0.25, 0.5, 0.0)
    out["stage_mdl_tbl__327"] = struct.pack("<22h", *([70 + s for s in range(11)] + [81 + s for s in range(11)])).ljust(48, b"\0")
    out["stage_mdl_no__416"] = bytes(100 + s for s in range(11)).ljust(16, b"\0")
    out["id08_pos_tbl__396"] = b"".join(f32s(-150 + 60 * a, -60, 15) for a in range(6))
    out["id11_pos0_tbl__521"] = f32s(-120, 20, 12, 0)
    out["id11_pos1_tbl__522"] = f32s(-140, 0, 12, 0)
    out["id0e_pos"] = b"".join(f32s(-80 + 16 * s, 30 - 4 * s, -13, 0) for s in range(11))
    out["pos_tbl__609"] = f32s(-160, 80, -10, 0, 0, 0)
    out["time_tbl__663"] = bytes(a % 16 for a in range(64))
    # Stages of four routes: five ordinary stages each (0-7), then 8 and 9 stay the boss stages.
    out["stage_seq_tbl"] = bytes((r * 3 + s) % 8 for r in range(9) for s in range(5)).ljust(48, b"\0")
    out["level_rnd_tbl__1155"] = bytes([2, 3, 4, 3, 4, 2, 4, 2, 3, 3, 4, 255, 4, 3, 255, 2, 4, 255]).ljust(32, b"\0")
    out["continue_pos"] = f32s(0, 0, 20, 0, 100, 20, 0, 0, 20, 0, 10, 5)
    out["continue_ang"] = f32s(0, 0, 0, 0, 90, 0, 0, 180, 0, 0, 0, 0)
    out["continue_model_no"] = struct.pack("<3i", 2, 3, 4)
    out["cont_mul_tbl"] = f32s(1.0, 10.0, 100.0, 1000.0)
    return out


def write(disc):
    for name, payload in tables(disc).items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
