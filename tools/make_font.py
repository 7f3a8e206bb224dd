#!/usr/bin/env python3
"""Writes a synthetic 2-bit font file as the font system reads it from the disc.

    make_font.py --height H --row-bytes R --glyphs N [--size BYTES] OUT

Glyphs of H rows of R bytes each, in glyph index order; each byte holds four 2-bit pixels, the
first in bits 7-6. Byte k of row r of glyph g is (7g + 13r + 29k + 0x1B) mod 256, so every glyph
has its own pattern and all four pixel values occur. --size pads the file with zeros (or cuts it)
to exactly BYTES bytes.

From Python: import make_font; make_font.glyph_byte(g, r, k), make_font.glyph_pixels(g, H, R).
"""
import argparse
import sys


def glyph_byte(g, r, k):
    return (7 * g + 13 * r + 29 * k + 0x1B) & 0xFF


def font_bytes(height, row_bytes, glyphs):
    return bytes(glyph_byte(g, r, k) for g in range(glyphs) for r in range(height) for k in range(row_bytes))


def glyph_pixels(g, height, row_bytes):
    """Rows of pixel values 0-3 of glyph g."""
    return [[(glyph_byte(g, r, x // 4) >> (6 - 2 * (x % 4))) & 3 for x in range(4 * row_bytes)] for r in range(height)]


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--height", type=int, required=True)
    ap.add_argument("--row-bytes", type=int, required=True)
    ap.add_argument("--glyphs", type=int, required=True)
    ap.add_argument("--size", type=int)
    ap.add_argument("out")
    a = ap.parse_args(argv[1:])
    if a.height < 1 or a.row_bytes < 1 or a.glyphs < 1:
        ap.error("height, row bytes and glyphs must be at least 1")
    data = font_bytes(a.height, a.row_bytes, a.glyphs)
    if a.size is not None:
        data = data[:a.size] + bytes(max(0, a.size - len(data)))
    with open(a.out, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
