#!/usr/bin/env python3
"""The synthetic disc's stages: a writer of tools/synth_registry.py (listed in make_synth_disc.WRITERS).

Every stage 0x00-0x0a gets a few still objects of kind 0 (a cell every stage's kind table has)
with positions and angles, all drawn from one model set: the two AFS02 entries stg_bin_eng names
for each stage, a model block (MODEL_ENTRY, loaded as it is to free + 0x500000: head, flag words,
an AMO image of MODELS coloured, textured quads, an AHI block with one tree per quad) and a
Meltw-packed texture block (TEXTURE_ENTRY, expanded at the start of the free area: one 32 x 32
RGBA picture). Beside them the stage's fog, lights, shake, background colour and camera tables,
chosen so that the fight camera sees every object in front of the fog.

After the kind-0 objects, stages 0x00, 0x01, 0x03, 0x07, 0x08 and 0x09 get one object of every
kind their routines build (STAGE_KINDS), and write_motion_tables gives those kinds their tables,
so a fight on them runs every routine; stages 0x02, 0x04 and 0x06 get theirs, objects and tables,
from make_synth_stage_vehicles, and stage 0x05 from make_synth_stage05. The model set holds TREES
trees (tree n shows quad n mod 4), enough for every model number those objects step through
(stage 0x07's board shows 78-85, stage 0x05's last child 116).

The arrays the stage tables point at (set records, positions, angles, amplitude lists) go into
block bytes no symbol covers (disc.alloc).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_ahi  # noqa: E402
import make_amo  # noqa: E402
import make_meltw  # noqa: E402
import make_scene_block  # noqa: E402
import make_synth_stage_vehicles  # noqa: E402
import make_synth_stage05  # noqa: E402
from model_files import chunk, u32  # noqa: E402

STAGES = 11
STAGE_CELLS = 12
# Below the system start's highest AFS02 entry, so the archive keeps its length.
MODEL_ENTRY, TEXTURE_ENTRY = 230, 231
# (width, height, (red, green, blue)) of each quad in model units; the stage layer draws ten
# times larger.
MODELS = [(24.0, 12.0, (200.0, 90.0, 60.0)), (8.0, 16.0, (60.0, 180.0, 90.0)),
          (10.0, 10.0, (70.0, 90.0, 220.0)), (14.0, 6.0, (230.0, 210.0, 80.0))]
TREES = 128
FOV = 60.0
FOG_DENSITY = 4000.0  # fog index 0x23 starts the fog at 4000 / 4.75, behind every object
TEXTURE = 32


def rect(width, height, rgb, material, at=(0.0, 0.0, 0.0), alpha=128.0):
    """A WIDTH x HEIGHT quad facing +z (the camera) of material MATERIAL, centred on AT: two
    triangles with the colour RGB and vertex alpha ALPHA (128: drawn half see-through)."""
    w, h = width / 2, height / 2
    x, y, z = at
    corners = [(x - w, y - h, z), (x + w, y - h, z), (x - w, y + h, z), (x + w, y + h, z)]
    return make_amo.mesh(vertices=4, positions=corners, prims=[(0, [0, 1, 2]), (0, [2, 1, 3])],
                         materials=(material,), colour=tuple(rgb) + (alpha,))


def material(rgb, textured=True):
    """Ambient, diffuse (from the quad's colour), shininess; textured with texture record 0, or
    flat, which needs no picture or palette to be seen."""
    data = bytearray(260)
    struct.pack_into("<4f", data, 0, 0.4, 0.4, 0.4, 1.0)
    struct.pack_into("<4f", data, 16, rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, 1.0)
    if textured:
        struct.pack_into("<I", data, 52, 1)
        struct.pack_into("<I", data, 256, 0)
    return chunk(0x10, 0, bytes(data))


def quads_amo(shapes, textured=True, meshes=None, alpha=128.0):
    """An AMO image of one material per (width, height, rgb) of SHAPES and a quad mesh for each
    (shape, centre) of MESHES (by default mesh n is shape n at the origin), of vertex alpha ALPHA."""
    meshes = meshes if meshes is not None else [(n, (0.0, 0.0, 0.0)) for n in range(len(shapes))]
    models = b"".join(make_amo.model_chunk(rect(shapes[n][0], shapes[n][1], shapes[n][2], n, at, alpha))
                      for n, at in meshes)
    materials = b"".join(material(rgb, textured) for _, _, rgb in shapes)
    textures = chunk(0x4, 1, chunk(0x20, 0, u32(0)))
    return chunk(0x7, 3, chunk(0x1, len(meshes), models) + chunk(0x2, len(shapes), materials) + textures)


def amo_image():
    return quads_amo(MODELS)


def model_block():
    """Tree n is the single node showing quad n mod 4: the model number a stage object draws."""
    nodes = [make_ahi.model(10 + n, mesh=n % len(MODELS)) for n in range(TREES)]
    ahi = make_ahi.block(nodes, list(range(TREES)), len(nodes))
    return make_scene_block.model_block([0] * len(MODELS), amo_image(), ahi)


def texture_block():
    """One 32-bit picture (a light checker, alpha 0x80) and the table's closing entry."""
    picture_at = 0x100
    table = make_scene_block.texture_entry(TEXTURE, 4, picture_at) + bytes(16)
    pixels = bytearray()
    for y in range(TEXTURE):
        for x in range(TEXTURE):
            v = 255 if ((x >> 3) + (y >> 3)) & 1 else 200
            pixels += bytes([v, v, v, 0x80])
    return table.ljust(picture_at, b"\0") + bytes(pixels)


# Stage -> objects after the kind-0 ones: (kind, parameter +34, base model, position[, counter
# +28]). Kinds 0a,
# 0b and 0c of stage 0x00 are the vehicle's children, made by it; kind 07's base model is not 31,
# so it bounces and never breaks (its pieces would step past the model set).
STAGE_KINDS = {
    0x00: [(0x01, 0, 1, (-20.0, 9.0, -24.0)), (0x02, 0, 2, (-12.0, 14.0, -30.0)), (0x03, 0, 3, (-6.0, 9.0, -26.0)),
           (0x04, 0, 0, (0.0, 16.0, -28.0)), (0x05, 0, 1, (6.0, 5.0, -26.0)), (0x06, 0, 2, (12.0, 12.0, -24.0)),
           (0x07, 0, 1, (18.0, 4.0, -20.0)), (0x08, 1, 3, (-18.0, 4.0, -22.0)), (0x09, 0, 0, (0.0, 22.0, -40.0)),
           (0x0d, 0, 3, (10.0, 20.0, -34.0)), (0x0e, 1, 2, (-10.0, 20.0, -34.0))],
    0x01: [(0x01, 0, 1, (-20.0, 9.0, -24.0)), (0x02, 10, 2, (-10.0, 14.0, -26.0)), (0x03, 0, 0, (0.0, 6.0, -30.0)),
           (0x04, 0, 1, (10.0, 14.0, -26.0)), (0x05, 1, 3, (20.0, 9.0, -24.0))],
    0x08: [(0x01, 2, 1, (-20.0, 0.0, -24.0)), (0x02, 0, 0, (-14.0, 14.0, -26.0)), (0x03, 0, 2, (-8.0, 6.0, -26.0)),
           (0x04, 0, 1, (-2.0, 14.0, -28.0)), (0x05, 0, 0, (0.0, 18.0, -30.0)), (0x05, 1, 0, (0.0, 18.0, -30.0)),
           (0x06, 2, 0, (8.0, 6.0, -26.0)), (0x07, 1, 2, (14.0, 14.0, -26.0)), (0x08, 0, 1, (20.0, 6.0, -24.0))],
    # Stage 0x03: both clock turners (kind 2 with colour 1 in window 1), the backward turn, the
    # three picture loops (3 pictures; the six-offset sequence; 4 pictures that react to supers).
    0x03: [(0x01, 0, 1, (-20.0, 9.0, -24.0)), (0x02, 5, 2, (-12.0, 14.0, -30.0)), (0x03, 0, 3, (-4.0, 9.0, -26.0)),
           (0x04, 3, 0, (4.0, 16.0, -28.0)), (0x05, 0, 1, (12.0, 5.0, -26.0)), (0x06, 4, 2, (20.0, 12.0, -24.0))],
    # Stage 0x07: kind 1 in variants 2, 3 and 4, the alpha fall, both turning variants, the board,
    # two late objects (delays 30 and 20), the darkening swap (base 12: first model 2), two slides
    # with sounds, a brightening slide, the twelve lamps (e = 0-11; player 1's from the left),
    # two side-chosen loops, the six marks, both path followers with their children, a still and
    # a looping child kind on their own, and the rising colour.
    0x07: [(0x01, 2, 1, (-20.0, 9.0, -24.0)), (0x01, 3, 2, (-16.0, 14.0, -30.0)), (0x01, 4, 4, (-12.0, 9.0, -26.0)),
           (0x02, 0, 3, (-8.0, 16.0, -28.0)), (0x03, 0, 1, (-4.0, 5.0, -26.0), 40), (0x03, 1, 2, (0.0, 12.0, -24.0)),
           (0x04, 0, 0, (0.0, 20.0, -34.0)), (0x05, 0, 2, (4.0, 6.0, -26.0), 30), (0x05, 1, 3, (8.0, 14.0, -26.0), 20),
           (0x06, 0, 12, (12.0, 6.0, -24.0)), (0x07, 0, 1, (16.0, 10.0, -26.0)), (0x07, 1, 2, (20.0, 12.0, -26.0)),
           (0x08, 1, 3, (-18.0, 4.0, -22.0))]
    + [(0x09, e // 6, 1 + e % 4, (-22.0 + 4.0 * e, 18.0, -30.0), e) for e in range(12)]
    + [(0x0a, 0, 0, (0.0, 8.0, -30.0)), (0x0a, 1, 4, (0.0, 8.0, -30.0))]
    + [(0x0b, v, 14, (-15.0 + 6.0 * v, 22.0, -32.0)) for v in range(6)]
    + [(0x0c, 0, 0, (-10.0, 4.0, -28.0)), (0x0c, 1, 1, (10.0, 4.0, -28.0)), (0x0d, 0, 1, (-6.0, 2.0, -24.0)),
       (0x0e, 0, 9, (6.0, 2.0, -24.0)), (0x0f, 0, 3, (14.0, 18.0, -30.0))],
    0x09: [(0x01, 0, 0, (0.0, 0.0, 0.0)), (0x02, 7, 1, (-12.0, 10.0, -24.0)), (0x03, 4, 0, (-4.0, 12.0, -26.0)),
           (0x03, 2, 0, (4.0, 12.0, -26.0)), (0x04, 1, 0, (12.0, 6.0, -26.0)), (0x05, 0, 2, (20.0, 10.0, -24.0))],
}

STAGE_KINDS.update(make_synth_stage_vehicles.OBJECTS)
# Stage 0x05: the approaching object, which makes the rest of its stage, and the frame list.
STAGE_KINDS[0x05] = make_synth_stage05.SET_OBJECTS


def objects(s):
    """(set records, positions, angles) of stage s: entry 0 of each array is the 'none' entry."""
    count = 3 + s % 2
    records, positions, angles = b"", [(0.0, 0.0, 0.0)], [(0.0, 0.0, 0.0)]
    for k in range(count):
        x = -15.0 + 10.0 * k
        positions.append((x, 9.0 + 2.0 * (k % 2), -16.0 - 2.0 * k))
        turned = k % 2 == 1
        if turned:
            angles.append((0.0, 15.0 + s, 0.0))
        records += struct.pack("<BbbBBBH", k % len(MODELS), k + 1, len(angles) - 1 if turned else 0, 0, k, 0, 0)
    for entry in STAGE_KINDS.get(s, []):
        kind, param, model, position = entry[:4]
        positions.append(position)
        records += struct.pack("<BbbBBBH", model, len(positions) - 1, 0, kind, param, 0, entry[4] if len(entry) > 4 else 0)
    flat = [v for p in positions for v in p], [v for a in angles for v in a]
    return records, struct.pack("<%df" % len(flat[0]), *flat[0]), struct.pack("<%df" % len(flat[1]), *flat[1])


def write_stage_tables(disc):
    counts, sets, poss, angs = bytearray(16), [0] * STAGE_CELLS, [0] * STAGE_CELLS, [0] * STAGE_CELLS
    for s in range(STAGES):
        records, positions, angles = objects(s)
        counts[s] = len(records) // 8
        for table, payload, label in ((sets, records, "set records"), (poss, positions, "positions"),
                                      (angs, angles, "angles")):
            at = disc.alloc(len(payload), "stage %02x %s" % (s, label))
            disc.block(at, payload, "stage %02x %s" % (s, label))
            table[s] = at
    disc.symbol("stage_set_cnt", bytes(counts))
    for name, table in (("stage_set_tbl", sets), ("stage_pos_tbl", poss), ("stage_ang_tbl", angs)):
        disc.symbol(name, struct.pack("<%dI" % STAGE_CELLS, *table))
    disc.symbol("stg_bin_eng", struct.pack("<24h", *([MODEL_ENTRY, TEXTURE_ENTRY] * STAGE_CELLS)))
    disc.entry(2, MODEL_ENTRY, model_block())
    disc.entry(2, TEXTURE_ENTRY, make_meltw.encode(texture_block()))


def f32s(values, cells):
    """`values` as f32, padded with zeros to the table's cells."""
    values = list(values) + [0.0] * (cells - len(values))
    return struct.pack("<%df" % cells, *values)


def wave(count, amplitude, middle=0.0):
    """`count` values of one closed triangle wave around `middle`."""
    quarter = count / 4.0
    out = []
    for n in range(count):
        phase = n / quarter
        v = phase if phase <= 1 else 2 - phase if phase <= 3 else phase - 4
        out.append(middle + amplitude * v)
    return out


def write_motion_tables(disc):
    """The loop, model-offset, child and bolt tables of stages 0x00, 0x01, 0x03, 0x07, 0x08 and 0x09.

    Stage 0x00: bobs of 1 unit (kind 01), y around 9 with a 10-degree sway (kind 03, whose y is
    the table value itself), a bob around -54 that the routine lifts by 54 (kind 05), model
    offsets 0..3 (kinds 04, 06), a bounce 0, 2, 4, 5, 6, 5, 4, 3 continued by the first six bobbing
    values 2, 1.5, 1, 0.5, 0.25, 0 (kind 07), the vehicle's bob and sway, a turn up to 30 degrees
    and back, five children of kinds 0a, 0b, 0c, 0b, 0c (entries 0-4) and four mirrored ones of
    kinds 0a, 0b, 0c, 0b (entries 5-8) a few units apart, and their sways of 20 and 12 degrees.
    Stage 0x01: kind 05 slides by 20 units (+34 = 0) or -20 (+34 = 1) at the scroll limits.
    Stage 0x08: bolt places 0..10 (also the pans), bolt frames of models 1..3 with blanks (variant
    rows 0-3), model offsets 0..3 (kind 08), sixteen demo positions in a row. Stage 0x09: scales
    from 0.8 to 1.55 by position index, a bob 9, 10, 11, 10.
    Stage 0x03: speeds rising 1..14 and falling back, then 1..6 and back (the picture changes every
    frame at 13 and 14); windows {0, 30, 60, 90}, {90, 120, 150, 180}, {180, 200, 260, 280},
    {270, 300, 330, 359} degrees; colours (0.4, 0.6, 1.0), (1.0, 0.5, 0.3), (0.6, 1.0, 0.6); picture
    offsets 0, 1, 2, 3, 2, 1.
    Stage 0x07: fade levels 0.2 to 0.9 by variant; the board's records: 0 the round model (78) for
    6 x 10 frames with an 8-frame jitter, 1-15 models 40-54 for 4 x 15 frames, a 4-frame jitter on
    every third; status lamps 20-49 (index e / 2 + 12 x (e / 6) + 3 x state); kind 10 stands at
    x = 20 + 4v on the right and -20 - 4v on the left, turned by (0, 30, 0) or (0, -30, 0) (angle
    records 1 and 2; 3 is (10, 0, 0)), with thresholds 0, -20, 20, 40, -40, 0; variant 0's path
    x -30, -10, 10 and z -40, -30, -40 turning to 45 and 90 degrees, variant 1's mirrored; child
    picture offsets 0, 1, 2, 3, 2, 1, 0, 0 twice; children {5, 13}, {6, 14} and {7, 13}, {8, 14}.
    """
    disc.symbol("st00_s001_pos", f32s(wave(8, 1.0), 8))
    disc.symbol("st00_s005_pos", f32s(wave(25, 1.0, 9.0), 28))
    disc.symbol("st00_s005_ang", f32s(wave(25, 10.0), 28))
    disc.symbol("st00_s007_chr", struct.pack("<8h", 0, 1, 2, 3, 3, 2, 1, 0))
    disc.symbol("st00_s011_pos", f32s(wave(22, 1.5, -54.0), 24))
    disc.symbol("st00_s011_ang", f32s(wave(22, 8.0), 24))
    disc.symbol("st00_s013_chr", struct.pack("<16h", *([0, 1, 2, 3, 2, 1, 0] * 2 + [0, 0])))
    disc.symbol("st00_s030_pos", f32s([0.0, 2.0, 4.0, 5.0, 6.0, 5.0, 4.0, 3.0], 8))
    disc.symbol("st00_s019mas_pos", f32s([2.0, 1.5, 1.0, 0.5, 0.25, 0.0] + wave(10, 0.5), 16))
    disc.symbol("st00_s019mas_ang", f32s(wave(16, 3.0), 16))
    turn = [30.0 * min(n, 17 - n) / 8.5 for n in range(18)]
    disc.symbol("st00_s019trn_ang_x", f32s([v / 3.0 for v in turn], 20))
    disc.symbol("st00_s019trn_ang_y", f32s(turn, 20))
    children = [(1, 0x0a), (2, 0x0b), (3, 0x0c), (2, 0x0b), (3, 0x0c),
                (1, 0x4a), (2, 0x4b), (3, 0x4c), (2, 0x4b)]
    disc.symbol("st00_09_pull_type_tbl", bytes(b for c in children for b in c).ljust(32, b"\0"))
    offsets = [(0.0, 2.0, 0.0), (2.0, 1.0, 0.0), (1.5, 0.0, 0.0), (-2.0, 1.0, 0.0), (-1.5, 0.0, 0.0),
               (0.0, 2.0, 0.0), (-2.0, 1.0, 0.0), (-1.5, 0.0, 0.0), (2.0, 1.0, 0.0)]
    disc.symbol("st00_09_pull_type_pos", f32s([v for o in offsets for v in o], 27))
    disc.symbol("st00_s021_ang", f32s(wave(32, 20.0), 32))
    disc.symbol("st00_s022_ang", f32s(wave(32, 12.0), 32))
    disc.symbol("st01_05_limit_tbl", f32s([20.0, -20.0], 2))
    disc.symbol("st08_s006_pos", struct.pack("<16b", 2, 8, 4, 6, 1, 9, 3, 7, 5, 10, 0, 6, 2, 8, 4, 5))
    bolts = [[1, 2, 3, 0, 1, 2, 3, 0], [3, 2, 1, 0, 3, 2, 1, 0], [1, 1, 2, 2, 3, 3, 0, 0], [2, 0, 2, 0, 2, 0, 2, 0]]
    disc.symbol("st08_s006_chr", bytes(v for row in bolts for v in row))
    disc.symbol("st08_s060_chr", struct.pack("<8h", 0, 1, 2, 3, 2, 1, 0, 0))
    disc.symbol("st08_pos_tbl", f32s([v for n in range(16) for v in (-30.0 + 4.0 * n, 10.0, -30.0)], 48))
    disc.symbol("st09_s018_scl", f32s([0.8 + 0.05 * n for n in range(16) for _ in range(3)], 48))
    disc.symbol("st09_s030_pos", f32s([9.0, 10.0, 11.0, 10.0], 4))
    speeds = list(range(1, 15)) + list(range(13, 0, -1)) + [1, 2, 3, 4, 6]
    disc.symbol("st03_mov_timer_tbl__82", struct.pack("<32b", *speeds[:32]))
    disc.symbol("st03_s051_chk", struct.pack("<16h", 0, 30, 60, 90, 90, 120, 150, 180, 180, 200, 260, 280,
                                             270, 300, 330, 359))
    disc.symbol("st03_s051_rgb", f32s([0.4, 0.6, 1.0, 1.0, 0.5, 0.3, 0.6, 1.0, 0.6], 10))
    disc.symbol("st03_s010_chr", struct.pack("<6b", 0, 1, 2, 3, 2, 1).ljust(24, b"\0"))
    disc.symbol("st07_s000_fad", f32s([0.2 + 0.1 * n for n in range(8)], 8))
    board = [(78, 6, 8, 10)] + [(40 + n - 1, 4, 4 if n % 3 == 0 else 0, 15) for n in range(1, 16)]
    disc.symbol("st07_s032_chr", struct.pack("<64b", *[b for r in board for b in r]))
    disc.symbol("st07_s005_chr", struct.pack("<32b", *(list(range(20, 50)) + [0, 0])))
    places = [(20.0 + 4.0 * v, 8.0, -30.0) for v in range(6)] + [(-20.0 - 4.0 * v, 8.0, -30.0) for v in range(6)]
    disc.symbol("st07_s036_pos", f32s([c for p in places for c in p], 36))
    disc.symbol("st07_s036_ang", f32s([0.0, 0.0, 0.0, 0.0, 30.0, 0.0, 0.0, -30.0, 0.0, 10.0, 0.0, 0.0], 12))
    controls = [(0, 1, 2, 0), (-20, 1, 2, 0), (20, 1, 2, 0), (40, 3, 0, 0), (-40, 1, 3, 0), (0, 2, 1, 0)]
    disc.symbol("st07_s036_control", struct.pack("<24b", *[b for c in controls for b in c]))
    for name, keys in (("st07_s030_pos_x", [-30.0, -10.0, 10.0]), ("st07_s030_pos_z", [-40.0, -30.0, -40.0]),
                       ("st07_s030_ang_x", [0.0, 10.0, 0.0]), ("st07_s030_ang_y", [0.0, 45.0, 90.0]),
                       ("st07_s028_pos_x", [30.0, 10.0, -10.0]), ("st07_s028_ang_x", [0.0, 10.0, 0.0]),
                       ("st07_s028_ang_y", [0.0, -45.0, -90.0])):
        disc.symbol(name, f32s(keys, 4))
    disc.symbol("st07_s028_pos_z", f32s([-40.0, -30.0, -40.0], 6))
    disc.symbol("st07_s044_chr", struct.pack("<16h", *([0, 1, 2, 3, 2, 1, 0, 0] * 2)))
    disc.symbol("st07_0c_pull_type_tbl", bytes([5, 13, 6, 14, 7, 13, 8, 14]))


def write_look(disc):
    """Fog, lights, shake, background colours and the fight camera."""
    fog = [-1] * 32
    for cell in range(8, 20):
        fog[cell] = cell % 3
    disc.symbol("fog_tbl", struct.pack("<32b", *fog))
    disc.symbol("fog_fogi_init_tbl", struct.pack("<16b", *([0x23] * 16)))
    colours = b"".join(bytes([0x30 + 0x10 * (n % 3), 0x40, 0x50]) for n in range(16))
    disc.symbol("fog_color_init_tbl", colours)
    disc.symbol("fog_fdensity_init_tbl", struct.pack("<12f", *([FOG_DENSITY] * 12)))
    # Presets by light: the colour words rotated as the presets keep them (alpha first).
    disc.symbol("default_light_dfs", struct.pack("<24f", *([1.0, 0.8, 0.8, 0.8] * 6)))
    disc.symbol("default_light_amb", struct.pack("<24f", *([1.0, 0.45, 0.45, 0.45] * 6)))
    disc.symbol("default_light_dir", struct.pack("<18f", *([0.0, -0.5, -1.0] * 6)))
    # The default light: a dim specular colour (alpha first) and a place above and before the stage.
    disc.symbol("default_light_spc", struct.pack("<4f", 1.0, 0.3, 0.25, 0.2))
    disc.symbol("default_light_pos", struct.pack("<3f", 0.0, 400.0, 300.0))
    disc.symbol("shake_time_tbl", bytes([3] * 48))
    lists = []
    for kind in range(8):
        payload = struct.pack("<6b", 4, -4, 3, -3, 1, -1)
        at = disc.alloc(len(payload), "shake %d amplitudes" % kind)
        disc.block(at, payload, "shake %d amplitudes" % kind)
        lists.append(at)
    disc.symbol("shake_tbl_tbl", struct.pack("<8I", *lists))
    # One owner for the whole table: colour 0 (every scene's default) is opaque black, colour 1
    # the title's clear colour; the rest tell the stages apart.
    from make_menu_data import TITLE_CLEAR_COLOUR
    backgrounds = [0xFF000000, TITLE_CLEAR_COLOUR] + [0x00202830 + 0x000602 * n for n in range(2, 24)]
    disc.symbol("bg_color_tbl", struct.pack("<24I", *backgrounds))
    disc.symbol("stage_camera_tbl", struct.pack("<12f", *([FOV] * STAGE_CELLS)))
    disc.symbol("stage_angle_tbl__38", bytes(disc.size("stage_angle_tbl__38")))
    # The fighters' grid sees the fight as the stage's does: the same view angle, no tilt.
    disc.symbol("pl_cam_tbl__63", struct.pack("<12f", *([FOV] * STAGE_CELLS)))
    disc.symbol("pl_angle_tbl__62", bytes(disc.size("pl_angle_tbl__62")))
    # The default camera (default_cam_pos/_tar) is the attract writer's: the stages' own camera
    # follows the scroll.


def write(disc):
    write_stage_tables(disc)
    write_motion_tables(disc)
    make_synth_stage_vehicles.write(disc)
    write_look(disc)
