"""The groove edit's tables on the synthetic disc.

write(disc) puts at the addresses of the build's map: the cost lists of the three pages (every
single choice below 4000 points, page three's ten abilities together above 4000) with
ge_money_adrs pointing at them, the gauge costs ge_money_tbl0 (kinds 0-6, the rest 0) and the
pair costs ge_money_tbl2 (page three's items 0-3), a help text for each of the 39 cells of
ge_mes_tbl, the cost format "%d" and the text over it, the four three-line messages, the points
separator "/", the object positions (ge_pos_tbl entry 1, the rotation, is 0), the creation
tables of the main menu, the slot menu and the three pages (every kind 0-20 made once or more,
models 0-79), the labels' rows, the marker's places, the six pictures of the animated model and
the emblems' and bars' rows. Scene set 50 (the screen's models) is written with the other scene
sets by make_attract_data.

Run as a writer of tools/make_synth_disc.py (write(disc) through tools/synth_registry.py).
"""
import struct

import make_menu_data

# Scene set 50: (set, model entry, place, texture entry, place) in AFS02.
SCENE_SET = (50, 340, 0x22E000, 341, 0x200000)
SCENE_SET_MODELS = 80

GAUGE_COSTS = [800, 1000, 1200, 900, 700, 1100, 0]
PAGE2_COSTS = [300, 400, 500, 350, 450, 250]
PAGE3_COSTS = [600, 500, 550, 450, 300, 400, 200, 350, 500, 600]
assert max(GAUGE_COSTS + PAGE2_COSTS + PAGE3_COSTS) < 4000 and sum(PAGE3_COSTS) > 4000

FIRST_BUTTON = [7, 6, 10]      # ge_018_ge: the done button of each page
SLOW_PULSE_STEP = [1, 3, 5]    # dec09_tbl: the page's own run step

WARNINGS = [
    ("", "", ""),
    ("THE GROOVE COSTS", "MORE THAN 4000 POINTS", "TAKE SOMETHING OFF"),
    ("LEAVE WITHOUT SAVING?", "YOUR CHANGES", "ARE NOT SAVED"),
    ("SAVE INTO", "THE OTHER SLOT?", ""),
]


def entries(rows):
    """8-byte entries: an s32 model number and up to four bytes."""
    return b"".join(struct.pack("<i4B", model, *(list(rest) + [0] * (4 - len(rest)))) for model, *rest in rows)


floats = make_menu_data._floats
texts = make_menu_data._texts
words = make_menu_data._words


def cost_list(disc, label, costs):
    payload = struct.pack("<%dh" % len(costs), *costs)
    a = disc.alloc(len(payload), label, align=4)
    disc.block(a, payload, label)
    return a


def help_cells(disc):
    cells = []
    for page in range(3):
        for item in range(13):
            text = texts(disc, "groove help %d %d" % (page, item), ["PAGE %d ITEM %d" % (page + 1, item)])[0]
            cells.append(words(disc, "groove help cell %d %d" % (page, item), [text]))
    return cells


# Creation tables: (model, bytes...).
SET00_TBL1 = [(2, 0, 0), (3, 2, 0), (4, 3, 0), (5, 0, 5)]          # kind, colour
SET00_TBL2 = [(10 + i, i) for i in range(4)]                        # item
SET01_TBL1 = [(6, 5, 0, 8), (7, 6, 0, 9), (8, 7, 0, 9), (9, 7, 5, 0)]  # kind, colour, position
SET01_TBL2 = [(14, 0), (15, 1)]


def page_pictures(marker_model):
    """Ten pictures of a page: statics, the cursor, the emblem, the plate, both arrows, the points."""
    return [(1, 8, 0), (15, 8, 0), (marker_model, 9, 0), (26, 10, 0), (20, 18, 0), (18, 19, 0),
            (19, 19, 0), (30, 20, 0), (31, 8, 0), (32, 8, 5)]


SET02_TBL1 = page_pictures(23)
SET02_TBL2 = [(40 + i, i) for i in range(10)]
# Gauge pictures 0-6 (kind 15), the row-0 picture (kind 16) and the animated row-1 one (kind 17).
SET02_TBL3 = [(74 + i, 15, i) for i in range(5)] + [(52, 15, 5), (53, 15, 6), (54, 16, 0), (55, 17, 1)]
SET03_TBL1 = page_pictures(23)
SET03_TBL2 = [(40 + i, i) for i in range(9)]
SET03_TBL3 = [(61 + v, v, i) for i in range(6) for v in (0, 1)]     # value, item
SET04_TBL1 = page_pictures(37) + [(39, 8, 0)]
SET04_TBL2 = [(40 + i, i) for i in range(13)]
SET04_TBL3 = [(63 + v, v, i) for i in range(10) for v in (0, 1)]
SET04_TBL4 = [(65, i) for i in range(10)]


