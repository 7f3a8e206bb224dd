#!/usr/bin/env python3
"""Writes scene blocks as the scene loaders find them in the free work area, for tests.

    make_scene_block.py OUT_FILE

A scene block (expanded by Meltw into the start of the free area) holds a texture table of
16-byte entries {s16 width, s16 height, u32 flags, u32 picture offset, u16, s16 palette tag}
ending at a width of 0, pictures, and a model block: {u32 AMO, u32 AHI, u32 flag words} addresses
as built for BUILT_FOR (the loader moves them), the flag words at +32, the AMO image after them
(at +64 for up to eight models) and the AHI block after it. Demo scenes also read member blocks
(six of 0x15000 bytes at 0x758000, each a table of u32 picture offsets), the mode-select faces
(0x236000) and the select faces (0x2E9000), tables of u32 offsets to Meltw streams.

OUT_FILE is a layout: records {u32 offset in the free area, u32 length, bytes}, here the packed
scene block at PACKED_OFFSET, the member blocks and the two face tables. The pictures of the
member blocks and face tables are one word each: 0xA000 + 16 x block + picture, 0xB000 + face,
0xC000 + select face; the scene's texture entries 1-7 receive them at 0x2000 + 0x100 x entry.
The AHI block holds FOREST (tree roots 0 and 3; make_ahi.py's node records).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_ahi  # noqa: E402
import make_amo  # noqa: E402
import make_meltw  # noqa: E402
from model_files import chunk, u32  # noqa: E402

BUILT_FOR = 0x10000000
BLOCK_OFFSET = 0x4000
PACKED_OFFSET = 0x400000
MEMBER_BLOCKS, MEMBER_BLOCK_SIZE = 0x758000, 0x15000
MODE_FACES, SELECT_FACES = 0x236000, 0x2E9000

FOREST = [make_ahi.model(10, child=1, translation=(1.0, 2.0, 3.0)),
          make_ahi.model(11, sibling=2, translation=(0.0, 4.0, 0.0), mesh=0),
          make_ahi.model(12, translation=(5.0, 0.0, 0.0)),
          make_ahi.model(13, translation=(0.0, 0.0, -2.0))]
ROOTS = [0, 3]


def texture_entry(width, flags, picture, tag=0):
    return struct.pack("<hhIIHh", width, width, flags, picture, 0, tag)


def material(diffuse_red, texture_record):
    data = bytearray(260)
    struct.pack_into("<f", data, 16, diffuse_red)
    if texture_record is not None:
        struct.pack_into("<I", data, 52, 1)
        struct.pack_into("<I", data, 256, texture_record)
    return chunk(0x10, 0, bytes(data))


def amo_image():
    """One textured triangle mesh of material 1; material 0 uses texture record 0 (scene texture 1)."""
    models = chunk(0x1, 1, make_amo.model_chunk(make_amo.mesh(materials=(1,))))
    materials = chunk(0x2, 2, material(0.5, 0) + material(1.5, None))
    textures = chunk(0x4, 1, chunk(0x20, 0, u32(1)))
    return chunk(0x7, 3, models + materials + textures)


def model_block(flag_words, amo=None, ahi=None, forest=None, roots=None):
    """The model block's head, flag words, AMO image and AHI block (by default the test scene's;
    FOREST and ROOTS give another hierarchy for the default AHI)."""
    amo = amo if amo is not None else amo_image()
    ahi = ahi if ahi is not None else make_ahi.block(forest or FOREST, roots or ROOTS, 1)
    built = BUILT_FOR + BLOCK_OFFSET
    flags = b"".join(u32(f) for f in flag_words)
    flags = flags.ljust(max(32, (len(flags) + 15) // 16 * 16), b"\0")  # the AMO image follows them
    at = 32 + len(flags)
    head = struct.pack("<III", built + at, built + at + len(amo), built + 32).ljust(32, b"\0")
    return head + flags + amo + ahi


def scene_block():
    table = texture_entry(32, 0x04, 0x1000)
    table += b"".join(texture_entry(32, 0x40000, 0x2000 + 0x100 * e) for e in range(1, 8))
    block = bytearray(BLOCK_OFFSET)
    block[:len(table)] = table
    block[0x1000:0x2000] = bytes((i * 7) & 0xFF for i in range(0x1000))
    return bytes(block) + model_block([1])


def picture_table(words):
    """A table of u32 offsets, one a picture, each a Meltw stream of one word."""
    streams = [make_meltw.encode(struct.pack("<H", w)) for w in words]
    at = 4 * len(words)
    offsets, body = [], b""
    for s in streams:
        offsets.append(at + len(body))
        body += s
    return b"".join(u32(o) for o in offsets) + body


def layout():
    records = [(PACKED_OFFSET, make_meltw.encode(scene_block()))]
    members = b""
    for m in range(6):
        members += picture_table([0xA000 + 16 * m + w for w in range(4)]).ljust(MEMBER_BLOCK_SIZE, b"\0")
    records.append((MEMBER_BLOCKS, members))
    records.append((MODE_FACES, picture_table([0xB000 + v for v in range(7)])))
    records.append((SELECT_FACES, picture_table([0xC000 + i for i in range(4)])))
    return b"".join(u32(o) + u32(len(d)) + d for o, d in records)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], "wb") as f:
        f.write(layout())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
