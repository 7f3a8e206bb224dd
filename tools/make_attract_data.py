"""The synthetic disc's attract-demo data: the fifteen creation tables, the first scene's key
lists, places, angles, paths and fade windows (all within its 19.5 s), the second and third
scenes' key tables, places and paths, the camera tracks of scenes 0 to 2, the insert message, the
title's version format, the opaque black background the demo's set-ups use, the default camera,
the load sets the cycle reads (10 and 17 at its start, 12-17 for the scenes, 64 and 35 for the
still picture's, the play demo overlay's and the training fight's (65) sprite files, which
make_sprite_data writes), the mode select's scene set 46, the rival scene's set 33, the select
screen's and the start demo's sets 3-6, the win demo's, continue's and game over's sets 8 and
22, the place of the cockpit's set 1, the fight's effect and round-call sets 2 (256 small green
quads, EFFECT_RGB) and 11, the ending's sets listed by make_ending_data, the extra-boss
epilogue's set 31, the staff roll's set 32, the boss demo's sets 25-28, the easy select's set 48, the colour edit's set 45, the
memory-card screen's set 42, the replay list's set 47, the result screens' set 51 and
survival's result scene set 49, with their archive entries (every model a flat coloured quad),
the demo's music (an ADX stream made by ffmpeg) and a tone for every other stream number up to
47, and the opening voice pack, which the demo voice sets of make_ending_data and
make_extra_boss_data also name.

A writer of the synthetic disc's registry (tools/synth_registry.py): write(disc).
"""
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_ahi  # noqa: E402
import make_meltw  # noqa: E402
import make_ending_data  # noqa: E402
import make_menu_data  # noqa: E402
import make_net_data  # noqa: E402
import make_extra_boss_data  # noqa: E402
import make_staff_roll_data  # noqa: E402
import make_groove_edit_data  # noqa: E402
import make_survival_data  # noqa: E402
import make_save_data  # noqa: E402
import make_scene_block  # noqa: E402
import make_select_data  # noqa: E402
import make_cockpit_data  # noqa: E402
import make_sprite_data  # noqa: E402
import make_synth_stage  # noqa: E402
from make_sound_fixtures import events, sequence_pack  # noqa: E402

END = 999999999
SCENE0_END = 19499527

# (table, records, routines of the scene's table the records cycle through)
CREATION = [
    ("ad_item00_data", 2, None),
    ("ad_item01_data", 44, None),
    ("ad_item02_data", 28, None),
    ("ad_item03_data", 27, None),
    ("ad_item10_data", 150, 8),
    ("ad_item11_data", 35, 8),
    ("ad_item20_data", 16, 5),
    ("ad_item21_data", 78, 5),
    ("ad_item30_data", 18, 12),
    ("ad_item31_data", 36, 12),
    ("ad_item32_data", 2, 12),
    ("ad_item40_data", 4, 8),
    ("ad_item41_data", 34, 8),
    ("ad_item50_data", 4, 10),
    ("ad_item51_data", 16, 10),
]

# Scene 0's key lists of ad_time_tbl: 8-byte height lists first, then 12-byte width-height lists.
HEIGHT_LISTS = 8
WIDTH_LISTS = 4
PATHS = 8


def record(model, routine, select1=0, select2=0, byte4=0, p5=0, p6=0, p7=0):
    return struct.pack("<bBBBBBBB", model, routine, select1, select2, byte4, p5, p6, p7)


def keys8(pairs):
    return b"".join(struct.pack("<If", t, v) for t, v in pairs)


def keys12(triples):
    return b"".join(struct.pack("<Iff", t, x, y) for t, x, y in triples)


def scene0_records():
    """Scene 0's objects: two fades in list 0, keyed heights, widths and paths in lists 4 and 3,
    fade-ins and far alpha fades in list 1. Selectors name the lists and places written below."""
    set00 = [record(0, 0, 1), record(1, 6, 2)]
    set01 = []
    for i in range(44):
        kind = i % 4
        if kind == 0:
            set01.append(record(2 + i % 48, 1, i % HEIGHT_LISTS, i % 4))
        elif kind == 1:
            set01.append(record(2 + i % 48, 2, HEIGHT_LISTS + i % WIDTH_LISTS, 0, 0, i % PATHS))
        elif kind == 2:  # paths 1 and up: these routines always follow one
            set01.append(record(2 + i % 48, 4, i % HEIGHT_LISTS, 0, 0, 1 + i % (PATHS - 1), i % 2))
        else:
            set01.append(record(2 + i % 48, 5, i % HEIGHT_LISTS, 0, 0, 1 + i % (PATHS - 1), (i + 1) % 2))
    set02 = [record(2 + i % 48, 3 if i % 2 == 0 else 2, i % HEIGHT_LISTS if i % 2 == 0 else
                    HEIGHT_LISTS + i % WIDTH_LISTS) for i in range(28)]
    set03 = [record(2 + i % 48, 1 if i % 3 else 6, i % HEIGHT_LISTS if i % 3 else 2) for i in range(27)]
    return {"ad_item00_data": set00, "ad_item01_data": set01, "ad_item02_data": set02,
            "ad_item03_data": set03}


