"""The save code's tables on the synthetic disc.

write(disc) puts at the addresses of the build's map: the stored size of every save kind
(mc_data_size: the system image for kinds 0 and 22-25, the network image for 1, the replay image
for 2-11, its 20-byte head for 12-21, 1,024 bytes for the numbered data files 26 and 27), the boot
load's and the autosave's message tables (each message 1-6 lines that name its number, with at
least the lines its inserts stand on), their formats ("%d" for the free space, "%c" for the slot
digit), marks, answer labels and highlighted words, and the two scramble tables of the system
image's seal. seal(image) and check(image) are the seal's own computation, for tests that make or
read system images without the game.

For the memory card: each kind's name (a replay's head shares its replay's file, the edits share
the system data's), the product-code prefix every card name begins with, the directory, data-file,
icon-file and replay-title formats, the title's two fixed lines (the first padded so that the second
begins at byte 32 of the joined title), the replay titles, each kind's icon set (0 for the system
data, 1 for the rest) and free-unit need (all below the emulated card's 8,000), four icon sets of
file names and stored sizes (sets 0-2 four files, set 3 three), the description's colour and light
tables, and AFS03 entries 0-7: the files of icon sets 0 and 1, each exactly its stored size, the
description (file 0) 1,024 bytes. icon_description(kind, entry) is the description as a save of
that kind stores it, for tests that read the card's icon files.

For the memory-card screen: 64 messages of two lines naming their number ("CARD MESSAGE n LINE k"),
the date format, the free-space format "%d", the two slot labels, the object records of the screen
(slot marks and labels, the slot list and the card model, one record per operation) and of the
option page (items, valued items, list, card models, progress bar and digits), each record's step
inside 0-13, the card models' targets and the place of the screen's scene load (CARD_SCREEN_SET).
For the replay list: the fixed objects (backdrop
pieces and the two scroll arrows), per panel row the 30 elements (element kind k at position
10 + k, the digits' sprite their digit 0) and the 6 faces (positions 0-2 by member), the element
positions, the four face positions and hidden faces' x, the panel look by slot state (1 full, 2
new file), the four question texts and the places of the replay list's and the result screens'
scene loads (REPLAY_LIST_SET, RESULT_SCREEN_SET).

For replays and their result screens: the replay head's tag, the format of its four characters
("%c" four times), the date format (fourteen digits, filling its field exactly), the absent
member's name, the team format ("%s %s %s %c %d %d %d"), each character's name string (up_name)
and the rank characters; the versus and replay result screens' labels and number formats, and
each character's name in the name table's code form (each byte 32 below its character).
"""
import struct

SIZES = [5024, 3540] + [14720] * 10 + [20] * 10 + [5024] * 4 + [1024, 1024]

# Lines each message needs for its inserts (the highest line index they stand on, plus one).
BOOT_NEEDS = {1: 3, 3: 4, 5: 6, 6: 5, 7: 5, 8: 3, 10: 6, 11: 4, 12: 3, 16: 3, 17: 3, 29: 5}
SAVE_NEEDS = {0: 3, 2: 5, 4: 3, 5: 3, 7: 3, 9: 6, 12: 4, 14: 3, 18: 2}
BOOT_MESSAGES = 30
SAVE_MESSAGES = 19

BOOT_TEXTS = {
    "anon_201_003E2F20": "%d", "anon_202_003E2F28": "%c", "anon_203_003E2F30": "<", "anon_204_003E2F38": ">",
    "anon_205_003E2F40": "YES", "anon_206_003E2F48": "NO", "anon_207_003E2F50": "/",
}
SAVE_TEXTS = {
    "anon_1818": "%d", "anon_1819": "%c", "anon_1820": "NEW", "anon_1821": "MODE", "anon_1822": "BOSS",
    "anon_1823": "FIGHTER", "anon_1824": "STAGES", "anon_1825": "EXTRAS",
}

# The scramble tables: every entry differs from its neighbours, so a wrong index shows.
XOR_TBL00 = bytes((i * 7 + 3) & 0xFF for i in range(256))
XOR_TBL01 = bytes(((i * 13 + 5) ^ 0x5A) & 0xFF for i in range(256))

SEAL = 5020


# The memory card.
PREFIX = "BAVEXA-00000"
KIND_NAMES = (["SYSTEM", "NETWORK"] + ["REPLAY%d" % n for n in range(10)] + ["REPLAY%d" % n for n in range(10)]
              + ["SYSTEM"] * 4 + ["DATA26", "DATA27"])
