#!/usr/bin/env python3
"""Writes sprite-system data (4-bit cells, characters, palettes) and what reading it must give.

    make_ss.py fixtures OUTDIR    the test sheet: OUTDIR/sheet.ss, OUTDIR/slots.expect,
                                  OUTDIR/picture.txt
    make_ss.py bench OUTDIR       OUTDIR/bench.ss (two 64-part characters) and
                                  OUTDIR/bench.pixels + OUTDIR/bench.stream (one cell's pixels and
                                  its compressed stream, for the decompressor benchmark)

Sheet layout (little-endian): header words +4 cell table offset, +12 character table offset,
+20 size of the sprite block; the 16 palettes of 16 colours follow the block. A cell is 4 bytes
(mirror width, mirror height, width, height in 8-pixel units) and the compressed pixels. A
character is an s16 part count and parts {s16 dx, s16 dy, u16 flags, s16 cell}.

The compressor is written here on its own: a flag byte for every eight items, bit 7 first; a
clear bit is a literal byte, a set bit a back reference byte (distance - 1) << 4 | (length - 2).
The test sheet's streams use every distance 1..16 with every length 2..17.

slots.expect: for each cell that unpacks, u32 cell, u32 class, u32 slot side, then the slot's
side x side / 2 bytes as the cell's blocks lie in it (bytes no block covers are 0).
picture.txt: the two-part character's parts (cell, x, mirrored), its texel rows (cell, row,
16 palette indices) and the colours of its palette.
"""
import random
import struct
import sys
from pathlib import Path

# Block k of a cell inside its slot, in block units (x, y), Morton order.
BLOCK_POS = [(0, 0), (0, 1), (1, 0), (1, 1), (0, 2), (0, 3), (1, 2), (1, 3),
             (2, 0), (2, 1), (3, 0), (3, 1), (2, 2), (2, 3), (3, 2), (3, 3)]
CLASS_SIDE = [16, 32, 64]


def compress(data, used=None):
    """Greedy: at each place the longest match within 16 bytes back (the nearest on a tie)."""
    items = []
    i = 0
    while i < len(data):
        best_len, best_d = 0, 0
        for d in range(1, min(16, i) + 1):
            n = 0
            while n < 17 and i + n < len(data) and data[i + n] == data[i + n - d]:
                n += 1
            if n > best_len:
                best_len, best_d = n, d
        if best_len >= 2:
            items.append(('ref', best_d, best_len))
            if used is not None:
                used.add((best_d, best_len))
            i += best_len
        else:
            items.append(('lit', data[i]))
            i += 1
    return items


def encode(items):
    out = bytearray()
    for g in range(0, len(items), 8):
        group = items[g:g + 8]
        flags = 0
        body = bytearray()
        for k, it in enumerate(group):
            if it[0] == 'ref':
                flags |= 0x80 >> k
                body.append((it[1] - 1) << 4 | (it[2] - 2))
            else:
                body.append(it[1])
        out.append(flags)
        out += body
    return bytes(out)


def planned_bytes(rng, size, plan):
    """Bytes whose greedy compression takes the planned (distance, length) references in turn:
    a copy of the bytes d back, then two fresh bytes that end the match."""
    data = bytearray(rng.randrange(256) for _ in range(16))
    while len(data) < size:
        if plan:
            d, n = plan[-1]
            if len(data) + n + 2 > size:
                break
            plan.pop()
            for _ in range(n):
                data.append(data[-d])
        data.append(rng.randrange(256))
        data.append(rng.randrange(256))
    while len(data) < size:
        data.append(rng.randrange(256))
    return bytes(data[:size])