def write(disc):
    scene0 = scene0_records()
    scene0.update(scene1_records())
    scene0.update(scene2_records())
    scene0.update(scene3_records())
    scene0.update(scene4_records())
    scene0.update(scene5_records())
    for name, count, routines in CREATION:
        if name in scene0:
            rows = scene0[name]
        else:
            rows = [record(i % 50, i % routines) for i in range(count)]
        assert len(rows) == count, name
        disc.symbol(name, b"".join(rows))

    # Grey and alpha fades: from dark to full over the scene's first seconds.
    fades = []
    for i in range(4):
        fades.append(keys8([(0, 0.0), (1500000 + 500000 * i, 1.0), (SCENE0_END, 0.5), (END, 0.5)]))
    cells = []
    for i, body in enumerate(fades):
        cells.append(disc.alloc(len(body), "ad_item00 fade list %d" % i))
        disc.block(cells[-1], body, "ad_item00 fade list %d" % i)
    disc.symbol("ad_item00_d000_fade", struct.pack("<4I", *cells))

    # Heights (and for ad_item00_03 the fade-in's start and end) staggered across the scene.
    lists = []
    for i in range(HEIGHT_LISTS):
        t0 = 500000 + 1500000 * i
        lists.append(keys8([(t0, 0.1), (t0 + 2000000, 1.5), (t0 + 4000000, 0.8), (t0 + 6000000, 1.2),
                            (END, 0.0)]))
    for i in range(WIDTH_LISTS):
        t0 = 1000000 + 3000000 * i
        lists.append(keys12([(t0, 0.5, 0.1), (t0 + 2500000, 2.0, 1.0), (t0 + 5000000, 1.0, 2.0), (END, 0, 0)]))
    cells = []
    for i, body in enumerate(lists):
        cells.append(disc.alloc(len(body), "ad_time_tbl list %d" % i))
        disc.block(cells[-1], body, "ad_time_tbl list %d" % i)
    disc.symbol("ad_time_tbl", struct.pack("<%dI" % len(cells), *cells))

    # Fixed places in tenths (the keyed routines multiply by 10), spread around the camera's view.
    places = []
    for i in range(32):
        places.append(struct.pack("<fff", -60.0 + 4.0 * (i % 31), -8.0 + 2.0 * (i % 5), -40.0 + 3.0 * (i % 9)))
    disc.symbol("ad_item00_pos", b"".join(places))
    disc.symbol("ad_item00_rot", struct.pack("<12f", 0, 0, 0, 0, 45.0, 0, 30.0, 0, 0, 0, 0, 15.0))

    # Paths with a point for every key of the longest list (five keys).
    paths = [0]
    for i in range(1, PATHS):
        body = b"".join(struct.pack("<fff", -300.0 + 80.0 * i + 20.0 * p, -50.0 + 10.0 * p, -200.0 + 40.0 * p)
                        for p in range(5))
        paths.append(disc.alloc(len(body), "ad_item00 path %d" % i))
        disc.block(paths[-1], body, "ad_item00 path %d" % i)
    disc.symbol("ad_item00_pos_tbl", struct.pack("<%dI" % len(paths), *paths))

    windows = []
    for i, (start, end) in enumerate(((2000000, 4000000), (6000000, 9000000))):
        body = struct.pack("<III", start, 0, end)
        windows.append(disc.alloc(len(body), "sub_time_tbl window %d" % i))
        disc.block(windows[-1], body, "sub_time_tbl window %d" % i)
    disc.symbol("sub_time_tbl", struct.pack("<2I", *windows))

    disc.symbol("dm_insert_message", b"PRESS START BUTTON\0")
    disc.symbol("dm_patch_format", b"VER %d.%02d\0")
    # Background 0 is opaque black: bg_color_tbl's one owner (make_synth_stage) writes it.
    write_loads(disc)
    write_sound(disc)
    write_camera(disc)
    write_scene1(disc)
    write_scene2(disc)
    write_camera_tracks(disc)
    write_scene3(disc)
    write_scene4(disc)
    write_scene5(disc)
    write_late_camera(disc)


# The scene sets' entries and places in the free work area, as the demo's file list (load set 34)
# reads them: for set 12 + n, entries 253 + 2n (the model block) and 254 + 2n (the packed
# textures).
SCENE_FILES = [(253, 0x22E000, 254, 0x200000), (255, 0x2B4000, 256, 0x254000), (257, 0x32A000, 258, 0x2E0000),
               (259, 0x3CA000, 260, 0x35A000), (261, 0x456000, 262, 0x3FC000), (263, 0x798000, 264, 0x742000)]
BOOT_SET_10 = (265, 0x100000, 266, 0x180000)
STILL_PLACE_64 = 0x400000
# The mode select's scene set, placed as the demo's first scene set is (the two never load together).
MODE_SELECT_SET_46 = (271, 0x22E000, 272, 0x200000)
# The options' records page (set 44): its menu, view and mark models, placed as the second scene
# set of the attract cycle is (the two never load together).
RECORDS_SET_44 = (420, 0x2B4000, 421, 0x254000)
# The rival scene's set (make_cutscene_data's dm20 objects name its models 0-4).
RIVAL_SCENE_SET_33 = (273, 0x22E000, 274, 0x200000)
# The after-fight sets: 8 (the win demo's models, also shown under the continue and game over) and
# 22 (the continue pieces and digits), placed where the queued loads put them.
RESULT_SET_8 = (320, 0xA2000, 321, 0x60000)
CONTINUE_SET_22 = (322, 0xDD000, 323, 0xD5000)
# From the select screen to the fight each set keeps its own window above the boot set, below
# player 1's data at 0x200000. The cockpit's (set 1, make_cockpit_data), queued with them during
# the select screen, lies above 0x18B000: it must outlive every fight of the road.
FIGHT_ROAD_SETS = {3: (324, 0x110000, 325, 0x118000), 4: (326, 0x120000, 327, 0x128000),
                   5: (328, 0x130000, 329, 0x138000), 6: (330, 0x140000, 331, 0x148000)}
# The fight's effect models (set 2, for the effect objects) and its round-call and KO models
# (set 11), queued by the select screen and the play demo's ranking into the top of the free
# work area, which nothing else on that road uses.
FIGHT_MODEL_SETS = {2: (275, 0x7D0000, 276, 0x7D8000), 11: (277, 0x7E0000, 278, 0x7E8000)}
# The effect set's trees: every model number an effect object draws (0-255) is one small flat
# quad, EFFECT_SIZE units across before the effect drawer's 3.8 scale, so that a piece shows as a
# spot beside a fighter. Its colour is pure green: every stage quad, cockpit shape and fighter
# colour (bodies, borders, arms, hit bodies, shells) has a red of 40 or more (8/31 for the
# fighters), and a burn type's colour multiplies the green to another pure green, so a shot tells
# an effect from everything else.
EFFECT_SET = 2
EFFECT_MODELS = 256
EFFECT_SIZE = 4.0
EFFECT_RGB = (0.0, 255.0, 0.0)
EFFECT_ALPHA = 255.0
MUSIC_ENTRY = 12
STREAM_ENTRIES = 48
STREAM_TONES = (262, 294, 349, 392, 440, 523)
VOICE_PACK_ENTRY = 2


def music(frequency=330):
    """A short ADX tone from ffmpeg (the demo's clock, not the stream, times the scenes)."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "demo.adx")
        subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                        "sine=f=%d:r=22050:d=4" % frequency, "-ac", "1", "-c:a", "adpcm_adx", "-bitexact",
                        "-f", "adx", out], check=True)
        with open(out, "rb") as f:
            return f.read()


SCENE_MODELS = 50


# The ranking screen's set (10) holds its rows', marks' and faces' models as well.
RANKING_SET_MODELS = 140


def scene_amo(scale, depth=0.0, extra=()):
    """The stage's four coloured quads, flat and SCALE times their size, DEPTH before their
    object's place: every scene object shows as a rectangle. EXTRA adds (width, height, rgb)
    quads of their own after them, unscaled and at their object's own place."""
    shapes = [(scale * w, scale * h, rgb) for w, h, rgb in make_synth_stage.MODELS] + list(extra)
    stage = len(make_synth_stage.MODELS)
    return make_synth_stage.quads_amo(shapes, False, [(n, (0.0, 0.0, depth if n < stage else 0.0))
                                                      for n in range(len(shapes))])


