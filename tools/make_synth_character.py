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
         first s32 is the offset (from A) of the frame the animation goes on at. With object
         animations the group list starts at A+16 and [A+12] is the offset (from A) of the
         object animation table: one s32 per object animation, the offset (from A) of its first
         8-byte frame (time, flags, byte 2, marker, s16 cell, s16 event); a frame whose flags
         have 0x80 is followed by an 8-byte loop record whose first s32 is the offset (from A)
         of the frame the animation goes on at
  B      the box block: [B] the offset (from B) of the frame attribute table (4-byte entries),
         [B+4] of the box-set table (8-byte records), [B+8] of a list of five s32 offsets (from
         B) of the box tables; table 3 holds 8-byte push boxes, table 4 32-byte attack records;
         [B+12] 0; [B+16] the offset (from B) of the catch-position table, 0 without one: 48
         s32 offsets (from B), one per opponent character id, of that opponent's 8-byte records,
         the thrower's frame byte 16 choosing the record; [B+20] 0; [B+24] the offset (from
         B) of the body-point table, 0 without one: 16-byte records by a frame's byte 17, each
         four points {s16 dx, s16 dy} (where the burning flames sit)
  shells with "shells": [A+8] the offset (from A) of the shell animation table (one s32 per
         shell animation, the offset from A of its first 20-byte frame; a frame whose flags have
         0x80 is followed by a 20-byte loop record whose first s32 is the offset from A of the
         frame it goes on at); the box block's table list moves to B+32 and [B+28] is the
         offset (from B) of the shell kind table: one s32 per kind, the offset (from B) of its
         list of 12-byte hit records, one per value of hits left from 0, each three s32 offsets
         (from B) of a box-set table (8-byte entries, byte 0 the box), a box table (8-byte boxes)
         and an attack table (32-byte records)
  items with "dropped_items" and "worn_items" (a fighter without shells; fighter 0x08's mask and
         nails): the group list starts at A+20; [A+8] the offset (from A) of the dropped-item
         table (object animations: mask falling, lying, nails falling, lying); [A+16] the offset
         (from A) of two s32, the offsets (from A) of the worn nails' and the worn mask's tables
         (object animations). With "nail_less_boxes" and "item_lookup" the box block's table
         list moves to B+36 and [B+32] is the offset (from B) of two s32: the offset (from B) of
         the nail-less box set (five s32 offsets from B of its box tables, in the order of the
         list at [B+8]) and that of the frame lookup L, whose 4-byte entry for frame bytes 18 and
         19 is at L + byte 18 x 1024 + byte 19 x 4: u16 nails animation, u16 mask animation

Throw data: a throw range is an attack record of table 4 (its box at bytes 0-7); a throw box is
a record of table 3 named by byte 4 of a box set; caught poses are the frames of animation 0 of
group 1, 20 bytes apart, pose n the n-th.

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
   "box_tables": [[record, ...], ... five tables],
   "jump": [[x speed, y speed, x accel, y accel] x 3]   straight, forward, back: rate record 0
   "walk": [forward, back]                             rate record 1
   "dash": [[x speed, y speed, x accel, y accel] x 2]  forward and back dash: rate record 2
   "run": speed                                        rate record 4
   "body_points": [[[dx, dy] x 4], ...]  the body-point records, numbered from 0
   "catch_positions": {"CC": [[dx, dy, flip, relation, pose, rotation], ...], ...}
                                         by opponent character id (decimal or 0x..); other ids
                                         read one zero record
   "caught_poses": [frame, ...],         animation 0 of group 1, frames without "jump"
   "objects": [[object frame, ...], ...]  the object animations, numbered from 0
   "dropped_items": [[object frame, ...] x 4]          the dropped-item table
   "worn_items": {"nails": [[object frame, ...], ...], "mask": [...]}   the worn-item tables
   "nail_less_boxes": [[record, ...], ... five tables]  the nail-less box set
   "item_lookup": [[byte 18, byte 19, nails, mask], ...]  the frame lookup's entries (others 0)
   "shells": {"animations": [[shell frame, ...], ...],   numbered from 0
              "tables": [{"sets": [[8 bytes], ...], "boxes": [record, ...],
                          "attacks": [record, ...]}, ...],
              "kinds": [[table number by hits left, ...], ...]}}
