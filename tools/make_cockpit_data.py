#!/usr/bin/env python3
"""The synthetic disc's battle cockpit: its model set (scene load 1, archive 2 entries 238 and
240) and the tables that number and place its pieces, so that a fight shows both players' bars,
frames, team pictures and groove gauges, the round timer, the score and the win counters.

The cockpit camera looks down -z from the origin; at a depth of 100 the screen spans about
x -100..100 and y -70..70, at a depth of 10 a tenth of that. Tree n of the model set draws piece
number n: one flat quad (SHAPES) whose vertices stand at its place (places()), since a piece's
own position is the one the drawing moves it by. Pieces the game places itself (digits, counters,
marks, the side pictures) take their x and y from the tables here or from the game's own
constants, and their quads carry only the depth; the rest stand where their quads are.

- Far layer (depth 100): vitality bars 0 and 4 at the top, the trailing bars 1 and 5 just behind
  them, guard bars 10 and 14 and their lamps 11 and 15 below (the game fills these six by a
  texture scroll, so they are textured with a picture half filled and half clear, and a bar
  shows its share of the quad; the other pieces are flat colour), the frame pieces, the six base
  pieces (timer box, score boxes, strips), the team pictures 50-61 in a row under the player's
  name (which the game writes at y 60 + 8 or 20 of the 448 lines, from x 32 or up to x 608), the
  timer digits 40-49 (196 with no time limit) with the count's tenths under the two digits, the
  score's digits 21-30 and 62-71 and its minus sign 31 at the bottom left (every digit piece a
  seven-segment figure of its digit, so a shot reads the value), the score's fixed pieces: the
  plate 32 behind its seven digits and the unlit effect labels 33, 35 and 37 where the lit ones
  34, 36 and 38 flash, the effect lamp 8/20, the win counters 104/105, 237/238 and 240-249, the
  round marks 72/73 and the side pictures 236 below the team pictures; the groove names 176-191
  (97 and 98 for the edited grooves) above the groove gauges; the effect bursts 149 (a loss) and
  234 (a gain), a blue of their own, which the game flashes at the top, over player 1's bar
  (BURST_X, BURST_Y).
- Near layer (depth 10): the groove gauges' moving pieces (76-169 as the gauge programs number
  them), side 0 anchored left of the bottom centre and side 1 right of it; the fixed gauge
  pieces 192/193. The C groove's segments 76-79 and 86-89 start at their own x 0, where the
  game places them, and reach toward the middle, so that the game's scale x shows their fill.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_ahi  # noqa: E402
import make_amo  # noqa: E402
import make_meltw  # noqa: E402
import make_scene_block  # noqa: E402
import make_synth_stage  # noqa: E402
from model_files import chunk, u32  # noqa: E402

MODEL_ENTRY, TEXTURE_ENTRY = 238, 240  # fixed by scene load 1
# Where scene load 1 puts them (make_attract_data writes the load table). The select screen reads
# them once and every fight of the road sets them up again from there, so they lie above what a
# fight overwrites: a side's next fighter is read to the free work area's first 0x180000 bytes,
# and the after-fight sets are read below 0x18B000 (the bytes the win demo moves up).
MODEL_PLACE, TEXTURE_PLACE = 0x1A0000, 0x1C0000
TREES = 250
FAR, NEAR = -100.0, -10.0

# (width, height, rgb) by shape name, in the units of the piece's layer.
SHAPE_LIST = [
    ("life", 80.0, 5.0, (230.0, 200.0, 40.0)),
    ("trail", 80.0, 5.0, (200.0, 40.0, 40.0)),
    ("frame", 86.0, 9.0, (110.0, 110.0, 120.0)),
    ("frame end", 6.0, 10.0, (150.0, 150.0, 160.0)),
    ("guard", 64.0, 2.5, (60.0, 110.0, 230.0)),
    ("lamp", 3.0, 3.0, (240.0, 240.0, 240.0)),
    ("box", 16.0, 12.0, (60.0, 60.0, 70.0)),
    ("strip", 60.0, 8.0, (60.0, 60.0, 70.0)),
    ("picture", 7.0, 9.0, (210.0, 160.0, 120.0)),
    ("digit", 5.0, 8.0, (240.0, 240.0, 240.0)),
    ("sign", 4.0, 2.0, (240.0, 240.0, 240.0)),
    ("label", 16.0, 4.0, (90.0, 200.0, 90.0)),
    ("mark", 4.0, 4.0, (230.0, 90.0, 40.0)),
    ("empty mark", 4.0, 4.0, (90.0, 90.0, 90.0)),
    ("word", 14.0, 5.0, (240.0, 200.0, 0.0)),
    ("gauge", 3.0, 0.35, (40.0, 200.0, 220.0)),
    ("gauge part", 0.4, 0.4, (240.0, 140.0, 40.0)),
    ("segment", 3.0, 0.35, (200.0, 90.0, 230.0)),
    ("score plate", 44.0, 10.0, (30.0, 30.0, 110.0)),
    ("unlit label", 16.0, 4.0, (40.0, 90.0, 40.0)),
    ("burst", 16.0, 4.0, (0.0, 0.0, 255.0)),
]
SHAPES = {name: n for n, (name, _, _, _) in enumerate(SHAPE_LIST)}
# The bars the game fills by a texture scroll (vitality, trail, guard), drawn with the half
# filled picture of BAR_TEXTURE texels square (wide, so the filter's blend at the fill's end spans
# a few pixels); every other piece shows the picture's filled half only, a flat colour.
SCROLLED = ("life", "trail", "guard")
BAR_TEXTURE = 128
SCROLL_FLAGS = 0x2  # a model's flag word: the texture matrix on
FLAT_COORDINATES = (0.25, 0.5)  # inside the picture's filled half

BASE_PIECES = [9, 12, 13, 16, 17, 18]  # model_no__54: pieces 0-5
FRAME_PIECES = [2, 3, 6, 7]  # frame_mdl__142: side 0 sub 0, 1; side 1 sub 0, 1
NAME_FIRST = 176  # mdl_tbl__608: 176 + gauge kind x 2 + side
FIXED_GAUGE = (192, 193)  # groove_gauge_mdl's one fixed piece a side
GAUGE_KINDS = 8
# The groove gauge programs' pieces, as (side 0, side 1) pairs, and those of one number.
GAUGE_PAIRS = [(76, 86), (77, 87), (78, 88), (79, 89), (80, 90), (81, 91), (82, 92), (83, 93), (84, 94),
               (96, 103), (100, 107), (110, 116), (111, 117), (113, 119), (122, 128), (124, 130),
               (125, 131), (134, 144), (136, 146), (137, 147), (140, 150), (141, 151), (154, 166),
               (156, 168), (157, 169)] + [(158 + k, 170 + k) for k in range(6)]
GAUGE_ANCHOR = (2.5, -6.2)
# Gauge pieces whose y the program sets itself.
GAUGE_OWN_Y = {157, 169, 235}

# The C groove's four segments a side (76-79, 86-89): each fills 56 gauge points, scaled in x.
SEGMENT_FIRSTS = (76, 86)
SEGMENTS, SEGMENT_POINTS = 4, 56
SEGMENT_OUTER = GAUGE_ANCHOR[0] + 1.5  # x of player 2's segments' outer end; player 1's is -x
SEGMENT_WIDTH = 3.0  # the "segment" shape's, as long as the fixed piece below it
SEGMENT_ROW = 0.45

# The pieces that show a digit, as the first of ten (timer 40, score 21 and 62, win counter 240),
# and the seven-segment figures they are drawn as: segments a (top) to g (middle) by digit.
DIGIT_FIRSTS = (40, 21, 62, 240)
BLANK = "blank"
FIGURES = {0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg", 5: "acdfg", 6: "acdefg", 7: "abc",
           8: "abcdefg", 9: "abcdfg", BLANK: "g"}
STROKE = 1.0  # a segment's thickness in the digit's units

TIMER_DIGITS = [(-3.0, 62.0), (3.0, 62.0), (0.0, 52.0)]  # tens, units, tenths below them
SCORE_Y = -64.0
SCORE_X0, DIGIT_STEP = -92.0, 6.0
SCORE_PLATE = 32
UNLIT_LABELS = (33, 35, 37)  # under the lit labels 34, 36 and 38 of effect types 0-2
# Where the effect labels stand, by type.
LABEL_PLACES = [(-60.0, -56.0 + 4.0 * t) for t in range(3)]
PICTURE_Y = 32.0  # the team pictures' row, clear below the name
# The effect bursts' x by effect type (gain 0 and 1, loss 2), apart so that a burst drawn from
# another type's entry shows; the game draws them at the height BURST_Y.
BURST_X = (-30.0, -50.0, -70.0)
BURST_Y = 64.428
# The bars' row: at 3.2 rows a unit, with y 0 at row 223.9, the life and trail bars' edges and the
# frame's lower edge stand on half rows, which the software and the OpenGL paths fill alike.
BAR_Y = 62.0
TRAIL_Y = BAR_Y


def places():
    """Piece number -> (shape, (x, y, z) of its quad's centre, figure): the figure is the digit a
    digit piece shows (None: a plain quad; BLANK: the no-time-limit mark)."""
    out = {}

    def put(number, shape, x=0.0, y=0.0, z=FAR, figure=None):
        out[number] = (SHAPES[shape], (x, y, z), figure)

    for side, sign in ((0, -1.0), (1, 1.0)):
        put(4 * side, "life", 50.0 * sign, BAR_Y)
        put(4 * side + 1, "trail", 50.0 * sign, TRAIL_Y, FAR - 1.0)
        put(4 * side + 10, "guard", 58.0 * sign, 55.0)
        put(4 * side + 11, "lamp", 94.0 * sign, 55.0)
        put(FRAME_PIECES[2 * side], "frame", 50.0 * sign, BAR_Y, FAR - 2.0)
        put(FRAME_PIECES[2 * side + 1], "frame end", 95.0 * sign, 62.0, FAR - 2.0)
        for j in range(3):
            x = (92.0 - 9.0 * j) * sign
            put(50 + 6 * side + 2 * j, "picture", x, PICTURE_Y)
            put(51 + 6 * side + 2 * j, "sign", x, PICTURE_Y - 6.0)
        for k in range(GAUGE_KINDS):
            put(NAME_FIRST + 2 * k + side, "label", 60.0 * sign, -56.0)
        put(104 + side, "word")
        put(237 + side, "word")
        put(FIXED_GAUGE[side], "gauge", GAUGE_ANCHOR[0] * sign, GAUGE_ANCHOR[1] - 0.6, NEAR)
    for n, (shape, x, y) in zip(BASE_PIECES, [("box", 0.0, 62.0), ("strip", -70.0, -64.0), ("strip", 70.0, -64.0),
                                               ("sign", 0.0, 70.0), ("sign", -50.0, 70.0), ("sign", 50.0, 70.0)]):
        put(n, shape, x, y, FAR - 3.0)
    for d in range(10):
        for first in DIGIT_FIRSTS:
            put(first + d, "digit", figure=d)
    put(196, "digit", figure=BLANK)
    put(31, "sign")
    put(SCORE_PLATE, "score plate", z=FAR - 1.0)
    for n in UNLIT_LABELS:
        put(n, "unlit label", z=FAR - 0.5)
    put(19, "strip", -70.0, SCORE_Y + 8.0)
    put(20, "lamp", -40.0, SCORE_Y + 8.0)
    put(8, "lamp", -40.0, SCORE_Y + 8.0)
    for t, (x, y) in enumerate(LABEL_PLACES):
        put(34 + 2 * t, "label", x, y)
    put(149, "burst")
    put(234, "burst")
    put(72, "mark", 0.0, 50.0)
    put(73, "empty mark", 0.0, 50.0)
    put(236, "picture", 0.0, PICTURE_Y - 15.0)
    put(97, "label", 0.0, -56.0)
    put(98, "label", 0.0, -56.0)
    for pair in GAUGE_PAIRS:
        for side, n in enumerate(pair):
            sign = 1.0 if side else -1.0
            y = 0.0 if n in GAUGE_OWN_Y else GAUGE_ANCHOR[1]
            put(n, "gauge part", GAUGE_ANCHOR[0] * sign, y, NEAR)
    # The C groove's segments are scaled from their outer end, where the game places them
    # (gauge_bar_pos__272): their quads start at x 0 and reach toward the middle, one row a segment.
    for side, first in enumerate(SEGMENT_FIRSTS):
        for e in range(SEGMENTS):
            reach = -SEGMENT_WIDTH / 2 if side else SEGMENT_WIDTH / 2
            put(first + e, "segment", reach, GAUGE_ANCHOR[1] + SEGMENT_ROW * e, NEAR)
    put(139, "gauge part", 0.0, GAUGE_ANCHOR[1], NEAR)
    put(235, "gauge part", 0.0, 0.0, NEAR)
    return out


def bar_coordinates(mirrored):
    """The texture coordinates of a scrolled bar's corners (make_synth_stage.rect's order: bottom
    left, bottom right, top left, top right): u runs 0 to 0.5 across the bar, so a scroll of 0
    shows the filled half of BAR_TEXTURE and one of 0.5 the empty half; player 2's bar (MIRRORED)
    runs the other way, so that both bars empty toward the timer."""
    left, right = (0.5, 0.0) if mirrored else (0.0, 0.5)
    return [(left, 0.75), (right, 0.75), (left, 0.25), (right, 0.25)]


def segments(figure, width, height):
    """The rectangles (x, y of the centre, width, height) of a seven-segment FIGURE in a WIDTH x
    HEIGHT cell centred on the origin."""
    t, w, h = STROKE, width / 2, height / 2
    cells = {"a": (0.0, h - t / 2, width, t), "d": (0.0, t / 2 - h, width, t), "g": (0.0, 0.0, width, t),
             "f": (t / 2 - w, h / 2, t, h), "b": (w - t / 2, h / 2, t, h),
             "e": (t / 2 - w, -h / 2, t, h), "c": (w - t / 2, -h / 2, t, h)}
    return [cells[c] for c in FIGURES[figure]]


def quad(shape, at, figure):
    """The mesh of SHAPE centred on AT, material SHAPE: one quad, or the segments of FIGURE; a
    scrolled bar spans both halves of the picture, every other mesh samples its filled half."""
    name, width, height, rgb = SHAPE_LIST[shape]
    x, y, z = at
    rects = [(x, y, width, height)] if figure is None else [
        (x + cx, y + cy, cw, ch) for cx, cy, cw, ch in segments(figure, width, height)]
    corners, prims = [], []
    for cx, cy, cw, ch in rects:
        w, h, k = cw / 2, ch / 2, len(corners)
        corners += [(cx - w, cy - h, z), (cx + w, cy - h, z), (cx - w, cy + h, z), (cx + w, cy + h, z)]
        prims += [(0, [k, k + 1, k + 2]), (0, [k + 2, k + 1, k + 3])]
    sts = bar_coordinates(x > 0.0) if name in SCROLLED else [FLAT_COORDINATES] * len(corners)
    return make_amo.mesh(vertices=len(corners), positions=corners, prims=prims, materials=(shape,),
                         colour=tuple(rgb) + (128.0,), sts=sts)


def texture_block():
    """The cockpit's texture table: entry 0 the bars' picture, BAR_TEXTURE texels square, its
    left half opaque white (a piece's own colour once the quad's colour tints it), its right half
    of alpha 0, which the drawing's alpha test leaves undrawn, so the trailing bar and the frame
    show through where a bar is empty; entries 1-7 the test scene's (make_scene_block), where the
    fight's load puts the team members' pictures."""
    size = BAR_TEXTURE
    picture_at = 0x100
    members_at = picture_at + 4 * size * size
    table = make_scene_block.texture_entry(size, 4, picture_at)
    table += b"".join(make_scene_block.texture_entry(32, 0x40000, members_at + 0x100 * e) for e in range(1, 8))
    row = bytes([255, 255, 255, 0x80]) * (size // 2) + bytes(4 * (size // 2))
    block = table.ljust(picture_at, b"\0") + row * size
    return block.ljust(members_at + 0x800, b"\0")


def model_files():
    """(model block, packed texture table) of the cockpit's scene load: tree n is one node showing
    a mesh of its own place, one per distinct (shape, place, figure). Every material takes the
    table's texture 0 (the fight's load gives each the texture its record names); the scrolled
    bars span the picture's two halves and their flag word (2) turns the texture matrix on, which
    carries a piece's texture scroll."""
    table = places()
    meshes, forest = [], []
    for n in range(TREES):
        mesh = table.get(n, (SHAPES["sign"], (0.0, 0.0, FAR), None))
        if mesh not in meshes:
            meshes.append(mesh)
        forest.append(make_ahi.model(1000 + n, mesh=meshes.index(mesh)))
    ahi = make_ahi.block(forest, list(range(TREES)), len(forest))
    models = b"".join(make_amo.model_chunk(quad(*mesh)) for mesh in meshes)
    materials = b"".join(make_synth_stage.material(rgb) for _, _, _, rgb in SHAPE_LIST)
    textures = chunk(0x4, 1, chunk(0x20, 0, u32(0)))
    amo = chunk(0x7, 3, chunk(0x1, len(meshes), models) + chunk(0x2, len(SHAPE_LIST), materials) + textures)
    flags = [SCROLL_FLAGS if SHAPE_LIST[shape][0] in SCROLLED else 0 for shape, _, _ in meshes]
    model = make_scene_block.model_block(flags, amo, ahi)
    return model, make_meltw.encode(texture_block())


