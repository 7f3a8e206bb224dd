#!/usr/bin/env python3
"""The network screens' tables on the synthetic disc.

The position tables of the six model sets (dc20_model_pos_tbl__56 ... dc26_model_pos_tbl__61):
187 rows each, row p at a place of its own on the screen (a 17-column grid, each set shifted so
that no two sets share a place) and depth 1.0 + p / 1000; the cursors' position tables, each value
distinct and inside the screen; the lobby windows' text and cursor places (hc_pos, hc_pos_tbl);
the task bar's initial items (row r starts at item r % 3, never a flagged one) and its flagged
items (item 1 in row 1 only), and its three item places; the answer cursors' rows, the
matching window's sizes, the connection mark's pictures and the dialogs' fixed texts (the id
format with one "%s") and the two card-slot names. The dialogs' message table is
make_network_data's.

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
    })
    return t


def write(disc):
    for name, payload in tables().items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
    write_texts(disc)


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
