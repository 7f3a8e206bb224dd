"""The mode select's and the title logo's tables on the synthetic disc.

write(disc) puts at the addresses of the build's map: the two mode lists (the normal one with the
network mode, entry 5, after 3 and without 4 and 6; the extended one with 4 and 6, whose eight
cells leave no room for 5), an empty skip list, the next-entry tables that step through every
entry in number order (the mode select passes an entry the active list lacks) and mode_udlr_tbl
pointing at them,
the description texts and windows of menu_mes_tbl, the yes/no texts, the title's logo records
(one of each type), places and magma keys and its camera placements, a clear colour for the title that is not black, option_init_tbl with music,
sound effects on, the normal mode list (the network mode offered; the extended list is a pack's
patch of byte 13) and no extra rules, the edited-groove defaults (gauge
kind 0, no ability), every character usable and none with a colour edit, the training defaults
(the dummy under CPU control), the game-speed steps of the speed choices, and the mode select's models: three model
records (two entry models and a pad-missing mark over entry 5) with parts the menu set holds,
the entry grid and the play-style panels' places on the 640 x 448 screen, placements A and B,
the 14 colour rows (row 0 white, row 5 dimmed), and the pause: its four menus (the fight entries
with the codes 0-4, training with 0 and 2-8, the replay and the replay's end with 0, 9, 10 and
11), the labels of the twelve item codes, the sound pans, the characters in command-list order
(a permutation of 0-47) and its texts, formats and the reset question; the button page's rows
(eight assignments of 13 functions each, vibration with two values, the defaults and leave rows
9 and 10, other labels for a pad of kind 1), each character's command list of 2-5 entries with
names, description lines and every header colour, the three training pages' rows with value
counts that hold the training defaults (seven control types on the dummy page's row 2), their
labels, and the damage display's and the recording's formats. The records: the eight
ranking tables' defaults (ten places each with a name and none marked new, every key distinct and
in the table's order, the overflow slots zero), the 50-code name alphabet printed as characters through "%c", its models
(none for the blank), the four ordinals, 21 banned names and four replacements, and the name
entry's 3D display: models, three-point motions and row offsets. The records page: its menu
objects (two models, five row plates, three battle-type labels), rows' heights, the marks'
places and models, the boss glows, eight groove names with their colours, the clear question and
the view's texts and formats (integers through %d, characters through %c). The options: the page
list's records (the cursor bar and icon, eight page entries with EXIT before the extra page, so
that the first seven are the list without it), the common models, the icon's places by page, the
game page's cursor bar and icon, its labels (items 0-9, DEFAULT and EXIT, a second part for items
0-5, the grooves item last) and values (every value of items 0-9, then the grooves item's two)
inside game_option_max, the button page's records for rows 0-10 of both players, and the scene
sets of the list (41), the game page (36), the button page (37), the card page (40) and the extra
page (43), the display page (38) and the sound page (39), listed in OPTION_SETS for the owner of
the load tables; the extra page's choice counts, stored values, value models and object records;
the sound test's streams, titles and lock lists and the sound and display pages' object tables.
The colour edit: a
4 x 3 menu naming items 1-7 with rows 1, 2, 3 and 2 wide, the component shifts {10, 5, 0}, an
object list of every kind ended by a negative sprite, the objects' places and the bars' scale,
the extras' grey and negative channel shifts, the picture template of the edit's textures, every
character's packed colour file (EDIT_PLAYER_ENTRY + character) and the place of the screen's
scene load 45 (COLOUR_EDIT_SET).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_meltw  # noqa: E402

NORMAL = [0, 1, 2, 3, 5, 7, 8, 0xFF]   # 7 used
EXTENDED = [0, 1, 2, 3, 4, 6, 7, 8]
ORDER = [0, 1, 2, 3, 4, 5, 6, 7, 8]     # the walk of the up and down tables

DESCRIPTIONS = [
    ("ARCADE MODE", "FIGHT THROUGH THE STAGES"),
    ("SURVIVAL MODE", "HOW MANY CAN YOU BEAT"),
    ("VERSUS MODE", "TWO PLAYERS"),
    ("TRAINING MODE", "PRACTICE YOUR MOVES"),
    ("GROOVE EDIT", "MAKE YOUR OWN GROOVE"),
    ("NETWORK MODE", "PLAY ONLINE"),
    ("COLOR EDIT", "PAINT YOUR FIGHTERS"),
    ("REPLAY", "WATCH SAVED FIGHTS"),
    ("OPTIONS", "CHANGE THE SETTINGS"),
]
STYLES_0_2 = [("SINGLE MATCH", "ONE ON ONE"), ("ROUNDS", "BEST OF THE ROUNDS"), ("TEAM", "THREE ON THREE")]
STYLES_1 = [("SINGLE", "ONE FIGHTER"), ("TEAM", "THREE FIGHTERS")]
WINDOW_4_6 = ("ENTER THE EDIT SCREEN?", "YOUR SAVED DATA", "WILL BE READ")
WINDOW_5 = ("CONNECT TO THE NETWORK?", "READ THE MEMORY CARD", "BEFORE CONNECTING?")

# Camera placements: position x, y, z and target x, y, z of cameras 0 and 1.
PLACEMENTS = [0.0, 1110.0, -3000.0, 0.0, 500.0, 0.0,
              0.0, 80.0, -600.0, 0.0, 60.0, 0.0]

TITLE_CLEAR_COLOUR = 0xFF203060

# The title logo: one object of each type 0-7, model LOGO_MODELS[t] (type 4 on model 6 and type 6
# on model 4, the two the variant exchanges); the odd types spin and go to list 0, the even ones
# to list 1 (byte 7 = 0). Their places in front of camera 0, and the magma layers' keys from
# frame 0, each list ended by frame 9999.
LOGO_MODELS = [0, 1, 2, 3, 6, 5, 4, 7]
LOGO_PLACES = [(-60.0 + 15.0 * t, 60.0 - 5.0 * t, -10.0 * t) for t in range(8)]
COLOUR_KEYS = [(0, 0.9, 0.3, 0.1), (60, 1.0, 0.6, 0.2), (120, 0.7, 0.2, 0.1), (180, 0.9, 0.3, 0.1), (9999, 0.0, 0.0, 0.0)]
ALPHA_KEYS = [(0, 0.5), (60, 0.9), (120, 0.3), (180, 0.5), (9999, 0.0)]


def write_logo(disc):
    records = b"".join(bytes([LOGO_MODELS[t], t, 0, t, 0, 0, 0, t % 2]) for t in range(8))
    disc.symbol("dm15_00_data", records)
    disc.symbol("dm15_00_pos", _floats(_flat(LOGO_PLACES)))
    colours = b"".join(struct.pack("<i3f", *k) for k in COLOUR_KEYS)
    disc.symbol("dm15_00_maguma00", colours.ljust(disc.size("dm15_00_maguma00"), b"\0"))
    alphas = b"".join(struct.pack("<if", *k) for k in ALPHA_KEYS)
    disc.symbol("dm15_00_maguma01", alphas.ljust(disc.size("dm15_00_maguma01"), b"\0"))

# {kind, part, +32, +33, position index}: two entry models, a pad-missing mark over entry 5.
MODEL_RECORDS = [(0, 0, 0, 0, 0), (0, 1, 0, 3, 1), (7, 14, 1, 5, 2)]
# Entries 0-8 on a 3 x 3 grid; the cursor's place while a sub-menu is open.
ENTRY_POS = [(120.0 + 200.0 * (e % 3), 100.0 + 120.0 * (e // 3), -74.98) for e in range(9)]
MODEL_POS = [(160.0 + 160.0 * (i % 3), 340.0 + 30.0 * (i // 3), -75.0) for i in range(9)]
SUBMENU_CURSOR = (320.0, 224.0, -74.98)
# Placement A: a position, then rotation and scale; placement B.
PLACEMENTS_AB = [320.0, 224.0, -74.9, 1.0, 1.0, 1.0, 0.0, 0.0, -75.0, 1.0, 1.0, 1.0]


def colour_rows():
    """14 rows of alpha, R, G, B: row 0 white, row 5 dimmed, the others tints."""
    rows = []
    for r in range(14):
        if r == 0:
            rows.append((1.0, 1.0, 1.0, 1.0))
        elif r == 5:
            rows.append((1.0, 0.5, 0.5, 0.5))
        else:
            rows.append((1.0, 0.3 + 0.05 * r, 0.6, 1.0 - 0.05 * r))
    return rows


def _floats(values):
    return struct.pack("<%df" % len(values), *values)


def _flat(rows):
    return [v for row in rows for v in row]


def _next_tables():
    down, up = list(range(16)), list(range(16))
    for i, e in enumerate(ORDER):
        down[e] = ORDER[(i + 1) % len(ORDER)]
        up[e] = ORDER[i - 1]
    return bytes(up), bytes(down)


def _texts(disc, label, texts):
    """Each text in free block bytes; their addresses."""
    out = []
    for i, t in enumerate(texts):
        payload = t.encode("ascii") + b"\0"
        a = disc.alloc(len(payload), "%s %d" % (label, i), align=4)
        disc.block(a, payload, "%s %d" % (label, i))
        out.append(a)
    return out


def _words(disc, label, words):
    payload = struct.pack("<%dI" % len(words), *words)
    a = disc.alloc(len(payload), label, align=4)
    disc.block(a, payload, label)
    return a


def _pair(disc, label, pair):
    return _words(disc, label, _texts(disc, label + " text", pair))


def _option_defaults():
    o = bytearray(128)
    o[0] = 3          # difficulty
    o[1] = 2          # round time index
    o[2] = 1          # damage level
    o[3] = 0          # game speed
    o[5] = 1          # stereo
    o[6] = 1          # auto save
    o[7] = 3          # vibration on both pads
    o[8] = 0          # the normal select screen
    o[11] = 1         # music
    o[12] = 1         # sound effects
    o[13] = 0         # the normal mode list, which holds the network mode
    o[32:48] = struct.pack("<8H", *range(8))   # player 1's buttons
    o[48:64] = struct.pack("<8H", *range(8))   # player 2's buttons
    o[64] = 1         # rounds against the CPU, minus one
    o[65] = 1
    o[68:78] = bytes(10)  # no extra rules, the same character once per team, cockpit shown
    o[78] = 0         # the extra options page stays hidden
    return bytes(o)


# Training defaults, one byte per setting: the dummy (bytes 0-6), the player (8-12), the system
# page (16-22). Every value lies inside its row's value count.
def _training_defaults():
    t = bytearray(24)
    t[0] = 0          # vitality switch off
    t[2] = 3          # the dummy is controlled by the CPU
    t[18] = 3         # CPU difficulty
    t[19] = 1         # damage level
    t[20] = 0         # game speed: replaced by option byte 3 at start-up
    return bytes(t)


SPEED_STEPS = [0, 3, 5, 6, 7]

# The pause menus by item code: the code opens page code + 1.
PAUSE_MENUS = [[0, 1, 2, 3, 4], [0, 2, 3, 4, 5, 6, 7, 8], [0, 9, 10, 11], [0, 9, 10, 11]]
PAUSE_LABELS = ["CONTINUE", "RESET", "BUTTON CONFIG", "COMMAND LIST", "CHARACTER SELECT", "RESTART",
                "DUMMY SETTINGS", "PLAYER SETTINGS", "SYSTEM SETTINGS", "FILE SELECT", "REPLAY RESULT",
                "HIDE MENU"]
PAUSE_PANS = [8, 1, 14]
PAUSE_TEXTS = {"anon_881": "%s", "anon_985": "PLAYER %c PAUSE", "anon_986": "REPLAY END",
               "anon_987": ">", "anon_1077": "YES", "anon_1078_003D6748": "NO", "anon_1079": "/"}
PAD_MESSAGE = "CONTROLLER DISCONNECTED"
RESET_QUESTION = ("RETURN TO THE TITLE SCREEN?", "ARE YOU SURE?")


def write_pause(disc):
    menus = b"".join(bytes([len(m)] + m).ljust(11, b"\0") for m in PAUSE_MENUS)
    disc.symbol("pause_tbl", menus)
    disc.symbol("pause_str", struct.pack("<12I", *_texts(disc, "pause label", PAUSE_LABELS)))
    disc.symbol("pause_pan", bytes(PAUSE_PANS))
    disc.symbol("cmd_order_tbl", bytes((7 * i + 3) % 48 for i in range(48)))
    for name, text in PAUSE_TEXTS.items():
        disc.symbol(name, text.encode("ascii").ljust(disc.size(name), b"\0"))
    disc.symbol("nuke_msg", struct.pack("<I", _texts(disc, "pad message", [PAD_MESSAGE])[0]))
    disc.symbol("exit_msg", struct.pack("<2I", *_texts(disc, "reset question", RESET_QUESTION)))


# The button page: rows 0-7 the eight assignments, 8 vibration, 9 defaults, 10 leave.
BUTTON_LABELS = ["SQUARE", "CROSS", "TRIANGLE", "CIRCLE", "L1", "R1", "L2", "R2", "VIBRATION", "DEFAULT", "EXIT",
                 "BUTTON A", "BUTTON B", "BUTTON C", "BUTTON D", "BUTTON E", "BUTTON F", "BUTTON G", "BUTTON H",
                 "RUMBLE", "RESET", "BACK"]
BUTTON_VALUES = ["LP", "MP", "HP", "LK", "MK", "HK", "LP+LK", "HP+HK", "3P", "3K", "MP+MK", "NONE", "---",
                 "OFF", "ON"]
BUTTON_FUNCTIONS = 13


def write_button_page(disc):
    keys = list(range(11)) + list(range(11, 22))
    disc.symbol("p03_key", bytes(keys))
    disc.symbol("p03_max", bytes([BUTTON_FUNCTIONS] * 8 + [2, 0, 0]))
    disc.symbol("p03_top", struct.pack("<11b", *([0] * 8 + [BUTTON_FUNCTIONS, -1, -1])))
    disc.symbol("p03_psy", bytes(list(range(9)) + [10, 11]))
    labels = _texts(disc, "button label", BUTTON_LABELS)
    disc.symbol("btn_str1", struct.pack("<%dI" % len(labels), *labels).ljust(disc.size("btn_str1"), b"\0"))
    values = _texts(disc, "button value", BUTTON_VALUES)
    disc.symbol("btn_str2", struct.pack("<%dI" % len(values), *values).ljust(disc.size("btn_str2"), b"\0"))


# Command lists: character c has 2 + c % 4 entries; the headers cycle through the four colours.
COMMAND_FLAGS = [0x00, 0x80, 0x20, 0xA0]
COMMAND_LINES = ["QCF + P", "DP + K", "HCB + P  IN THE AIR", "TAP K RAPIDLY"]


def write_command_lists(disc):
    lines = _texts(disc, "command line", COMMAND_LINES)
    lists = []
    for c in range(48):
        n = 2 + c % 4
        names = _texts(disc, "command name %d" % c, ["MOVE %d-%d" % (c, i + 1) for i in range(n)])
        entries = b""
        for i in range(n):
            first = lines[(c + i) % 4] if i % 3 != 2 else 0
            second = lines[(c + i + 1) % 4] if i % 2 == 1 else 0
            entries += struct.pack("<4IB3x", names[i], first, second, 0, COMMAND_FLAGS[(c + i) % 4])
        entries += bytes(20)
        a = disc.alloc(len(entries), "command list %d" % c, align=4)
        disc.block(a, entries, "command list %d" % c)
        lists.append(a)
    disc.symbol("cmdlist_tbl", struct.pack("<48I", *lists))
    disc.symbol("lv3_max_msg", struct.pack("<I", _texts(disc, "level 3 note", ["LV3 MAX ONLY"])[0]))
    disc.symbol("anon_1378", b"%s (".ljust(disc.size("anon_1378"), b"\0"))
    disc.symbol("anon_1359", b"%d".ljust(disc.size("anon_1359"), b"\0"))


# The training pages: per row its label and value labels (none: the defaults and leave rows).
TRAIN_PAGES = {
    "p07": [("VITALITY", ["NORMAL", "RECOVER"]), ("GAUGE", ["NORMAL", "START FULL", "REFILL", "FULL"]),
            ("ACTION", ["STAND", "CROUCH", "JUMP", "CPU", "CONTROLLER", "RECORD", "PLAYBACK"]),
            ("GUARD", ["GUARD %d" % v for v in range(13)]), ("GUARD CRUSH", ["NORMAL", "NEVER"]),
            ("COUNTER HIT", ["NORMAL", "ALWAYS", "RANDOM"]),
            ("RECOVERY", ["NONE", "QUICK", "QUICK ALL", "ROLL", "ROLL ALL", "ANY"]), ("DEFAULT", None),
            ("EXIT", None)],
    "p08": [("VITALITY", ["NORMAL", "RECOVER"]), ("GAUGE", ["NORMAL", "START FULL", "REFILL", "FULL"]),
            ("STANCE", ["STAND", "CROUCH", "JUMP"]), ("GUARD", ["GUARD %d" % v for v in range(13)]),
            ("DEFAULT", None), ("EXIT", None)],
    "p09": [("DAMAGE", ["ON", "OFF"]), ("INPUT", ["ON", "OFF"]), ("CPU LEVEL", ["LEVEL %d" % v for v in range(8)]),
            ("DAMAGE LEVEL", ["LOW", "NORMAL", "HIGH", "HIGHEST"]), ("SPEED", ["SPEED %d" % v for v in range(5)]),
            ("DEFAULT", None), ("EXIT", None)],
}
TRAIN_FORMATS = {"anon_266_003E21C0": "DAMAGE %d", "anon_267_003E21E0": "COMBO DAMAGE %d",
                 "anon_268_003E2200": "MAX DAMAGE %d", "anon_269_003E2220": "MAX COMBO %d",
                 "anon_270_003E2240": "STUN %d/%d", "anon_271_003E2260": "REC %d", "anon_272_003E2270": "REC DONE"}


def write_training_pages(disc):
    defaults = _training_defaults()
    for page, rows in TRAIN_PAGES.items():
        first = {"p07": 0, "p08": 8, "p09": 16}[page]
        texts = [label for label, _ in rows]
        counts, tops = [], []
        for r, (_, values) in enumerate(rows):
            if values is None:
                counts.append(0)
                tops.append(-1)
                continue
            assert defaults[first + r] < len(values), (page, r)
            counts.append(len(values))
            tops.append(len(texts))
            texts += values
        disc.symbol(page + "_max", bytes(counts))
        disc.symbol(page + "_top", struct.pack("<%db" % len(tops), *tops))
        disc.symbol(page + "_psy", bytes(range(len(rows))))
        words = _texts(disc, page + " text", texts)
        disc.symbol(page + "_str", struct.pack("<%dI" % len(words), *words).ljust(disc.size(page + "_str"), b"\0"))
    for name, text in TRAIN_FORMATS.items():
        disc.symbol(name, text.encode("ascii").ljust(disc.size(name), b"\0"))


# The name alphabet: letters, two marks, the digits at 28-37, signs, the blank at 42, the unset
# mark at 43, the back and end cells at 48 and 49.
NAME_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.-0123456789!?&/ _*+#@<>"
assert len(NAME_CHARS) == 50 and NAME_CHARS[28] == "0" and NAME_CHARS[42] == " "
ORDINALS = "abcd"
BANNED = [(i, (i * 7 + 3) % 26, (i * 11 + 5) % 26) for i in range(21)]
RENAMES = [(25, 24, 23), (22, 21, 20), (19, 18, 17), (16, 15, 14)]


def _entry(team, named, groove, wins, boss, name, score, time, rule, survived):
    team = list(team) + [0x30] * (4 - len(team))
    return struct.pack("<4BBBbB4BiiihH4x", *team, named, groove, wins, boss, *name, 42, score, time, rule,
                       survived, 0)


def _ranking_defaults():
    """Eight tables: score 0-2, wins 3-5, survival 6-7; ten named places, the overflow slot zero."""
    out = b""
    for t in range(8):
        for i in range(10):
            team = [(t * 5 + i * 3 + k) % 48 for k in range(1 + (i + t) % 3)]
            name = [(t + i) % 26, (2 * i + 1) % 26, (3 * t + i) % 26]
            boss = [0, 1, 2, 0x80, 0x81][i % 5] if t < 3 or t >= 6 else 0
            score = 900000 - 60000 * i - 1000 * t
            wins, time, survived = 0, 0, 0
            if 3 <= t < 6:
                wins = 40 - 3 * i
            if t >= 6:
                survived = (48 if t == 6 else 120) - 4 * i
                time = 3600 * (i + 1) + 17 * t
                score = -1500 if i == 9 else score
            # Named, but none marked new: the attract cycle's ranking shows them without a new entry.
            out += _entry(team, 0, i % 6, wins, boss, name, score, time, 0, survived)
        out += bytes(32)
    assert len(out) == 2816
    return out


def write_ranking(disc):
    disc.symbol("ranking_init_tbl", _ranking_defaults())
    disc.symbol("rank_type_tbl__249", bytes([1, 2, 0]))
    disc.symbol("slang_tbl", bytes(c for n in BANNED for c in n).ljust(64, b"\0"))
    disc.symbol("slang_rename_tbl", bytes(c for n in RENAMES for c in n))
    disc.symbol("score_name_conv_tbl", struct.pack("<50I", *(ord(c) for c in NAME_CHARS)))
    disc.symbol("name_cnv_tbl", bytes(255 if c == 42 else c for c in range(50)))
    disc.symbol("score_rank_conv_tbl", struct.pack("<4I", *(ord(c) for c in ORDINALS)))
    disc.symbol("anon_330_003CC738", b"%c".ljust(8, b"\0"))
    disc.symbol("name_mdl_tbl0", struct.pack("<10h", *range(200, 210)))
    disc.symbol("name_pos_tbl0", _floats([-400.0, 0.0, 0.0, -200.0, 0.0, 0.0, -200.0, 300.0, 0.0]))
    disc.symbol("name_rot_tbl0", _floats([0.0, 90.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 45.0]))
    disc.symbol("name_pos_tbl2", _floats(_flat((-100.0 + 40.0 * k, 400.0, 0.0, -100.0 + 40.0 * k, 0.0, 0.0,
                                                -100.0 + 40.0 * k, -300.0, 0.0) for k in range(4))))
    disc.symbol("name_rot_tbl2", _floats([0.0, 180.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -45.0]))
    disc.symbol("add_x_tbl__401", _floats([0.0, 10.0, 10.0, 10.0, -10.0, -10.0, -10.0, 0.0]))
    disc.symbol("add_y_tbl__400", _floats([0.0, 30.0, 60.0, 90.0, -30.0, -60.0, -90.0, 120.0]))
    disc.symbol("name_add_tbl__402", struct.pack("<8i", 0, 1, 2, 3, -1, -2, -3, 4))
    disc.symbol("flash_pos_tbl__449", _floats([-100.0, 0.0, -10.0, -60.0, 0.0, -10.0, -20.0, 0.0, -10.0]))


GROOVE_NAMES = ["C-GROOVE", "A-GROOVE", "P-GROOVE", "S-GROOVE", "N-GROOVE", "K-GROOVE", "EDIT 1", "EDIT 2"]
RECORD_TEXTS = {"anon_131_003CC988": "1ST", "anon_132_003CC990": "2ND", "anon_133_003CC998": "3RD",
                "anon_134_003CC9A0": "%dTH", "anon_147_003CC9A8": "%c", "anon_152_003CC9B0": "/",
                "anon_170_003CC9B8": "%d", "anon_171_003CC9C0": "%03d", "anon_172_003CC9C8": ",",
                "anon_173_003CC9D0": "%c", "anon_193_003CC9D8": "-%d", "anon_194_003CC9E8": "%d,%03d",
                "anon_195_003CC9F8": "PTS ", "anon_243_003CCA00": "COMPLETE", "anon_244_003CCA10": "%3d",
                "anon_245_003CCA18": "%2d", "anon_246_003CCA20": "WIN", "anon_247_003CCA28": "WINS",
                "anon_255_003CCA30": "TIME ", "anon_256_003CCA38": "%02d'", "anon_257_003CCA40": "%02d\"",
                "anon_258_003CCA48": "%02d", "his_data_clr_mes": "CLEAR ALL RECORDS?"}


def _records(rows):
    return b"".join(struct.pack("<iBB2x", *r) for r in rows)


def write_records_page(disc):
    # The cursor bar (kind 1) and the row marker (kind 2); five plates; three labels whose model is
    # the base plus the row's battle type.
    disc.symbol("history_set00_tbl", _records([(0, 1, 0), (1, 2, 0)]))
    disc.symbol("history_set00_tbl2", _records([(5 + k, k, 0) for k in range(5)]))
    disc.symbol("history_set00_tbl3", _records([(32 + 3 * k, k, 0) for k in range(3)]))
    disc.symbol("his_model_001_pos", _floats([100.0 - 60.0 * k for k in range(5)]))
    disc.symbol("his_model_002_pos", _floats([100.0 - 60.0 * k for k in range(5)]))
    disc.symbol("his_op02_y", _floats([130.0 - 65.0 * k for k in range(5)]))
    disc.symbol("coin_boss_x", struct.pack("<4h", -280, -250, -280, -250))
    disc.symbol("coin_boss_y", struct.pack("<5h", *(130 - 65 * k for k in range(5))))
    disc.symbol("coin_boss_mdl", bytes([40, 42, 40, 42]))
    disc.symbol("anon_337_0038AFA0", _floats([1.0, 0.8, 0.2, 0.3, 0.6, 1.0]))
    disc.symbol("groove_mes00_tbl", struct.pack("<8I", *_texts(disc, "groove name", GROOVE_NAMES)))
    disc.symbol("gr_font_tbl", bytes([1, 2, 3, 4, 5, 6, 7, 8]))
    for name, text in RECORD_TEXTS.items():
        disc.symbol(name, text.encode("ascii").ljust(disc.size(name), b"\0"))


# The options' scene sets {number, model entry, its place, texture entry, its place}, placed as the
# records page's set is (only one of them is loaded at a time), and their model count.
OPTION_SETS = [(41, 422, 0x2B4000, 423, 0x254000), (36, 424, 0x2B4000, 425, 0x254000),
               (37, 426, 0x2B4000, 427, 0x254000), (40, 428, 0x2B4000, 429, 0x254000),
               (43, 430, 0x2B4000, 431, 0x254000), (38, 432, 0x2B4000, 433, 0x254000),
               (39, 434, 0x2B4000, 435, 0x254000)]
OPTION_SET_MODELS = 64
# The values of each game rule; items 0-9 have 35 values together, item 10 two more.
GAME_OPTION_MAX = [8, 5, 4, 3, 4, 3, 2, 2, 2, 2, 2]
# List pages in record order: EXIT before the extra page (6), which only the eighth record holds.
LIST_PAGES = [0, 1, 2, 3, 4, 5, 7, 6]


def _model_records(rows):
    """8-byte records {s32 model, then bytes}."""
    return b"".join(struct.pack("<i", r[0]) + bytes(r[1:]).ljust(4, b"\0") for r in rows)


def _button_records():
    rows = []
    for p in range(2):
        rows += [(3, 0, p, f, 0) for f in range(8)]
        rows += [(3, 0, p, 8, v) for v in (1, 2)]
        rows += [(4, 46 + side, p, f, side) for f in range(9) for side in (0, 1)]
        rows += [(1, 14 + f, p, f, 0) for f in range(9)]
        rows.append((2, 24, p, 10, 0))
    assert len(rows) == 76
    return bytes(_flat(rows))


def write_options(disc):
    disc.symbol("menu_set00_tbl1", _model_records([(0, 7, 0), (1, 8, 0)]))
    disc.symbol("menu_set00_tbl2", _model_records([(2 + k, page) for k, page in enumerate(LIST_PAGES)]))
    disc.symbol("option_set_common_tbl", _model_records([(10, 0), (11, 0), (12, 3)]))
    disc.symbol("op_model_001_chr", struct.pack("<32h", *range(32)))
    disc.symbol("op_model_008_pos", _floats(_flat((-600.0, 200.0 - 60.0 * k) for k in range(8))))
    disc.symbol("op_model_003_pos", _floats([150.0 - 40.0 * k for k in range(13)]))
    disc.symbol("game_option_max", bytes(GAME_OPTION_MAX))
    disc.symbol("option_set00_tbl", _model_records([(0, 2, 0), (1, 3, 0)]))
    labels = [(14 + i, i) for i in list(range(10)) + [11, 12]] + [(26 + i, i) for i in range(6)] + [(32, 10)]
    assert len(labels) == 19
    disc.symbol("option_set00_tbl2", _model_records(labels))
    values = [(33 + v, v, i) for i in range(10) for v in range(GAME_OPTION_MAX[i])]
    values += [(33 + v, v, 10) for v in range(GAME_OPTION_MAX[10])]
    assert len(values) == 37 and sum(GAME_OPTION_MAX[:10]) == 35
    disc.symbol("option_set00_tbl3", _model_records(values))
    disc.symbol("button_set00_tbl", _button_records())
    disc.symbol("bt_model_000_scl", _floats([1.0, 1.0, 1.0] * 11))
    disc.symbol("bt_model_000_y", _floats([150.0 - 30.0 * r for r in range(11)]))
    disc.symbol("bt_003_y", _floats([150.0 - 30.0 * r for r in range(11)]))
    write_extra_page(disc)
    write_sound_page(disc)
    write_display_page(disc)


# The sound test: 35 streams (5-39, every one on the disc), the last ten of them hidden by the
# lock lists; each title two lines, three for entries 23 and 24.
SOUND_TEST_STREAMS = [5 + k for k in range(35)]


def write_sound_page(disc):
    disc.symbol("op_sound_no", bytes(SOUND_TEST_STREAMS))
    titles = []
    for k in range(35):
        lines = ["TRACK %d" % k, "SOUND TEST"] + (["THIRD LINE"] if k in (23, 24) else [])
        titles.append(_words(disc, "sound test title %d" % k,
                             _texts(disc, "sound test line %d" % k, lines) + [0] * (3 - len(lines))))
    disc.symbol("snd_mes_tbl", struct.pack("<35I", *titles))
    disc.symbol("snd_ng_tbl", bytes([30, 31, 32, 33, 34, 35, 0, 0]))
    disc.symbol("snd_ng_tbl2", bytes([36, 37, 38, 39]))
    disc.symbol("sound_set00_tbl", _model_records([(0, 1, 0), (1, 2, 0)]))
    disc.symbol("sound_set00_tbl3", _model_records([(12 + 2 * i + v, v, i) for i in range(3) for v in range(2)]))
    disc.symbol("op_sound_001_pos", _floats([150.0 - 60.0 * i for i in range(6)]))
    disc.symbol("op_sound_002_pos", _floats([150.0 - 60.0 * i for i in range(6)]))


def write_display_page(disc):
    # {model, kind, +32, +33}: the row cursor, the emblem, four arrows, two signs, four digits, six
    # row labels (a second part of rows 0, 2 and 3), the preview and one arrow echo.
    rows = [(0, 0, 0, 0), (1, 1, 0, 0)] + [(2 + d, 2, d, 0) for d in range(4)]
    rows += [(10, 3, a, 0) for a in range(2)] + [(12, 4, a, p) for a in range(2) for p in range(2)]
    rows += [(20 + r, 5, r, 0) for r in range(4)] + [(25, 5, 0, 1), (26, 5, 2, 1)]
    rows += [(24, 6, 0, 0), (5, 7, 1, 0)]
    assert len(rows) == 20
    disc.symbol("adjust_set00_tbl", bytes(_flat(rows)))
    disc.symbol("adj_model_000_pos", _floats([100.0, 40.0, -20.0, -80.0]))
    disc.symbol("adj_model_011_pos", _floats(_flat((-700.0, 100.0 - 60.0 * r) for r in range(4))))
    disc.symbol("adj_model_012_sp", _floats([-30.0, 30.0, -30.0, 30.0]))
    disc.symbol("adj_model_013_pos", _floats([20.0, -40.0]))
    disc.symbol("adj_model_014_pos", _floats([40.0, 20.0, 20.0, 20.0, 40.0, -40.0, 20.0, -40.0]))


# The extra rules: the choices of each row, the stored values of the vitality and guard-crush
# choices {0, 2, 3} and of the guard choices {0, 1, 4, 6, 13}, a value model per row and choice.
EXTRA_OPTION_MAX = [3, 3, 5, 5, 2, 2, 3, 3, 2, 2]


def write_extra_page(disc):
    disc.symbol("extra_option_max", bytes(EXTRA_OPTION_MAX))
    disc.symbol("restore_gg_tbl", bytes([0, 2, 3, 0]))
    disc.symbol("restore_ex_tbl", bytes([0, 1, 4, 6, 13, 0, 0, 0]))
    disc.symbol("restore_gg_tbl2", bytes([0, 2, 3, 0]))
    disc.symbol("ex004_model_no", bytes(40 + c for _ in range(10) for c in range(5)))
    disc.symbol("extra_set00_tbl", _model_records([(0, 1, 0), (1, 2, 0)]))
    disc.symbol("extra_set00_tbl2", _model_records([(2 + r, r) for r in range(12)]))
    disc.symbol("extra_set00_tbl3", _model_records([(40, r) for r in range(10)]))
    disc.symbol("ex_model_002_pos", _floats([150.0 - 40.0 * r for r in range(12)]))
# The colour edit's menu: row 0 the name, row 1 palette and base colour, row 2 save, load and base
# colour again, row 3 leave and change character (cancel lands on cell 9, the way out).
COLOUR_EDIT_MENU = [1, 0, 0, 2, 3, 0, 4, 5, 3, 7, 6, 0]
COLOUR_EDIT_ROW_WIDTHS = [1, 2, 3, 2]
# {sprite, index, kind}: every kind 0-13, then the ending record.
COLOUR_EDIT_OBJECTS = ([(0, 0, 0)] + [(1, i, 1) for i in (1, 2, 3, 4)] + [(2, i, 2) for i in range(6)]
                       + [(3, i, 3) for i in range(1, 8)] + [(4, 16 + i, 3) for i in range(1, 8)]
                       + [(5, i, 4) for i in range(3)] + [(6, i, 5) for i in range(3)]
                       + [(7, i, 6) for i in range(2)] + [(8, 0, 7)] + [(9, i, 8) for i in range(3)]
                       + [(1, i, 9) for i in range(2)] + [(2, i, 10) for i in (2, 3)]
                       + [(3, i, 11) for i in range(2)] + [(4, i, 12) for i in range(2)]
                       + [(5, i, 13) for i in (1, 2, 3, 4)])


# The colour edit's scene load 45: its models and packed textures (written with the load tables by
# make_attract_data), placed in the free work window above the memory-card screen's set; the
# objects of dc09_tbl_00 name models 0-9.
COLOUR_EDIT_SET = (45, 445, 0xF5000, 446, 0xF4000)
COLOUR_EDIT_SET_MODELS = 16
# Character c's colour file, entry EDIT_PLAYER_ENTRY + c, packed; the load puts it 0x5A0000 into the
# free work area and expands it 0x700000 in. Its first word is the offset of the eight default
# colour sets (two palettes of 16 colours each), the next two those of its two pictures (64 x 64,
# four bits a texel, the 16 colours after the texels), drawn by the template dc09_tex_entry.
EDIT_PLAYER_ENTRY = 125
EDIT_CHARACTERS = 48
COLOUR_SETS_AT = 16
PICTURE_SIZE = 64
PICTURE_BYTES = PICTURE_SIZE * PICTURE_SIZE // 2 + 32
TEMPLATE_FLAGS = 0x12  # four-bit texels, two-byte colours


def colour_file(character=0):
    sets = bytearray()
    for s in range(8):
        for p in range(2):
            for i in range(16):
                r = (3 * s + i + character) % 32
                g, b = (5 * s + 2 * i + p) % 32, (7 * s + 31 - i) % 32
                sets += struct.pack("<H", (r << 10) | (g << 5) | b)
    first = COLOUR_SETS_AT + len(sets)
    out = struct.pack("<III", COLOUR_SETS_AT, first, first + PICTURE_BYTES).ljust(COLOUR_SETS_AT, b"\0") + sets
    for picture in range(2):
        # Texel (x, y) shows colour 1 + (x // 4 + picture) % 15 of the set; its own colours follow.
        row = bytes((1 + (2 * k // 4 + picture) % 15) | (1 + ((2 * k + 1) // 4 + picture) % 15) << 4
                    for k in range(PICTURE_SIZE // 2))
        out += row * PICTURE_SIZE + bytes(sets[:32])
    return bytes(out)


def write_colour_edit(disc):
    disc.symbol("edit_menu_tbl__135", bytes(COLOUR_EDIT_MENU))
    disc.symbol("emanu_xn__136", bytes(COLOUR_EDIT_ROW_WIDTHS))
    disc.symbol("shift_tbl", bytes([10, 5, 0]))
    records = b"".join(struct.pack("<hBB", sprite, index, kind) for sprite, index, kind in COLOUR_EDIT_OBJECTS)
    records += struct.pack("<hBB", -1, 0, 0)
    assert len(records) <= disc.size("dc09_tbl_00")
    disc.symbol("dc09_tbl_00", records.ljust(disc.size("dc09_tbl_00"), b"\xff"))
    disc.symbol("dc09_pos_00", _floats(_flat((-200.0 + 24.0 * i, 120.0, 10.0) for i in range(16))))
    disc.symbol("dc09_pos_01", _floats(_flat((120.0 + 16.0 * d, 160.0 + 24.0 * (d // 2), 10.0) for d in range(6))))
    disc.symbol("dc09_pos_02", _floats(_flat((200.0 + 20.0 * k, 200.0, 10.0) for k in range(3))))
    disc.symbol("dc09_scl_02", _floats([1.0, 1.0, 1.0, 0.0, 0.1]))
    disc.symbol("dc09_pos_03", _floats(_flat((276.0 + 16.0 * i, 345.0, 10.0) for i in range(10))))
    disc.symbol("dc09_pos_xx", _floats(_flat((-240.0 + 30.0 * i, -160.0, 10.0) for i in range(16))))
    disc.symbol("item_etc_posno", bytes(3 + i % 13 for i in range(16)))
    disc.symbol("anon_950", bytes([10, 5, 0, 0]))
    disc.symbol("anon_973", bytes([0, 5, 10, 0]))
    disc.symbol("dc09_tex_entry", struct.pack("<hhIIHh", PICTURE_SIZE, PICTURE_SIZE, TEMPLATE_FLAGS, 0, 0, 0)
                .ljust(disc.size("dc09_tex_entry"), b"\0"))
    for c in range(EDIT_CHARACTERS):
        disc.entry(2, EDIT_PLAYER_ENTRY + c, make_meltw.encode(colour_file(c)))


def write(disc):
    disc.symbol("mode_nml_tbl", bytes(NORMAL))
    disc.symbol("mode_sec_tbl", bytes(EXTENDED))
    disc.symbol("enable_mode_tbl", bytes([0xFF]) + bytes(7))
    up, down = _next_tables()
    tables = {"menu_up_tbl": up, "menu_down_tbl": down, "menu_left_tbl": up, "menu_right_tbl": down}
    for name, payload in tables.items():
        disc.symbol(name, payload)
    disc.symbol("mode_udlr_tbl", struct.pack("<4I", *(disc.address(n) for n in
                                                     ("menu_up_tbl", "menu_down_tbl", "menu_left_tbl",
                                                      "menu_right_tbl"))))

    words = [_pair(disc, "mode description %d" % e, p) for e, p in enumerate(DESCRIPTIONS)]
    words += [_pair(disc, "play style %d" % s, p) for s, p in enumerate(STYLES_0_2)]
    words += [_pair(disc, "survival style %d" % s, p) for s, p in enumerate(STYLES_1)]
    words.append(_words(disc, "edit window", _texts(disc, "edit window text", WINDOW_4_6)))
    words.append(_words(disc, "network window", _texts(disc, "network window text", WINDOW_5)))
    assert len(words) == 16
    disc.symbol("menu_mes_tbl", struct.pack("<16I", *words))

    yes, no = _texts(disc, "yes/no answer", ("YES", "NO"))
    disc.symbol("mes_yn_tbl0", struct.pack("<I", yes))
    disc.symbol("mes_yn_tbl1", struct.pack("<I", no))
    disc.symbol("anon_750_003CCA98", b"/".ljust(8, b"\0"))

    write_logo(disc)
    disc.symbol("demo_wait_pos_tar", struct.pack("<12f", *PLACEMENTS))
    # bg_color_tbl[1] is TITLE_CLEAR_COLOUR, written by the table's one owner (make_synth_stage).
    disc.symbol("option_init_tbl", _option_defaults())
    disc.symbol("groove_edit_init_tbl", bytes(20))
    disc.symbol("use_player_init_tbl", struct.pack("<2I", 0xFFFFFFFF, 0x0000FFFF))
    # A fresh save: no character has a colour edit.
    disc.symbol("col_player_init_tbl", struct.pack("<2I", 0, 0))
    disc.symbol("train_def_tbl", _training_defaults())
    disc.symbol("turbo_tbl__237", bytes(SPEED_STEPS))
    write_pause(disc)
    write_button_page(disc)
    write_command_lists(disc)
    write_training_pages(disc)
    write_ranking(disc)
    write_records_page(disc)
    write_options(disc)
    write_colour_edit(disc)

    disc.symbol("menu_model_set00_tbl", bytes(_flat(MODEL_RECORDS)))
    disc.symbol("cs_menu_pos", _floats(_flat(MODEL_POS)))
    disc.symbol("cs_menu_001_pos", _floats(_flat(ENTRY_POS)))
    disc.symbol("cs_menu_001_pos2", _floats(SUBMENU_CURSOR))
    disc.symbol("cs_submenu_pos2", _floats(_flat((200.0, 180.0 + 70.0 * i, -74.9) for i in range(3))))
    disc.symbol("cs_submenu_pos3", _floats(_flat((200.0, 150.0 + 70.0 * i, -74.9) for i in range(3))))
    disc.symbol("set01_arc_id", bytes([0, 1, 2]))
    disc.symbol("op_p3_tbl", _floats(PLACEMENTS_AB))
    disc.symbol("op_argb_tbl", _floats(_flat(colour_rows())))
