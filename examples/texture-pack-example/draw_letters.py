#!/usr/bin/env python3
"""Draws the example pack's picture of the game's letters from their dumped texture.

    draw_letters.py TEXTURE PICTURE

TEXTURE is the letters' texture as PORT_TEX_DUMP wrote it (PREFIX_tN.bin); PICTURE, the PNG
written, is twice its size: the letters' shapes doubled with Scale2x, so that slopes come out
smoother than plain doubling, strokes (index 1) in gold, the boxes behind them (index 2) black
as the game has them and everything else see-through. The gold stays near enough to the game's
white for the game to take the picture for the texture (its colours are compared with the
texture's own through the palette in use).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), '..', '..', 'tools'))
import hd_pack_index  # noqa: E402

COLOURS = {1: (255, 214, 40, 255), 2: (0, 0, 0, 255)}


def scale2x(w, h, image):
    out = bytearray(4 * w * h)
    for y in range(h):
        for x in range(w):
            e = image[y * w + x]
            b = image[(y - 1) * w + x] if y > 0 else e
            d = image[y * w + x - 1] if x > 0 else e
            f = image[y * w + x + 1] if x + 1 < w else e
            bottom = image[(y + 1) * w + x] if y + 1 < h else e
            quad = (e, e, e, e)
            if b != bottom and d != f:
                quad = (d if d == b else e, f if b == f else e, d if d == bottom else e, f if bottom == f else e)
            at = 2 * y * 2 * w + 2 * x
            out[at], out[at + 1], out[at + 2 * w], out[at + 2 * w + 1] = quad
    return out


def main():
    texture, picture = sys.argv[1:3]
    try:
        w, h, _, indices = hd_pack_index.texture(texture)
    except hd_pack_index.Refusal as e:
        print('draw_letters: %s' % e, file=sys.stderr)
        return 1
    doubled = scale2x(w, h, indices)
    pixels = bytearray()
    for v in doubled:
        pixels += bytes(COLOURS.get(v, (0, 0, 0, 0)))
    hd_pack_index.write_png(picture, 2 * w, 2 * h, 4, pixels)
    return 0


if __name__ == '__main__':
    sys.exit(main())
