#!/usr/bin/env python3
"""The lobby boards' tables on the synthetic disc.

The texts shown with no tournament (string_tbl cells 1-3, cell 0 an empty text), the tournament
cursor's eight rows {x, y, x scale} of the entrance (cur00_pos) and of the gallery and lobby
(cursor_pos__tour), each row distinct; the entry list's and tournament information's format
texts, each naming what it shows ("%d" for a number, "%s" for a text); and the task bar's item
mask by lobby step (mask_type_tbl), every mask of bits 4, 2 and 1 met at least once.

banner_fixture() gives the one-line banner's incoming area (the first 4,096 bytes of its buffer)
that the "lobby_boards" scenario loads: four palettes of 16 colours in the sprite palettes'
format (blue in the low bits; even colours opaque, with bit 15, odd ones without), each its own
hue in shades by colour, four 32 x 32 pictures of 4 bits a pixel in stripes of four rows, each
picture's stripes starting at a colour of their own (icon_colour_at() gives a pixel's colour),
the strip's opaque palette and picture, and a line record of style 0 whose display value and frame
count are left 0 for their defaults; then the 768 bytes of a bank's text as the lobby service's
message converter would leave them (BANNER_TEXT, each character after the control byte 1 that
draws it in banner colour 0), which the scenario puts in both banks.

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


BANNER_TEXT = b"VEXA CLASH LOBBY NEWS"
TEXT_BYTES = 768
STRIP_INDICES = (0xF, 0x8)  # the strip's picture: four rows of each in turn


def strip_colour(i):
    return 0x8000 | (i * 0x0421)


def strip_colours():
    """The two opaque greys the strip's picture shows."""
    return [strip_colour(i) for i in STRIP_INDICES]


ICON_HUES = ((1, 0, 0), (0, 1, 0), (0, 0, 1), (1, 1, 0))  # red, green, blue of pictures 0-3


def icon_colour(p, i):
    """Colour i of picture p's palette: its hue at a shade that falls with i, blue in the low bits."""
    level = 31 - 3 * (i // 2)
    r, g, b = (level * h for h in ICON_HUES[p])
    return b | g << 5 | r << 10 | (0x8000 if i % 2 == 0 else 0)


def icon_index(p, row):
    """The colour index of row `row` of picture p: stripes of four rows, opaque colours only."""
    return 2 * ((row // 4 + p) % 8)


def icon_colour_at(p, row):
    """The colour of every pixel on row `row` of picture p."""
    return icon_colour(p, icon_index(p, row))


def banner_fixture():
    area = bytearray(4096)
    for p in range(4):
        for i in range(16):
            struct.pack_into("<H", area, 32 * p + 2 * i, icon_colour(p, i))
        for row in range(32):
            for x in range(0, 32, 2):
                index = icon_index(p, row)
                area[128 + 512 * p + 16 * row + x // 2] = index | index << 4
    for i in range(16):
        struct.pack_into("<H", area, 2304 + 2 * i, strip_colour(i))
    for row in range(32):
        for x in range(0, 32, 2):
            index = STRIP_INDICES[0 if row % 8 < 4 else 1]
            area[2336 + 16 * row + x // 2] = index | index << 4
    area[3840:3844] = bytes([1, 0, 0, 0])
    text = b"".join(bytes([1, c]) for c in BANNER_TEXT)
    return bytes(area) + text.ljust(TEXT_BYTES, b"\0")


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


if __name__ == "__main__":
    import sys
    with open(sys.argv[1], "wb") as f:
        f.write(banner_fixture())
