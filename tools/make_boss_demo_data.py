#!/usr/bin/env python3
"""Synthetic tables of the boss demo's scenes dm22, dm23, dm24 and dm25.

Every track and camera path starts with a jump record and ends with a negative duration; the
camera paths and time tables end with -1, which ends a scene's move step.

dm22 (every boss route, variant = route 0-3, 250 frames): set entries (kind, track, variant
mask, list choice) 0 on track 0 in every route (list 3), 1 only in route 0, 2 only in route 1
(list 6), 3 only in route 2, 4 only in route 3 (list 6), the flashing kind 14 in routes 2 and
3, and kind 5 whose mask names no route (it never exists). anon_155_003F0180 is {3, 6}.
  track 0  40 frames at place 0, 80 moving to place 1 with scale 1 and the alpha of colour 1,
           one frame moving to place 2
  track 1  20 hidden at place 3, 100 shown moving to place 4 with colour 0's alpha
  track 2  60 at place 5, 60 jumping to place 6 with scale 1
  track 3  250 at place 7 (the flashing kind's)
Camera path: 60 jumping to eye 0 / target 0 (camera 1 to eye 1 / target 1), 90 moving to eye 1
/ target 1, 40 jumping to eye 2 / target 2, 60 moving the targets back to 1 with the fade-out
flag; no record plays a voice. Route r's message script: 50 frames message 40 + r at window 1,
40 without a message (flags bit 7), 70 message 44 + r at window 2, then the end.

dm23 (variants 0-2; variant 0 is the boss demo's, 275 frames): anon_208_003F01A8 is {3, 5, 6, 3}.
Set lists (model, track, list choice, routine, parameter): variant 0 model 0 on track 0 (list
3), model 1 flying on track 1 (routine 2, path 0, list 5), model 2 pulsing on track 2 (routine
3, list 6), model 3 on track 0 (routine 1); variant 1 models 4 and 5; variant 2 model 6 flying
path 1 and model 7.
  track 0  30 frames at place 0 (colour 1), 120 moving to place 1 with scale, angles 1 and
           colour 0 (alpha turns on as it starts)
  track 1  20, 10 and 90 frames between places 0 and 1 (the flight's entries), 30 with colour 3
  track 2  200 frames at place 1 with scale 2, angles 2, colour 4
Camera lists (duration, eye, target, fade-out, jump, shake mode):
  variant 0  40 jump (shake 1, never shaken), 60 moving the eye with shake 1, 175 moving the
             target with the decaying shake 2 and the fade-out (175 frames in this variant)
  variant 1  30 jump, 90 moving, 60 holding with the fade-out; no shake
  variant 2  50 jump, 80 with shake 1, 60 with shake 2 and the fade-out
Shake samples (hundredths): x 0, 40, -30, 50, -50, 30, -40, 0; y 20, -20, 35, -35, 25, -25,
10, -10. Message scripts: variant 0 60 frames message 50 at position 0, 80 message 51 at
position 1 (colour 0); variant 1 40 message 52 at 1, 50 none, 60 message 53 at 3; variant 2 100
frames message 54 at 2. Places 2-7 are the flights' point pairs (path k: places 2 + 2k, 3 + 2k).

dm24 (route 2, 270 frames): seven objects in list 5 with routines 0-6 (routine 3's parameter
1) on four tracks of position, scale and colour records; messages (text + 15): 40 frames 0 in
style 13, 50 frames 1 in style 0, 30 none, 60 frames 3 in style 4; time table 60, 120, 90 with
the fade-out flag, -1; no voices.

dm23's kind-3 pulse steps (anon_260_00387540, hundredths of a scale): 100, 120, 140, 120.
dm24's small step tables: bobbing offsets (anon_149_003F01B0, hundredths) 0, 10, 20, 10, 0,
-10, -20, -10; trembling offsets (anon_160_003F01B8, thousandths) 0, 30, -30, 50, -50, 20, -20,
0; trembling step durations (anon_161_003F01C0) 3, 2, 4, 2, 3, 5, 2, 4 frames.

dm25 (route 3, 180 frames): four objects with routines 0-3, the odd ones in list 6; messages
(text + 26): 50 frames 0, 40 none, 60 frames 2; time table 80, 100 with the fade-out flag, -1.

The scenes' load sets 25-28 (their model blocks and textures) are written with the other scene
sets by make_attract_data, which owns the load table.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct


def f32s(values):
    return struct.pack("<%df" % len(values), *values)


def padded(payload, size, fill=b"\0"):
    assert len(payload) <= size, (len(payload), size)
    return payload + fill * (size - len(payload))


def points(rows):
    return b"".join(f32s(r) for r in rows)


def place(k):
    return (-100.0 + 25.0 * k, 12.0 * (k % 4), 8.0 * k)


def scale(k):
    return (1.0 + 0.5 * k, 1.0 + 0.25 * k, 1.0)


def colour(k, count):
    alpha = 1.0 - k / count
    return (alpha, 1.0 - 0.05 * k, 0.5 + 0.03 * k, 0.25 * (k % 4))


# ---- dm22 ----
DM22_SET = [(0, 0, 0x0F, 0), (1, 1, 0x01, 0), (2, 1, 0x02, 1), (3, 2, 0x04, 0), (4, 2, 0x08, 1),
            (14, 3, 0x0C, 1), (5, 0, 0x00, 0)]
DM22_LISTS = [3, 6]
# duration, position, scale, colour, jump, shown
DM22_TRACKS = [
    [(40, 0, 0, 0, 1, 1), (80, 1, 1, 1, 0, 1), (1, 2, 1, 1, 0, 1), (-1, 2, 1, 1, 0, 0)],
    [(20, 3, 0, 1, 1, 0), (100, 4, 0, 0, 0, 1), (-1, 4, 0, 0, 0, 0)],
    [(60, 5, 1, 0, 1, 1), (60, 6, 1, 0, 1, 1), (-1, 6, 1, 0, 0, 0)],
    [(250, 7, 0, 0, 1, 1), (-1, 7, 0, 0, 0, 0)],
]
# duration, eye, target, voice, jump, fade-out
DM22_CAMERA = [(60, 0, 0, -1, 1, 0), (90, 1, 1, -1, 0, 0), (40, 2, 2, -1, 1, 0), (60, 2, 1, -1, 0, 1)]
DM22_EYES = [(0.0, 30.0, -400.0), (60.0, 40.0, -350.0), (-80.0, 20.0, -300.0), (0.0, 90.0, -500.0)]
DM22_TARGETS = [(0.0, 20.0, 0.0), (10.0, 25.0, 5.0), (-20.0, 10.0, 0.0), (0.0, 0.0, 40.0)]


def dm22_script(route):
    return [(50, 40 + route, 1), (40, 0, 0x80), (70, 44 + route, 2), (-1, 0, 0x80)]


# ---- dm23 ----
DM23_LISTS = [3, 5, 6, 3]
# model, track, list choice, routine, parameter
DM23_SETS = [
    [(0, 0, 0, 0, 0), (1, 1, 1, 2, 0), (2, 2, 2, 3, 0), (3, 0, 0, 1, 0)],
    [(4, 0, 0, 0, 0), (5, 2, 1, 4, 0)],
    [(6, 1, 0, 2, 1), (7, 0, 2, 0, 0)],
]
# duration, position, scale, angles, colour, jump, shown
DM23_TRACKS = [
    [(30, 0, 0, 0, 1, 1, 1), (120, 1, 1, 1, 0, 0, 1), (-1, 1, 1, 1, 0, 0, 0)],
    [(20, 0, 0, 0, 2, 1, 1), (10, 0, 0, 0, 2, 0, 1), (90, 1, 0, 0, 2, 0, 1), (30, 1, 0, 0, 3, 0, 1),
     (-1, 1, 0, 0, 3, 0, 0)],
    [(200, 1, 2, 2, 4, 1, 1), (-1, 1, 2, 2, 4, 0, 0)],
]
# duration, eye, target, fade-out, jump, shake mode, voice
DM23_CAMERAS = [
    [(40, 0, 0, 0, 1, 1, -1), (60, 1, 0, 0, 0, 1, -1), (175, 1, 1, 1, 0, 2, -1)],
    [(30, 0, 0, 0, 1, 0, -1), (90, 1, 1, 0, 0, 0, -1), (60, 1, 1, 1, 0, 0, -1)],
    [(50, 0, 0, 0, 1, 1, -1), (80, 1, 0, 0, 0, 1, -1), (60, 0, 1, 1, 0, 2, -1)],
]
DM23_EYES = [(0.0, 50.0, -450.0), (120.0, 60.0, -380.0)]
DM23_TARGETS = [(0.0, 40.0, 0.0), (15.0, 35.0, 10.0)]
DM23_SHAKE_X = [0, 40, -30, 50, -50, 30, -40, 0]
DM23_SHAKE_Y = [20, -20, 35, -35, 25, -25, 10, -10]
DM23_SCRIPTS = [
    [(60, 50, 0), (80, 51, 1)],
    [(40, 52, 1), (50, 0, -1), (60, 53, 3)],
    [(100, 54, 2)],
]

# ---- dm24 and dm25 ----
# model, track, routine, parameter (dm25: list choice)
DM24_SET = [(0, 0, 0, 0), (1, 1, 1, 0), (2, 1, 2, 0), (3, 2, 3, 1), (4, 2, 4, 0), (5, 3, 5, 0), (6, 0, 6, 0)]
# duration, position, scale, colour, jump, shown
DM24_TRACKS = [
    [(30, 0, 0, 0, 1, 1), (90, 1, 1, 1, 0, 1), (-1, 1, 1, 1, 0, 0)],
    [(20, 2, 0, 0, 1, 1), (60, 2, 0, 0, 0, 1), (60, 3, 1, 2, 0, 1), (-1, 3, 1, 2, 0, 0)],
    [(10, 4, 2, 3, 1, 1), (20, 4, 2, 3, 0, 1), (200, 5, 3, 0, 0, 1), (-1, 5, 3, 0, 0, 0)],
    [(15, 6, 6, 5, 1, 1), (40, 7, 6, 6, 0, 1), (150, 7, 6, 7, 0, 1), (-1, 7, 6, 7, 0, 0)],
]
DM24_MESSAGES = [(40, 0, 13), (50, 1, 0), (30, 2, -1), (60, 3, 4)]
DM24_TIMES = [(60, 0, -1), (120, 0, -1), (90, 1, -1)]
DM25_SET = [(0, 0, 0, 0), (1, 1, 1, 1), (2, 0, 2, 0), (3, 1, 3, 1)]
DM25_TRACKS = [
    [(20, 0, 0, 0, 1, 1), (100, 1, 0, 1, 0, 1), (-1, 1, 0, 1, 0, 0)],
    [(30, 2, 0, 2, 1, 1), (40, 3, 0, 2, 0, 1), (40, 4, 0, 1, 1, 1), (60, 4, 0, 1, 0, 1), (-1, 4, 0, 1, 0, 0)],
]
DM25_MESSAGES = [(50, 0, 0), (40, 1, -1), (60, 2, 0)]
DM25_TIMES = [(80, 0, -1), (100, 1, -1)]

CLOSING_MESSAGE = (-1, 0, -1)
CLOSING_TIME = (-1, 0, -1)


def message_records(records, fmt="<hBb"):
    return b"".join(struct.pack(fmt, *r) for r in records)


def time_records(records, size):
    body = b"".join(struct.pack("<hBb", *r) for r in records)
    closing = struct.pack("<hBb", *CLOSING_TIME)
    return body + closing * ((size - len(body)) // 4)


def frame_record(duration, pos, scl, ang, col, jump, shown):
    return struct.pack("<hbbbbBB", duration, pos, scl, ang, col, jump, shown)


def put_lists(disc, label, lists):
    """Each payload in block bytes of its own; their module addresses."""
    addresses = []
    for n, payload in enumerate(lists):
        address = disc.alloc(len(payload), "%s %d" % (label, n))
        disc.block(address, payload, "%s %d" % (label, n))
        addresses.append(address)
    return addresses


def address_table(disc, name, addresses, fill=None):
    """A table of list addresses filling the symbol: unused cells name FILL (or stay 0)."""
    cells = disc.size(name) // 4
    rest = [fill if fill is not None else 0] * (cells - len(addresses))
    return struct.pack("<%dI" % cells, *(addresses + rest))


def dm22_tables(disc):
    tracks = put_lists(disc, "dm22 track", [b"".join(frame_record(d, p, s, 0, c, j, v) for d, p, s, c, j, v in t)
                                            for t in DM22_TRACKS])
    scripts = put_lists(disc, "dm22 message script", [message_records(dm22_script(r), "<hBB") for r in range(4)])
    camera = b"".join(struct.pack("<hbbbBBB", d, e, t, v, j, f, 0) for d, e, t, v, j, f in DM22_CAMERA)
    closing = struct.pack("<hbbbBBB", -1, 0, 0, -1, 0, 0, 0)
    return {
        "dm22_set_tbl": padded(b"".join(struct.pack("<bBBB", *e) for e in DM22_SET), disc.size("dm22_set_tbl"),
                               b"\xff"),
        "anon_155_003F0180": bytes(DM22_LISTS),
        "dm22_tbl": address_table(disc, "dm22_tbl", tracks, tracks[0]),
        "dm22_pos_tbl": points(place(k) for k in range(8)),
        "dm22_scl_tbl": padded(points(scale(k) for k in range(2)), disc.size("dm22_scl_tbl")),
        "dm22_fad_tbl": points(colour(k, 2) for k in range(2)),
        "dm22_cam_tbl": camera + closing * (disc.size("dm22_cam_tbl") // 8 - len(DM22_CAMERA)),
        "dm22_campos_tbl": points(DM22_EYES),
        "dm22_camtar_tbl": points(DM22_TARGETS),
        "dm22_mes_tbl": struct.pack("<4I", *scripts),
    }


def dm23_tables(disc):
    tracks = put_lists(disc, "dm23 track", [b"".join(frame_record(*r) for r in t) for t in DM23_TRACKS])
    sets = put_lists(disc, "dm23 set list",
                     [b"".join(struct.pack("<bBBBBBBB", m, t, 0, l, r, p, 0, 0) for m, t, l, r, p in s)
                      + struct.pack("<bBBBBBBB", -1, 0, 0, 0, 0, 0, 0, 0) for s in DM23_SETS])
    cameras = put_lists(disc, "dm23 camera list",
                        [b"".join(struct.pack("<hbbBBBb", d, e, t, f, j, s, v) for d, e, t, f, j, s, v in c)
                         + struct.pack("<hbbBBBb", -1, 0, 0, 0, 0, 0, -1) for c in DM23_CAMERAS])
    scripts = put_lists(disc, "dm23 message script",
                        [message_records(s + [CLOSING_MESSAGE]) for s in DM23_SCRIPTS])
    return {
        "dm23_set_tbl": address_table(disc, "dm23_set_tbl", sets),
        "anon_208_003F01A8": bytes(DM23_LISTS),
        "dm23_tbl": address_table(disc, "dm23_tbl", tracks, tracks[0]),
        "dm23_pos_tbl": padded(points(place(k) for k in range(33)), disc.size("dm23_pos_tbl")),
        "dm23_scl_tbl": points(scale(k) for k in range(4)),
        "dm23_ang_tbl": points((0.0, 30.0 * k, 5.0 * k) for k in range(4)),
        "dm23_fad_tbl": padded(points(colour(k, 15) for k in range(15)), disc.size("dm23_fad_tbl")),
        "dm23_cam_tbl": address_table(disc, "dm23_cam_tbl", cameras),
        "dm23_campos_tbl": padded(points(DM23_EYES), disc.size("dm23_campos_tbl")),
        "dm23_camtar_tbl": padded(points(DM23_TARGETS), disc.size("dm23_camtar_tbl")),
        "dm23_mes_tbl": address_table(disc, "dm23_mes_tbl", scripts),
        "anon_144_003F0198": struct.pack("<8b", *DM23_SHAKE_X),
        "anon_145_003F01A0": struct.pack("<8b", *DM23_SHAKE_Y),
        "anon_260_00387540": struct.pack("<4i", *DM23_PULSE),
    }


def screen_scene_tables(disc, scene, entries, tracks, messages, times, places, scales, colours):
    addresses = put_lists(disc, "%s track" % scene,
                          [b"".join(frame_record(d, p, s, 0, c, j, v) for d, p, s, c, j, v in t) for t in tracks])
    tables = {
        "%s_set_tbl" % scene: padded(b"".join(struct.pack("<bBBB", *e) for e in entries),
                                     disc.size("%s_set_tbl" % scene), b"\xff"),
        "%s_tbl" % scene: address_table(disc, "%s_tbl" % scene, addresses, addresses[0]),
        "%s_pos_tbl" % scene: padded(points(place(k) for k in range(places)), disc.size("%s_pos_tbl" % scene)),
        "%s_fad_tbl" % scene: points(colour(k, colours) for k in range(colours)),
        "%s_mes_tbl" % scene: message_records(messages + [CLOSING_MESSAGE] * (disc.size("%s_mes_tbl" % scene) // 4
                                                                               - len(messages))),
        "%s_time_tbl" % scene: time_records(times, disc.size("%s_time_tbl" % scene)),
    }
    if scales:
        tables["%s_scl_tbl" % scene] = points(scale(k) for k in range(scales))
    return tables


DM23_PULSE = [100, 120, 140, 120]
DM24_BOB = [0, 10, 20, 10, 0, -10, -20, -10]
DM24_TREMBLE = [0, 30, -30, 50, -50, 20, -20, 0]
DM24_TREMBLE_FRAMES = [3, 2, 4, 2, 3, 5, 2, 4]


def write(disc):
    tables = {
        "anon_149_003F01B0": struct.pack("<8b", *DM24_BOB),
        "anon_160_003F01B8": struct.pack("<8b", *DM24_TREMBLE),
        "anon_161_003F01C0": struct.pack("<8b", *DM24_TREMBLE_FRAMES),
    }
    tables.update(dm22_tables(disc))
    tables.update(dm23_tables(disc))
    tables.update(screen_scene_tables(disc, "dm24", DM24_SET, DM24_TRACKS, DM24_MESSAGES, DM24_TIMES, 26, 8, 8))
    tables.update(screen_scene_tables(disc, "dm25", DM25_SET, DM25_TRACKS, DM25_MESSAGES, DM25_TIMES, 12, 0, 3))
    for name, payload in tables.items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
