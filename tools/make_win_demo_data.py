#!/usr/bin/env python3
"""Synthetic tables of the challenger banner and the winners' quotes for the test disc.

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
    for name, payload in banner_tables().items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
    disc.entry(2, QUOTE_ENTRY, quote_block())