def write(disc):
    adrs = [cost_list(disc, "groove costs %d" % p, c) for p, c in enumerate((GAUGE_COSTS, PAGE2_COSTS, PAGE3_COSTS))]
    disc.symbol("ge_money_adrs", struct.pack("<3I", *adrs))
    disc.symbol("ge_money_tbl0", struct.pack("<16h", *(GAUGE_COSTS + [0] * 9)))
    disc.symbol("ge_money_tbl2", struct.pack("<4h", *PAGE3_COSTS[:4]))
    disc.symbol("ge_mes_tbl", struct.pack("<39I", *help_cells(disc)))
    disc.symbol("anon_1309", b"%d".ljust(8, b"\0"))
    disc.symbol("anon_1333", b"PT".ljust(16, b"\0"))
    tables = [words(disc, "groove message %d" % n, texts(disc, "groove message %d line" % n, lines))
              for n, lines in enumerate(WARNINGS)]
    disc.symbol("ge_warning_mes_tbl", struct.pack("<4I", *tables))
    disc.symbol("ge_points_separator", b"/".ljust(4, b"\0"))

    places = [(0.0, 0.0, -40.0), (0.0, 0.0, 0.0)] + [(-20.0 + 3.0 * n, 10.0 - 1.5 * n, -40.0) for n in range(2, 16)]
    disc.symbol("ge_pos_tbl", floats([v for p in places for v in p]))
    for name, rows in (("ge_menu_set00_tbl1", SET00_TBL1), ("ge_menu_set00_tbl2", SET00_TBL2),
                       ("menu_set01_tbl1", SET01_TBL1), ("menu_set01_tbl2", SET01_TBL2),
                       ("menu_set02_tbl1", SET02_TBL1), ("menu_set02_tbl2", SET02_TBL2),
                       ("menu_set02_tbl3", SET02_TBL3), ("menu_set03_tbl1", SET03_TBL1),
                       ("menu_set03_tbl2", SET03_TBL2), ("menu_set03_tbl3", SET03_TBL3),
                       ("menu_set04_tbl1", SET04_TBL1), ("menu_set04_tbl2", SET04_TBL2),
                       ("menu_set04_tbl3", SET04_TBL3), ("menu_set04_tbl4", SET04_TBL4)):
        payload = entries(rows)
        assert len(payload) == disc.size(name), name
        disc.symbol(name, payload)
    disc.symbol("menu_set03_y", floats([8.0 - 2.5 * (n // 2) for n in range(12)]))
    disc.symbol("menu_set04_y", floats([9.0 - 1.8 * (n // 2) for n in range(20)]))
    disc.symbol("menu_set04_xy4", floats([v for n in range(10) for v in (6.0, 9.0 - 1.8 * n)]))
    disc.symbol("ge_018_ge", bytes(FIRST_BUTTON))
    disc.symbol("dec09_tbl", bytes(SLOW_PULSE_STEP))
    disc.symbol("ge_model_009_pos", floats([v for p in range(3) for e in range(13)
                                            for v in (-10.0 + 8.0 * (e >= FIRST_BUTTON[p]) * (e - FIRST_BUTTON[p]),
                                                      8.0 - 1.6 * min(e, FIRST_BUTTON[p]))]))
    disc.symbol("ge_017_chr", struct.pack("<6h", *range(6)))
    disc.symbol("ge_model_002_y", floats([6.0 - 3.0 * n for n in range(4)]))
    disc.symbol("ge_model_003_y", floats([6.0 - 3.0 * n for n in range(4)]))
    disc.symbol("ge_model_005_y", floats([2.0, -2.0]))
    disc.symbol("ge_model_006_y", floats([2.0, -2.0]))
    disc.symbol("ge_model_010_xz", floats([-14.0, -60.0, -14.0, -60.0, -14.0, -60.0]))
    disc.symbol("ge_model_010_y", floats([8.0 - 1.6 * (n % 13) for n in range(39)]))