def f32s(values):
    return struct.pack("<%df" % len(values), *values)


def rows(points):
    return f32s([v for p in points for v in (p + (0.0,) if len(p) == 2 else p)])


def tables():
    out = {}
    out["model_no__54"] = bytes(BASE_PIECES + [0, 0])
    out["frame_mdl__142"] = struct.pack("<16h", *(FRAME_PIECES + [0] * 12))
    out["vec0"] = f32s([1.0, 1.0, 1.0])  # the bars' scale and the lamp's usual tint
    out["vec1"] = f32s([1.0, 0.3, 0.3])  # the lamp's tint when the system asks for the other
    gauge = []
    for kind in range(GAUGE_KINDS):
        for side in range(2):
            gauge += [FIXED_GAUGE[side], 0, 0, 0]
    out["groove_gauge_mdl"] = struct.pack("<64h", *gauge)
    out["gauge_tbl__273"] = struct.pack("<4H", *[SEGMENT_POINTS * e for e in range(SEGMENTS)])
    out["gauge_bar_pos__272"] = f32s([-SEGMENT_OUTER] * SEGMENTS)
    out["mdl_tbl__608"] = struct.pack("<16h", *[NAME_FIRST + i for i in range(16)])
    out["pos_x_tbl__609"] = f32s([-60.0, 60.0, -60.0, 60.0])
    out["pit02_pos_tbl"] = rows(TIMER_DIGITS + [(0.0, 0.0)])
    score = [(SCORE_X0 + DIGIT_STEP * k, SCORE_Y) for k in range(7)]
    # The fixed pieces of kinds 7-10: the plate behind the digits, the unlit labels.
    score += [(SCORE_X0 + DIGIT_STEP * 3, SCORE_Y)] + LABEL_PLACES
    score += [(SCORE_X0 - DIGIT_STEP, SCORE_Y)]  # the minus sign until kigou_pos moves it
    out["gp_score_pos"] = rows(score)
    # The minus sign stands left of the highest digit shown: entries 2, 1, 0 for the thousands,
    # ten-thousands and hundred-thousands digit, entry 3 left of the millions.
    out["kigou_pos__306"] = rows([(SCORE_X0 + DIGIT_STEP * (h - 1), SCORE_Y) for h in (1, 2, 3, 0)])
    # The bursts by effect type. The game keeps only their x: the layout byte the system start
    # always sets lifts every burst to the top row (BURST_Y), over player 1's bar; the y here is
    # that of the other layout, beside the labels.
    out["mv05_pos_tbl__397"] = rows([(x, -48.0) for x in BURST_X])
    wins = []
    for kind in range(4):
        for sign in (-1.0, 1.0):
            wins.append(((70.0 if kind == 0 else 88.0 - DIGIT_STEP * (kind - 1)) * sign, 40.0))
    out["win_pos_tbl"] = rows(wins)
    out["mark_pos_tbl__436"] = f32s([v for m in range(10) for v in (-20.0 - 6.0 * m, 20.0 + 6.0 * m)])
    return out


def write(disc):
    model, packed = model_files()
    disc.entry(2, MODEL_ENTRY, model)
    disc.entry(2, TEXTURE_ENTRY, packed)
    for name, payload in tables().items():
        disc.symbol(name, payload)