A named rate key and a non-empty "rates" list for the same record are refused.
A record: a list of bytes, or {"box": [x, y, half width, half height]} (8 bytes: s16, s16, u16,
u16), with "attack": {"byte": value, ...} for a 32-byte attack record whose bytes 8-31 are 0
unless given (negative values are stored as signed bytes).
A frame: {"time", "flags", "shift", "marker", "b4" (s16), "event" (default 0xFFFF), "box_set",
"opp_clear", "attr", "foot", "voice", "b13", "b14", "rest" (5 bytes), "catch" (byte 16: the catch
position record of a throw), "jump": [group, animation, frame]}; "jump" sets flag 0x80 and adds the
jump record, a 0x80 without "jump" is refused.
An object frame: {"time" (default 1), "flags" (0x40 holds), "b2", "marker", "cell" (s16),
"event" (s16, default -1), "link": n}; "link" sets flag 0x80 and adds the loop record to frame n
of the same animation, a 0x80 without "link" is refused.
A shell frame: the keys of a frame ("attack" for byte 9 in place of "opp_clear") with "link": n
in place of "jump": the loop record goes on at frame n of the same animation.
"""
import json
import os
import struct
import sys

RECORD_SIZE = 64
CHARACTERS = 48
CATCH_RECORD = 8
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
    rest = list(f.get("rest", [0] * 5))
    if len(rest) != 5:
        raise Error(f"{where}: rest holds 5 bytes")
    if "catch" in f:
        rest[1] = u8(f["catch"], where)
    return struct.pack("<BBbBhHBBBBBBB5B", u8(f.get("time", 1), where), u8(flags, where), f.get("shift", 0),
                       u8(f.get("marker", 0), where), f.get("b4", 0), f.get("event", 0xFFFF),
                       u8(f.get("box_set", 0), where), u8(f.get("opp_clear", 0), where),
                       u8(f.get("attr", 0), where), u8(f.get("foot", 0), where), u8(f.get("voice", 0), where),
                       u8(f.get("b13", 0), where), u8(f.get("b14", 0), where), *rest)


OBJECT_FRAME = 8


def object_frame_bytes(f, where):
    flags = f.get("flags", 0)
    if "link" in f:
        flags |= 0x80
    elif flags & 0x80:
        raise Error(f"{where}: flag 0x80 without a link")
    return struct.pack("<BBBBhh", u8(f.get("time", 1), where), u8(flags, where), u8(f.get("b2", 0), where),
                       u8(f.get("marker", 0), where), f.get("cell", 0), f.get("event", -1))


def linked_animations(animations, at, size, encode, what):
    """An animation table and its frames, laid out from block offset `at`: the bytes and the
    table's offset. A frame with "link": n is followed by a loop record of `size` bytes whose first
    s32 is the offset of frame n of the same animation."""
    table = at
    at += 4 * len(animations)
    starts = []
    for n, anim in enumerate(animations):
        if not anim:
            raise Error(f"{what} animation {n} has no frame")
        frames = []
        for f in anim:
            frames.append(at)
            at += size * (2 if "link" in f else 1)
        starts.append(frames)
    out = bytearray(at - table)
    for n, anim in enumerate(animations):
        struct.pack_into("<i", out, 4 * n, starts[n][0])
        for i, f in enumerate(anim):
            where = f"{what} frame {n}/{i}"
            o = starts[n][i] - table
            out[o:o + size] = encode(f, where)
            if "link" in f:
                if not isinstance(f["link"], int) or not 0 <= f["link"] < len(anim):
                    raise Error(f"{where}: link to frame {f['link']}, which does not exist")
                struct.pack_into("<i", out, o + size, starts[n][f["link"]])
    return bytes(out), table


def object_animations(objects, at):
    return linked_animations(objects, at, OBJECT_FRAME, object_frame_bytes, "object")


def shell_frame(f, where):
    g = {k: v for k, v in f.items() if k not in ("link", "attack")}
    if "attack" in f:
        g["opp_clear"] = f["attack"]
    if "link" in f:
        g["jump"] = f["link"]
    return frame_bytes(g, where)


def shell_animations(animations, at):
    return linked_animations(animations, at, FRAME_SIZE, shell_frame, "shell")


ITEM_HEADER = 20  # with item tables the group list starts past the words +0..+16


def animation_block(groups, sizes, objects=None, shells=None, items=None):
    """The block's bytes; offsets are from its start. ITEMS: {"dropped": [4 object animations],
    "worn": {"nails": [...], "mask": [...]}}."""
    sizes = list(sizes) + [len(g) for g in groups[len(sizes):]]
    if any(n < len(g) for n, g in zip(sizes, groups)):
        raise Error("a group size below the animations described")
    if items and shells:
        raise Error("dropped items and shells both want [A+8]")
    group_list = ITEM_HEADER if items else 16 if objects or shells else 4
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
    if objects:
        tail, table = object_animations(objects, len(out))
        struct.pack_into("<i", out, 12, table)
        out += tail
    if shells:
        tail, table = shell_animations(shells, len(out))
        struct.pack_into("<i", out, 8, table)
        out += tail
    if items:
        # The dropped items' table at [A+8]; the worn items' two tables through [A+16].
        dropped = items.get("dropped") or []
        if len(dropped) != 4:
            raise Error("dropped_items holds four animations: mask falling, lying, nails falling, lying")
        tail, table = object_animations(dropped, len(out))
        struct.pack_into("<i", out, 8, table)
        out += tail
        tables = []
        for key in ("nails", "mask"):
            if not items.get("worn", {}).get(key):
                raise Error(f"worn_items: no {key} animations")
            tail, table = object_animations(items["worn"][key], len(out))
            tables.append(table)
            out += tail
        struct.pack_into("<i", out, 16, len(out))
        out += struct.pack("<ii", *tables)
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


def catch_records(positions):
    """Per opponent character id, its records' bytes."""
    out = {}
    for key, records in positions.items():
        c = int(key, 0)
        if not 0 <= c < CHARACTERS:
            raise Error(f"catch_positions: character {key} is not 0-47")
        if c in out:
            raise Error(f"catch_positions: character {key} given twice")
        data = bytearray()
        for i, r in enumerate(records):
            if len(r) != 6:
                raise Error(f"catch_positions {key} record {i}: dx, dy, flip, relation, pose, rotation")
            dx, dy, *b = r
            where = f"catch_positions {key} record {i}"
            data += struct.pack("<hhBBBB", dx, dy, *[u8(v, where) for v in b])
        if not data:
            raise Error(f"catch_positions {key}: no record")
        out[c] = bytes(data)
    return out


