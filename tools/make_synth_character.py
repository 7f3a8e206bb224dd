#!/usr/bin/env python3
"""Writes a synthetic fighter from a short JSON description, as the game keeps it in memory.

usage: make_synth_character.py [--base ADDRESS] DESCRIPTION.json OUTPUT.bin
       make_synth_character.py [--base ADDRESS] --dir DESCRIPTIONS_DIR OUTPUT_DIR

The image is meant to lie at module address ADDRESS (default 0). Its layout:

  +0     the 64-byte character data record: +20 the animation block A and +24 the box block B
         (module addresses, ADDRESS + offset), +32..+44 the four data words
  +64    the five rate records (jump, walk, dash, roll, run), 64 bytes each: up to 16 s32
  A      the animation block: [A] the offset (from A) of the group list; one s32 per group, the
         offset (from A) of its frame list; one s32 per animation, the offset (from A) of its
         first 20-byte frame; a frame whose flags have 0x80 is followed by a jump record whose
         first s32 is the offset (from A) of the frame the animation goes on at
  B      the box block: [B] the offset (from B) of the frame attribute table (4-byte entries),
         [B+4] of the box-set table (8-byte records), [B+8] of a list of five s32 offsets (from
         B) of the box tables; table 3 holds 8-byte push boxes, table 4 32-byte attack records

Only the two block addresses of the record depend on ADDRESS: an image made for address 0 is
moved by adding the address it is put at to the words at +20 and +24.

Description (every key optional):
  {"words": [w0, w1, w2, w3],
   "rates": [[s32, ...], ... five lists],
   "groups": [[animation, ...], ...]     animation: a list of frames
   "group_sizes": [n, ...]               frame-list lengths; entries past the described
                                         animations start at the group's animation 0
   "attributes": [[b0, b1, b2, b3], ...],
   "box_sets": [[8 bytes], ...],
   "box_tables": [[record, ...], ... five tables]}
A record: a list of bytes, or {"box": [x, y, half width, half height]} (8 bytes: s16, s16, u16,
u16), with "attack": {"byte": value, ...} for a 32-byte attack record whose bytes 8-31 are 0
unless given (negative values are stored as signed bytes).
A frame: {"time", "flags", "shift", "marker", "b4" (s16), "event" (default 0xFFFF), "box_set",
"opp_clear", "attr", "foot", "voice", "b13", "b14", "rest" (5 bytes), "jump": [group, animation,
frame]}; "jump" sets flag 0x80 and adds the jump record, a 0x80 without "jump" is refused.
"""
import json
import os
import struct
import sys

RECORD_SIZE = 64
RATE_SIZE = 64
RATE_COUNT = 5
FRAME_SIZE = 20
BOX_TABLES = 5


class Error(Exception):
    pass


def align(n, a=16):
    return (n + a - 1) // a * a


def u8(v, what):
    if not 0 <= v <= 255:
        raise Error(f"{what}: {v} is not a byte")
    return v


def frame_bytes(f, where):
    flags = f.get("flags", 0)
    if "jump" in f:
        flags |= 0x80
    elif flags & 0x80:
        raise Error(f"{where}: flag 0x80 without a jump")
    rest = f.get("rest", [0] * 5)
    if len(rest) != 5:
        raise Error(f"{where}: rest holds 5 bytes")
    return struct.pack("<BBbBhHBBBBBBB5B", u8(f.get("time", 1), where), u8(flags, where), f.get("shift", 0),
                       u8(f.get("marker", 0), where), f.get("b4", 0), f.get("event", 0xFFFF),
                       u8(f.get("box_set", 0), where), u8(f.get("opp_clear", 0), where),
                       u8(f.get("attr", 0), where), u8(f.get("foot", 0), where), u8(f.get("voice", 0), where),
                       u8(f.get("b13", 0), where), u8(f.get("b14", 0), where), *rest)


def animation_block(groups, sizes):
    """The block's bytes; offsets are from its start."""
    sizes = list(sizes) + [len(g) for g in groups[len(sizes):]]
    if any(n < len(g) for n, g in zip(sizes, groups)):
        raise Error("a group size below the animations described")
    group_list = 4
    frame_lists = group_list + 4 * len(groups)
    offsets = []  # per group, per animation, per frame: offset of the frame
    lists = []
    at = frame_lists
    for n in sizes[:len(groups)]:
        lists.append(at)
        at += 4 * n
    at = align(at, 4)
    for gi, g in enumerate(groups):
        per_anim = []
        for ai, anim in enumerate(g):
            if not anim:
                raise Error(f"animation {gi}/{ai} has no frame")
            per_frame = []
            for f in anim:
                per_frame.append(at)
                at += FRAME_SIZE * (2 if "jump" in f or f.get("flags", 0) & 0x80 else 1)
            per_anim.append(per_frame)
        offsets.append(per_anim)
    out = bytearray(at)
    struct.pack_into("<i", out, 0, group_list)
    for gi, g in enumerate(groups):
        struct.pack_into("<i", out, group_list + 4 * gi, lists[gi])
        for ai in range(len(g), sizes[gi]):
            struct.pack_into("<i", out, lists[gi] + 4 * ai, offsets[gi][0][0])
        for ai, anim in enumerate(g):
            struct.pack_into("<i", out, lists[gi] + 4 * ai, offsets[gi][ai][0])
            for fi, f in enumerate(anim):
                where = f"frame {gi}/{ai}/{fi}"
                o = offsets[gi][ai][fi]
                out[o:o + FRAME_SIZE] = frame_bytes(f, where)
                if "jump" in f:
                    tg, ta, tf = f["jump"]
                    try:
                        target = offsets[tg][ta][tf]
                    except (IndexError, TypeError):
                        raise Error(f"{where}: jump to {tg}/{ta}/{tf}, which does not exist")
                    struct.pack_into("<i", out, o + FRAME_SIZE, target)
    return bytes(out)


