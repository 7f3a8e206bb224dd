#!/usr/bin/env python3
"""Writes TIM2 pictures from short descriptions, with where their parts must be found.

    make_tim2.py <out-dir>

Each case NAME.tm2 is listed in tim2.expect as one line:
    NAME accepted picture-offset pixel-offset next-picture-offset
accepted is 1 when the header check (and so the texture creation) takes the file; the offsets are
from the file's start to the first picture header, to its pixel data and to the header after
the first picture (stepping by the total-size field). The layout follows the
published format: a 16-byte file header, then per picture a 48-byte header, a mipmap header when
there are two or more levels, an extension header, the pixel data and the colour table, each part
aligned to 16 bytes (alignment byte 0) or 128 bytes (any other value).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from model_files import u16, u32  # noqa: E402

PIXEL_BYTES = {1: lambda n: 2 * n, 2: lambda n: 3 * n, 3: lambda n: 4 * n, 4: lambda n: n // 2, 5: lambda n: n}


def aligned(n, unit):
    return (n + unit - 1) // unit * unit


def picture(unit, image_type=5, width=8, height=4, mipmaps=1, extension=0, clut_type=3):
    """One picture: its bytes and the offset of its pixel data from its header."""
    pixels = bytes((i * 7 + 1) & 255 for i in range(PIXEL_BYTES[image_type](width * height)))
    colours = 256 if image_type == 5 else 16 if image_type == 4 else 0
    clut = bytes(i & 255 for i in range(colours * (clut_type + 1)))
    head = aligned(48, unit)
    if mipmaps >= 2:
        head += 128 if unit == 128 else (32 if mipmaps <= 4 else 48)
    header_bytes = head + extension
    head = aligned(header_bytes, unit)
    total = head + len(pixels) + len(clut)
    h = u32(total) + u32(len(clut)) + u32(len(pixels)) + u16(header_bytes) + u16(colours)
    h += bytes((0, mipmaps, clut_type if colours else 0, image_type)) + u16(width) + u16(height)
    h += bytes(24)
    body = h + bytes(head - 48) + pixels + clut
    return body, head


def tim2(version, align, pictures):
    unit = 16 if align == 0 else 128
    head = b'TIM2' + bytes((version, align)) + u16(len(pictures)) + bytes(8)
    head += bytes(aligned(16, unit) - 16)
    return head + b''.join(pictures), unit


CASES = [
    # name, version, alignment byte, pictures (keyword arguments each)
    ('v3_align7', 3, 7, [{}]),
    ('v4_align7_two', 4, 7, [{}, {}]),
    ('v4_align7', 4, 7, [{}]),
    ('v4_align1', 4, 1, [{'mipmaps': 3}]),
    ('v3_two', 3, 0, [{}, {}]),
    ('v5', 5, 0, [{}]),
    ('plain48', 4, 0, [{}]),
    ('extension64', 4, 0, [{'extension': 16}]),
    ('mip3_80', 4, 0, [{'mipmaps': 3}]),
    ('mip5', 3, 0, [{'mipmaps': 5, 'image_type': 1}]),
    ('mip3_extension', 4, 0, [{'mipmaps': 3, 'extension': 8, 'image_type': 3}]),
    ('align128_extension', 3, 1, [{'extension': 100, 'image_type': 4}]),
]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    lines = []
    for name, version, align, pics in CASES:
        unit = 16 if align == 0 else 128
        made = [picture(unit, **p) for p in pics]
        data, unit = tim2(version, align, [b for b, _ in made])
        accepted = int(version in (3, 4) and not (version == 4 and align > 1) and len(pics) == 1)
        with open(os.path.join(out, name + '.tm2'), 'wb') as f:
            f.write(data)
        lines.append('%s %d %d %d %d\n' % (name, accepted, unit, unit + made[0][1], unit + len(made[0][0])))
    with open(os.path.join(out, 'tim2.expect'), 'w') as f:
        f.writelines(lines)


if __name__ == '__main__':
    main()
