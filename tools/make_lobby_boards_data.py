#!/usr/bin/env python3
"""The lobby boards' tables on the synthetic disc.

The texts shown with no tournament (string_tbl cells 1-3, cell 0 an empty text), the tournament
cursor's eight rows {x, y, x scale} of the entrance (cur00_pos) and of the gallery and lobby
(cursor_pos__tour), each row distinct; the entry list's and tournament information's format
texts, each naming what it shows ("%d" for a number, "%s" for a text); and the task bar's item
mask by lobby step (mask_type_tbl), every mask of bits 4, 2 and 1 met at least once.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct


def floats(values):
    return struct.pack("<%df" % len(values), *values)


FORMATS = {
    "anon_206_003E01F8": b"PLACES %d",
    "anon_207_003E0208": b"IN %d",
    "anon_208_003E0210": b"%d %s",
    "anon_298_003E0280": b"%s%d%s",
    "anon_299_003E0290": b"PLAZA ",
    "anon_300_003E02C0": b" P",
    "anon_301_003E02C8": b"%s%d%s%d%s",
    "anon_302_003E02E0": b"ENTRIES ",
    "anon_303_003E0308": b"/",
    "anon_338_003E0310": b"%s",
}

NO_TOURNAMENT = [b"", b"NO TOURNAMENT", b"IS HELD", b"AT THE MOMENT"]


def cursor_rows(x0, y0):
    return floats([v for r in range(8) for v in (x0, y0 - 25.5 * r, 1.0 + 0.05 * r)])


def tables():
    return {
        "cur00_pos": cursor_rows(-150.0, 120.0),
        "cursor_pos__tour": cursor_rows(90.0, 150.0),
        "mask_type_tbl": bytes([(7 - s) % 8 for s in range(32)]),
    }


def write(disc):
    for name, payload in tables().items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
    for name, text in FORMATS.items():
        payload = text + b"\0"
        assert len(payload) <= disc.size(name), name
        disc.symbol(name, payload)
    texts = b"".join(t + b"\0" for t in NO_TOURNAMENT)
    at = disc.alloc(len(texts), "tournament texts", align=4)
    disc.block(at, texts, "tournament texts")
    cells, offset = [], 0
    for t in NO_TOURNAMENT:
        cells.append(at + offset)
        offset += len(t) + 1
    disc.symbol("string_tbl", struct.pack("<4I", *cells))