# The game over's sand storm (set 8, which the game over holds at model_work +64) draws tree 65:
# a wide flat quad of a sand colour that no other quad of that scene has (the stage's four, the
# continue pieces', the effect green, the letters' and the fighters' colours all differ from it),
# so a shot tells the storm from the rest. Its work stands at z -10 before the scene's camera
# (eye at the origin, looking down -z, the screen 20 x 14 units wide at that depth), so the quad
# lies at the work's own place, not 125 further on with the set's other quads: there it would lie
# behind the continue's backdrop board at z -12, whose depth hides everything further off. At
# 16 x 4 it covers the middle of the view.
SAND_STORM_SET = 8
SAND_STORM_TREE = 65
SAND_STORM_QUAD = (16.0, 4.0, (250.0, 200.0, 150.0))


def scene_files(set_number, models=SCENE_MODELS, scale=1.0, depth=0.0):
    """A scene set's two entries: a model block of `models` trees of one node each, tree i showing
    quad i mod 4 where its object stands (the objects' model numbers name the trees; the node
    names tell the sets apart), and the packed texture table. SCALE fits the quads to the units
    of the scene's camera, DEPTH moves them before a camera their objects stand behind. The
    game over's set also holds the sand storm's tree."""
    block = make_scene_block.scene_block()
    textures = block[:make_scene_block.BLOCK_OFFSET]
    shapes = len(make_synth_stage.MODELS)
    extra = []
    if set_number == SAND_STORM_SET:
        models = max(models, SAND_STORM_TREE + 1)
        extra = [SAND_STORM_QUAD]
    forest = [make_ahi.model(100 * set_number + i,
                             mesh=shapes if extra and i == SAND_STORM_TREE else i % shapes) for i in range(models)]
    ahi = make_ahi.block(forest, list(range(models)), len(forest))
    model = make_scene_block.model_block([0] * (shapes + len(extra)), scene_amo(scale, depth, extra), ahi)
    return model, make_meltw.encode(textures)


def effect_files():
    """The effect set's two entries: EFFECT_MODELS trees of one node, each the one green quad,
    textured (the effect drawer shows a mesh's colour through its texture) with one white picture
    whose alpha is 0xFF, twice the console's opaque 0x80: a piece its own alpha fades to half still
    covers what lies behind it, so its pixels stay pure green."""
    picture_at = 0x100
    table = make_scene_block.texture_entry(make_synth_stage.TEXTURE, 4, picture_at) + bytes(16)
    textures = table.ljust(picture_at, b"\0") + b"\xff" * (4 * make_synth_stage.TEXTURE * make_synth_stage.TEXTURE)
    amo = make_synth_stage.quads_amo([(EFFECT_SIZE, EFFECT_SIZE, EFFECT_RGB)], True, alpha=EFFECT_ALPHA)
    forest = [make_ahi.model(100 * EFFECT_SET + i, mesh=0) for i in range(EFFECT_MODELS)]
    ahi = make_ahi.block(forest, list(range(EFFECT_MODELS)), len(forest))
    return make_scene_block.model_block([0], amo, ahi), make_meltw.encode(textures)


# Quad sizes by scene set, for the units its camera sees (1.0: the stage's own sizes); the ranking
# (set 10) is seen from close by, and kept small so its many rows stay cheap to draw. Set 17 is
# both the attract cycle's last scene and the title, seen from far off. The ending's scenes (23,
# 24, 29, 30) are seen from a few hundred units off. The effect set (2) is effect_files'.
SET_SCALES = {3: 0.15, 4: 0.15, 5: 0.15, 10: 0.1, 11: 3.0, 17: 10.0, 22: 4.0, 46: 50.0,
              23: 4.0, 24: 4.0, 29: 4.0, 30: 4.0, 47: 2.0, 42: make_save_data.CARD_SCALE}
# The options' list and pages (the records page's set 44 among them) stand their objects some 75
# units before camera 3, as the mode select's do: at the stage's sizes their quads would be a
# pixel each.
OPTION_SCALE = 50.0
# The start demo's presentation (set 6) and the win demo's (set 8) mostly stand at z 20 to 45
# before a camera at the origin that looks down -z: their quads lie 125 further on; the round
# call's letters (set 11) stand as near, up to 255 to the side, and lie 300 further on.
# The replay list's objects (set 47) stand at z -50 or, the ones the list places itself, at the
# eye's own depth, before the fixed overlay camera that draws their list: their quads lie 300
# further on, where the list's rows (x -250 to 250, y 120 down) fit the screen.
SET_DEPTHS = {6: -125.0, 8: -125.0, 11: -300.0, 47: -300.0}


