#!/usr/bin/env python3
"""The select screen's tables on the synthetic disc: the character grid and its cell maps, the
roulette order, the ratio levels, the creation tables of the screen's objects, the ratio
presentation's places and angles, the text select's captions, and the tables of the screen's
items: the backdrop's animation parts and pulse steps, the groove marks', cursors', markers' and
countdown's places by groove (eight rows each, six- and eight-groove layouts apart), the groove
panel's places, delays, name offsets and noise offsets, the groove properties (one 6-byte row of
0/1 values per property) and the flash's sparks; the ratio presentation's objects, name plate
offsets, places, arrows and pad bits, the glides' targets and arrival frames, and the places,
angles and models of the ranking screen's row and mark objects.

Run as a writer of tools/make_synth_disc.py (write(disc) through tools/synth_registry.py).

The grid: characters 0-47 in rows 0-2 (id = row x 16 + column), random cells 48 at (0, 3) and
50 at (15, 3), team end cells 49 at (1, 3) and 51 at (14, 3), the rest empty (128). The map
(20 x 18 cells, row 0 at the bottom): walls on the border that push inwards (kind 1 in column 0,
2 in column 19, 3 in row 0, 4 in row 17), every inner cell a kind-9 half cell where the point
may rest. Inner columns 1-16 hold the characters in turn, ((row - 1) x 16 + column - 1) mod 48;
column 17 the random cells (48 in even rows, 50 in odd), column 18 the end cells (49 below row
9, 51 from row 9 up). Side 0's point starts at (96, 224), cell (3, 7): held right it crosses
the characters of row 7 and ends on the end cell 49.

The character phase's model items (sel_item10_data, ITEMS below): every kind 0-12 for both
sides where the kind is a side's, their slide end points on screen (x -8..8, y -9..3, z -14..-13)
and start points beside it (x 40 to the right), board rotations in degrees, a grid point per
cell id, name offsets in 0-1, highlight colours in 0-1 and model numbers 0-15.

Survival's dc13 items (write_survival_items): 84 chart points in rows of eight (x -14..14 by 4,
y 10 down by 2 a row, z -9), four scales, start delays by variant (id 1: 0, 4, .., 28; id 2: 5,
10, 15, 20 with glides of 20, 30, 40, 30 frames; id 4: 0, 8, 16, 24), the roulette card at
(0, 2, -9), the counter digits' depths -9.1 .. -9.5, six highlight colours and two for the other
variants, the card models 30-37 by portrait page and variant, and the name tiles: character c shows tile
(7c + 5) mod 48, in column tile / 16, row tile mod 16.

The colour edit's texts (write_colour_edit_texts): the lines of its message windows (window 3 with
its overlay line), the two answers and the text between them, the name's one-character format, 54
short banned words in upper case and the characters a name loses before the check, and the
extras' labels, marker, on/off texts, value formats and component labels.

The easy select (write_easy_select): the type of each game mode in esel_mode_tbl's first 16 bytes
(game mode 2 and 4 versus type 1, 3 training type 3, 5 network type 5, 6 the colour edit's type 4,
the rest type 0), esel_type_jmp with the addresses of the five step lists (types 0, 6 and 7 the
arcade list, 1 the versus list, 2 and 4 the groove-character list, 3 the training list, 5 the
network list), the 12 x 12 grid: the 48 characters row by row over columns 2-9 of rows 2-9, the
random cells 49 at (2, 2) and 50 at (9, 9), the end cell 48 at column 5, row 6, walls (52)
around; start cells at row 4, column 3 (side 0) and row 7, column 8 (side 1); 19 colours in 0-1
(entry 4, the dimming colour, half translucent). Its items (easy_sel_tbl): every kind 0-25 with
the variants its handler reads, for both sides, ended by a record with bit 7 set; positions on
screen (x -30..30, y -20..20, z -90..-70), a grid point per cell value, rotations, scales, the ratio
tables (diagram models 20-31, numbers where the pattern names one) and the captions' models;
the scene load its items draw from is EASY_SELECT_SET.
"""
import struct

GRID_COLUMNS, GRID_ROWS = 16, 8
MAP_COLUMNS, MAP_ROWS = 20, 18
EMPTY = 128
SPECIAL = {48: (0, 3), 49: (1, 3), 51: (14, 3), 50: (15, 3)}