def record_bytes(r, where):
    if isinstance(r, list):
        return bytes(r)
    x, y, w, h = r["box"]
    out = bytearray(struct.pack("<hhHH", x, y, w, h))
    if "attack" in r:
        out += bytes(24)
        for k, v in r["attack"].items():
            i = int(k)
            if not 8 <= i <= 31 or not -128 <= v <= 255:
                raise Error(f"{where}: attack byte {k} = {v}")
            out[i] = v & 0xFF
    return bytes(out)


def box_block(attributes, box_sets, box_tables):
    if len(box_tables) != BOX_TABLES:
        raise Error("box_tables holds five tables")
    head = 12
    table_list = head
    at = table_list + 4 * BOX_TABLES
    attr_at = at
    at += 4 * max(1, len(attributes))
    sets_at = align(at, 8)
    at = sets_at + 8 * max(1, len(box_sets))
    box_tables = [[record_bytes(r, f"box table {ti} record {ri}") for ri, r in enumerate(t)]
                  for ti, t in enumerate(box_tables)]
    tables_at = []
    for t in box_tables:
        at = align(at, 4)
        tables_at.append(at)
        at += sum(len(r) for r in t) or 4
    out = bytearray(align(at, 4))
    struct.pack_into("<iii", out, 0, attr_at, sets_at, table_list)
    for i, a in enumerate(attributes):
        if len(a) != 4:
            raise Error(f"attribute {i} holds 4 bytes")
        out[attr_at + 4 * i:attr_at + 4 * i + 4] = bytes(a)
    for i, b in enumerate(box_sets):
        if len(b) != 8:
            raise Error(f"box set {i} holds 8 bytes")
        out[sets_at + 8 * i:sets_at + 8 * i + 8] = bytes(b)
    for ti, t in enumerate(box_tables):
        struct.pack_into("<i", out, table_list + 4 * ti, tables_at[ti])
        o = tables_at[ti]
        for r in t:
            out[o:o + len(r)] = r
            o += len(r)
    return bytes(out)


def character(desc, base):
    words = desc.get("words", [0, 0, 0, 0])
    rates = desc.get("rates", [[]] * RATE_COUNT)
    if len(words) != 4 or len(rates) != RATE_COUNT or any(len(r) > RATE_SIZE // 4 for r in rates):
        raise Error("four words and five rate records of at most 16 values")
    anim = animation_block(desc.get("groups", [[[{}]]]), desc.get("group_sizes", []))
    boxes = box_block(desc.get("attributes", []), desc.get("box_sets", []),
                      desc.get("box_tables", [[[0] * 8]] * BOX_TABLES))
    a = align(RECORD_SIZE + RATE_COUNT * RATE_SIZE)
    b = align(a + len(anim))
    out = bytearray(b + len(boxes))
    struct.pack_into("<II", out, 20, (base + a) & 0xFFFFFFFF, (base + b) & 0xFFFFFFFF)
    struct.pack_into("<4I", out, 32, *[w & 0xFFFFFFFF for w in words])
    for i, r in enumerate(rates):
        struct.pack_into(f"<{len(r)}i", out, RECORD_SIZE + RATE_SIZE * i, *r)
    out[a:a + len(anim)] = anim
    out[b:b + len(boxes)] = boxes
    return bytes(out)


def write(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main(argv):
    args = list(argv[1:])
    base = 0
    if len(args) >= 2 and args[0] == "--base":
        base = int(args[1], 0)
        del args[:2]
    try:
        if len(args) == 3 and args[0] == "--dir":
            src, dst = args[1], args[2]
            os.makedirs(dst, exist_ok=True)
            for name in sorted(os.listdir(src)):
                if name.endswith(".json"):
                    with open(os.path.join(src, name), encoding="utf-8") as f:
                        data = character(json.load(f), base)
                    write(os.path.join(dst, name[:-5] + ".bin"), data)
            return 0
        if len(args) != 2:
            sys.stderr.write(__doc__)
            return 2
        with open(args[0], encoding="utf-8") as f:
            write(args[1], character(json.load(f), base))
        return 0
    except (Error, ValueError, KeyError, struct.error) as e:
        sys.stderr.write(f"make_synth_character: {e}\n")
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
