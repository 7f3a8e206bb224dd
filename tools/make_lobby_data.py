#!/usr/bin/env python3
"""The lobby screen pieces' tables on the synthetic disc.

The room list's and room screen's piece places (floor sign, ten room rows, the pages' marker and
masks, the floor cursor's four places with their widths, the board cursor's three rows) and the
room title's three text places; the separator, the open and closed marks and the formats, every
text naming itself ("%d" for one number, "%d/%d" for two); the progress bar's and lobby texts'
places (bar, handle slots, six message slots, money, rank, search and comment columns); the
search cursors' records (x, y, item as a float, width), each distinct; the rank presentation's
emblem parts (rank r: part 110 + r), start delays (all at least 1), eight cube records with distinct waits and flights (cube 7 flies
0 frames), their per-frame steps, the new emblem's shrink and depth, and the emblem's five
scale keys at rising times; the invitation's places, the join marks' places and the dialogs'
cursor places and texts.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct


def floats(values):
    return struct.pack("<%df" % len(values), *values)


TEXTS = {
    "anon_136_003DFE60": b"%d",
    "anon_75_003DFE68": b"%d",
    "anon_76_003DFE70": b"ROOM LABEL",
    "anon_89_003DFCF8": b"%d",
    "anon_90_003DFD00": b"PERCENT",
    "anon_116_003DFD08": b"EMPTY SLOT",
    "anon_108_003DFDB8": b"%d",
    "anon_96_003DFDA0": b"%d/%d",
    "anon_97_003DFDB0": b"%d",
    "anon_129_003DFFF0": b"%d",
    "anon_66_003E00D0": b"WAITING",
    "anon_67_003E00D8": b"PARTNER",
    "anon_76_003E00E0": b"%d",
}

# Cube c: wait, flight frames, start x, y, z and scale, then its per-frame steps.
CUBES = [(2 * c, 30 - 4 * c if c < 7 else 0, 0.0, 0.0, 1.0 + 0.1 * c, 1.0, 1.0, 1.0) for c in range(8)]
CUBE_STEPS = [(-3.0 + c, 2.0 - 0.5 * c, 0.01 * c, 0.005, 0.005, 0.005) for c in range(8)]


def tables():
    return {
        "floor_cursor_tbl": floats([-200.0, 150.0, -60.0, 150.0, 60.0, 150.0, 200.0, 150.0]),
        "room_cursor_tbl": floats([v for i in range(10) for v in (0.0, 120.0 - 31.5 * i, 0.05)]),
        "room_page_pos_tbl": floats([-100.0 + 50.0 * i for i in range(8)]),
        "room_page_pos_tbl2": floats([-100.0 + 50.0 * i for i in range(8)]),
        "floor_cursor_tbl__80": floats([v for i in range(4) for v in (-180.0 + 120.0 * i, -150.0, 0.9 + 0.1 * i)]),
        "seaech_cursor_tbl__118": floats([v for i in range(3) for v in (-20.0, 60.0 - 50.0 * i, 1.7)]),
        "anon_72_003B9E20": floats([40.0, 40.0, 1245.0, 300.0, 40.0, 1245.0, 380.0, 40.0, 1245.0]),
        "bar_str_pos": floats([200.0, 200.0, 420.0, 200.0, 300.0, 240.0, 360.0, 240.0]),
        "str_pos__99": floats([100.0, 260.0, 140.0, 140.0, 200.0, 200.0, 260.0, 260.0]),
        "net_mess_pos_tbl": floats([v for i in range(6) for v in (80.0 + 240.0 * (i % 2), 100.0 + 60.0 * (i // 2))]),
        "rank_pos": floats([330.0]),
        "eff7_pos": floats([200.0, 150.0, 200.0, 200.0]),
        "net04_pos": floats([120.0, 60.0]),
        "eff07_cursol_xy": floats([v for i in range(8) for v in (-100.0 + 20.0 * i, 80.0 - 15.0 * i, 0.0, 1.0 + 0.05 * i)]),
        "eff01_cursol_xy": floats([v for kind in range(2) for i in range(8)
                                   for v in (-120.0 + 25.0 * i + 3.0 * kind, 90.0 - 20.0 * i, float(i % 3),
                                             1.0 + 0.05 * i)]),
        # Each rank's emblem: a part of its own.
        "rank_set_tbl": struct.pack("<20h", *[110 + r for r in range(20)]),
        "rank_start_tbl": struct.pack("<4h", 1, 20, 40, 60),
        "rank_cube_tbl": b"".join(struct.pack("<2h6f", *c) for c in CUBES),
        "cube_tbl": floats([v for s in CUBE_STEPS for v in s]),
        "test_rank": floats([0.0, 0.0, 1.5]),
        "rrank_pos": floats([0.0, 3.0]),
        "dm09_02_0000_tm_003B9B48": struct.pack("<5h", 0, 20, 45, 80, 130),
        "dm09_02_0000_scl_003B9B20": floats([2.5, 2.5, 1.2, 1.2, 1.6, 1.6, 0.9, 0.9, 1.0, 1.0]),
        "invitation_title": floats([320.0, 0.0, 200.0, 360.0]),
        "pppos_tbl": floats([-150.0, 120.0, -150.0, 60.0, -150.0, 0.0]),
        "dialog_pos_tbl2": floats([-60.0, 60.0]),
        "dialog_pos_tbl3": floats([-90.0, -30.0, 30.0, 90.0]),
    }


def text_cells(disc):
    texts = b"SONOTA\0OPEN\0CLOSED\0"
    at = disc.alloc(len(texts), "room list mark texts", align=4)
    disc.block(at, texts, "room list mark texts")
    disc.symbol("sonota_tbl", struct.pack("<I", at))
    disc.symbol("marubatsu_tbl", struct.pack("<2I", at + 7, at + 12))


def write(disc):
    for name, payload in tables().items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
    for name, text in TEXTS.items():
        payload = text + b"\0"
        assert len(payload) <= disc.size(name), name
        disc.symbol(name, payload)
    text_cells(disc)
