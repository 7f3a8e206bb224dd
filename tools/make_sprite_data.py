#!/usr/bin/env python3
"""The synthetic disc's screen sprites: the sprite sets of `Sprite_trans_tbl` that the attract
cycle's sprite works draw, their part lists, and the two sprite files whose pictures they show.

Every other set of the table is empty.

- Set 3, the still picture after start-up: one part filling the screen (640 x 448) from a
  128 x 128 picture, a navy card with a lighter frame and a band of stripes across its middle.
  Scene load 64 brings its file (archive 2 entry STILL_ENTRY, placed by make_attract_data).
- Set 4, the play demo's overlay: one part of 160 x 40 at the top right from the top 32 rows of
  its 128 x 128 picture, the word DEMO in dark letters on yellow. Scene load 35 brings its file
  (entry OVERLAY_ENTRY at OVERLAY_PLACE).
- The training fight's sprite file (scene load 65, entry TRAINING_ENTRY at TRAINING_PLACE): a
  128 x 128 picture of 4 x 4 cells of 32 texels, each a light square on its own dark colour, for
  the sets that draw from the training's texture list.

A sprite file is a Meltw stream that expands at the start of the free work area into a texture
table (16-byte entries, a width of 0 closing it) and its picture, a 32-bit one (format 4, opaque:
alpha 255 on the files' scale). Both files go to texture list 2160, so a part names texture
number 2160. The first part of a set carries the depth word 0x8000, which makes the set's texels
count in 128ths.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_meltw  # noqa: E402
import make_scene_block  # noqa: E402

STILL_SET, OVERLAY_SET = 3, 4
STILL_ENTRY = 267
OVERLAY_ENTRY, OVERLAY_PLACE = 268, 0x7C0000
# The overlay's place serves the training fight too: the play demo never runs in training.
TRAINING_ENTRY, TRAINING_PLACE = 447, OVERLAY_PLACE
SPRITE_LIST = 2160
SIZE = 128
EIGHTHS_DEPTH = 0x8000  # first part's depth word: texels in 128ths, depth offset 0

# 3 x 5 letters of the overlay's word.
LETTERS = {
    "D": ["XX.", "X.X", "X.X", "X.X", "XX."],
    "E": ["XXX", "X..", "XX.", "X..", "XXX"],
    "M": ["X.X", "XXX", "XXX", "X.X", "X.X"],
    "O": ["XXX", "X.X", "X.X", "X.X", "XXX"],
}


def rgba(r, g, b):
    return bytes((r, g, b, 0xFF))


def still_picture():
    navy, frame, light, dark = rgba(24, 32, 96), rgba(120, 140, 210), rgba(230, 230, 240), rgba(60, 70, 150)
    px = bytearray()
    for y in range(SIZE):
        for x in range(SIZE):
            edge = min(x, y, SIZE - 1 - x, SIZE - 1 - y)
            if edge < 6:
                px += frame
            elif 52 <= y < 76:
                px += light if (x // 8) % 2 == 0 else dark
            else:
                px += navy
    return bytes(px)


def overlay_picture():
    """DEMO in letters of 6 x 4 texels with a gap of 4, centred on the top 32 rows."""
    yellow, ink = rgba(240, 200, 40), rgba(40, 20, 10)
    scale_x, scale_y, gap = 6, 4, 4
    word = "DEMO"
    width = len(word) * (3 * scale_x + gap) - gap
    left, top = (SIZE - width) // 2, (32 - 5 * scale_y) // 2
    px = bytearray()
    for y in range(SIZE):
        for x in range(SIZE):
            on = False
            ly, lx = (y - top) // scale_y, x - left
            if y >= top and 0 <= ly < 5 and 0 <= lx < width:
                letter, inside = divmod(lx, 3 * scale_x + gap)
                if inside < 3 * scale_x:
                    on = LETTERS[word[letter]][ly][inside // scale_x] == "X"
            px += ink if on else yellow
    return bytes(px)


def training_picture():
    px = bytearray()
    for y in range(SIZE):
        for x in range(SIZE):
            cell = (y // 32) * 4 + x // 32
            inside = 8 <= x % 32 < 24 and 8 <= y % 32 < 24
            dark = rgba(40 + 12 * cell, 200 - 10 * cell, 60 + 8 * (cell % 5))
            px += rgba(235, 235, 235) if inside else dark
    return bytes(px)


def sprite_file(picture):
    picture_at = 0x100
    table = make_scene_block.texture_entry(SIZE, 4, picture_at) + bytes(16)
    return make_meltw.encode(table.ljust(picture_at, b"\0") + picture)


def part(u, v, width, height, screen_w, screen_h, x, y, depth=EIGHTHS_DEPTH):
    return struct.pack("<HHHHHHHHhh", SPRITE_LIST, depth, u, v, width, height, screen_w, screen_h, x, y)


def write(disc):
    sets = {
        STILL_SET: [part(0, 0, SIZE, SIZE, 640, 448, 0, 0)],
        OVERLAY_SET: [part(0, 0, SIZE, 32, 160, 40, 440, 40)],
    }
    # Every other set is empty: a sprite work naming it draws nothing.
    table = bytearray(disc.size("Sprite_trans_tbl"))
    for number, parts in sets.items():
        body = b"".join(parts)
        at = disc.alloc(len(body), "sprite set %d parts" % number)
        disc.block(at, body, "sprite set %d parts" % number)
        struct.pack_into("<hhhhI", table, 12 * number, len(parts), 0, 0, 0, at)
    disc.symbol("Sprite_trans_tbl", table)
    disc.entry(2, STILL_ENTRY, sprite_file(still_picture()))
    disc.entry(2, OVERLAY_ENTRY, sprite_file(overlay_picture()))
    disc.entry(2, TRAINING_ENTRY, sprite_file(training_picture()))
