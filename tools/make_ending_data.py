#!/usr/bin/env python3
"""Synthetic tables of the normal ending's scenes dm20_01 and dm21 and of the ending machine.

dm20_01 has two parts, each with its set entries, tracks, camera path and message script. The
part is 0 when the run's last stage is cleared (the ending) and 1 before the boss (the boss demo):

  part 0 (the ending's first scene): a figure (model 3, kind 0, track 0), the screen picture
  (model 54, list 6, kind 0, track 1), large flakes 0-3 (model 7, kind 1) and small flakes 0-7
  (model 14, kind 2) on track 2, three team members (model 20, kind 3, slots 0-2, placed by
  dm20_01_plobj_posno), a name caption (model 21, kind 4) and a trembling and a still model
  (models 22 and 23, kinds 5 and 6) on track 1. Its camera path holds the cuts chosen by the
  followed player's member count: record 1 carries branch code 1 (count 1, 2 or 3 picks record
  1, 2 or 3), records 2 and 3 carry 2 and are passed over after it; record 4 fades out.
  part 1 (the boss demo's first scene): a figure whose second record changes the colour index
  (model 5, track 0), the screen picture (model 54, track 1), large flakes 4-8 and small flakes
  0-7 on track 2. Its camera path has nine records; record 7 starts the music fade and the
  fade-out, record 8 ends it.

Tracks: 0 a jump record, then one moving the scale and changing the colour index; 1 hidden,
then shown at a second place (jumps only); 2 one long shown record. Every track ends with -1.

Message scripts (the run D_003866FC, dm20_01_mes_tbl[0..3]): entries 1-3 are part 0's by member
count (entry 0, never chosen, repeats entry 1), entry 4 is part 1's. Part 1's script shows
message 40, changes the picture with byte 3 = 2 and 3 (pictures 3 x side + 1 and + 2), shows 43
with byte 3 = 1, pauses, then ends. In part 0's scripts byte 3 (1-3) names the
member the caption spells (byte 3 - 1), and from 2 on changes the picture as well.

dm21: five set entries (model 0 in list 6 for both variants, models 8 and 9 for variant 1 or 2
only, model 10 for both), each on its own track of one shown record timed to the 480-frame
scene; a camera path of four records (the last fades out) and a message script of three lines.

Ending machine: four camera target patterns (ending_cam_pos_adrs, ending_cam_max) of two to four
records and four timed message sets (mes_sub2_adrs, mes_sub2_max).

The scene sets 23 (dm20_01), 24 (dm21), 29 and 30 (the extra-boss endings) and the demo voice
sets 0 and 1 are listed here and written by make_attract_data, which owns load_file_eng,
load_adrs_tbl and Load_stage_tbl.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

# (set, model entry, model address, texture entry, texture address) for make_attract_data.
SCENE_SETS = [(23, 301, 0x22E000, 302, 0x200000), (24, 303, 0x22E000, 304, 0x200000),
              (29, 305, 0x22E000, 306, 0x200000), (30, 307, 0x22E000, 308, 0x200000)]
SCENE_SET_MODELS = 60
# Load_stage_tbl rows of the demo voice sets 0 and 1 (sdDemoVoiceLoadN).
DEMO_VOICE_ROWS = [15, 16]

SCREEN_MODEL = 54

# Set entries: (model, track, kind, parameter).
PART_SETS = [
    [(3, 0, 0, 0), (SCREEN_MODEL, 1, 0, 0)] + [(7, 2, 1, n) for n in range(4)] + [(14, 2, 2, n) for n in range(8)]
    + [(20, 1, 3, n) for n in range(3)] + [(21, 1, 4, 0), (22, 1, 5, 0), (23, 1, 6, 0)],
    [(5, 0, 0, 0), (SCREEN_MODEL, 1, 0, 0)] + [(7, 2, 1, n) for n in range(4, 9)] + [(14, 2, 2, n) for n in range(8)],
]
# Frame records: (duration, position, scale, colour, jump, shown).
TRACKS = [
    [(60, 0, 0, 0, 1, 1), (200, 0, 1, 1, 0, 1), (-1, 0, 1, 1, 0, 0)],
    [(40, 1, 2, 2, 1, 0), (400, 2, 2, 2, 1, 1), (-1, 2, 2, 2, 0, 0)],
    [(600, 3, 0, 4, 1, 1), (-1, 3, 0, 4, 0, 0)],
]
# Camera records: (duration, eye, target, voice, jump, branch, fade-out).
PART_CAMERAS = [
    [(60, 0, 0, 0, 1, 0, 0), (50, 1, 0, -1, 0, 1, 0), (50, 1, 1, -1, 0, 2, 0), (50, 0, 1, -1, 1, 2, 0),
     (40, 0, 0, 1, 1, 0, 1), (-1, 0, 0, -1, 0, 0, 0)],
    [(60, 0, 0, 0, 1, 0, 0), (60, 1, 1, -1, 0, 0, 0), (40, 0, 0, 1, 1, 0, 0), (40, 1, 0, -1, 0, 0, 0),
     (40, 1, 1, -1, 0, 0, 0), (40, 0, 1, 2, 1, 0, 0), (40, 1, 1, -1, 0, 0, 0), (60, 0, 0, 3, 1, 0, 1),
     (-1, 0, 0, -1, 0, 0, 0)],
]
EYES = [(0.0, 30.0, -320.0), (90.0, 50.0, -250.0)]
TARGETS = [(0.0, 25.0, 0.0), (20.0, 10.0, 0.0)]
LENS = 45.0
# Message records: (duration, message, byte 3).
SCRIPTS = [
    [(90, 50, 0), (90, 51, 2), (-1, 0, -1)],            # member count 1 (and entry 0)
    [(90, 52, 0), (60, 53, 3), (-1, 0, -1)],            # member count 2
    [(90, 54, 0), (60, 55, 1), (-1, 0, -1)],            # member count 3
    [(80, 40, 0), (90, 41, 2), (90, 42, 3), (60, 43, 1), (30, 0, -1), (-1, 0, -1)],  # part 1
]
RUN = [0, 0, 1, 2, 3]  # the five script addresses of the run, by script
# Team-member positions (entries of dm20_01_pos_tbl) by member count and slot.
MEMBER_PLACES = [(10, 0, 0, 0), (11, 12, 0, 0), (13, 14, 15, 0)]

DM21_SETS = [(0, 0, 3), (8, 1, 1), (9, 2, 2), (10, 3, 3)]  # model, track, variant mask
DM21_TRACKS = [
    [(480, 0, 1), (-1, 0, 0)],
    [(120, 1, 0), (300, 1, 1), (-1, 1, 0)],
    [(200, 2, 1), (-1, 2, 0)],
    [(60, 3, 0), (360, 3, 1), (-1, 3, 0)],
]
# Camera records: (duration, eye, target, jump, fade-out, voice).
DM21_CAMERA = [(120, 0, 0, 1, 0, 0), (140, 1, 1, 0, 0, -1), (120, 0, 1, 1, 0, 1), (100, 1, 0, 0, 1, -1),
               (-1, 0, 0, 0, 0, -1)]
DM21_SCRIPT = [(100, 60, 0), (120, 61, 0), (80, 0, -1), (120, 62, 1), (-1, 0, -1)]

# Camera target patterns: records (frames, x, y, z).
SHAKES = [
    [(2, 1.0, -1.0, 0.0), (2, -1.0, 1.0, 0.0)],
    [(3, 2.0, 0.0, 0.0), (3, -2.0, 0.0, 0.0), (3, 0.0, 2.0, 0.0)],
    [(1, 0.5, 0.5, 0.0), (1, -0.5, -0.5, 0.0), (1, 0.5, -0.5, 0.0), (1, -0.5, 0.5, 0.0)],
    [(4, 0.0, 3.0, 0.0), (4, 0.0, -3.0, 0.0)],
]
# Timed message sets: records (message, end frame, colour).
MESSAGE_SETS = [
    [(20, 120, 0), (21, 240, 0), (22, 360, 3)],
    [(23, 100, 0), (24, 200, 0)],
    [(25, 150, 3), (26, 300, 3), (27, 450, 0), (28, 600, 0)],
    [(29, 200, 0)],
]


def f32s(values):
    return struct.pack("<%df" % len(values), *values)


def padded(payload, size, fill=b"\0"):
    assert len(payload) <= size, (len(payload), size)
    return payload + fill * (size - len(payload))


def place(k):
    return (-100.0 + 25.0 * k, 5.0 * (k % 4), 8.0 * k)


def scale(k):
    return (1.0 + 0.5 * k, 1.0 + 0.25 * k, 1.0)


def colour(k):
    """Alpha, red, green, blue: entry 0 opaque white, then fading and tinted colours."""
    return (1.0 - 0.05 * k, 1.0 - 0.04 * k, 0.5 + 0.03 * k, 0.25 * (k % 5))


def flake_start(k, small):
    return (40.0 * k - 160.0, 200.0 + (20.0 if small else 0.0), 30.0 * (k % 3))


def put_list(disc, payload, label):
    address = disc.alloc(len(payload), label)
    disc.block(address, payload, label)
    return address


def write_dm20_01(disc):
    tracks = [put_list(disc, b"".join(struct.pack("<hbbbbBB", d, p, s, 0, c, j, v) for d, p, s, c, j, v in t),
                       "dm20_01 track %d" % n) for n, t in enumerate(TRACKS)]
    sets, lists, cameras = [], [], []
    for part in range(2):
        entries = b"".join(struct.pack("<bBBb", *e) for e in PART_SETS[part]) + struct.pack("<bBBb", -1, 0, 0, 0)
        sets.append(put_list(disc, entries, "dm20_01 part %d set entries" % part))
        lists.append(put_list(disc, struct.pack("<%dI" % len(tracks), *tracks), "dm20_01 part %d tracks" % part))
        cameras.append(put_list(disc, b"".join(struct.pack("<hbbbBBB", *r) for r in PART_CAMERAS[part]),
                                "dm20_01 part %d camera path" % part))
    scripts = [put_list(disc, b"".join(struct.pack("<hBb", *r) for r in s), "dm20_01 message script %d" % n)
               for n, s in enumerate(SCRIPTS)]
    run = [scripts[n] for n in RUN]
    tables = {
        "dm20_01_set_tbl": struct.pack("<2I", *sets),
        "dm20_01_tbl": struct.pack("<2I", *lists),
        "dm20_01_cam_tbl": struct.pack("<2I", *cameras),
        "dm20_01_campos_tbl": padded(b"".join(f32s(p) for p in EYES), disc.size("dm20_01_campos_tbl")),
        "dm20_01_camtar_tbl": padded(b"".join(f32s(p) for p in TARGETS), disc.size("dm20_01_camtar_tbl")),
        "dm20_01_lnsang_tbl": padded(f32s([LENS]), disc.size("dm20_01_lnsang_tbl")),
        "dm20_01_pos_tbl": padded(b"".join(f32s(place(k)) for k in range(38)), disc.size("dm20_01_pos_tbl")),
        "dm20_01_scl_tbl": padded(b"".join(f32s(scale(k)) for k in range(203)), disc.size("dm20_01_scl_tbl")),
        "dm20_01_fad_tbl": b"".join(f32s(colour(k)) for k in range(17)),
        "dm20_01_pos_tbl_LomaxeL": padded(b"".join(f32s(flake_start(k, False)) for k in range(9)),
                                          disc.size("dm20_01_pos_tbl_LomaxeL")),
        "dm20_01_pos_tbl_LomaxeS": b"".join(f32s(flake_start(k, True)) for k in range(8)),
        "dm20_01_plobj_posno": b"".join(bytes(row) for row in MEMBER_PLACES),
        "D_003866FC": struct.pack("<I", run[0]),
        "dm20_01_mes_tbl": struct.pack("<4I", *run[1:]),
    }
    return tables


def write_dm21(disc):
    tracks = [put_list(disc, b"".join(struct.pack("<hbbbbBB", d, p, 0, 0, 0, 0, v) for d, p, v in t),
                       "dm21 track %d" % n) for n, t in enumerate(DM21_TRACKS)]
    size = disc.size("dm21_tbl") // 4
    sets = b"".join(struct.pack("<bBBB", m, t, k, 0) for m, t, k in DM21_SETS)
    camera = b"".join(struct.pack("<hbbbBBb", d, e, t, 0, j, f, v) for d, e, t, j, f, v in DM21_CAMERA)
    closing = struct.pack("<hbbbBBb", -1, 0, 0, 0, 0, 0, -1)
    return {
        "dm21_set_tbl": padded(sets, disc.size("dm21_set_tbl"), b"\xff"),
        "dm21_tbl": struct.pack("<%dI" % size, *(tracks + [tracks[0]] * (size - len(tracks)))),
        "dm21_pos_tbl": b"".join(f32s(place(k + 10)) for k in range(4)),
        "dm21_cam_tbl": camera + closing * (disc.size("dm21_cam_tbl") // 8 - len(DM21_CAMERA)),
        "dm21_campos_tbl": padded(b"".join(f32s(p) for p in EYES), disc.size("dm21_campos_tbl")),
        "dm21_camtar_tbl": padded(b"".join(f32s(p) for p in TARGETS), disc.size("dm21_camtar_tbl")),
        "dm21_mes_tbl": padded(b"".join(struct.pack("<hBb", *r) for r in DM21_SCRIPT), disc.size("dm21_mes_tbl")),
    }


def write_machine(disc):
    shakes = [put_list(disc, b"".join(struct.pack("<hxxfff", *r) for r in p), "ending camera pattern %d" % n)
              for n, p in enumerate(SHAKES)]
    sets = [put_list(disc, b"".join(struct.pack("<bxhi", *r) for r in s), "ending message set %d" % n)
            for n, s in enumerate(MESSAGE_SETS)]
    last = [len(s) - 1 for s in MESSAGE_SETS]
    return {
        "ending_cam_pos_adrs": struct.pack("<4I", *shakes),
        "ending_cam_max": struct.pack("<4h", *(len(p) for p in SHAKES)),
        "mes_sub2_adrs": struct.pack("<4I", *sets),
        "mes_sub2_max": struct.pack("<8b", *(last + [0] * (8 - len(last)))),
    }


def write(disc):
    tables = {}
    tables.update(write_dm20_01(disc))
    tables.update(write_dm21(disc))
    tables.update(write_machine(disc))
    for name, payload in tables.items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