def write_loads(disc):
    eng = bytearray(disc.size("load_file_eng"))
    adrs = bytearray(disc.size("load_adrs_tbl"))

    def put(number, e1, a1, e2=None, a2=0):
        struct.pack_into("<hh", eng, 4 * number, e1, e2 if e2 is not None else 0)
        struct.pack_into("<II", adrs, 8 * number, a1, a2)

    def scene_set(number, e1, a1, e2, a2, models=SCENE_MODELS, scale=None):
        put(number, e1, a1, e2, a2)
        if number == EFFECT_SET:
            model, packed = effect_files()
        else:
            model, packed = scene_files(number, models, scale or SET_SCALES.get(number, 1.0),
                                        SET_DEPTHS.get(number, 0.0))
        disc.entry(2, e1, model)
        disc.entry(2, e2, packed)

    for n, files in enumerate(SCENE_FILES):
        scene_set(12 + n, *files)
    scene_set(10, *BOOT_SET_10, RANKING_SET_MODELS)
    scene_set(46, *MODE_SELECT_SET_46)
    scene_set(44, *RECORDS_SET_44, SCENE_MODELS, OPTION_SCALE)
    for number, files in ([(33, RIVAL_SCENE_SET_33), (8, RESULT_SET_8), (22, CONTINUE_SET_22)] +
                          sorted(FIGHT_ROAD_SETS.items()) + sorted(FIGHT_MODEL_SETS.items())):
        scene_set(number, *files)
    put(1, make_cockpit_data.MODEL_ENTRY, make_cockpit_data.MODEL_PLACE, make_cockpit_data.TEXTURE_ENTRY,
        make_cockpit_data.TEXTURE_PLACE)
    # The ending's scene sets (make_ending_data's scenes name their models).
    for number, e1, a1, e2, a2 in make_ending_data.SCENE_SETS:
        scene_set(number, e1, a1, e2, a2, make_ending_data.SCENE_SET_MODELS)
    # The options' list and pages (make_menu_data's objects name their models).
    for number, e1, a1, e2, a2 in make_menu_data.OPTION_SETS:
        scene_set(number, e1, a1, e2, a2, make_menu_data.OPTION_SET_MODELS, OPTION_SCALE)
    # The extra-boss epilogue's set 31 (make_extra_boss_data's objects name its models).
    for number, e1, a1, e2, a2 in make_extra_boss_data.SCENE_SETS:
        scene_set(number, e1, a1, e2, a2, make_extra_boss_data.SCENE_SET_MODELS)
    # The staff roll's set 32 (make_staff_roll_data's objects name its models).
    scene_set(*make_staff_roll_data.SCENE_SET, make_staff_roll_data.SCENE_SET_MODELS)
    # Survival's result scene, set 49 (make_survival_data's objects name its models).
    scene_set(*make_survival_data.SCENE_SET, make_survival_data.SCENE_SET_MODELS)
    # The groove edit's models, set 50 (make_groove_edit_data's objects name them).
    scene_set(*make_groove_edit_data.SCENE_SET, make_groove_edit_data.SCENE_SET_MODELS)
    # The easy select's scene load 48 (make_select_data's items name its models).
    scene_set(*make_select_data.EASY_SELECT_SET, make_select_data.EASY_SELECT_SET_MODELS)
    # The memory-card screen's load 42, the replay list's 47 and the result screens' 51
    # (make_save_data's objects name their models).
    for files, models in ((make_save_data.CARD_SCREEN_SET, make_save_data.CARD_SCREEN_SET_MODELS),
                          (make_save_data.REPLAY_LIST_SET, make_save_data.REPLAY_LIST_SET_MODELS),
                          (make_save_data.RESULT_SCREEN_SET, make_save_data.RESULT_SCREEN_SET_MODELS)):
        scene_set(*files, models)
    # The boss demo's scene sets 25-28 (dm22 to dm25; make_boss_demo_data's objects name their
    # models), placed as the rival scene's set is: the scenes load one at a time.
    for number, e1, e2 in ((25, 291, 292), (26, 293, 294), (27, 295, 296), (28, 297, 298)):
        scene_set(number, e1, RIVAL_SCENE_SET_33[1], e2, RIVAL_SCENE_SET_33[3])
    # The network screens' scene sets (make_net_data's pieces stand at their parts' places).
    for number, e1, a1, e2, a2 in make_net_data.SCENE_SETS:
        put(number, e1, a1, e2, a2)
        model, packed = make_net_data.scene_set_files(number)
        disc.entry(2, e1, model)
        disc.entry(2, e2, packed)
    # The sprite files of the still picture and the play demo's overlay (make_sprite_data's).
    put(64, make_sprite_data.STILL_ENTRY, STILL_PLACE_64)
    # The colour edit's scene load 45 (make_menu_data's objects name its models; its colour files
    # are make_menu_data's too).
    scene_set(*make_menu_data.COLOUR_EDIT_SET, make_menu_data.COLOUR_EDIT_SET_MODELS)
    put(35, make_sprite_data.OVERLAY_ENTRY, make_sprite_data.OVERLAY_PLACE)
    # The training fight's sprite file, load 65.
    put(65, make_sprite_data.TRAINING_ENTRY, make_sprite_data.TRAINING_PLACE)
    disc.symbol("load_file_eng", bytes(eng))
    disc.symbol("load_adrs_tbl", bytes(adrs))


def write_sound(disc):
    disc.entry(0, MUSIC_ENTRY, music())
    # Every other stream number the game plays (the ranking's, the title's, the stages', the
    # presentations'), one of a few tones each; entries 0-3 stay the disc's default ones.
    tones = [music(f) for f in STREAM_TONES]
    for n in range(4, STREAM_ENTRIES):
        if n != MUSIC_ENTRY:
            disc.entry(0, n, tones[n % len(tones)])
    tunes = [{"events": events(bytes([0x01, 0x3C + 2 * v, 0x64, 0x05, 0x3C + 2 * v, 0x00]), ("end",))}
             for v in range(5)]
    disc.entry(1, VOICE_PACK_ENTRY, sequence_pack(tunes, 8, base_note=0x3C))
    table = [0] * 20
    table[14] = 0x10000 + VOICE_PACK_ENTRY
    for row in make_ending_data.DEMO_VOICE_ROWS + make_extra_boss_data.DEMO_VOICE_ROWS:
        table[row] = 0x10000 + VOICE_PACK_ENTRY
    disc.symbol("Load_stage_tbl", struct.pack("<20I", *table))


def write_camera(disc):
    """The default camera looks at scene 0's stage from in front, far enough out to hold the far
    fades (z 3800) before it."""
    disc.symbol("default_cam_pos", struct.pack("<4f", 0.0, 100.0, 5000.0, 0.0))
    disc.symbol("default_cam_tar", struct.pack("<4f", 0.0, 60.0, 0.0, 0.0))


SCENE1_START = 19700000
SCENE2_START = 26900000
CLOCK_LISTS = 24      # ad_time10_time_tbl's lists, repeated over its 116 cells
FRAME_LISTS = 12      # ad_time10_time01_tbl cells 0-11: keyed in frames; 12-23 by the clock
TENTH_PATHS = 32      # ad_time10_mv_pos_tbl cells 0-31 in tenths; 32-39 in world units
FACING_MODELS = (39, 40, 45, 46)


def table_of(disc, name, bodies, label, cells_count=None):
    """An address table of the lists `bodies`, repeated over `cells_count` cells when given."""
    cells = []
    for i, body in enumerate(bodies):
        cells.append(disc.alloc(len(body), "%s %d" % (label, i)))
        disc.block(cells[-1], body, "%s %d" % (label, i))
    cells = [cells[c % len(cells)] for c in range(cells_count or len(cells))]
    disc.symbol(name, struct.pack("<%dI" % len(cells), *cells))


def points(rows):
    return b"".join(struct.pack("<fff", *p) for p in rows)


def keys20(rows):
    return b"".join(struct.pack("<Iffff", *r) for r in rows)