def grid():
    cells = bytearray([EMPTY] * (GRID_COLUMNS * GRID_ROWS))
    places = {}
    for ch in range(48):
        places[ch] = (ch % 16, ch // 16)
    places.update(SPECIAL)
    for entry, (column, row) in places.items():
        cells[row * GRID_COLUMNS + column] = entry
    id_cursor = bytearray(2 * 52)
    for entry, (column, row) in places.items():
        id_cursor[2 * entry] = column
        id_cursor[2 * entry + 1] = row
    return bytes(cells), bytes(id_cursor)


def inner_entry(cx, cy):
    if cx <= 16:
        return ((cy - 1) * 16 + cx - 1) % 48
    if cx == 17:
        return 48 if cy % 2 == 0 else 50
    return 49 if cy < 9 else 51


def maps():
    kinds = bytearray(MAP_COLUMNS * MAP_ROWS)
    ids = bytearray(MAP_COLUMNS * MAP_ROWS)
    for cy in range(MAP_ROWS):
        for cx in range(MAP_COLUMNS):
            k = cy * MAP_COLUMNS + cx
            if cx == 0:
                kinds[k] = 1
            elif cx == MAP_COLUMNS - 1:
                kinds[k] = 2
            elif cy == 0:
                kinds[k] = 3
            elif cy == MAP_ROWS - 1:
                kinds[k] = 4
            else:
                kinds[k] = 9
            # A wall names the entry of the cell it pushes into.
            ids[k] = inner_entry(min(max(cx, 1), 18), min(max(cy, 1), 16))
    return bytes(kinds), bytes(ids)


def roulette():
    return bytes((7 * i) % 48 for i in range(48))


def ratio_levels():
    # Byte (size - 1) x 9 + pattern x 3 + member; levels 1-3 that differ from pattern to pattern.
    return bytes(1 + (pattern + 2 * member + size) % 3
                 for size in range(1, 4) for pattern in range(3) for member in range(3))


def records8(count, kinds):
    out = bytearray()
    for i in range(count):
        out += bytes([i % 4, i % kinds, 0, 0, i & 1, 0, 0, 1])
    return bytes(out)


def records4(count):
    return b"".join(bytes([i % 4, 0, 0, i & 1]) for i in range(count))


def dm02_record(i, step, side=None, var=0, model=None):
    side = i & 1 if side is None else side
    model = i % 4 if model is None else model
    return struct.pack("<HbBbBBBH", model, i % 12, i % 5, var, step, side, 0, 4 * i)


# The ratio phase's 22 objects of dm02_00_tbl as (step, side or variant, var, model): appearances,
# a flash and two bursts, the three digits of the time limit, both sides' team markers, name
# plates and growing bars, the choice models of the previous, current and next pattern, both
# sides' swinging arrows and a motion. Steps that follow an owner come from the creators.
RATIO_OBJECTS = [
    (0, 0, 0, 0), (1, 0, 0, 1), (1, 1, 0, 2), (2, 0, 0, 3), (2, 1, 0, 3), (2, 2, 0, 3),
    (3, 0, 0, 13), (3, 1, 0, 13), (4, 0, 0, 14), (4, 1, 0, 14), (7, 0, 0, 15), (7, 1, 0, 15),
    (11, 0, -1, 37), (11, 0, 0, 37), (11, 0, 1, 37), (11, 1, 0, 34), (12, 0, 0, 26), (12, 0, 1, 30),
    (8, 1, 0, 22), (0, 1, 0, 23), (1, 2, 0, 2), (0, 0, 0, 24),
]
# The four arrows that each carry a follower flashing on a change of pattern: side 0's two, then
# side 1's (a swinging arrow's side comes from its model).
RATIO_ARROWS = [26, 27, 30, 31]


def team_rows(size, z):
    """Places {x, y, z} by [side] [pattern] [member] for a team of `size`, side 1 mirrored."""
    return rows3((sign * (6.0 + 3.0 * m + 0.5 * p), -6.0 + p, z)
                 for sign in (-1.0, 1.0) for p in range(3) for m in range(size))


def write_ratio_presentation(disc):
    disc.symbol("dm02_00_tbl", b"".join(dm02_record(i, st, side, var, model)
                                         for i, (st, side, var, model) in enumerate(RATIO_OBJECTS)))
    disc.symbol("dm02_00_tbl2", b"".join(dm02_record(j, 12, j // 2, 0, m) for j, m in enumerate(RATIO_ARROWS)))
    disc.symbol("dm02_pl_type_uv", floats([v for ch in range(48) for v in ((ch % 4) * 0.25, (ch // 4) / 16.0)]))
    for prefix, z in (("mv05", -34.0), ("mv17", -33.5)):
        disc.symbol(prefix + "_team1_pos", rows3([(-9.0, -6.0, z), (9.0, -6.0, z)]))
        disc.symbol(prefix + "_team2_pos", team_rows(2, z))
        disc.symbol(prefix + "_team3_pos", team_rows(3, z))
    disc.symbol("uv009_tbl", floats([v for k in range(4) for v in (0.25 * k, 0.0)]))
    disc.symbol("dm02_010_pos_tbl", rows3([(-14.0, 2.0, -34.5), (14.0, 2.0, -34.5), (-14.0, -2.0, -34.5), (14.0, -2.0, -34.5)]))
    disc.symbol("dm02_010_tbl", floats([0.25, 1.0]))
    # Arrow 0 answers to the lever up, arrow 1 to the lever down.
    disc.symbol("dm02_015_tbl", struct.pack("<2H", 0x1, 0x2))
    write_glides(disc)


# The glides of the motion objects by their motion index: (position target, angle target, arrival
# index); record 0 stays where it is, records 1-9 use every target and arrival at least once.
GLIDES = [(0, 0, 0), (1, 1, 1), (2, 0, 2), (3, 1, 3), (4, 0, 0), (5, 1, 1), (6, 0, 2), (7, 1, 3), (1, 0, 1), (2, 1, 2)]
ARRIVALS = [40, 70, 90, 110]  # frames of the select clock


def write_glides(disc):
    disc.symbol("dm02_move_index_tbl", b"".join(bytes(r) for r in GLIDES).ljust(disc.size("dm02_move_index_tbl"), b"\0"))
    disc.symbol("dm02_time_move_tbl", struct.pack("<4H", *ARRIVALS))
    # Target 0 is never read (index 0 means no position motion).
    disc.symbol("dm02_pos_move_tbl", rows3([(0.0, 0.0, -35.0)] + [(-12.0 + 3.5 * k, 6.0 - k, -34.5) for k in range(7)]))
    disc.symbol("dm02_ang_move_tbl", rows3([(0.0, 0.0, 0.0), (10.0, 30.0, 0.0)]) + bytes(8))


def write_rank_marks(disc):
    disc.symbol("init_pos__361", floats([-10.0, 4.0, -30.0]))
    disc.symbol("check_tbl__362", floats([-16.65 + 4.0 * k for k in range(9)]))
    for name, x in (("id08_pos__411", -6.0), ("id09_pos__429", -3.0), ("id0a_pos__442", 0.0), ("id0a_pos2__443", 1.5)):
        disc.symbol(name, rows3((x, 8.0 - 1.6 * r, -30.0) for r in range(10)))
    disc.symbol("pos_tbl__524", rows3((-12.0 + 8.0 * k, 10.0, -31.0) for k in range(4)))
    disc.symbol("mdl_tbl__523", bytes([84, 85, 86, 87]))


def floats(values):
    return b"".join(struct.pack("<f", v) for v in values)


def rows3(rows):
    return floats([v for row in rows for v in row])


# Pulse steps: each holds until the accumulator reaches 90.
FADE_STEPS = [2, 3, 4, 5, 6, 5, 4, 3, 2, 3, 4, 5, 6, 5, 4]
# Groove g has property k when (g + k) % 3 is 0.
def properties():
    return [bytes(1 if (g + k) % 3 == 0 else 0 for g in range(6)) for k in range(10)]


def write_items(disc):
    disc.symbol("sel_item00_obj", bytes([0, 1, 7]))
    disc.symbol("sel_fade_tbl__144", bytes(FADE_STEPS))
    for suffix, step in (("0", 90.0), ("1", 70.0)):
        disc.symbol("sel_item02_pos" + suffix, rows3((-240.0 + step * g, -150.0, -20.0) for g in range(8)))
    for suffix, step in (("2", 90.0), ("3", 70.0)):
        disc.symbol("sel_item02_pos" + suffix, rows3((-240.0 + step * g, -120.0, -19.0) for g in range(8)))
    disc.symbol("d104_y_pos0", floats([-100.0 + 20.0 * g for g in range(8)]))
    disc.symbol("d104_y_pos1", floats([-100.0 + 15.0 * g for g in range(8)]))
    disc.symbol("sel_item02_col", rows3((0.2 + 0.1 * g, 0.9 - 0.1 * g, 0.5) for g in range(8)))
    disc.symbol("sel_item03_pos0", rows3((-300.0 + 200.0 * k, 0.0, -60.0) for k in range(4)))
    disc.symbol("sel_item03_pos10", rows3((-200.0 + 130.0 * k, 0.0, -30.0) for k in range(4)))
    disc.symbol("sel_item03_pos11", rows3((-220.0 + 140.0 * k, 0.0, -30.0) for k in range(4)))
    disc.symbol("sel_item03_ypos0", floats([-90.0 + 20.0 * g for g in range(8)]))
    disc.symbol("sel_item03_ypos1", floats([-90.0 + 15.0 * g for g in range(8)]))
    disc.symbol("sel_item03_col", rows3([(1.0, 0.2, 0.2), (0.2, 0.4, 1.0), (1.0, 0.5, 0.5), (0.5, 0.6, 1.0)]))
    disc.symbol("sel_item04_pos", rows3((-30.0 + 20.0 * r, 180.0, -15.0) for r in range(8)))
    rows = disc.size("sel_item01_pos0") // 12
    disc.symbol("sel_item01_pos0", rows3((-400.0, 100.0 - 2.0 * r, -25.0) for r in range(rows)))
    disc.symbol("sel_item01_pos1", rows3((-200.0, 100.0 - 2.0 * r, -25.0) for r in range(rows)))
    disc.symbol("sel_item01_rot", rows3((0.0, 0.0, 15.0 if r % 2 else 0.0) for r in range(rows)))
    disc.symbol("sel_item01_wtime", bytes(4 + 2 * i for i in range(disc.size("sel_item01_wtime"))))
    disc.symbol("sel_item01_uv", floats([0.125 * g for g in range(8)]))
    disc.symbol("noise_uv_tbl", floats([0.25, 0.0, 0.5, 0.25, 0.75, 0.5, 0.0, 0.75]))
    addresses = []
    for k, row in enumerate(properties()):
        a = disc.alloc(6, "groove property %d" % k, align=4)
        disc.block(a, row, "groove property %d" % k)
        addresses.append(a)
    disc.symbol("sel_mode_kind_tbl", struct.pack("<10I", *addresses))
    disc.symbol("dm02_001_pull_pos", rows3((-40.0 + 25.0 * k, 60.0, -10.0) for k in range(4)))
    disc.symbol("dm02_001_pull_spx", floats([-1.5, -0.5, 0.5, 1.5]))
    disc.symbol("dm02_001_pull_spy", floats([3.0, 3.5, 3.5, 3.0]))


CAPTIONS = [
    ("anon_1089_003CD010", b"PLAYER %d"),
    ("anon_1098_003CD120", b"CHAR %d"),
    ("anon_1099_003CD12C", b"COLOR %d"),
    ("anon_1100_003CD138", b"STAGE %d"),
]
GROOVE_NAMES = ["anon_1090_003CD020", "anon_1091_003CD040", "anon_1092_003CD060", "anon_1093_003CD080",
                "anon_1094_003CD0A0", "anon_1095_003CD0C0", "anon_1096_003CD0E0", "anon_1097_003CD100"]


# The 47 items: (model, kind, variant or slot, table index, side, gate).
ITEMS = (
    [(i, 0, i % 4, i, 0, 1 if i == 4 else 0) for i in range(7)]           # board, one gated
    + [(7 + i, 1, i, t, 0, 0) for i, t in enumerate((7, 29, 30, 31))]    # tinted board pieces
    + [(8, 2, 0, 8, 0, 0), (8, 2, 0, 11, 1, 0)]                          # side pieces
    + [(9, 3, slot, 13 + 3 * side + slot, side, 0) for side in (0, 1) for slot in range(3)]
    + [(10, 4, 0, 19, 0, 0), (10, 4, 0, 20, 1, 0)]                       # member number plates
    + [(11, 5, sub, 0, side, 0) for side in (0, 1) for sub in (0, 1)]    # cursors
    + [(12, 6, 0, 21, 0, 0), (12, 6, 0, 22, 1, 0)]                       # name plates
    + [(13, 7, 0, 23, 0, 0), (13, 7, 0, 24, 1, 0)]                       # names
    + [(14, 8, slot, 0, side, 0) for side in (0, 1) for slot in range(3)]
    + [(15, 9, slot, 25 + 3 * side + slot, side, 0) for side in (0, 1) for slot in range(3)]
    + [(3, 10, 0, 10, 0, 0), (3, 10, 0, 31, 1, 0)]                       # team end windows
    + [(4, 11, 0, 10, 0, 0), (4, 11, 1, 31, 1, 0)]                       # their labels
    + [(5, 12, 0, 0, 0, 0), (5, 12, 0, 0, 1, 0)]                         # highlights
)


# The highlight's four colours {r, g, b} of side 0, then of side 1.
HIGHLIGHT_COLOURS = [1.0, 0.2, 0.0, 1.0, 0.6, 0.1, 1.0, 1.0, 0.3, 0.8, 0.1, 0.0,
                     0.0, 0.3, 1.0, 0.2, 0.7, 1.0, 0.6, 1.0, 1.0, 0.0, 0.1, 0.8]


def item_records():
    return b"".join(bytes([m, kind, sub, t, side, 0, 0, gate]) for m, kind, sub, t, side, gate in ITEMS)


def item_points():
    """Slide end points on screen and start points 40 to the right of them."""
    ends = [(-8.0 + (i % 8) * 2.25, 3.0 - (i // 8) * 3.0, -14.0 + (i % 3) * 0.25) for i in range(32)]
    starts = [(x + 40.0, y, z) for x, y, z in ends]
    return floats([v for p in starts for v in p]), floats([v for p in ends for v in p])


def cell_points(id_cursor):
    """The point of each cell id 0-51: its grid column and row on screen."""
    return floats([v for entry in range(52)
                   for v in (-9.0 + 1.2 * id_cursor[2 * entry], 2.0 - 2.0 * id_cursor[2 * entry + 1], -13.1)])


def write_model_items(disc, cells, id_cursor):
    disc.symbol("sel_item10_data", item_records())
    starts, ends = item_points()
    disc.symbol("sel_item10_pos0", starts)
    disc.symbol("sel_item10_pos1", ends)
    disc.symbol("sel_item10_rot0", floats([v for i in range(8) for v in (90.0, 45.0 * (i % 4), 0.0)]))
    disc.symbol("sel_item10_rot1", floats([0.0] * 24))
    disc.symbol("name_uv_tbl_003CEDD0", floats([v for ch in range(48) for v in ((ch % 4) * 0.25, (ch // 4) / 16.0)]))
    # The items' own copy of the grid; side 0's starting cell (1, 5) names character 1 there, so
    # the cursor has a point before the screen's cursor step first moves it onto the grid.
    items_cells = bytearray(cells)
    items_cells[5 * GRID_COLUMNS + 1] = 1
    disc.symbol("cursor_id_003CED50", bytes(items_cells))
    disc.symbol("cursor_pos", cell_points(id_cursor))
    disc.symbol("p_col_tbl", floats(HIGHLIGHT_COLOURS))
    disc.symbol("sel_label_no", bytes([6 + i % 4 for i in range(18)]))
    disc.symbol("sel_item10_obj3", bytes([9, 10, 11, 12, 9, 10, 11, 12]))
    disc.symbol("sel_item10_face_no", bytes([1, 2, 3, 1, 2, 3]))
    # Each side's groove plates in an order of their own, so that a groove read as the plate's
    # model (or one side's table for the other's) shows another plate.
    disc.symbol("sel_item_grv_tbl0", bytes((3 * g + 1) % 8 for g in range(8)))
    disc.symbol("sel_item_grv_tbl1", bytes(8 + (5 * g + 2) % 8 for g in range(8)))
    disc.symbol("sel_item_grv", struct.pack("<II", disc.address("sel_item_grv_tbl0"), disc.address("sel_item_grv_tbl1")))


HIGHLIGHT_CYCLE = [1.0, 0.2, 0.2, 1.0, 1.0, 0.2, 0.2, 1.0, 0.2, 0.2, 1.0, 1.0, 0.2, 0.2, 1.0, 1.0, 0.2, 1.0]
HIGHLIGHT_PAIR = [1.0, 1.0, 1.0, 0.5, 0.5, 0.5]


def write_survival_items(disc):
    disc.symbol("dc13_pos00", rows3((-14.0 + 4.0 * (i % 8), 10.0 - 2.0 * (i // 8), -9.0) for i in range(84)))
    disc.symbol("dc13_scl00", rows3([(1.0, 1.0, 1.0), (0.8, 0.8, 1.0), (1.2, 1.2, 1.0), (0.5, 0.5, 1.0)]))
    disc.symbol("wait_time_tbl__347", struct.pack("<8h", *[4 * v for v in range(8)]))
    disc.symbol("wait_time_tbl__387", struct.pack("<4h", 5, 10, 15, 20))
    disc.symbol("move_time_tbl__388", struct.pack("<4h", 20, 30, 40, 30))
    disc.symbol("wait_time_tbl__436", struct.pack("<4h", 0, 8, 16, 24))
    disc.symbol("init_pos__515", floats([0.0, 2.0, -9.0]))
    disc.symbol("pos_z_tbl__560", floats([-9.1, -9.2, -9.3, -9.4, -9.5]))
    disc.symbol("recol_tbl__622", floats(HIGHLIGHT_CYCLE))
    disc.symbol("recol_tbl2__623", floats(HIGHLIGHT_PAIR))
    disc.symbol("mdl_tbl__491", bytes(range(30, 38)))
    # Character c's name tile, of the 48 (three columns of 16): not tile c, so that a character id
    # taken for its tile shows another name.
    disc.symbol("Name_uv_tbl_0039F040", bytes((7 * c + 5) % 48 for c in range(48)))


COLOUR_EDIT_WINDOWS = [
    ["CHANGE THE CHARACTER?", "THE EDIT IS NOT SAVED."],
    ["LEAVE THE COLOUR EDIT?", "THE EDIT IS NOT SAVED."],
    ["RESET THE NAME?"],
    ["YOUR COLOURS ARE SAVED.", "USE THEM WITH", "THE EDIT COLOUR.", "THE EDIT COLOUR!"],
    ["START FROM THIS COLOUR?", "THE EDIT IS LOST."],
]
COLOUR_EDIT_LINE_COUNTS = [2, 2, 1, 3, 2, 0, 0, 0]
BANNED_WORDS = ["BAN%c%c" % (65 + i // 26, 65 + i % 26) for i in range(54)]
EXTRAS_LABELS = ["NAME", "COLOUR", "MONO", "NEGATIVE", "BRIGHT", "TINT", "REVERT", "MASK", "EXIT"]


def _text_block(disc, label, text):
    payload = text.encode("ascii") + b"\0"
    a = disc.alloc(len(payload), label, align=4)
    disc.block(a, payload, label)
    return a


def _padded(disc, name, text):
    disc.symbol(name, text.encode("ascii").ljust(disc.size(name), b"\0"))


def write_colour_edit_texts(disc):
    lists = []
    for w, lines in enumerate(COLOUR_EDIT_WINDOWS):
        words = [_text_block(disc, "colour edit window %d line %d" % (w, i), t) for i, t in enumerate(lines)]
        payload = struct.pack("<%dI" % len(words), *words)
        a = disc.alloc(len(payload), "colour edit window %d" % w, align=4)
        disc.block(a, payload, "colour edit window %d" % w)
        lists.append(a)
    lists += [0] * (8 - len(lists))
    disc.symbol("ce_mes_num_tbl", bytes(COLOUR_EDIT_LINE_COUNTS))
    disc.symbol("ce_mes_tbl", struct.pack("<8I", *lists))
    disc.symbol("ce_yesno_tbl", struct.pack("<2I", _text_block(disc, "colour edit yes", "YES"),
                                            _text_block(disc, "colour edit no", "NO")))
    _padded(disc, "anon_1120", "/")
    _padded(disc, "anon_1018", "%s")
    disc.symbol("editname_slang_tbl", struct.pack("<54I", *(_text_block(disc, "banned word %d" % i, w)
                                                           for i, w in enumerate(BANNED_WORDS))))
    _padded(disc, "anon_201_003E2040", "-.!?")
    disc.symbol("omake_menu_tbl", struct.pack("<9I", *(_text_block(disc, "extras label %d" % i, t)
                                                       for i, t in enumerate(EXTRAS_LABELS))))
    _padded(disc, "anon_1541", ">")
    _padded(disc, "anon_1561", "ON")
    _padded(disc, "anon_1562", "OFF")
    _padded(disc, "anon_1571", "%d")
    _padded(disc, "anon_1572", "%+d")
    disc.symbol("anon_1579", struct.pack("<3I", *(_text_block(disc, "extras component %d" % k, t)
                                                  for k, t in enumerate(("R", "G", "B")))))
    _padded(disc, "anon_1604", "%s %d")
    _padded(disc, "anon_1605", "%s %+d")
# ---- The easy select ----
ESEL_LISTS = {"arcade": 16, "versus": 32, "groove_char": 56, "training": 80, "network": 112}
ESEL_TYPE_LIST = ["arcade", "versus", "groove_char", "training", "groove_char", "network", "arcade", "arcade"]
ESEL_MODE_TYPE = [0, 0, 1, 3, 1, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0]
ESEL_END_CELL = (5, 6)
ESEL_RANDOM = {49: (2, 2), 50: (9, 9)}
ESEL_WALL = 52
# The easy select's scene load 48 (its items draw from the scene model set it fills): the model
# block and the packed textures, placed above the after-fight sets 8 and 22 and below the boot
# set, where nothing the easy select queues (sets 6, 2, 11, 49, the cockpit's 1, the faces) lands.
# Written with the load tables by make_attract_data. The items name models 0-66 (kinds that add
# to their model, such as the portraits' pages and the grooves, stay below 72).
EASY_SELECT_SET = (48, 437, 0xE5000, 438, 0xE0000)
EASY_SELECT_SET_MODELS = 72


def easy_grid():
    cells = bytearray([ESEL_WALL] * 144)
    specials = {ESEL_END_CELL: 48}
    specials.update({place: value for value, place in ESEL_RANDOM.items()})
    ch = 0
    for y in range(2, 10):
        for x in range(2, 10):
            if (x, y) in specials:
                cells[y * 12 + x] = specials[(x, y)]
            elif ch < 48:
                cells[y * 12 + x] = ch
                ch += 1
    return bytes(cells)


def easy_colours():
    rows = [(1.0, 1.0, 1.0, 1.0), (1.0, 0.2, 0.4, 1.0), (1.0, 1.0, 0.3, 0.2), (1.0, 1.0, 1.0, 0.2),
            (0.5, 0.3, 0.3, 0.3), (1.0, 0.9, 0.9, 0.9), (1.0, 0.3, 0.6, 1.0), (1.0, 1.0, 0.5, 0.3),
            (1.0, 0.6, 0.6, 0.6)]
    rows += [(1.0, 0.1 * g + 0.2, 1.0 - 0.1 * g, 0.5) for g in range(8)]
    rows += [(1.0, 0.5, 0.8, 1.0), (1.0, 1.0, 0.7, 0.5)]
    return floats([v for row in rows for v in row])


def easy_items():
    """(model, kind, variant, position) of every item, both sides where the kind has sides."""
    items = [(0, 0x00, 0, 0), (1, 0x01, 0, 1), (1, 0x01, 1, 2), (2, 0x02, 0, 3), (8, 0x02, 1, 4),
             (3, 0x0c, 0, 5), (3, 0x0c, 1, 6), (4, 0x0d, 0, 7), (5, 0x14, 0, 8), (5, 0x14, 1, 9),
             (6, 0x16, 0, 10), (6, 0x16, 48, 11)]
    items += [(7, 0x0e, ch, 12) for ch in range(0, 48, 6)]
    items += [(10, 0x15, v, 13 + v) for v in range(3)]
    for side in range(2):
        items += [(11, 0x19, side, 20 + side)]
        items += [(12, 0x03, a, 22 + a) for a in range(side, 6, 2)]
        items += [(13, 0x12, 2 * side + k, 30 + 2 * side + k) for k in range(2)]
        items += [(14, 0x07, 3 * side + k, 34 + 3 * side + k) for k in range(3)]
        items += [(32, 0x11, 3 * side + k, 40 + 3 * side + k) for k in range(3)]
        items += [(15, 0x0b, side, 46 + side)]
        items += [(16 + n, 0x08, 16 * side + n, 48 + 4 * side + n) for n in (0, 1, 2, 3, 4, 5)]
        items += [(40, 0x04, side, 60 + side)]
        items += [(48, 0x0a, 16 * side + n, 62 + 4 * side + n) for n in range(4)]
        items += [(49, 0x09, side, 70 + side), (20, 0x09, 16 + side, 72 + side)]
        items += [(50, 0x09, 32 + 3 * side + k, 74 + 3 * side + k) for k in range(3)]
        for sub in range(3):
            items += [(51 + sub, 0x0f, 16 * sub + 3 * side + k, 80 + 9 * side + 3 * sub + k) for k in range(3)]
        items += [(54, 0x13, side, 100 + side), (55, 0x13, 16 + side, 102 + side), (58, 0x13, 32 + side, 104 + side)]
        items += [(62, 0x10, 16 * side + n, 106 + 4 * side + n) for n in range(4)]
        items += [(63, 0x06, 8 * side + m, 114 + 8 * side + m) for m in range(8)]
        items += [(64, 0x06, 16 + side, 130 + side), (65, 0x18, side, 132 + side)]
        items += [(66, 0x17, 16 * side + n, 134 + 4 * side + n) for n in range(4)]
    items += [(60, 0x05, 0, 142), (61, 0x05, 1, 143)]
    return items


def easy_points():
    """256 positions on screen: a spread over x -30..30, y -20..20, z -90..-70."""
    rows = []
    for i in range(256):
        rows.append((-30.0 + 4.0 * (i % 16), 20.0 - 2.5 * ((i // 16) % 16), -90.0 + 0.1 * (i % 200)))
    return rows


def easy_cell_points():
    """The grid point of each cell value 0-50, where the grid holds it, turned into a diamond."""
    grid = easy_grid()
    rows = [(0.0, 0.0, -89.9)] * 51
    for i, value in enumerate(grid):
        if value <= 50:
            x, y = i % 12, i // 12
            rows[value] = (1.5 * (x - y), 8.0 - 0.9 * (x + y), -89.9)
    return rows


def write_easy_select(disc):
    base = disc.address("esel_mode_tbl")
    disc.symbol("esel_mode_tbl", bytes(ESEL_MODE_TYPE))
    disc.symbol("esel_type_jmp", struct.pack("<8I", *[base + ESEL_LISTS[name] for name in ESEL_TYPE_LIST]))
    disc.symbol("cursor_id_003D71D0", easy_grid())
    disc.symbol("anon_256_003F1878", bytes([4, 3, 7, 8]))
    disc.symbol("esel_fad_tbl", easy_colours())
    records = b"".join(struct.pack("<bBBB", m, k, v, p) for m, k, v, p in easy_items())
    records += bytes([0x80, 0, 0, 0])
    disc.symbol("easy_sel_tbl", records + bytes(disc.size("easy_sel_tbl") - len(records)))
    disc.symbol("esel_pos_tbl", rows3(easy_points()))
    disc.symbol("esel_crspos_tbl", rows3(easy_cell_points()))
    disc.symbol("esel_ang_tbl", rows3([(0.0, 0.0, 0.0), (0.0, 0.0, 180.0), (0.0, 180.0, 0.0), (0.0, 0.0, 90.0), (0.0, 0.0, -90.0)]))
    disc.symbol("esel_scl_tbl", rows3([(1.0, 1.0, 1.0), (0.8, 0.8, 1.0), (1.0, 0.1, 1.0), (0.6, 0.6, 1.0)]))
    disc.symbol("esel_ratiopos_tbl", rows3([(-20.0 + 40.0 * (i % 2), -5.0 - i // 2, -70.0) for i in range(16)]))
    disc.symbol("esel_rtnumpos_tbl", rows3([(-28.0 + 2.0 * i, -12.0, -69.9) for i in range(16)]))
    disc.symbol("ratio_mdl_tbl", bytes(range(20, 32)))
    disc.symbol("ratio_pos_tbl", bytes([2 * (i % 7) for i in range(12)]))
    disc.symbol("ratio_ang_tbl", bytes([i % 5 for i in range(12)]))
    # One number per member: team of n shows n numbers, the other slots none.
    npos = [(j % 9) // 3 * 3 + j % 3 if j % 3 < (j // 9) + 1 else -1 for j in range(27)]
    disc.symbol("ratio_npos_tbl", struct.pack("<27b", *npos))
    disc.symbol("anon_1563", bytes([24, 25, 26, 27, 28, 29, 24, 24]))
    disc.symbol("anon_1576_003F1890", struct.pack("<4b", -1, 0, 1, 2))
    disc.symbol("anon_2360", bytes([0, 4]))


def write(disc):
    cells, id_cursor = grid()
    kinds, ids = maps()
    disc.symbol("cursor_id_tbl", cells)
    disc.symbol("id_cursor", id_cursor)
    disc.symbol("cursor_map_tbl", kinds)
    disc.symbol("map_id_tbl", ids)
    disc.symbol("cursor_ck_tbl", bytes([8] * 16))
    write_colour_edit_texts(disc)
    disc.symbol("pl_rand_tbl", roulette())
    disc.symbol("sel_ratio_level_tbl", ratio_levels())
    disc.symbol("sel_item01_data", records8(71, 1))
    write_model_items(disc, cells, id_cursor)
    for name, count in [("sel_item02_data0", 10), ("sel_item02_data1", 12), ("sel_item04_data", 6),
                        ("sel_item05_data", 3), ("sel_item14_data", 4)]:
        disc.symbol(name, records4(count))
    write_ratio_presentation(disc)
    write_rank_marks(disc)
    disc.symbol("dm02_pos_tbl", floats([v for i in range(12) for v in (-60.0 + 10.0 * i, 20.0, -40.0)]))
    disc.symbol("dm02_ang_tbl", floats([v for i in range(5) for v in (0.0, 0.5 * i, 0.0)]))
    for name, text in CAPTIONS:
        disc.symbol(name, text + bytes(disc.size(name) - len(text)))
    addresses = b""
    for g, name in enumerate(GROOVE_NAMES):
        text = b"GROOVE %c" % (ord("A") + g)
        disc.symbol(name, text + bytes(disc.size(name) - len(text)))
        addresses += struct.pack("<I", disc.address(name))
    disc.symbol("pl_sel_groove_names", addresses)
    write_items(disc)
    write_survival_items(disc)
    write_easy_select(disc)
    # The ranking demo's types in turn: the first three tables of a group, not in their own order.
    disc.symbol("rank_type_tbl__131", bytes([2, 0, 1]))
    # option_init_tbl +8 = 0 (the normal select screen in arcade, not the easy select) is written by
    # the table's owner, make_menu_data.