def body_point_bytes(records):
    data = bytearray()
    for i, r in enumerate(records):
        if len(r) != 4 or any(len(pt) != 2 for pt in r):
            raise Error(f"body_points record {i}: four [dx, dy] points")
        data += b"".join(struct.pack("<hh", dx, dy) for dx, dy in r)
    return bytes(data)


HIT_RECORD = 12


def shell_hit_data(hits, at):
    """The shell kind table, hit-record lists and their tables, laid out from block offset `at`
    (4-aligned): the bytes and the kind table's offset."""
    tables = hits.get("tables", [])
    kinds = hits.get("kinds", [])
    kind_at = at
    at += 4 * len(kinds)
    lists_at = []
    for k in kinds:
        if not k:
            raise Error("a shell kind without hit records")
        lists_at.append(at)
        at += HIT_RECORD * len(k)
    parts = []  # per table: three offsets
    blobs = []
    for ti, t in enumerate(tables):
        offs = []
        for key in ("sets", "boxes", "attacks"):
            rows = t.get(key, [])
            data = b"".join(bytes(r) if key == "sets" else record_bytes(r, f"shell table {ti} {key}") for r in rows)
            if key == "sets" and any(len(r) != 8 for r in rows):
                raise Error(f"shell table {ti}: a box-set entry holds 8 bytes")
            offs.append(at)
            blobs.append((at, data or bytes(8)))
            at = align(at + max(8, len(data)), 4)
        parts.append(offs)
    out = bytearray(at - kind_at)
    for ki, k in enumerate(kinds):
        struct.pack_into("<i", out, 4 * ki, lists_at[ki])
        for hi, t in enumerate(k):
            if not 0 <= t < len(tables):
                raise Error(f"shell kind {ki} hits {hi}: table {t}, which does not exist")
            struct.pack_into("<3i", out, lists_at[ki] - kind_at + HIT_RECORD * hi, *parts[t])
    for o, data in blobs:
        out[o - kind_at:o - kind_at + len(data)] = data
    return bytes(out), kind_at


LOOKUP_ROW = 1024  # the frame lookup: byte 18 selects a row of 256 4-byte entries


def item_boxes(items, at):
    """The nail-less box set, its tables and the frame lookup laid out from block offset `at`
    (4-aligned): the bytes, whose first two s32 are the set's and the lookup's offsets."""
    tables = items.get("nail_less") or []
    if len(tables) != BOX_TABLES:
        raise Error("nail_less_boxes holds five tables")
    entries = items.get("lookup") or []
    for e in entries:
        if len(e) != 4 or not all(0 <= v <= 255 for v in e[:2]) or not all(0 <= v <= 0xFFFF for v in e[2:]):
            raise Error(f"item_lookup entry {e}: byte 18, byte 19, nails and mask animations")
    set_at = at + 8
    tables_at = set_at + 4 * BOX_TABLES
    data = [b"".join(record_bytes(r, f"nail-less box table {ti} record {ri}") for ri, r in enumerate(t)) or bytes(4)
            for ti, t in enumerate(tables)]
    offsets = []
    o = tables_at
    for d in data:
        offsets.append(o)
        o = align(o + len(d), 4)
    lookup_at = o
    rows = 1 + max([e[0] for e in entries], default=0)
    out = bytearray(lookup_at + LOOKUP_ROW * rows - at)
    struct.pack_into("<ii", out, 0, set_at, lookup_at)
    struct.pack_into(f"<{BOX_TABLES}i", out, set_at - at, *offsets)
    for off, d in zip(offsets, data):
        out[off - at:off - at + len(d)] = d
    for b18, b19, nails, mask in entries:
        struct.pack_into("<HH", out, lookup_at - at + LOOKUP_ROW * b18 + 4 * b19, nails, mask)
    return bytes(out)