def scene1_records():
    """List 0: the backdrop, then routines 1-7 in turn; list 1: routines 1-7 in turn. The
    grey-level objects take clock list 0 once (its y offsets), travellers and flames some first
    selectors past 56 (the split place), ad_item10_04 the facing models, flames types 0-3."""
    def row(i, r):
        model = 1 + i % 48
        if r == 1:
            return record(model, 1, i % CLOCK_LISTS, i % FRAME_LISTS)
        if r == 2:
            return record(model, 2, 56 + i % 40 if i % 3 == 0 else i % CLOCK_LISTS, i % TENTH_PATHS)
        if r == 3:
            return record(model, 3, i % CLOCK_LISTS, i % TENTH_PATHS)
        if r == 4:
            j = i // 7  # the routine's own count: every other one faces the camera
            model = FACING_MODELS[j // 2 % 4] if j % 2 == 0 else model
            return record(model, 4, FRAME_LISTS + i % FRAME_LISTS, i % TENTH_PATHS)
        if r == 5:
            return record(model, 5, FRAME_LISTS + i % FRAME_LISTS, i % 60)
        if r == 6:
            return record(model, 6, i % CLOCK_LISTS, TENTH_PATHS + i % 8)
        return record(model, 7, 56 + i % 50 if i % 2 else i % CLOCK_LISTS, i // 7 % 4)
    set10 = [record(0, 0)] + [row(i, 1 + (i - 1) % 7) for i in range(1, 150)]
    set10[1] = record(1, 1, 0, 0)
    set11 = [row(i, 1 + i % 7) for i in range(35)]
    return {"ad_item10_data": set10, "ad_item11_data": set11}


def scene2_records():
    """List 0: the backdrop, then routines 1-4 in turn; list 4: routines 1-4 in turn, with all
    three tilts of the traveller and both values of the texture switch (+152)."""
    def row(i, r):
        model = 1 + i % 48
        if r == 1:
            return record(model, 1, i % 20, i % 16, 0, i % 3)
        if r == 2:
            return record(model, 2, i % 20, i % 16)
        if r == 3:
            return record(model, 3, i % 32, 0, 0, 0, 0, i // 4 % 2)
        return record(model, 4, i % 32, i % 32, 0, 0, 0, i // 4 % 2)
    set20 = [record(0, 0)] + [row(i, 1 + (i - 1) % 4) for i in range(1, 16)]
    set21 = [row(i, 1 + i % 4) for i in range(78)]
    return {"ad_item20_data": set20, "ad_item21_data": set21}


def write_scene1(disc):
    """Scene 1's tables: clock lists staggered from the scene's start, each with four real keys
    that end before the scene does; frame lists of 400 frames; paths of five points."""
    clock = []
    for i in range(CLOCK_LISTS):
        t0 = SCENE1_START + 150000 * i
        clock.append(keys8([(t0, 0.4), (t0 + 1000000, 1.0), (t0 + 2000000, 0.6), (t0 + 3000000, 1.2), (END, 0.0)]))
    table_of(disc, "ad_time10_time_tbl", clock, "ad_time10 clock list", 116)
    lists = []
    for i in range(FRAME_LISTS):
        lists.append(keys20([(1, 1.0, 1.0, 1.0, 0.0), (100, 1.5, 2.0, 1.5, 90.0 + 10 * i), (200, 0.8, 1.2, 0.8, 180.0),
                             (300, 1.2, 0.6, 1.2, 270.0), (400, 1.0, 1.0, 1.0, 360.0), (END, 0, 0, 0, 0)]))
    for i in range(FRAME_LISTS):
        t0 = SCENE1_START + 250000 * i
        lists.append(keys20([(t0, 0.5, 0.5, 0.5, 15.0 * i), (t0 + 1000000, 1.5, 1.0, 1.5, 0.0),
                             (t0 + 2000000, 0.7, 1.8, 0.7, 0.0), (t0 + 3000000, 1.0, 1.0, 1.0, 0.0), (END, 0, 0, 0, 0)]))
    table_of(disc, "ad_time10_time01_tbl", lists, "ad_time10 scale list")
    paths = []
    for i in range(40):
        unit = 1.0 if i < TENTH_PATHS else 10.0
        x0, z0 = -50.0 + 3.0 * (i % 32), -30.0 + 2.0 * (i % 11)
        paths.append(points([(unit * (x0 + 6.0 * p), unit * (-6.0 + 3.0 * p), unit * (z0 + 4.0 * p)) for p in range(5)]))
    table_of(disc, "ad_time10_mv_pos_tbl", paths, "ad_time10 path")
    flames = []
    for k in range(4):
        flames.append(keys20([(1, 0.5, 0.5, 0.5, 0.0), (50, 0.8, 1.6, 0.8, 2.0 + k), (100, 0.6, 1.2, 0.6, 4.0),
                              (150, 0.9, 1.8, 0.9, 2.0), (300, 0.3, 0.5, 0.3, 0.0), (END, 0, 0, 0, 0)]))
    table_of(disc, "ad_item10_honou", flames, "ad_item10 flame keys")
    disc.symbol("ad_item10_pos", points([(-50.0 + 5.0 * (i % 21), -8.0 + 2.0 * (i % 7), -30.0 + 3.0 * (i % 13))
                                         for i in range(60)]))
    disc.symbol("ad_item10_pos0100", struct.pack("<5f", 0.0, 4.0, 8.0, 2.0, 0.0))
    disc.symbol("ad_item10_uv_data", struct.pack("<16f", *[v for i in range(8) for v in (0.125 * i, 0.0625 * i)]))


def write_scene2(disc):
    """Scene 2's tables: time lists, paths in tenths, texture lists and path lists in world units
    (those routines take no factor 10), the path lists starting before their texture lists."""
    table_of(disc, "ad_item20_time_tbl",
             [struct.pack("<5I", t0, t0 + 1500000, t0 + 3000000, t0 + 4500000, END)
              for t0 in (SCENE2_START + 150000 * i for i in range(20))], "ad_item20 time list")
    table_of(disc, "ad_item20_pos_tbl",
             [points([(-45.0 + 6.0 * i + 5.0 * p, -5.0 + 2.5 * p, -25.0 + 3.0 * i % 40 + 2.0 * p) for p in range(5)])
              for i in range(16)], "ad_item20 path")
    table_of(disc, "ad_item20_uv_tbl",
             [b"".join(struct.pack("<Iff", t, u, v) for t, u, v in
                       ((t0, 0.0, 0.0), (t0 + 1000000, 0.25, 0.5), (t0 + 2000000, 0.5, 0.25), (t0 + 3000000, 0.75, 1.0),
                        (END, 0.0, 0.0)))
              for t0 in (SCENE2_START + 100000 + 150000 * i for i in range(32))], "ad_item20 texture list")
    disc.symbol("ad_item20_uv_pos", points([(-400.0 + 25.0 * i, -40.0 + 10.0 * (i % 9), -250.0 + 15.0 * (i % 17))
                                            for i in range(32)]))
    lists = []
    for i in range(48):
        t0 = SCENE2_START + 150000 * (i % 32)
        lists.append(b"".join(struct.pack("<Ifff", t0 + 1500000 * p, -450.0 + 18.0 * i + 40.0 * p, -30.0 + 15.0 * p,
                                          -200.0 + 8.0 * (i % 25)) for p in range(4)) + struct.pack("<Ifff", END, 0, 0, 0))
    table_of(disc, "ad_item20_post_tbl", lists, "ad_item20 path list")


def track(disc, times_name, eyes_name, targets_name, keys, rolls_name=None):
    """A camera track: keys of (time, eye, target, roll)."""
    disc.symbol(times_name, struct.pack("<%dI" % len(keys), *[k[0] for k in keys]))
    disc.symbol(eyes_name, points([k[1] for k in keys]))
    disc.symbol(targets_name, points([k[2] for k in keys]))
    if rolls_name:
        disc.symbol(rolls_name, struct.pack("<%df" % len(keys), *[k[3] for k in keys]))


def sweep(t0, t1, count, eye0, eye1, target, roll=0.0, scale=1.0):
    """count keys from t0 to t1: the eye from eye0 to eye1 with a sideways swing, a steady
    target and a roll that rocks by `roll` degrees; eye and target times `scale`."""
    keys = []
    for i in range(count):
        f = i / (count - 1)
        side = (1 if i % 2 else -1) * (0 < i < count - 1)
        eye = [a + (b - a) * f for a, b in zip(eye0, eye1)]
        eye[0] += 0.04 * eye0[2] * side
        keys.append((t0 + (t1 - t0) * i // (count - 1), tuple(scale * v for v in eye),
                     tuple(scale * v for v in target), roll * side))
    return keys


def write_camera_tracks(disc):
    """Scenes 0 to 2: the tenfold tracks in tenths, the others in world units, every track
    starting at or before its scene's first run frame and running past its end; the scene 0
    tracks stand near the default camera the first scene's objects are placed for."""
    tenth = 0.1
    track(disc, "ad_demo_cam_time", "ad_cam_pos", "ad_cam_tar",
          sweep(0, 19600000, 10, (0, 100, 5000), (60, 140, 4600), (0, 60, 0), scale=tenth))
    track(disc, "ad_demo_cam_time2", "ad_cam_pos2", "ad_cam_tar2",
          sweep(0, 19600000, 9, (0, 100, 5000), (-300, 120, 4800), (0, 60, 0)))
    track(disc, "ad_demo_cam_time3", "ad_cam_pos3", "ad_cam_tar3",
          sweep(0, 19600000, 8, (0, 100, 5000), (-200, 80, 5200), (0, 60, 0), scale=tenth))
    track(disc, "ad_demo_cam_time10", "ad_cam_pos10", "ad_cam_tar10",
          sweep(SCENE1_START - 300000, 27000000, 40, (0, 200, 6000), (400, 300, 5000), (0, 50, 0), 10.0, tenth),
          "ad_cam_rol10")
    track(disc, "ad_demo_cam_time11", "ad_cam_pos11", "ad_cam_tar11",
          sweep(SCENE1_START - 300000, 27000000, 9, (0, 150, 3000), (-300, 200, 2600), (0, 50, 0)))
    track(disc, "ad_demo_cam_time20", "ad_cam_pos20", "ad_cam_tar20",
          sweep(SCENE2_START - 300000, 35000000, 66, (0, 200, 6000), (-500, 250, 5200), (0, 40, 0), 15.0, tenth),
          "ad_cam_rol20")
    track(disc, "ad_demo_cam_time21", "ad_cam_pos21", "ad_cam_tar21",
          sweep(SCENE2_START - 300000, 35000000, 9, (0, 150, 4000), (300, 180, 3600), (0, 50, 0), 5.0),
          "ad_cam_rol21")


SCENE3_START = 34800000
SCENE4_START = 39300000
SCENE5_FRAMES = 1100     # scene 5's section frames: its voices and hold take about 1,050
S3_SCALES = range(0, 5)      # ad_item30_data1_tbl: clock scale lists
S3_PLACES = range(5, 11)     # clock position lists (tenths)
S3_CHILDREN = (11, 12, 13)   # frame lists of the spawned children
S3_COLOURS = range(14, 20)   # clock colour lists


def keys16(rows):
    return b"".join(struct.pack("<Ifff", *r) for r in rows)


def keys28(rows):
    return b"".join(struct.pack("<I6f", *r) for r in rows)


def scene3_records():
    """List 0: the backdrop, the turning models, the scaled, moving and coloured models (one of
    model 27), the keyed pairs and both spawners; list 1: the keyed routines in turn, with the
    catching-up depth models; list 3: flash variants 0 and 1."""
    set30 = [record(0, 0), record(1, 1), record(2, 1), record(3, 2, 0, 0), record(4, 2, 1, 1),
             record(5, 3, 5), record(6, 3, 6), record(7, 4, 7, 14), record(27, 4, 8, 15), record(8, 4, 9, 16),
             record(9, 5, 0), record(10, 5, 1), record(11, 6), record(12, 6), record(13, 9, 0, 1),
             record(14, 9, 1, 2), record(15, 11, 3), record(16, 11, 4)]
    rows = []
    for i in range(36):
        r = (1, 2, 3, 4, 5, 9, 11)[i % 7]
        model = 17 + i % 14
        if r == 2:
            rows.append(record(model, 2, S3_SCALES[i % 5], i % 2))
        elif r in (3, 4):
            rows.append(record(model, r, S3_PLACES[i % 6], S3_COLOURS[i % 6]))
        elif r in (5, 11):
            rows.append(record(model, r, (0, 1, 3, 4, 5, 6, 7)[i % 7]))
        elif r == 9:
            rows.append(record(model, 9, i % 20, i % 40))
        else:
            rows.append(record(model, 1))
    set32 = [record(36, 10, 0, 3), record(37, 10, 1, 5)]
    return {"ad_item30_data": set30, "ad_item31_data": rows, "ad_item32_data": set32}


def write_scene3(disc):
    """Scene 3's tables: clock lists from the scene's start, staggered, ending before its end;
    frame lists for the spawned children; twelve spawn records and their end; places in world
    units; the flipbook and the flashes' start times."""
    t0 = SCENE3_START
    disc.symbol("ad_item30_data0000", b"".join(struct.pack("<I4f", *k) for k in
                                              [(t0 + 800000 * i, 30.0 * i, -20.0 + 8.0 * i, -5.0 + 2.0 * i,
                                                -60.0 + 6.0 * i) for i in range(5)] + [(END, 0, 0, 0, 0)]))
    lists = []
    for i in range(20):
        s = t0 + 100000 * i
        if i in S3_CHILDREN:
            lists.append(keys16([(0, 0.5, 0.5, 0.5), (20, 1.0, 1.5, 1.0), (40, 1.2, 1.0, 1.2), (60, 0.4, 0.4, 0.4),
                                 (END, 0, 0, 0)]))
        elif i in S3_PLACES:
            lists.append(keys16([(s + 1000000 * k, -40.0 + 10.0 * (i - 5) + 5.0 * k, -6.0 + 3.0 * k,
                                  -50.0 + 4.0 * k) for k in range(4)] + [(END, 0, 0, 0)]))
        elif i in S3_COLOURS:
            lists.append(keys16([(s + 1000000 * k, 0.2 * k, 1.0 - 0.2 * k, 0.5) for k in range(4)] + [(END, 0, 0, 0)]))
        else:
            lists.append(keys16([(s + 1000000 * k, 0.5 + 0.3 * k, 1.0, 0.5 + 0.2 * k) for k in range(4)] +
                                [(END, 0, 0, 0)]))
    table_of(disc, "ad_item30_data1_tbl", lists, "ad_item30 key list")
    lists = []
    for i in range(8):
        if i == 2:  # the spawned offset child's frame list
            lists.append(keys28([(0, 0.5, 0.5, 0.5, 0.0, 0.0, 0.0), (30, 1.0, 1.0, 1.0, 0.0, 4.0, 0.0),
                                 (60, 0.5, 0.5, 0.5, 0.0, 8.0, 0.0), (END, 0, 0, 0, 0, 0, 0)]))
        else:
            s = t0 + 150000 * i
            lists.append(keys28([(s + 1000000 * k, 1.0, 1.0 + 0.2 * k, 1.0, -30.0 + 8.0 * i + 4.0 * k, -4.0 + 2.0 * k,
                                  -45.0 + 3.0 * k) for k in range(4)] + [(END, 0, 0, 0, 0, 0, 0)]))
    table_of(disc, "ad_item30_data2_tbl", lists, "ad_item30 scale-position list")
    table_of(disc, "ad_item31_data3_tbl",
             [b"".join(struct.pack("<Iff", *k) for k in
                       [(t0 + 120000 * i + 900000 * k, 1.0 + 0.5 * (k % 2), -500.0 + 40.0 * k) for k in range(4)] +
                       [(END, 0.0, 0.0)]) for i in range(20)], "ad_item31 depth list")
    disc.symbol("ad_item3001_pos__139", struct.pack("<4f", 0.0, -5.0, -60.0, 0.0))
    spawns = b"".join(struct.pack("<IhHfff", t0 + 300000 * i, 18 * i, 0, -30.0 + 5.0 * i, -5.0, -40.0)
                      for i in range(12)) + struct.pack("<IhHfff", 9999, 0, 0, 0, 0, 0)
    disc.symbol("ad_item30_data1_set_tbl", spawns)
    disc.symbol("ad_item31_pos", points([(-300.0 + 6.0 * i, -50.0 + 10.0 * (i % 7), -400.0 + 20.0 * (i % 11))
                                         for i in range(101)]))
    disc.symbol("ad_item30_uv_honou", struct.pack("<16f", *[v for i in range(8) for v in (0.125 * i, 0.0)]))
    table_of(disc, "ad_item32_time_tbl",
             [struct.pack("<40I", *[t0 + 500000 + 250000 * i + 100000 * v for i in range(40)]) for v in range(2)],
             "ad_item32 flash times")


def scene4_records():
    """List 0: a still model, the pair spawner, a burst; list 1: keyed offsets, bursts, the
    colour scroll and the fading model, sparks along all their paths, still models."""
    set40 = [record(0, 0), record(1, 1), record(2, 4, 0), record(3, 0)]
    rows = [record(13 + i, 3) for i in range(6)] + [record(19 + i, 4, 1 + i) for i in range(6)]
    rows += [record(25, 5, 0), record(26, 5, 1)] + [record(27 + i % 20, 6, i) for i in range(18)]
    rows += [record(47, 0), record(48, 0)]
    return {"ad_item40_data": set40, "ad_item41_data": rows}


def write_scene4(disc):
    """Scene 4's tables: twelve pair records (the fourth one's time the textured one), flame
    and offset keys in frames, bursts every 200 ms, the colour and alpha lists, spark paths and
    flare lists."""
    t0 = SCENE4_START
    pairs = [(t0 + 150000 * i, -20.0 + 4.0 * i, -5.0, -40.0 + 2.0 * i) for i in range(12)]
    disc.symbol("ad_item40_data1_set_tbl", keys16(pairs + [(9999, 0, 0, 0)]))
    disc.symbol("ad_item40_data1_double_tbl", struct.pack("<20I", *([pairs[3][0]] + [0] * 19)))
    table_of(disc, "ad_item04_honou_tbl",
             [keys16([(0, 0.3, 0.3, 0.3), (30, 0.8, 1.6 + 0.2 * c, 0.8), (60, 0.6, 1.2, 0.6), (90, 0.2, 0.4, 0.2),
                      (END, 0, 0, 0)]) for c in range(2)], "ad_item04 flame keys")
    disc.symbol("ad_item40_uv_honou", struct.pack("<16f", *[v for i in range(8) for v in (0.125 * i, 0.0)]))
    disc.symbol("ad_item40_data2002", keys28([(30 * k, 1.0 + 0.1 * k, 1.0, 1.0, 0.0, 2.0 * k, 0.0) for k in range(5)] +
                                             [(END, 0, 0, 0, 0, 0, 0)]))
    disc.symbol("ad_item40_data1_set_tbl_00",
                keys16([(t0 + 200000 * (i % 10), -25.0 + 5.0 * (i % 11), -4.0, -45.0) for i in range(190)]))
    table_of(disc, "ad_item40_data_tbl",
             [keys16([(0, 1.0, 0.5, 0.2), (100, 0.2, 0.5, 1.0), (200, 1.0, 1.0, 1.0), (9999, 0, 0, 0)]),
              keys8([(0, 0.0), (60, 1.0), (120, 0.3), (9999, 0.0)])], "ad_item40 colour list")
    table_of(disc, "ad_item40_data1_hinoko",
             [keys16([(t0 + 100000 * (i % 20) + 400000 * k, -20.0 + (i % 9) * 5.0 + 3.0 * k, -5.0 + 4.0 * k, -40.0)
                      for k in range(4)] + [(9999, 0, 0, 0)]) for i in range(48)], "ad_item40 spark path")
    table_of(disc, "ad_item40_data3_tbl",
             [keys12([(10 * k, 1.0 - 0.25 * k, (3.0 + f) * k) for k in range(5)] + [(END, 0.0, 0.0)]) for f in range(8)],
             "ad_item40 flare list")


def scene5_records():
    """List 0: the spinning model 0, the far fade, the flat model; list 1: the variant-hidden
    placed model, both looping lists, and the moving, grey, scaling (two with the variant
    switch), pulsing, popping and travelling models."""
    set50 = [record(0, 0, 0), record(1, 5), record(2, 6), record(3, 0, 1)]
    rows = [record(3, 0, 2), record(4, 1, 0), record(5, 1, 1), record(6, 2, 0), record(8, 2, 1), record(9, 3, 0),
            record(10, 3, 1), record(11, 4, 0, 0, 0, 0, 0, 1), record(12, 4, 1, 0, 0, 0, 0, 1), record(13, 4, 2),
            record(4, 7, 3), record(14, 7, 4), record(15, 8, 5), record(16, 8, 6), record(17, 9, 2),
            record(18, 9, 3)]
    return {"ad_item50_data": set50, "ad_item51_data": rows}


def write_scene5(disc):
    """Scene 5's tables, in frames of the section counter: start records, looping colour and
    alpha lists that start at frame 0 or 1, moving, grey and scaling lists that end before the
    scene does, the far fade and the flat model's sizes."""
    disc.symbol("ad_item50_start_tbl", b"".join(struct.pack("<ifff", 1 + 40 * (i % 8),
                                                            -30.0 + 6.0 * i, -5.0 + i % 3, -50.0 + 2.0 * i)
                                                for i in range(124)))

    def frames(rows, fmt):
        return b"".join(struct.pack(fmt, *r) for r in rows)

    table_of(disc, "ad_item50_data_tbl",
             [frames([(0, 0.2, 0.4, 0.6), (100, 1.0, 0.5, 0.2), (200, 0.4, 0.4, 1.0), (300, 0.2, 0.4, 0.6),
                      (-1, 0, 0, 0)], "<ifff"),
              frames([(1, 0.2), (50, 1.0), (100, 0.2), (-1, 0.0)], "<if")], "ad_item50 looping list")
    table_of(disc, "ad_item50_data0_tbl",
             [frames([(10 + 25 * i + 200 * k, 1.0 - 0.3 * k, -30.0 + 6.0 * i + 5.0 * k, -4.0 + 2.0 * k, -50.0)
                      for k in range(4)] + [(-1, 0, 0, 0, 0)], "<iffff") for i in range(8)], "ad_item50 path list")
    table_of(disc, "ad_item50_data4_tbl",
             [frames([(20 + 30 * i + 200 * k, 1.0, 0.3 + 0.2 * k, -20.0 + 10.0 * i, -3.0, -45.0 + 3.0 * k)
                      for k in range(4)] + [(-1, 0, 0, 0, 0, 0)], "<ifffff") for i in range(4)], "ad_item50 grey list")
    table_of(disc, "ad_item50_data3_tbl",
             [frames([(1 + 30 * i + 200 * k, 1.0 - 0.2 * k, 0.8 + 0.2 * k, 0.8 + 0.2 * k, 0.8 + 0.2 * k,
                       -25.0 + 7.0 * i, -2.0, -40.0) for k in range(4)] + [(-1, 0, 0, 0, 0, 0, 0, 0)], "<ifffffff")
              for i in range(8)], "ad_item50 scale list")
    disc.symbol("ad_item50_d021_00", frames([(0, 1.0), (300, 0.5), (600, 0.0), (-1, 0.0)], "<if"))
    disc.symbol("ad_item50_d010_00", frames([(1, 1.0, 1.0, 1.0), (200, 2.0, 2.0, 2.0), (400, 1.5, 1.5, 1.5),
                                             (-1, 0, 0, 0)], "<ifff"))


def write_late_camera(disc):
    """Scenes 3 and 4: tracks from before each scene's first run frame to past its end (scene 3's
    second track in three keys, the span its tables give); scene 5: its first eye and target,
    a loop of five keys and a shake of seven keys before the marker."""
    tenth = 0.1
    end3, end4 = 39500000, 42100000
    track(disc, "ad_demo_cam_time30", "ad_cam_pos30", "ad_cam_tar30",
          sweep(SCENE3_START - 300000, end3, 20, (0, 200, 6000), (300, 260, 5200), (0, 40, 0), scale=tenth))
    track(disc, "ad_demo_cam_time31", "ad_cam_pos31", "ad_cam_tar31",
          sweep(SCENE3_START - 300000, end3, 3, (0, 150, 3000), (-200, 180, 2800), (0, 40, 0), 8.0), "ad_cam_rol31")
    track(disc, "ad_demo_cam_time32", "ad_cam_pos32", "ad_cam_tar32",
          sweep(SCENE3_START - 300000, end3, 12, (0, 120, 4000), (250, 150, 3600), (0, 40, 0)))
    track(disc, "ad_demo_cam_time40", "ad_cam_pos40", "ad_cam_tar40",
          sweep(SCENE4_START - 300000, end4, 16, (0, 200, 6000), (-400, 240, 5400), (0, 40, 0), 12.0, tenth),
          "ad_cam_rol40")
    disc.symbol("ad_cam_pos50", points([(0.0, 90.0, 800.0)]))
    disc.symbol("ad_cam_tar50", points([(0.0, 50.0, 0.0)]))
    disc.symbol("ad_demo_cam_time50", struct.pack("<6i", 1, 60, 120, 180, 240, 9999))
    shake = [1, 30, 60, 90, 120, 150, 200, 9999]
    disc.symbol("ad_demo_cam_shake_time50", struct.pack("<8i", *shake))
    disc.symbol("ad_cam_shake_pos50", points([(0.0, (-1.0) ** i * 0.5, 0.0) for i in range(len(shake))]))
