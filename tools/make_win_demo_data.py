#!/usr/bin/env python3
"""Synthetic tables of the winner's screen, the challenger banner and the winners' quotes.

The winner's screen (dm06_00_tbl): 55 objects of the kinds the scene table holds (every kind but
the bars 0x04 and the backdrop trigger 0x02, which the screen adds itself), on the win demo's
time lists and key sets that make_start_demo_data writes (12 list numbers, 28 position and 16
angle sets); the team plates' places, the bars' rows and columns, the shimmer depths, kind 9's
texture rows, and per character the sex byte and the second quote line's colour.

The banner's letters start turned away (here_come_pos), turn to face the screen by their key
frames up to frame 179 and then fly back in depth until their last key at frame 230, when they
hide; letters 0-2 turn from the left, 3-6 from the right. Their tint goes white, yellow, white
(here_rgb_tbl rows 0-2; row 3 is black).

The quote block (entry 7 of AFS02, read to the free work area's offset 0x300000): a text table
and a count table of 48 characters, every character's list of eight quotes, quote r of
character c with r % 2 + 1 lines of plain text naming both.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

QUOTE_ENTRY = 7
CHARACTERS = 48
CHOICES = 8

KEY_FRAMES = [0, 20, 40, 60, 90, 120, 150, 179, 200, 230]
TURN_LEFT = [0.0, 60.0, 30.0, 15.0, 5.0, 0.0, 0.0, 0.0, -20.0, -400.0]
START_TURNS = [90.0, 120.0, 150.0, 180.0, -150.0, -120.0, -90.0, 0.0]
TINTS = [(1.0, 1.0, 1.0, 1.0), (1.0, 1.0, 1.0, 0.2), (1.0, 1.0, 1.0, 1.0), (1.0, 0.0, 0.0, 0.0)]


def f32s(values):
    return struct.pack("<%df" % len(values), *values)


def entry(part, a, b, time_list, kind, start):
    return struct.pack("<hBBbBh", part, a, b, time_list, kind, start)


def scene_entries():
    e = []
    e += [entry(1 + i, i % 28, 255 if i % 3 == 0 else i % 16, i % 12, 0x00, 4 * i) for i in range(12)]
    e += [entry(13, 3, 0, 0, 0x01, 5), entry(14, 4, 255, 0, 0x01, 30)]
    e += [entry(15, 0, 0, 0, 0x03, 0)]
    # Team plates: places 0-4, scale sets 0 and 1, lists ending with 0 (0) and -1 (1).
    e += [entry(20, 2, 0, 0, 0x05, 20), entry(20, 0, 0, 0, 0x05, 20), entry(21, 1, 1, 1, 0x06, 24),
          entry(22, 1, 0, 0, 0x07, 24), entry(23, 3, 1, 1, 0x08, 28)]
    e += [entry(30, 4, 0, 0, 0x09, 100), entry(31, 3, 0, 0, 0x09, 100)]
    e += [entry(40, 5, 255, 2, 0x0a, 90), entry(41, 6, 255, 2, 0x0b, 90)]
    e += [entry(50, 7 + p, p, 0, 0x0c, 100) for p in range(8)]
    e += [entry(60, k, 0, 0, 0x0d, 110 + k) for k in range(4)]
    e += [entry(65, 0, 0, 0, 0x0e, 120)]
    e += [entry(66, n, 0, 0, 0x0f, 100) for n in range(5)]
    e += [entry(70, 15, 2, 2, 0x10, 50), entry(71, 0, 0, 0, 0x11, 0)]
    e += [entry(80 + i, 16 + i, i, (i + 5) % 12, 0x00, 60 + 5 * i) for i in range(11)]
    assert len(e) == 55, len(e)
    return b"".join(e)


def win_screen_tables():
    positions = b"".join(f32s([-150.0 + 7 * k, 60.0 - 3 * k, 10.0]) for k in range(46))
    return {
        "dm06_00_tbl": scene_entries(),
        "id05_pos": positions.ljust(560, b"\0"),
        "dm06_id04_posy__249": f32s([-60.0 + 15 * k for k in range(8)]),
        "dm06_id04_posx__250": f32s([-140.0 + 40 * k for k in range(8)]),
        "id0d_pos_tbl__491": f32s([-3.0 - 0.5 * k for k in range(12)]),
        "time_tbl__359": bytes(k % 16 for k in range(8)),
        "pl_sex_tbl": bytes(c % 2 for c in range(CHARACTERS)),
        "mes_color_tbl": bytes(2 + c % 10 for c in range(CHARACTERS)),
    }


def banner_tables():
    right = [v if k >= 8 else -v for k, v in enumerate(TURN_LEFT)]
    return {
        "here_timer_tbl": struct.pack("<10h", *KEY_FRAMES),
        "here_move_tbl_l": f32s(TURN_LEFT),
        "here_move_tbl_r": f32s(right),
        "here_come_pos": f32s(START_TURNS),
        "here_rgb_tbl": f32s([v for row in TINTS for v in row]),
    }


def quote_block():
    """+0 text table offset, +4 count table offset; texts[c] -> 8 line-table offsets, each line
    table two u32 line offsets; counts[c] -> 8 line counts."""
    header = 8
    texts = header
    counts = texts + 4 * CHARACTERS
    lists = counts + 4 * CHARACTERS
    count_bytes = lists + 4 * CHOICES * CHARACTERS
    line_tables = count_bytes + CHOICES * CHARACTERS
    strings = line_tables + 8 * CHOICES * CHARACTERS
    out = bytearray(struct.pack("<II", texts, counts))
    out += struct.pack("<%dI" % CHARACTERS, *[lists + 4 * CHOICES * c for c in range(CHARACTERS)])
    out += struct.pack("<%dI" % CHARACTERS, *[count_bytes + CHOICES * c for c in range(CHARACTERS)])
    out += struct.pack("<%dI" % (CHOICES * CHARACTERS),
                       *[line_tables + 8 * (CHOICES * c + r) for c in range(CHARACTERS) for r in range(CHOICES)])
    out += bytes(r % 2 + 1 for c in range(CHARACTERS) for r in range(CHOICES))
    text = bytearray()
    tables = bytearray()
    for c in range(CHARACTERS):
        for r in range(CHOICES):
            lines = []
            for k in range(2):
                lines.append(strings + len(text))
                text += b"FIGHTER %d QUOTE %d LINE %d\0" % (c, r, k + 1)
            tables += struct.pack("<II", *lines)
    out += tables + text
    assert len(out) < 0x18B000
    return bytes(out)


def write(disc):
    for name, payload in list(banner_tables().items()) + list(win_screen_tables().items()):
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
    disc.entry(2, QUOTE_ENTRY, quote_block())
