#!/usr/bin/env python3
"""Writes PTX1 picture packs whose pictures come from ImageMagick.

    make_ptx.py OUT_DIR

OUT_DIR/pictures.ptx holds four pictures:
  0  64 x 64, 32-bit RGBA (format 0x04): an ImageMagick gradient with a second gradient as alpha;
  1  64 x 64, 8-bit indexed with 4-byte colours (format 0x24): ImageMagick's palette BMP of a
     plasma-like pattern, its colour table as red, green, blue, 255;
  2  16 x 16 and 3  48 x 64, 16-bit: sizes that make no texture.
Beside it, the bytes the texture slots must hold: rgba.raw (ImageMagick's own RGBA output of
picture 0), indices.raw and palette.raw (picture 1, top row first).
"""
import os
import struct
import subprocess
import sys


def convert(*args):
    return subprocess.run(['convert', *args], check=True, capture_output=True).stdout


def picture(width, height, fmt, pixels, palette=b''):
    data = struct.pack('<HHIII', width, height, fmt, len(pixels), len(palette)) + pixels + palette
    return data + b'\0' * (-len(data) % 4)


def bmp_indexed(data):
    """Indices (top row first) and the colour table of an 8-bit BMP."""
    if data[:2] != b'BM':
        raise SystemExit('not a BMP')
    offset, = struct.unpack_from('<I', data, 10)
    header, width, height, _, bits = struct.unpack_from('<IiiHH', data, 14)
    if bits != 8:
        raise SystemExit('ImageMagick wrote %d bits per pixel, not 8' % bits)
    colours, = struct.unpack_from('<I', data, 46)
    colours = colours or 256
    table = data[14 + header:14 + header + 4 * colours]
    palette = bytearray()
    for i in range(256):
        if i < colours:
            b, g, r = table[4 * i:4 * i + 3]
            palette += bytes((r, g, b, 255))
        else:
            palette += bytes((0, 0, 0, 255))
    stride = (width + 3) & ~3
    rows = [data[offset + y * stride:offset + y * stride + width] for y in range(abs(height))]
    if height > 0:
        rows.reverse()
    return b''.join(rows), bytes(palette)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    rgba = convert('-size', '64x64', 'gradient:#FF2000-#10C0F0',
                   '(', '-size', '64x64', 'gradient:white-black', '-rotate', '90', ')',
                   '-alpha', 'off', '-compose', 'CopyOpacity', '-composite', '-depth', '8', 'RGBA:-')
    if len(rgba) != 64 * 64 * 4:
        raise SystemExit('unexpected RGBA size %d' % len(rgba))
    bmp = convert('-size', '64x64', 'gradient:#00FF00-#FF00FF',
                  '(', '-size', '64x64', 'gradient:#0000FF-#FFFF00', '-rotate', '90', ')',
                  '-compose', 'Multiply', '-composite', '-swirl', '180', '-colors', '200',
                  '-type', 'Palette', 'BMP3:-')
    indices, palette = bmp_indexed(bmp)
    pack = b'PTX1' + struct.pack('<I', 4)
    pack += picture(64, 64, 0x04, rgba)
    pack += picture(64, 64, 0x24, indices, palette)
    pack += picture(16, 16, 0x02, bytes(16 * 16 * 2))
    pack += picture(48, 64, 0x02, bytes(48 * 64 * 2))
    for name, data in (('pictures.ptx', pack), ('rgba.raw', rgba), ('indices.raw', indices),
                       ('palette.raw', palette)):
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
