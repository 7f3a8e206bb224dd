#!/usr/bin/env python3
"""Synthetic tables of the rival scene dm20 and the demo message file.

dm20 (the rival scene, 260 frames): five objects of dm20_set_tbl on four tracks. Objects 0 and 2
stand in list 5, object 1 in list 6, object 3 in list 3, which the scene's runner never moves
(it keeps its first record); object 4 follows track 3 in list 5. Every track starts with a
jump record and ends with a negative duration:

  track 0  30 frames at place 0, then 60 moving to place 1 (scale 1, angles 1), 40 to place 2
  track 1  20 frames hidden at place 3, 90 shown moving to place 4 with scale 2
  track 2  50 frames at place 5, 50 jumping to place 6 with scale 3, angles 1
  track 3  10 frames at place 7, 120 moving to place 8 (scale 1), 1 frame jumping to place 9

Camera path (dm20_cam_tbl): 60 frames jumping to eye 0 / target 0 / lens 0; 90 moving to eye 1
/ target 1; 40 jumping back to eye 0 / target 0; 70 holding target 0 while the eye moves to 1,
with the wipe-out flag (byte 6 = 1, the scene's 40-frame wipe to white); then -1, which ends the
move step. Every later record is -1 as well.

Message scripts (dm20_mes_tbl): script 0 (one human player) 60 frames player 0 at window 0, 90
frames player 1 at window 1, 30 frames without a message, then the end; script 1 60 frames
player 1 at window 3, 90 player 0 at window 4, then the end. The speaker's colour is 7 for
pl_sex_tbl 0, 9 for 1 (anon_127_003F0128).

Message windows (dm_mespos_tbl): eight places, x 48 + 40 k, y 300 - 30 k for k 0-7. The name
markers are "$1", "$2", "$3" (members 0-2, anon_1088 to anon_1090), the text after a name ":"
(anon_1091).

The demo message file (AFS02 entry 6, read to the free work area + 0x4A9000): +0 the offset of
256 line-list offsets, +4 the offset of 256 line counts. Message m has one line "MESSAGE m",
except messages 192-239 (character m - 192's rival line) with two lines "$1 MEETS RIVAL c" and
"FIGHTER c SPEAKS", and message 231 with four lines "LINE 0 OF 231 $2", "LINE 1", "LINE 2",
"LINE 3". Texts are font codes (ASCII) ending with 0.

Load set 33 (the scene's models and textures) is written with the other scene sets by
make_attract_data; dm30_tex_conv puts the two followed members' faces on its textures 1 and 2.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

MESSAGE_ENTRY = 6
MESSAGES = 256
CHARACTERS = 48
RIVAL_FIRST = 192
MANY_LINES = 231

SET_ENTRIES = [(0, 0, 0), (1, 1, 1), (2, 2, 0), (3, 0, 3), (4, 3, 0)]  # model, track, list choice
LISTS = [5, 6, 5, 3]

TRACKS = [
    [(30, 0, 0, 0, 1, 1), (60, 1, 1, 1, 0, 1), (40, 2, 1, 1, 0, 1), (-1, 2, 1, 1, 0, 0)],
    [(20, 3, 0, 0, 1, 0), (90, 4, 2, 0, 0, 1), (-1, 4, 2, 0, 0, 0)],
    [(50, 5, 0, 0, 1, 1), (50, 6, 3, 1, 1, 1), (-1, 6, 3, 1, 0, 0)],
    [(10, 7, 0, 0, 1, 1), (120, 8, 1, 0, 0, 1), (1, 9, 1, 0, 1, 1), (-1, 9, 1, 0, 0, 0)],
]

# duration, eye, target, lens, jump, wipe-out
CAMERA = [(60, 0, 0, 0, 1, 0), (90, 1, 1, 0, 0, 0), (40, 0, 0, 0, 1, 0), (70, 1, 0, 0, 0, 1)]
EYES = [(0.0, 20.0, -300.0), (80.0, 40.0, -240.0)]
TARGETS = [(0.0, 20.0, 0.0), (30.0, 10.0, 0.0)]
LENS = 40.0

SCRIPTS = [[(60, 0, 0), (90, 1, 1), (30, 0, -1), (-1, 0, -1)],
           [(60, 3, 1), (90, 4, 0), (-1, 0, -1)]]
COLOURS = [7, 9]
MARKERS = [b"$1", b"$2", b"$3"]
AFTER_NAME = b":"
TEX_CONV = [1, 2, 0, 0, 0, 0, 0, 0]


def f32s(values):
    return struct.pack("<%df" % len(values), *values)


def place(k):
    return (-120.0 + 30.0 * k, 10.0 * (k % 3), 5.0 * k)


def scale(k):
    return (1.0 + 0.25 * k, 1.0 + 0.25 * k, 1.0)


def angles(k):
    return (0.0, 45.0 * k, 10.0 * k)


def frame_record(duration, pos, scl, ang, jump, shown):
    return struct.pack("<hbbbbBB", duration, pos, scl, ang, 0, jump, shown)


def padded(payload, size, fill=b"\0"):
    assert len(payload) <= size, (len(payload), size)
    return payload + fill * (size - len(payload))


def message_lines(m):
    if m == MANY_LINES:
        return [b"LINE 0 OF 231 $2", b"LINE 1", b"LINE 2", b"LINE 3"]
    if RIVAL_FIRST <= m < RIVAL_FIRST + CHARACTERS:
        c = m - RIVAL_FIRST
        return [b"$1 MEETS RIVAL %d" % c, b"FIGHTER %d SPEAKS" % c]
    return [b"MESSAGE %d" % m]


def message_file():
    index = 8
    counts = index + 4 * MESSAGES
    lists = counts + MESSAGES
    all_lines = [message_lines(m) for m in range(MESSAGES)]
    texts = lists + 4 * sum(len(lines) for lines in all_lines)
    out = bytearray(struct.pack("<II", index, counts))
    list_at, offsets, text = lists, [], bytearray()
    line_words = bytearray()
    for lines in all_lines:
        offsets.append(list_at)
        list_at += 4 * len(lines)
        for line in lines:
            line_words += struct.pack("<I", texts + len(text))
            text += line + b"\0"
    out += struct.pack("<%dI" % MESSAGES, *offsets)
    out += bytes(len(lines) for lines in all_lines)
    out += line_words + text
    return bytes(out)


def write(disc):
    tracks = []
    for n, records in enumerate(TRACKS):
        payload = b"".join(frame_record(*r) for r in records)
        address = disc.alloc(len(payload), "dm20 track %d" % n)
        disc.block(address, payload, "dm20 track %d" % n)
        tracks.append(address)
    scripts = []
    for n, records in enumerate(SCRIPTS):
        payload = b"".join(struct.pack("<hBb", *r) for r in records)
        address = disc.alloc(len(payload), "dm20 message script %d" % n)
        disc.block(address, payload, "dm20 message script %d" % n)
        scripts.append(address)
    # Unused track numbers name track 0.
    track_table = tracks + [tracks[0]] * (disc.size("dm20_tbl") // 4 - len(tracks))
    camera = b"".join(struct.pack("<hbbbBBB", d, e, t, l, j, w, 0) for d, e, t, l, j, w in CAMERA)
    closing = struct.pack("<hbbbBBB", -1, 0, 0, 0, 0, 0, 0)
    tables = {
        "dm20_set_tbl": padded(b"".join(struct.pack("<bBBB", m, t, 0, c) for m, t, c in SET_ENTRIES),
                               disc.size("dm20_set_tbl"), b"\xff"),
        "anon_154_003F012C": bytes(LISTS),
        "dm20_tbl": struct.pack("<%dI" % len(track_table), *track_table),
        "dm20_pos_tbl": padded(b"".join(f32s(place(k)) for k in range(14)), disc.size("dm20_pos_tbl")),
        "dm20_scl_tbl": padded(b"".join(f32s(scale(k)) for k in range(17)), disc.size("dm20_scl_tbl")),
        "dm20_ang_tbl": padded(b"".join(f32s(angles(k)) for k in range(2)), disc.size("dm20_ang_tbl")),
        "dm20_cam_tbl": camera + closing * (disc.size("dm20_cam_tbl") // 8 - len(CAMERA)),
        "dm20_campos_tbl": padded(b"".join(f32s(p) for p in EYES), disc.size("dm20_campos_tbl")),
        "dm20_camtar_tbl": padded(b"".join(f32s(p) for p in TARGETS), disc.size("dm20_camtar_tbl")),
        "dm20_lnsang_tbl": f32s([LENS]),
        "dm20_mes_tbl": struct.pack("<II", *scripts),
        "anon_127_003F0128": struct.pack("<hh", *COLOURS),
        "dm_mespos_tbl": b"".join(struct.pack("<hh", 48 + 40 * k, 300 - 30 * k) for k in range(8)),
        "anon_1088": padded(MARKERS[0], disc.size("anon_1088")),
        "anon_1089": padded(MARKERS[1], disc.size("anon_1089")),
        "anon_1090": padded(MARKERS[2], disc.size("anon_1090")),
        "anon_1091": padded(AFTER_NAME, disc.size("anon_1091")),
        "dm30_tex_conv": bytes(TEX_CONV),
    }
    for name, payload in tables.items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
    disc.entry(2, MESSAGE_ENTRY, message_file())