def box_block(attributes, box_sets, box_tables, positions=None, body_points=None, shell_hits=None, items=None):
    if len(box_tables) != BOX_TABLES:
        raise Error("box_tables holds five tables")
    # [B+24] the body points; with shells [B+28] their kind table; with items [B+32] their block;
    # the table list after them.
    head = 36 if items else 32 if shell_hits else 28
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
    catch_at = 0
    catch = catch_records(positions) if positions else {}
    if catch:
        catch_at = align(at, 4)
        at = catch_at + 4 * CHARACTERS
        zero_at = at
        at += CATCH_RECORD
        record_at = {}
        for c in sorted(catch):
            record_at[c] = at
            at += len(catch[c])
    points = body_point_bytes(body_points or [])
    points_at = 0
    if points:
        points_at = align(at, 4)
        at = points_at + len(points)
    out = bytearray(align(at, 4))
    struct.pack_into("<iiiiiii", out, 0, attr_at, sets_at, table_list, 0, catch_at, 0, points_at)
    out[points_at:points_at + len(points)] = points
    if shell_hits:
        tail, kind_table = shell_hit_data(shell_hits, len(out))
        struct.pack_into("<i", out, 28, kind_table)
        out += tail
    if items:
        struct.pack_into("<i", out, 32, len(out))
        out += item_boxes(items, len(out))
    for c in range(CHARACTERS) if catch else ():
        struct.pack_into("<i", out, catch_at + 4 * c, record_at.get(c, zero_at))
        if c in catch:
            out[record_at[c]:record_at[c] + len(catch[c])] = catch[c]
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


def flat(value, shape, key):
    """The values of a nested list of the given shape (list of lengths, outermost first)."""
    if not shape:
        if not isinstance(value, int):
            raise Error(f"{key}: {value!r} is not a whole number")
        return [value]
    if not isinstance(value, list) or len(value) != shape[0]:
        raise Error(f"{key}: expected {shape[0]} entries")
    return [v for item in value for v in flat(item, shape[1:], key)]


# Named rate records: key, record number, shape of the values.
NAMED_RATES = (("jump", 0, [3, 4]), ("walk", 1, [2]), ("dash", 2, [2, 4]), ("run", 4, []))


def rate_records(desc):
    rates = [list(r) for r in desc.get("rates", [[]] * RATE_COUNT)]
    if len(rates) != RATE_COUNT:
        raise Error("five rate records")
    for key, n, shape in NAMED_RATES:
        if key in desc:
            if rates[n]:
                raise Error(f"{key} and rate record {n} both given")
            rates[n] = flat(desc[key], shape, key)
    for r in rates:
        for v in r:
            if not -2**31 <= v < 2**31:
                raise Error(f"rate {v} is not an s32")
    return rates


def groups_with_poses(desc):
    groups = [list(g) for g in desc.get("groups", [[[{}]]])]
    poses = desc.get("caught_poses")
    if poses is None:
        return groups
    if not poses or any("jump" in f or f.get("flags", 0) & 0x80 for f in poses):
        raise Error("caught_poses: one frame or more, none with a jump")
    while len(groups) < 2:
        groups.append([])
    if groups[1]:
        raise Error("caught_poses and animation 0 of group 1 both given")
    groups[1] = [poses]
    return groups


def character(desc, base):
    words = desc.get("words", [0, 0, 0, 0])
    rates = rate_records(desc)
    if len(words) != 4 or any(len(r) > RATE_SIZE // 4 for r in rates):
        raise Error("four words and five rate records of at most 16 values")
    groups = groups_with_poses(desc)
    sizes = list(desc.get("group_sizes", []))
    if any(not g for g in groups):
        raise Error("a group without animations")
    shells = desc.get("shells", {})
    items = None
    if "dropped_items" in desc or "worn_items" in desc:
        items = {"dropped": desc.get("dropped_items"), "worn": desc.get("worn_items", {})}
    anim = animation_block(groups, sizes, desc.get("objects"), shells.get("animations"), items)
    item_boxes_desc = None
    if "nail_less_boxes" in desc or "item_lookup" in desc:
        item_boxes_desc = {"nail_less": desc.get("nail_less_boxes"), "lookup": desc.get("item_lookup", [])}
    boxes = box_block(desc.get("attributes", []), desc.get("box_sets", []),
                      desc.get("box_tables", [[[0] * 8]] * BOX_TABLES), desc.get("catch_positions"),
                      desc.get("body_points"), {k: shells[k] for k in ("tables", "kinds") if k in shells} or None,
                      item_boxes_desc)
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
