#!/usr/bin/env python3
"""Synthetic layout data of the fight presentation for the test disc.

Fills the round call's, fight call's and round results' layout tables, the timed sign's
lifetimes, the special KO's arrive records, the finishing move's start records and the attract
notice lines with made-up values that put every piece on screen: positions inside the 640 x 448
frame around its centre, depths in front of the camera, appear frames before arrive frames and
all of them before the vanish frames the creators give, part numbers 0 to 25 of the presentation
model set.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""

import struct


def f3(x, y, z):
    return struct.pack("<3f", x, y, z)


def common_record(part, kind, appear, arrive, pos, target):
    """Round and fight call pieces: i32 part, u8 kind, s16 appear at +6, s16 arrive at +8,
    position at +12, target at +24."""
    return (struct.pack("<iBxhhxx", part, kind, appear, arrive) + f3(*pos) + f3(*target))


def ko_etc_record(part, kind, appear, arrive, pos, target):
    """KO lettering: i32 part, u8 kind, s16 appear at +6, position at +8, s16 arrive at +20,
    target at +24."""
    return struct.pack("<iBxh", part, kind, appear) + f3(*pos) + struct.pack("<hxx", arrive) + f3(*target)


def label_layout(b_is_pair):
    """Records A (position, scale, target), B (one triple, or position and target), C."""
    a = f3(0, -20, 10) + f3(0.2, 0.2, 1) + f3(1, 1, 1)
    b = f3(4, -16, 12) + (f3(0, -20, 12) if b_is_pair else b"")
    c = f3(0, -20, 8) + f3(0.5, 0.5, 1) + f3(1.5, 1.5, 1)
    return (a + b + c).ljust(96, b"\0")


def tables():
    out = {}
    # Seven round-call pieces: three sliding bars (kinds 5-7) and four growing frames (8, 9, 11, 12).
    kinds = [5, 6, 7, 8, 9, 11, 12]
    out["dm09_round_common_tbl00"] = b"".join(
        common_record(i, kinds[i], 2 * i, 30 + 2 * i, (-300 + 50 * i, 60 - 20 * i, 20 + i), (-150 + 50 * i, 60 - 20 * i, 20 + i))
        for i in range(7)).ljust(256, b"\0")
    out["dm09_round_common_tbl01"] = b"".join(
        common_record(7 + i, 5 + i, i, 10 + i, (0, 200, 10 + i), (0, 0, 10 + i)) for i in range(3)).ljust(112, b"\0")
    out["dm09_round_etc_tbl00"] = label_layout(False)
    out["dm09_judgement_etc_tbl00"] = label_layout(False)
    out["dm09_dt_etc_tbl00"] = label_layout(True)
    out["dm09_ko_cube_tbl00"] = b"".join(
        struct.pack("<hxx", 2 * i) + f3(-300 + 100 * i, 240, 30) + struct.pack("<hxx", 20 + 2 * i) + f3(-150 + 50 * i, 0, 30)
        for i in range(7))
    out["dm09_ko_etc_tbl00"] = b"".join(
        ko_etc_record(13 + i, 8 + i, 10 + i, 30 + i, (0, 0, 5 + i), (0, 0, 5 + i)) for i in range(3)).ljust(112, b"\0")
    out["dm09_ko_etc_tbl01"] = b"".join(
        ko_etc_record(16 + i, 8, 10 + i, 30 + i, (0, 40, 5 + i), (0, 40, 5 + i)) for i in range(2)).ljust(80, b"\0")
    out["dm09_dt_cube_tbl00"] = b"".join(
        struct.pack("<hxx", 2 * i) + f3(0, 0, 1) + f3(-150 + 50 * i, 0, 40) + struct.pack("<hxx", 20 + 2 * i) + f3(1, 1, 1)
        for i in range(7)).ljust(320, b"\0")
    out["dm09_timer_tbl"] = struct.pack("<hh", 60, 120)
    out["dm09_01_04_arrive"] = b"".join(f3(-180 + 20 * i, 100 - 10 * i, 0.5 + 0.01 * i) for i in range(20))
    out["rimtaso_init_pos"] = b"".join(f3(-100 + 100 * i, 0, 50) for i in range(4))
    out["rimtaso_init_scl"] = b"".join(f3(1, 1, 0.5 + 0.25 * i) for i in range(4))
    out["rimtaso_init_ang"] = b"".join(f3(0, 0, 30 * i) for i in range(4))
    # Finishing-move keys: piece 0 scales up and back by frame 60, the board darkens to red.
    out["dm09_02_0000_scl"] = b"".join(struct.pack("<2f", *v) for v in ((1, 1), (3, 3), (2, 2), (2.5, 2.5), (1, 1)))
    out["dm09_02_0000_tm"] = struct.pack("<5h", 1, 15, 30, 45, 60)
    out["dm09_02_0003_rgb"] = b"".join(f3(0.1 * i, 0, 0) for i in range(7))
    out["dm09_02_0003_tm"] = struct.pack("<7h", 1, 30, 60, 90, 120, 150, 180)
    # Result screen: a menu line 32 high; labels gold for the winner, grey for the loser, white
    # for a draw.
    out["cursor_h"] = struct.pack("<f", 32.0)
    out["color_tbl__842"] = struct.pack("<12f", 1, 1, 0.8, 0.2, 1, 0.5, 0.5, 0.5, 1, 1, 1, 1)
    for name, text in (("copyright_line_top", b"SYNTHETIC TEST DISC"),
                       ("copyright_line_three", b"NOT FOR SALE  THREE-LINE NOTICE"),
                       ("copyright_line_two", b"NOT FOR SALE  TWO-LINE NOTICE"),
                       ("copyright_line_last", b"VEXA CLASH PORT TEST DATA")):
        out[name] = text.ljust(56, b"\0")
    return out


def write(disc):
    for name, payload in tables().items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
