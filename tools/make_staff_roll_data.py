#!/usr/bin/env python3
"""Synthetic tables of the staff roll: its script, timings and letter looks, the decorations,
the finale's key tracks and the epilogue's name tables.

staff_tbl: a valid roll script (first byte 0xFE, 0xFF within its first 2,100 bytes). Its lines,
one interval each:
  the title in size 1 and colour 1, centred; an empty line; a heading in size 0, centred; a
  line put from the left edge (0xA0) in colour 3; a line with spaces in colour 2; a line of
  codes only (colour 2, size 1, which the next line keeps); a centred line in size 1; a line
  back in size 0 whose centring code comes before its size code (so it centres on size 1); a
  line holding 0xF1 (the finale); a few closing lines; 0xFF. The letters are cells 0-25 (A-Z).

By ending kind 0-4: 48 frames between lines, a rise of 0.025 a frame (1.2 between two lines),
240 frames from the script's end to the logo for kinds 0-2 and 2,400 for kinds 3 and 4 (the
epilogue is long). Letter advance 0.5 / 0.75 and scale 0.4 / 0.6 by size; four tints.

Decorations: batch A variants 0 and 2 (rnd_tbl__160 alternates), batch B 1 and 3; delays 0-5
(batch A) and 0, 2 .. 10 (batch B); models 12-23 by id with z offsets by model number; x and y
scale curves (four keys in sixteenths, frames 0, 2, 4, 6) by id. Background models 1-3 at z
-1000, -1500, -2000.

Finale: ids 0-11 show models 24-35 on tracks id mod 3:
  track 0  20 frames taking key 0's values, 60 moving to key 1's, then start again
  track 1  30 frames at key 2, 40 moving to key 3, then release (end flag 0x80)
  track 2  10 frames at key 4, 50 moving to key 5, then stop and hold (end flag 1)
The tracks 3-11 of set_tbl repeat tracks 0-2.

Epilogue: for character ids 0-47 (cells id + 48) the name "MEMBER" and the letter A + id mod
26, letters 0.09 apart; cells 0-47 repeat cells 48-95. Member parts at z 0.0, 0.01, 0.02;
texts at (64, 300).

The roll's load set 32 (its model block and textures) is written with the other scene sets by
make_attract_data, which owns the load table.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

# (set, model entry, model address, texture entry, texture address) for make_attract_data.
SCENE_SET = (32, 309, 0x22E000, 310, 0x200000)
SCENE_SET_MODELS = 60

KINDS = 5
LINE_FRAMES = 48
RISE = 0.025
END_FRAMES = [240, 240, 240, 2400, 2400]


def codes(text):
    """Letters of the script's own encoding: A-Z cells 0-25, a space the space code 0x7F."""
    return bytes(0x7F if c == " " else ord(c) - 65 for c in text)


def centred(text):
    return bytes([160 + len(text)]) + codes(text)


SCRIPT_LINES = [
    bytes([0x91, 0x81]) + centred("VEXA CLASH"),
    b"",
    bytes([0x90]) + centred("STAFF"),
    bytes([0x83, 0xA0]) + codes("LEFT EDGE"),
    bytes([0x82]) + centred("WITH SPACES"),
    bytes([0x82, 0x91]),
    centred("LARGE"),
    bytes([160 + 5, 0x90]) + codes("SMALL"),
    bytes([0xF1]),
    centred("THE END"),
    b"",
    centred("THANKS"),
]


def script():
    body = b"\xfe" + b"".join(line + b"\xfe" for line in SCRIPT_LINES) + b"\xff"
    assert len(body) <= 2100
    return body


def f32s(values):
    return struct.pack("<%df" % len(values), *values)


def padded(payload, size, fill=b"\0"):
    assert len(payload) <= size, (len(payload), size)
    return payload + fill * (size - len(payload))


def put_list(disc, payload, label):
    address = disc.alloc(len(payload), label)
    disc.block(address, payload, label)
    return address


# Curves: four keys {value in sixteenths, frame}.
CURVES = [[(0, 0), (16, 2), (24, 4), (0, 6)], [(8, 0), (32, 3), (16, 5), (4, 6)],
          [(16, 0), (16, 2), (8, 4), (0, 6)], [(4, 0), (20, 2), (28, 4), (12, 6)]]
