#!/usr/bin/env python3
"""The synthetic disc's stages: a writer of tools/synth_registry.py (listed in make_synth_disc.WRITERS).

Every stage 0x00-0x0a gets a few still objects of kind 0 (a cell every stage's kind table has)
with positions and angles, all drawn from one model set: the two AFS02 entries stg_bin_eng names
for each stage, a model block (MODEL_ENTRY, loaded as it is to free + 0x500000: head, flag words,
an AMO image of MODELS coloured, textured quads, an AHI block with one tree per quad) and a
Meltw-packed texture block (TEXTURE_ENTRY, expanded at the start of the free area: one 32 x 32
RGBA picture). Beside them the stage's fog, lights, shake, background colour and camera tables,
chosen so that the fight camera sees every object in front of the fog.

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
from model_files import chunk, u32  # noqa: E402

STAGES = 11
STAGE_CELLS = 12
# Below the system start's highest AFS02 entry, so the archive keeps its length.
MODEL_ENTRY, TEXTURE_ENTRY = 230, 231
# (width, height, (red, green, blue)) of each quad in model units; the stage layer draws ten
# times larger.
MODELS = [(24.0, 12.0, (200.0, 90.0, 60.0)), (8.0, 16.0, (60.0, 180.0, 90.0)),
          (10.0, 10.0, (70.0, 90.0, 220.0)), (14.0, 6.0, (230.0, 210.0, 80.0))]
FOV = 60.0
FOG_DENSITY = 4000.0  # fog index 0x23 starts the fog at 4000 / 4.75, behind every object
TEXTURE = 32


def quad(n):
    """Quad n facing +z (the fight camera): two triangles of its own material (textured)."""
    width, height, rgb = MODELS[n]
    w, h = width / 2, height / 2
    corners = [(-w, -h, 0.0), (w, -h, 0.0), (-w, h, 0.0), (w, h, 0.0)]
    return make_amo.mesh(vertices=4, positions=corners, prims=[(0, [0, 1, 2]), (0, [2, 1, 3])],
                         materials=(n,), colour=rgb + (128.0,))


def material(rgb):
    """Ambient, diffuse (from the quad's colour), shininess, textured with texture record 0."""
    data = bytearray(260)
    struct.pack_into("<4f", data, 0, 0.4, 0.4, 0.4, 1.0)
    struct.pack_into("<4f", data, 16, rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, 1.0)
    struct.pack_into("<I", data, 52, 1)
    struct.pack_into("<I", data, 256, 0)
    return chunk(0x10, 0, bytes(data))


def amo_image():
    models = chunk(0x1, len(MODELS), b"".join(make_amo.model_chunk(quad(n)) for n in range(len(MODELS))))
    materials = chunk(0x2, len(MODELS), b"".join(material(m[2]) for m in MODELS))
    textures = chunk(0x4, 1, chunk(0x20, 0, u32(0)))
    return chunk(0x7, 3, models + materials + textures)


def model_block():
    """Tree n is the single node showing quad n: the model number a stage object draws."""
    nodes = [make_ahi.model(10 + n, mesh=n) for n in range(len(MODELS))]
    ahi = make_ahi.block(nodes, list(range(len(MODELS))), len(nodes))
    return make_scene_block.model_block([0] * len(MODELS), amo_image(), ahi)


def texture_block():
    """One 32-bit picture (a light checker, alpha 0x80) and the table's closing entry."""
    picture_at = 0x100
    table = make_scene_block.texture_entry(TEXTURE, 3, picture_at) + bytes(16)
    pixels = bytearray()
    for y in range(TEXTURE):
        for x in range(TEXTURE):
            v = 255 if ((x >> 3) + (y >> 3)) & 1 else 200
            pixels += bytes([v, v, v, 0x80])
    return table.ljust(picture_at, b"\0") + bytes(pixels)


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
    # The default camera (default_cam_pos/_tar) is the attract writer's: the stages' own camera
    # follows the scroll.


def write(disc):
    write_stage_tables(disc)
    write_look(disc)