def slot_image(pixels, w, h):
    """The cell's blocks laid into a slot of its class, as the drawing places them."""
    area = w * h
    cls = 0 if area <= 256 else 1 if area <= 1024 else 2
    side = CLASS_SIDE[cls]
    z = w if w < h else h
    blocks = (h // w) if w < h else (w // h)
    img = bytearray(side * side // 2)
    src = 0
    for k in range(blocks):
        bx, by = BLOCK_POS[k]
        for r in range(z):
            row = by * z + r
            col = bx * z // 2
            img[row * side // 2 + col: row * side // 2 + col + z // 2] = pixels[src:src + z // 2]
            src += z // 2
    return cls, side, bytes(img)


class Sheet:
    def __init__(self):
        self.cells = []   # (header bytes, stream)
        self.chars = []   # lists of (dx, dy, flags, cell)
        self.palettes = []

    def add_cell(self, w, h, stream, mirror_w=None, mirror_h=None):
        head = bytes([mirror_w if mirror_w is not None else w // 8,
                      mirror_h if mirror_h is not None else h // 8, w // 8, h // 8])
        self.cells.append(head + stream)
        return len(self.cells) - 1

    def build(self):
        header = 32
        cell_table = header
        cells_at = cell_table + 4 * len(self.cells)
        body = bytearray()
        offsets = []
        for c in self.cells:
            offsets.append(cells_at - cell_table + len(body))
            body += c
            body += bytes((-len(body)) % 4)
        char_table = cells_at + len(body)
        chars = bytearray()
        char_offsets = []
        chars_at = char_table + 4 * len(self.chars)
        for parts in self.chars:
            char_offsets.append(chars_at - char_table + len(chars))
            chars += struct.pack('<h', len(parts))
            for p in parts:
                chars += struct.pack('<hhHh', *p)
            chars += bytes((-len(chars)) % 4)
        size = chars_at + len(chars)
        out = bytearray(struct.pack('<8I', 0x31535356, cell_table, 0, char_table, 0, size, 0, 0))
        out += b''.join(struct.pack('<I', o) for o in offsets)
        out += body
        out += b''.join(struct.pack('<I', o) for o in char_offsets)
        out += chars
        assert len(out) == size
        for pal in self.palettes:
            out += b''.join(struct.pack('<H', c) for c in pal)
        return bytes(out)


def palettes(rng):
    pals = []
    for p in range(16):
        pal = [0]
        for c in range(1, 16):
            r, g, b = rng.randrange(32), rng.randrange(32), rng.randrange(32)
            pal.append(r | g << 5 | b << 10 | (0x8000 if (c + p) % 5 else 0))
        pals.append(pal)
    return pals


def fixtures(out):
    rng = random.Random(29)
    plan = [(d, n) for d in range(1, 17) for n in range(2, 18)]
    rng.shuffle(plan)
    sheet = Sheet()
    used = set()
    expect = bytearray()
    # (width, height, mirror width): every class, a stacked cell and a mirrored strip.
    shapes = [(16, 16, None), (32, 32, None), (16, 64, None), (64, 64, None), (32, 8, 4),
              (64, 64, None), (64, 64, None), (64, 32, None), (32, 64, None)]
    for w, h, mw in shapes:
        pixels = planned_bytes(rng, w * h // 2, plan)
        items = compress(pixels, used)
        cell = sheet.add_cell(w, h, encode(items), mirror_w=mw)
        cls, side, img = slot_image(pixels, w, h)
        expect += struct.pack('<3I', cell, cls, side) + img
    # A planned copy can merge with its neighbours into another match: plan the missed pairs
    # again in further cells until every pair is used.
    every = {(d, n) for d in range(1, 17) for n in range(2, 18)}
    for _ in range(8):
        if plan or used >= every:
            break
        plan = sorted(every - used)
        rng.shuffle(plan)
        pixels = planned_bytes(rng, 64 * 64 // 2, plan)
        cell = sheet.add_cell(64, 64, encode(compress(pixels, used)))
        cls, side, img = slot_image(pixels, 64, 64)
        expect += struct.pack('<3I', cell, cls, side) + img
    if plan or not used >= every:
        sys.exit('make_ss: the streams miss %d distance and length pairs' % len(every - used))

    # A final back reference that would write 16 bytes past the cell's size.
    pixels = bytearray(planned_bytes(rng, 64 * 64 // 2, []))
    pixels[-1] = pixels[-2]
    items = compress(bytes(pixels[:-1])) + [('ref', 1, 17)]
    overrun = sheet.add_cell(64, 64, encode(items))
    cls, side, img = slot_image(bytes(pixels), 64, 64)
    expect += struct.pack('<3I', overrun, cls, side) + img
    # References before the start of the output: at once, and two bytes back after one literal.
    damaged = sheet.add_cell(16, 16, bytes([0x80, 0x00]))
    short = sheet.add_cell(16, 16, bytes([0x40, 0x5A, 0x10]))
    # Blocks that leave the slot: 17 blocks, and a second block below a 64-texel slot.
    many = sheet.add_cell(8, 136, bytes([0] + [0] * 8) * 70)
    tall = sheet.add_cell(40, 80, bytes([0] + [0] * 8) * 200)

    # The picture: two parts of 16 x 16 texels, the second one 16 to the right and mirrored.
    pic_pixels = bytes(rng.randrange(256) for _ in range(128))
    pic_a = sheet.add_cell(16, 16, encode(compress(pic_pixels)))
    pic_pixels_b = bytes(rng.randrange(256) for _ in range(128))
    pic_b = sheet.add_cell(16, 16, encode(compress(pic_pixels_b)))

    # Character k draws cell k alone; then the picture character.
    for k in range(len(sheet.cells)):
        sheet.chars.append([(0, 0, 0, k)])
    picture_char = len(sheet.chars)
    sheet.chars.append([(0, 0, 0x20, pic_a), (-16, 0, 0x8020, pic_b)])
    sheet.palettes = palettes(rng)
    data = sheet.build()

    out.mkdir(parents=True, exist_ok=True)
    (out / 'sheet.ss').write_bytes(data)
    (out / 'slots.expect').write_bytes(bytes(expect))
    lines = ['cells %d %d' % (overrun, overrun),
             'damaged %d %d' % (damaged, short),
             'misfit %d %d' % (many, tall),
             'character %d' % picture_char]
    (out / 'sheet.txt').write_text('\n'.join(lines) + '\n')
    # The picture as a list of texel rows: part, x, y, palette, 16 nibbles (low nibble first).
    pic = ['palette 2', 'part %d 0 0' % pic_a, 'part %d 16 1' % pic_b]
    for part, px in ((pic_a, pic_pixels), (pic_b, pic_pixels_b)):
        for y in range(16):
            row = px[y * 8:(y + 1) * 8]
            pic.append('row %d %d %s' % (part, y, ' '.join('%d %d' % (b & 15, b >> 4) for b in row)))
    pic.append('colours ' + ' '.join('%d' % c for c in sheet.palettes[2]))
    (out / 'picture.txt').write_text('\n'.join(pic) + '\n')


def bench(out):
    rng = random.Random(7)
    sheet = Sheet()
    # Cells of 32 x 32 texels (class 1): 64 parts of one character each use their own cell, so a
    # cold cache unpacks 128 cells for the two characters.
    every = bytearray()
    for k in range(128):
        rows = []
        for y in range(32):
            run = bytes(rng.choice((0x11, 0x23, 0x45, 0x67, 0x89)) for _ in range(4))
            rows.append(run + bytes(rng.randrange(256) for _ in range(4)) + run[:4] + bytes(4))
        texels = b''.join(rows)
        every += texels
        sheet.add_cell(32, 32, encode(compress(texels)))
    for c in range(2):
        sheet.chars.append([(-20 if i % 8 else 160, -20 if i % 8 == 0 else 0, (i % 3) << 4, c * 64 + i)
                            for i in range(64)])
    sheet.palettes = palettes(rng)
    out.mkdir(parents=True, exist_ok=True)
    (out / 'bench.ss').write_bytes(sheet.build())
    # The decompressor's own benchmark: the 128 cells' pixels as one large cell.
    big = bytes(every)
    assert len(big) == 65536
    (out / 'bench.pixels').write_bytes(big)
    (out / 'bench.stream').write_bytes(encode(compress(big)))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ('fixtures', 'bench'):
        sys.exit(__doc__)
    out = Path(sys.argv[2])
    if sys.argv[1] == 'fixtures':
        fixtures(out)
    else:
        bench(out)


if __name__ == '__main__':
    main()