# Keys {frames, position, angle, scale, flag}.
TRACKS = [
    [(20, 0, 0, 0, 1), (60, 1, 1, 1, 0), (-1, 0, 0, 0, 0)],
    [(30, 2, 2, 2, 1), (40, 3, 3, 3, 0), (-1, 0, 0, 0, 0x80)],
    [(10, 4, 4, 4, 1), (50, 5, 5, 5, 0), (-1, 0, 0, 0, 1)],
]


def name_of(character):
    return "MEMBER" + chr(65 + character % 26)


def write_roll(disc):
    return {
        "staff_tbl": padded(script(), disc.size("staff_tbl")),
        "wait_time_tbl": struct.pack("<5h", *([LINE_FRAMES] * KINDS)),
        "wait_speed_tbl": f32s([RISE] * KINDS),
        "end_time_tbl__109": struct.pack("<5h", *END_FRAMES),
        "name_sz_tbl": f32s([0.5, 0.75]),
        "name_scl_tbl": f32s([0.4, 0.6]),
        "name_fad_tbl": f32s([1.0, 1.0, 1.0, 1.0, 0.8, 0.3, 0.6, 0.8, 1.0, 1.0, 0.5, 0.5]),
    }


def write_decorations(disc):
    curves = [put_list(disc, b"".join(struct.pack("<hh", *k) for k in c), "staff roll curve %d" % n)
              for n, c in enumerate(CURVES)]
    return {
        "rnd_tbl__160": bytes([0, 2] * 4),
        "time_tbl__159": bytes(range(6)),
        "time_tbl__174": bytes(2 * i for i in range(6)),
        "mdl_tbl__248": bytes([1, 2, 3]),
        "pos_tbl__249": f32s([-1000.0, -1500.0, -2000.0]),
        "mdl_tbl__284": bytes(range(12, 24)),
        "pos_tbl__282": f32s([-3.0, 2.0, 40.0, 3.0, 2.0, 40.0, -3.0, -2.0, 45.0, 3.0, -2.0, 45.0]),
        "pos_z_tbl__283": f32s([0.5 * (m % 4) for m in range(64)]),
        "scl_x_tbl__280": bytes(i % 4 for i in range(12)),
        "scl_y_tbl__281": bytes((i + 1) % 4 for i in range(12)),
        "mot_data_tbl__279": struct.pack("<8I", *(curves * 2)),
    }


def write_finale(disc):
    tracks = [put_list(disc, b"".join(struct.pack("<hBBBB", *k) for k in t), "staff roll track %d" % n)
              for n, t in enumerate(TRACKS)]
    points = 16
    return {
        "init_tbl": b"".join(bytes([24 + i, i % 3]) for i in range(12)),
        "set_tbl": struct.pack("<12I", *(tracks[i % 3] for i in range(12))),
        "dm29_pos_tbl": f32s([v for k in range(points) for v in (-4.0 + 0.5 * k, 3.0 - 0.25 * k, 50.0 + k)]),
        "dm29_ang_tbl": f32s([v for k in range(points) for v in (0.0, 22.5 * k, 0.0)]),
        "dm29_scl_tbl": f32s([v for k in range(points) for v in (1.0 + 0.125 * k, 1.0 + 0.125 * k, 1.0)]),
    }


def write_epilogue(disc):
    names, places, counts = [], [], []
    for character in range(48):
        name = name_of(character)
        names.append(put_list(disc, codes(name), "staff roll name %d" % character))
        places.append(put_list(disc, f32s([0.09 * i for i in range(len(name))]), "staff roll name places %d" % character))
        counts.append(len(name))
    return {
        "pos_z_tbl__470": f32s([0.0, 0.01, 0.02]),
        "name_tbl_ad": struct.pack("<96I", *(names * 2)),
        "pos_tbl_ad": struct.pack("<96I", *(places * 2)),
        "pos_tbl_num": bytes(counts * 2),
        "mes_pos_tbl__388": f32s([64.0, 300.0, 1.0]),
    }


def write(disc):
    tables = {}
    tables.update(write_roll(disc))
    tables.update(write_decorations(disc))
    tables.update(write_finale(disc))
    tables.update(write_epilogue(disc))
    for name, payload in tables.items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
