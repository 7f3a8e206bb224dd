#!/usr/bin/env python3
"""The network screens' tables on the synthetic disc.

The position tables of the six model sets (dc20_model_pos_tbl__56 ... dc26_model_pos_tbl__61):
187 rows each, row p at a place of its own on the screen (a 17-column grid, each set shifted so
that no two sets share a place) and depth 1.0 + p / 1000; the cursors' position tables, each value
distinct and inside the screen; the lobby windows' text and cursor places (hc_pos, hc_pos_tbl);
the task bar's initial items (row r starts at item r % 3, never a flagged one) and its flagged
items (item 1 in row 1 only), and its three item places; the answer cursors' rows, the
matching window's sizes, the connection mark's pictures and the dialogs' fixed texts (the id
format with one "%s") and the two card-slot names; the versus and result screens' plate, text,
mark, rank and rematch-cursor places with their record formats and fixed texts, the status
screen's formats and texts, and the tournament board's layouts (which entry count shows which,
the rows of each, the name plates' texture offsets by progress, the bracket pieces' first parts),
the entrant list, the user's frame, the gallery masks and the time left's two texts.
The dialogs' message table is make_network_data's.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

POS_ROWS = 187
SETS = ["dc20_model_pos_tbl__56", "dc21_model_pos_tbl__57", "dc22_model_pos_tbl__58",
        "dc23_model_pos_tbl__59", "dc25_model_pos_tbl__60", "dc26_model_pos_tbl__61"]
FIXED_TEXTS = {
    "anon_1068": b"SAN",
    "anon_1069": b"OFF",
    "anon_1070": b"TOURNAMENT RESULT",
    "anon_1071": b"WINNER",
    "anon_1072": b"RUNNER-UP",
    "anon_1073": b"ID %s",
    "anon_82_003DB6F8": b"ON",
    "anon_83_003DB700": b"AUTO",
    # The match and status screens' formats and fixed texts.
    "anon_81_003E00F0": b"PROMPT LINE 81",
    "anon_240_003E0130": b"%d/%d/%d",
    "anon_241_003E0140": b"LBL 241",
    "anon_106_003E0148": b"%d",
    "anon_107_003E0150": b"T107",
    "anon_108_003E0158": b"T108",
    "anon_109_003E0160": b"%d",
    "anon_110_003E0168": b"COUNT OVER 110",
    "anon_111_003E0178": b"T111",
    "anon_112_003E0180": b"T112",
    "anon_113_003E0188": b"T113",
    "anon_114_003E0190": b"MONEY OVER 114",
    "anon_115_003E01A0": b"%llu",
    "anon_116_003E01A8": b"T116",
    "anon_713_003E0340": b"UNDER A MINUTE 713",
    "anon_714_003E0360": b"%d:%02d",
    # The invitation's page counter and arrows.
    "anon_152_003E2078": b"%d/%d",
    "anon_153_003E2088": b"<<",
    "anon_154_003E2090": b">>",
}


def floats(values):
    return struct.pack("<%df" % len(values), *values)


def position_rows(set_index):
    rows = []
    for p in range(POS_ROWS):
        x = -280.0 + 34.0 * (p % 17) + 3.0 * set_index
        y = -200.0 + 36.0 * (p // 17) + 2.0 * set_index
        rows += [x, y, 1.0 + p / 1000.0]
    return floats(rows)


def write_texts(disc):
    for name, text in FIXED_TEXTS.items():
        payload = text + b"\0"
        assert len(payload) <= disc.size(name), name
        disc.symbol(name, payload)
    names = b"SLOT A\0SLOT B\0"
    at = disc.alloc(len(names), "memory_card_str texts", align=4)
    disc.block(at, names, "memory_card_str texts")
    disc.symbol("memory_card_str", struct.pack("<2I", at, at + 7))


def tables():
    t = {name: position_rows(i) for i, name in enumerate(SETS)}
    t.update({
        "cursor_x_tbl": floats([-180.0 + 30.0 * i for i in range(12)]),
        "cursor_y_tbl": floats([-150.0 + 25.0 * i for i in range(12)]),
        "cursor_sx_tbl": floats([0.8 + 0.05 * i for i in range(12)]),
        "netmenu_pos_tbl": floats([-120.0 + 40.0 * i for i in range(6)]),
        "cursor_pos__115": floats([-90.0 + 45.0 * i for i in range(4)]),
        "cursor_pos__116": floats([-140.0 + 35.0 * i for i in range(8)]),
        "cursor_pos__152": floats([-100.0 + 38.0 * i for i in range(6)]),
        "mess_in_pos_tbl": floats([v for i in range(8) for v in (-100.0 + 200.0 * (i % 2), -90.0 + 50.0 * (i // 2))]),
        "ffcursor_pos__173": floats([v for i in range(10) for v in (-160.0 + 35.0 * i, 60.0 + 4.0 * i)]),
        "ffcursor_pos": floats([-70.0, 100.0, 70.0, 100.0]),
        "eff01_cursol_y": floats([-130.0 + 17.0 * i for i in range(15)]),
        "sub04_tbl": floats([-150.0, 28.0, -40.0]),
        "hc_pos": floats([97.0, 104.0, 168.0]),
        "hc_pos_tbl": floats([v for kind in range(3) for c in range(3)
                              for v in (-120.0 + 120.0 * c + 4.0 * kind, 90.0 + 6.0 * kind)]),
        "task_init_tbl__752": bytes([0, 2, 2, 0]),
        "task_sel_tbl__751": bytes([0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0]),
        "mmenu_cur_pos": floats([-160.0, 0.0, 160.0]),
        "dialog_pos_tbl": floats([10.0, 50.0]),
        "new_dialog_pos_tbl": floats([-60.0 + 24.0 * i for i in range(6)]),
        "test_size": floats([120.0, 16.0, 8.0]),
        "char_tbl__1215": struct.pack("<4h", 2, 3, 4, 5),
        # The versus and result screens: plates left and right, five text places a side (handle
        # base, series record, label, overall record, id), the win or lose marks.
        "vs_plate_pos_tbl": floats([-160.0, 40.0, 160.0, 40.0, 0.0, 0.0, 0.0, 0.0]),
        "re_xy_tbl": floats([v for side in range(2) for k in range(5)
                             for v in (40.0 + 320.0 * side + 8.0 * k, 120.0 + 30.0 * k)]),
        "re_WinLose_pos_tbl": floats([-200.0, 100.0, 120.0, 100.0]),
        # The rank marks of both screens and the rematch cursors' two choices a side.
        "vs_rank_pos_tbl": floats([-220.0, -40.0, 100.0, -40.0]),
        "re_rank_pos_tbl": floats([-220.0, -70.0, 100.0, -70.0]),
        "re_cursor_pos_x_tbl": floats([-260.0, -160.0, 60.0, 160.0]),
        # The tournament board: entry counts 0-2 show layout 2, 3-4 layout 1, 5-8 layout 0; the
        # bracket pieces' first parts (name plates 141-148, layout 0's background 149, layout 1's
        # pieces 150-153 and background 154, layout 2's pieces 155-156 and background 157).
        "change_current_tbl": bytes([2, 2, 2, 1, 1, 0, 0, 0, 0] + [0] * 7),
        "tk_tor_ent_tbl": floats([-140.0 + 30.0 * r for r in range(8)]),
        "my_name_cursor_tbl": floats([-150.0 + 32.0 * r for r in range(8)]),
        "tr_pos": floats([-20.0, -150.0]),
        "tournament_char_tbl": bytes([141, 149, 150, 154, 155, 157]),
        "cursor_pos__393": floats([-200.0, 60.0, -60.0, 60.0, 80.0, 60.0, 220.0, 60.0]),
        # The invitation: text, page counter and the two arrows; the buttons' x and, for 1-5
        # buttons, the first one's y; the cursor's rows and its scale.
        "invitation_pos": floats([-200.0, 150.0, 0.0, -180.0, -120.0, -180.0, 120.0, -180.0]),
        "inv_button_pos": floats([240.0, 300.0, 290.0, 280.0, 270.0, 260.0]),
        "gcursor_pos": floats([-150.0, -126.0, -102.0, -78.0, -54.0, 1.2, 0.9]),
        # The modem settings' main cursor per item (dial type, outside line, done), the
        # sub-menu's x per value of the two items with values, then from byte 16 its y per item
        # (the done item's is read too, although its cursor never shows there).
        "main_cursor_pos_tbl__175": floats([-150.0, 60.0, -150.0, 0.0, -150.0, -60.0]),
        "sub_cursor_pos_tbl__176": floats([40.0, 160.0, 40.0, 160.0, 60.0, 0.0, -60.0]),
    })
    return t


# Row places of the board's three layouts (8, 4 and 2 rows) and the name plates' texture u
# offsets by progress 0-3 (one above 1 and one negative, as the disc's tables have).
BOARD_ROWS = [[-150.0 + 32.0 * r for r in range(8)], [-120.0 + 60.0 * r for r in range(4)], [-60.0, 60.0]]
PLATE_U = [[0.0, 0.25, 1.25, -0.5], [0.0, 0.5, 1.5, -0.25], [0.0, 0.75, 1.75, -0.75]]


def write_board(disc):
    rows, offsets = [], []
    for g, (ys, us) in enumerate(zip(BOARD_ROWS, PLATE_U)):
        at = disc.alloc(4 * len(ys), "board layout %d rows" % g, align=4)
        disc.block(at, floats(ys), "board layout %d rows" % g)
        rows.append(at)
        at = disc.alloc(16, "board layout %d plate offsets" % g, align=4)
        disc.block(at, floats(us), "board layout %d plate offsets" % g)
        offsets.append(at)
    disc.symbol("tk_tor_num_tbl", struct.pack("<4I", *(rows + [0])))
    disc.symbol("win_tex_u_tbl", struct.pack("<16I", *(offsets + [0] * 13)))


def write(disc):
    for name, payload in tables().items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
    write_texts(disc)
    write_board(disc)


# The network scene sets: (set, model entry, model place, texture entry, texture place) of AFS02
# and the free work area. Sets 56-59 and 62 are screen models (model_work entry 2), 61 the second
# network model's textures (entry 4); they load one screen at a time, 61 beside one of the others.
SCENE_SETS = [(56, 700, 0x22E000, 701, 0x200000), (57, 702, 0x22E000, 703, 0x200000),
              (58, 704, 0x22E000, 705, 0x200000), (59, 706, 0x22E000, 707, 0x200000),
              (61, 708, 0x2B4000, 709, 0x254000), (62, 710, 0x22E000, 711, 0x200000)]
PIECE_SIZE = (40.0, 24.0)


def piece_colour(set_number, part):
    """A colour of its own for every piece of a set, never the screens' dark background."""
    k = part * 7 + set_number * 3
    return (80.0 + (k * 37) % 170, 80.0 + (k * 71) % 170, 80.0 + (k * 113) % 170)


def scene_set_files(set_number):
    """A network scene set's two entries: POS_ROWS trees of one node, tree p a flat quad of its
    own colour where its piece stands, and the packed texture table."""
    import make_ahi
    import make_meltw
    import make_scene_block
    import make_synth_stage
    block = make_scene_block.scene_block()
    textures = block[:make_scene_block.BLOCK_OFFSET]
    shapes = [(PIECE_SIZE[0], PIECE_SIZE[1], piece_colour(set_number, p)) for p in range(POS_ROWS)]
    amo = make_synth_stage.quads_amo(shapes, False, [(p, (0.0, 0.0, 0.0)) for p in range(POS_ROWS)])
    forest = [make_ahi.model(200 * (set_number - 50) + p, mesh=p) for p in range(POS_ROWS)]
    ahi = make_ahi.block(forest, list(range(POS_ROWS)), len(forest))
    model = make_scene_block.model_block([0] * POS_ROWS, amo, ahi)
    return model, make_meltw.encode(textures)