DIR_FORMAT = "/%s%s"
FILE_FORMAT = "/%s%s/%s%s"
ICON_FORMAT = "/%s%s/%s"
TITLE_FORMAT = "%s"
TITLE_LINE1 = "VEXA CLASH".ljust(31)
TITLE_LINE2 = "SYSTEM DATA"
REPLAY_TITLES = ["REPLAY FILE %d" % (n + 1) for n in range(10)]
ICON_SETS = [0, 1] + [1] * 20 + [0] * 4 + [1, 1]
BLOCK_NEEDS = [320, 180] + [900] * 10 + [900] * 10 + [320] * 4 + [60, 60]
ICON_NAMES = [["icon.sys", "sys0.ico", "sys1.ico", "sys2.ico"], ["icon.sys", "net0.ico", "net1.ico", "net2.ico"],
              ["icon.sys", "rp0.ico", "rp1.ico", "rp2.ico"], ["icon.sys", "dt0.ico", "dt1.ico", ""]]
ICON_SIZES = [[1024, 3000, 2600, 2200], [1024, 1800, 1700, 1500], [1024, 1200, 1100, 1000], [1024, 900, 800, 0]]
ICON_ENTRIES = 8  # AFS03 entries of icon sets 0 and 1
BGCOLOR = struct.pack("<16I", *[(i * 37 + 11) & 0xFF for i in range(16)])
LIGHTDIR = struct.pack("<12f", *[0.5, 0.5, 0.5, 0.0, 0.0, -0.4, -0.4, 0.0, -0.5, -0.4, 0.0, 0.0])
LIGHTCOL = struct.pack("<12f", *[0.3, 0.3, 0.3, 0.0, 0.5, 0.5, 0.5, 0.0, 0.7, 0.7, 0.7, 0.0])
AMBIENT = struct.pack("<4f", 0.5, 0.5, 0.5, 0.0)
TITLE_SIZE = 68  # the description's title field


def icon_entry(n):
    """The bytes of AFS03 entry N: file N % 4 of icon set N // 4."""
    size = ICON_SIZES[n // 4][n % 4]
    head = b"PS2D" if n % 4 == 0 else b"ICON"
    return (head + bytes(((n * 41 + i * 13) ^ (i >> 8)) & 0xFF for i in range(size - 4)))[:size]


def title_of(kind):
    if 2 <= kind <= 21:
        second = TITLE_FORMAT.replace("%s", REPLAY_TITLES[(kind - 2) % 10])
    else:
        second = TITLE_LINE2
    return DIR_FORMAT.replace("%s", TITLE_LINE1, 1).replace("%s", second, 1).encode("ascii")


def icon_description(kind):
    """The description file as a save of KIND writes it to the card."""
    b = bytearray(icon_entry(4 * ICON_SETS[kind]))
    struct.pack_into("<H", b, 6, 32)
    struct.pack_into("<I", b, 12, 64)
    b[16:80], b[80:128], b[128:176], b[176:192] = BGCOLOR, LIGHTDIR, LIGHTCOL, AMBIENT
    title = title_of(kind)[:TITLE_SIZE - 1] + b"\0"
    b[192:192 + len(title)] = title
    return bytes(b)


def card_names(kind):
    """The kind's folder and data file as card paths."""
    name = PREFIX + KIND_NAMES[kind]
    return "/" + name, "/%s/%s" % (name, name)


def lines_of(n, needs):
    return max(needs.get(n, 0), n % 6 + 1)


def _pair_sum(b, n):
    return sum(v if i % 2 == 0 else 2 * v for i, v in enumerate(b[:n])) & 0xFF


def seal(image):
    """The sealed bytes of an unsealed 5,024-byte system image (its bytes 0-5019 in the clear)."""
    b = bytearray(image[:5024])
    b[SEAL:SEAL + 4] = b"\x00\xff\x00\xff"
    s = sum(b[:SEAL + 2]) & 0xFF
    b[SEAL], b[SEAL + 1] = s, 255 - s
    x = XOR_TBL00[s] ^ XOR_TBL01[255 - s]
    for i in range(SEAL):
        b[i] ^= x
    p = _pair_sum(b, SEAL + 2)
    b[SEAL + 2], b[SEAL + 3] = p, 255 - p
    return bytes(b)


def check(image):
    """The clear bytes of a sealed system image, or None when its seal or version is wrong."""
    b = bytearray(image[:5024])
    if len(b) < 5024 or _pair_sum(b, SEAL + 2) != b[SEAL + 2]:
        return None
    x = XOR_TBL00[b[SEAL]] ^ XOR_TBL01[b[SEAL + 1]]
    for i in range(SEAL):
        b[i] ^= x
    if sum(b[:SEAL + 2]) & 0xFF != b[SEAL] or struct.unpack_from("<I", b, 5016)[0] != 5:
        return None
    return bytes(b)


def _text(disc, label, text):
    payload = text.encode("ascii") + b"\0"
    a = disc.alloc(len(payload), label, align=4)
    disc.block(a, payload, label)
    return a


def _messages(disc, what, count, needs):
    table, counts = [], []
    for n in range(count):
        lines = [_text(disc, "%s %d line %d" % (what, n, k), "%s MESSAGE %d LINE %d" % (what.upper(), n, k))
                 for k in range(lines_of(n, needs))]
        payload = struct.pack("<%dI" % len(lines), *lines)
        a = disc.alloc(len(payload), "%s %d" % (what, n), align=4)
        disc.block(a, payload, "%s %d" % (what, n))
        table.append(a)
        counts.append(len(lines))
    return struct.pack("<%dI" % count, *table), struct.pack("<%db" % count, *counts)


def write(disc):
    disc.symbol("mc_data_size", struct.pack("<28I", *SIZES))
    table, counts = _messages(disc, "load", BOOT_MESSAGES, BOOT_NEEDS)
    disc.symbol("auto_msg_tbl", table)
    disc.symbol("auto_msg_cnt", counts)
    table, counts = _messages(disc, "save", SAVE_MESSAGES, SAVE_NEEDS)
    disc.symbol("auto_mes_tbl", table)
    disc.symbol("auto_mes_cnt", counts)
    for name, text in list(BOOT_TEXTS.items()) + list(SAVE_TEXTS.items()):
        disc.symbol(name, text.encode("ascii").ljust(disc.size(name), b"\0"))
    disc.symbol("xor_tbl00", XOR_TBL00)
    disc.symbol("xor_tbl01", XOR_TBL01)
    write_card_tables(disc)
    write_card_screen(disc)
    write_replay_list(disc)
    write_replay_texts(disc)
    write_replay_messages(disc)


def _padded(disc, name, text):
    payload = text.encode("ascii") + b"\0"
    if len(payload) > disc.size(name):
        raise ValueError("%s: %r does not fit %d bytes" % (name, text, disc.size(name)))
    disc.symbol(name, payload.ljust(disc.size(name), b"\0"))


def write_card_tables(disc):
    names = {}
    for kind, name in enumerate(KIND_NAMES):
        if name not in names:
            names[name] = _text(disc, "card name %s" % name, name)
    disc.symbol("mc_data_name", struct.pack("<28I", *[names[n] for n in KIND_NAMES]))
    for symbol, text in (("mc_name_prefix", PREFIX), ("mc_dir_format", DIR_FORMAT), ("mc_file_format", FILE_FORMAT),
                         ("mc_icon_format", ICON_FORMAT), ("mc_title_format", TITLE_FORMAT),
                         ("mc_title_line1", TITLE_LINE1), ("mc_title_line2", TITLE_LINE2)):
        _padded(disc, symbol, text)
    disc.symbol("rep_ttl", struct.pack("<10I", *[_text(disc, "replay title %d" % n, t)
                                               for n, t in enumerate(REPLAY_TITLES)]))
    disc.symbol("mc_icon_idx", bytes(ICON_SETS))
    disc.symbol("mc_block_size", struct.pack("<28H", *BLOCK_NEEDS))
    icon_names = [_text(disc, "icon name %d %d" % (s, n), name) if name else 0
                  for s, files in enumerate(ICON_NAMES) for n, name in enumerate(files)]
    disc.symbol("mc_icon_name", struct.pack("<16I", *icon_names))
    disc.symbol("mc_icon_size", struct.pack("<16H", *[v for sizes in ICON_SIZES for v in sizes]))
    disc.symbol("bgcolor", BGCOLOR)
    disc.symbol("lightdir", LIGHTDIR)
    disc.symbol("lightcol", LIGHTCOL)
    disc.symbol("ambient", AMBIENT)
    for n in range(ICON_ENTRIES):
        disc.entry(3, n, icon_entry(n))


# The memory-card screen.
CARD_MESSAGES = 64
DATE_FORMAT = "%04d/%02d/%02d %02d:%02d:%02d"
SLOT_LABELS = ("SLOT 1", "SLOT 2")
# {kind, step, parameter, parameter}: slot marks of slots 0 and 1, their labels, the slot list,
# the card model; then per operation (0 save, 1 load) its title.
# The memory-card screen's scene load 42 (its objects name models 0-17: their kinds, the digits
# from 8), placed, like the replay screens' loads below, in the free work window above the
# after-fight sets and below the boot set that the easy select's load 48 also uses; each screen
# loads its own set, so none of them has to outlive another. Written with the load tables by
# make_attract_data.
CARD_SCREEN_SET = (42, 439, 0xF1000, 440, 0xF0000)
CARD_SCREEN_SET_MODELS = 24
SCREEN_RECORDS = [(1, 0, 0, 0), (1, 0, 1, 0), (2, 8, 0, 0), (2, 8, 1, 0), (4, 9, 0, 0), (5, 10, 0, 0)]
OPERATION_RECORDS = [(6, 1, 0, 0), (7, 1, 1, 0)]
PAGE_RECORDS = [(3, 3, 0, 0), (3, 3, 1, 0), (6, 4, 2, 0), (6, 4, 2, 1), (4, 5, 0, 0), (5, 6, 0, 0),
                (5, 11, 0, 0), (8, 12, 0, 0), (9, 13, 0, 0), (9, 13, 1, 0), (9, 13, 2, 0)]
# The card models stand at z -880 before the screen's camera (the default one, 5000 out), which sees
# about 18 units a pixel there: their targets are spread CARD_UNITS times, and their set's quads
# (make_attract_data) drawn CARD_SCALE times their size.
CARD_UNITS = 16.0
CARD_SCALE = 20.0
PAGE_MODEL_TARGETS = [(CARD_UNITS * x, CARD_UNITS * y) for x, y in ((-200.0, 100.0), (-100.0, 100.0), (0.0, 100.0),
                                                                     (100.0, 100.0))]
SLOT_MODEL_TARGETS = [(CARD_UNITS * x, CARD_UNITS * y) for x, y in ((-150.0, 40.0), (150.0, 40.0), (-150.0, -60.0),
                                                                     (150.0, -60.0))]


def card_message_line(n, k):
    return "CARD MESSAGE %d LINE %d" % (n, k)


def write_card_screen(disc):
    table = []
    for n in range(CARD_MESSAGES):
        lines = [_text(disc, "card message %d line %d" % (n, k), card_message_line(n, k)) for k in range(2)]
        payload = struct.pack("<2I", *lines)
        a = disc.alloc(len(payload), "card message %d" % n, align=4)
        disc.block(a, payload, "card message %d" % n)
        table.append(a)
    disc.symbol("menu_mes_tbl_003BA4A0", struct.pack("<64I", *table))
    _padded(disc, "anon_975", DATE_FORMAT)
    _padded(disc, "anon_976", "%d")
    _padded(disc, "anon_977", SLOT_LABELS[0])
    _padded(disc, "anon_978", SLOT_LABELS[1])
    disc.symbol("mc_card_set01_tbl", bytes(b for r in SCREEN_RECORDS for b in r))
    disc.symbol("mc_card_set01_tbl1", bytes(b for r in OPERATION_RECORDS for b in r))
    disc.symbol("mc_card_set00_tbl", bytes(b for r in PAGE_RECORDS for b in r))
    disc.symbol("card_move_0006_pos", struct.pack("<8f", *[v for p in PAGE_MODEL_TARGETS for v in p]))
    disc.symbol("card_move_0010_pos", struct.pack("<8f", *[v for p in SLOT_MODEL_TARGETS for v in p]))


# The replay list's scene load 47 (its objects name models 0-79) and the versus and replay result
# screens' load 51 (their plates, bar and labels name models 0-7).
REPLAY_LIST_SET = (47, 441, 0xE9000, 442, 0xE8000)
REPLAY_LIST_SET_MODELS = 80
RESULT_SCREEN_SET = (51, 443, 0xED000, 444, 0xEC000)
RESULT_SCREEN_SET_MODELS = 16
# The replay list: {sprite, type, position index, argument or element kind}.
REPLAY_FIXED = [(0, 0, 0, 0), (1, 0, 1, 0), (2, 0, 2, 0), (3, 0, 3, 0), (5, 0, 4, 0), (6, 0, 5, 0),
                (7, 0, 6, 0), (9, 5, 7, 0), (10, 5, 8, 1), (16, 4, 9, 0)]
DIGIT_KINDS = {0, 1} | set(range(4, 16))
DIGIT_SPRITE = 20
ELEMENT_SPRITES = {2: 30, 3: 31, 16: 32, 17: 33, 18: 4, 19: 59, 20: 34, 21: 11, 22: 11, 23: 69, 24: 13, 25: 13,
                   26: 35, 27: 36, 28: 73, 29: 73}
REPLAY_POSITIONS = 64
QUESTIONS = ["LOAD THIS REPLAY?", "SAVE THE REPLAY HERE?", "WATCH THIS REPLAY?", "COPY THE REPLAY HERE?"]
ORDER = [0, 1, 2, 0, 0, 0, 0, 0]


def replay_element(kind):
    sprite = DIGIT_SPRITE if kind in DIGIT_KINDS else ELEMENT_SPRITES[kind]
    return (sprite, 3, 10 + kind, kind)


def write_replay_list(disc):
    disc.symbol("dc11_model_tbl0", bytes(b for r in REPLAY_FIXED for b in r))
    disc.symbol("dc11_model_tbl1", bytes(b for _ in range(3) for k in range(30) for b in replay_element(k)))
    disc.symbol("dc11_model_tbl2", bytes(b for _ in range(3) for i in range(6) for b in (40, 6, i % 3, 0)))
    positions = [(-250.0 + 16.0 * (i % 32), 120.0 - 2.0 * (i // 32), -50.0) for i in range(REPLAY_POSITIONS)]
    disc.symbol("replay_model_pos", struct.pack("<192f", *[v for p in positions for v in p]))
    disc.symbol("replay_face_pos", struct.pack("<12f", *[v for i in range(4) for v in (100.0 + 40.0 * i, 60.0, -50.0)]))
    disc.symbol("face_hide_x", struct.pack("<4f", 90.0, 170.0, 250.0, 330.0))
    disc.symbol("order_tbl", bytes(ORDER))
    disc.symbol("menu_dec_tbl", struct.pack("<4I", *[_text(disc, "replay question %d" % n, q)
                                                    for n, q in enumerate(QUESTIONS)]))


# The replay head's texts and the result screens.
REPLAY_TAG = "VXR"
REPLAY_MARKS_FORMAT = "%c%c%c%c"
REPLAY_DATE_FORMAT = "%04d%02d%02d%02d%02d%02d"
ABSENT_NAME = "--"
TEAM_FORMAT = "%s %s %s %c %d %d %d"
RANK_CHARACTERS = "ABCDEFGHIJKLMNOP"
CHARACTERS = 48
RESULT_TEXTS = {
    "anon_665": "WINS", "anon_666": "%d/%d", "anon_667": "%s", "anon_668": "RATE", "anon_669": "=",
    "anon_670": "%d", "anon_671": "%s%%", "anon_672": "CONTINUE", "anon_673": "SAVE", "anon_674": "REPLAY",
    "anon_675": "EXIT", "anon_757": "PLAYER", "anon_758": "CPU", "anon_759": "LIFE %d", "anon_760": "AGAIN",
    "anon_761": "COPY", "anon_762": "OTHER REPLAY",
}


# The replay screens' messages by number (gr_mes_no): two lines each.
REPLAY_MESSAGES = [
    ("CHOOSE A REPLAY", "TO WATCH"), ("NO REPLAY", "IS SAVED"), ("LOADING", "THE REPLAY"),
    ("SAVING", "THE REPLAY"), ("THE REPLAY", "IS SAVED"), ("THE REPLAY", "COULD NOT BE SAVED"),
    ("THE REPLAY", "COULD NOT BE LOADED"), ("DELETE", "THIS REPLAY?"),
]


def write_replay_messages(disc):
    from make_network_mode_data import pairs
    disc.symbol("menu_mes_tbl_003BB980", pairs(disc, "replay message", REPLAY_MESSAGES))


def character_name(c):
    return "CHAR%02d" % c


def write_replay_texts(disc):
    for symbol, text in (("anon_557", REPLAY_TAG), ("anon_558", REPLAY_MARKS_FORMAT),
                         ("anon_559", REPLAY_DATE_FORMAT), ("anon_560", ABSENT_NAME), ("anon_561", TEAM_FORMAT)):
        _padded(disc, symbol, text)
    disc.symbol("rankstr__327", RANK_CHARACTERS.encode("ascii"))
    disc.symbol("up_name", struct.pack("<%dI" % CHARACTERS, *[_text(disc, "character name %d" % c, character_name(c))
                                                             for c in range(CHARACTERS)]))
    for symbol, text in RESULT_TEXTS.items():
        _padded(disc, symbol, text)
    disc.symbol("player_name_init_tbl", b"".join(bytes(ord(ch) - 32 for ch in character_name(c)).ljust(8, b"\0")
                                                 for c in range(CHARACTERS)))
