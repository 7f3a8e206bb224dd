#!/usr/bin/env python3
"""CPU scripts of the synthetic disc, and the small script assembler the module tests use too.

A script is a list of little-endian 16-bit words: a header word (the reset kind) and then the
instructions; library scripts have no header. An instruction word is family << 8 | operation;
its operands follow as whole words. The assembler writes instructions by name:

    s = Script(header=1)
    s.IF(0x05).op("SET_FLAGS", 3, 0x10).ELSE().THROW(0x0102).ENDIF()
    s.SWITCH(2).CASE(7).BREAK().DEFAULT().END_SWITCH().control("ATTACK")

IF/ELSE/ENDIF and SWITCH/CASE/DEFAULT/BREAK/END_SWITCH may carry a label; the assembler checks that
every structure is closed in order (labels must match), unless the script is built with
check=False (a test of a broken script).

A CPU file (CpuFile.build) starts with eight u32 offsets from the file's start: level scripts,
attack blocks, avoid blocks, watch scripts, avoid masks, library scripts, character 0x16's attack
block offsets, one unused. Every table holds u32 offsets relative to the table itself; a block's
script offsets are relative to its blocks table (0x16's attack offsets to the attack blocks
table). A block is three rows of 32 choice bytes and the u32 offset of each script it chooses.

    make_synth_cpu.py OUT.bin [CHARACTER]    writes one character's CPU file
    make_synth_cpu.py --cases FOLDER          writes the module tests' script fixtures

write(disc) is the disc writer: each character's CPU file at the archive entry em_tbl_tbl names,
and in the data block the rate masks, the library counts, the wall-jump flags and the difficulty
tables (see difficulty_tables).
"""
import struct
import sys

FIRST_ENTRY = 448  # archive 2 entries FIRST_ENTRY .. FIRST_ENTRY + 47
CHARACTERS = 48
OWN_ATTACK_CHARACTER = 0x16
LIBRARY_SCRIPTS = 2

CONTROL = {"ATTACK": 0xFF00, "LEVEL": 0xFF01, "CHANCE": 0xFF02}

# name -> (instruction word, number of word operands)
OPS = {
    "SPECIAL": (0x0400, 1),
    "SPECIAL8": (0x0500, 1),
    "COMBO": (0x0501, 1),
    "IF": (0x0600, 1),
    "ELSE": (0x0601, 0),
    "ENDIF": (0x0602, 0),
    "ATTACK_SCRIPT": (0x0700, 0),
    "ATTACK_CHANCE": (0x0701, 0),
    "GUARD": (0x0800, 0),
    "SET_FLAGS": (0x0900, 2),
    "CLEAR_FLAGS": (0x0901, 2),
    "AVOID_FREE": (0x0902, 0),
    "AVOID_LOCK": (0x0903, 0),
    "SWITCH": (0x0A00, 1),
    "CASE": (0x0A01, 1),
    "DEFAULT": (0x0A02, 0),
    "BREAK": (0x0A03, 0),
    "END_SWITCH": (0x0A04, 0),
    "THROW": (0x0B00, 1),
    "CALL": (0x0C00, 1),
    "RETURN": (0x0C01, 0),
    "NOTHING": (0x0C02, 0),
    # Families 0-3: the basic operations the synthetic scripts use.
    "WAIT": (0x0000, 1),          # frames
    "WALK_CLOSER": (0x0100, 1),   # walk forward while farther than the distance
    "WALK_FOR": (0x0103, 1),      # walk forward for frames
    "WALK_BACK_FOR": (0x0104, 1), # walk backward for frames
    "NORMAL": (0x0300, 1),        # normal attack by attack word
    "CHARGE": (0x0302, 1),        # charge the gauge by hand for frames (the charging groove only)
    "JUMP": (0x0203, 3),          # first word, control word (timing mode), parameter
}


class AssemblyError(Exception):
    pass


class Script:
    def __init__(self, header=None, check=True):
        self.words = [] if header is None else [header & 0xFFFF]
        self.check = check
        self.open = []  # (kind, label)

    def word(self, *words):
        """Raw words: an instruction of a family with no name here, or a deliberately bad one."""
        for w in words:
            if not 0 <= w <= 0xFFFF:
                raise AssemblyError("word 0x%x is not 16 bits" % w)
            self.words.append(w)
        return self

    def op(self, name, *operands):
        word, count = OPS[name]
        if len(operands) != count:
            raise AssemblyError("%s takes %d operands, not %d" % (name, count, len(operands)))
        return self.word(word, *operands)

    def family(self, family, operation, *operands):
        """An operation of families 0-3 (their operands as words)."""
        return self.word(family << 8 | operation, *operands)

    def control(self, name):
        return self.word(CONTROL[name])

    def _opening(self, kind, label):
        self.open.append((kind, label))

    def _closing(self, kind, label, middle=False):
        if not self.check:
            return
        if not self.open or self.open[-1][0] != kind:
            raise AssemblyError("%s outside its structure" % kind)
        if label is not None and self.open[-1][1] != label:
            raise AssemblyError("%s closes %r, not %r" % (kind, self.open[-1][1], label))
        if not middle:
            self.open.pop()

    def IF(self, test, label=None):
        self._opening("IF", label)
        return self.op("IF", test)

    def ELSE(self, label=None):
        self._closing("IF", label, middle=True)
        return self.op("ELSE")

    def ENDIF(self, label=None):
        self._closing("IF", label)
        return self.op("ENDIF")

    def SWITCH(self, test, label=None):
        self._opening("SWITCH", label)
        return self.op("SWITCH", test)

    def CASE(self, test, label=None):
        self._closing("SWITCH", label, middle=True)
        return self.op("CASE", test)

    def DEFAULT(self, label=None):
        self._closing("SWITCH", label, middle=True)
        return self.op("DEFAULT")

    def BREAK(self, label=None):
        self._closing("SWITCH", label, middle=True)
        return self.op("BREAK")

    def END_SWITCH(self, label=None):
        self._closing("SWITCH", label)
        return self.op("END_SWITCH")

    def THROW(self, e):
        return self.op("THROW", e)

    def bytes(self):
        if self.check and self.open:
            raise AssemblyError("unclosed %s" % ", ".join(k for k, _ in self.open))
        return b"".join(struct.pack("<H", w) for w in self.words)


class Block:
    """An attack or avoid block: three rows of 32 choice bytes and the scripts they choose."""

    def __init__(self, scripts, rows=None):
        self.scripts = list(scripts)
        if rows is None:
            rows = [[(i + r) % len(self.scripts) for i in range(32)] for r in range(3)]
        self.rows = [bytes(row) for row in rows]
        if len(self.rows) != 3 or any(len(row) != 32 for row in self.rows):
            raise AssemblyError("a block has three rows of 32 choices")


def _align(n, a):
    return (n + a - 1) // a * a


class CpuFile:
    TABLES = 8

    def __init__(self, levels, attack_blocks, avoid_blocks, watch, library=(), avoid_masks=None,
                 own_attack=None):
        self.levels = list(levels)
        self.attack_blocks = list(attack_blocks)
        self.avoid_blocks = list(avoid_blocks)
        self.watch = list(watch)
        self.library = list(library)
        self.avoid_masks = list(avoid_masks or avoid_reaction_masks())
        self.own_attack = own_attack  # attack block index per level, or None

    def build(self):
        out = bytearray(4 * self.TABLES)
        pending = []  # (place of a u32, table address it is relative to, thing placed)
        placed = {}

        def table(count):
            nonlocal out
            at = _align(len(out), 4)
            out += bytes(at - len(out) + 4 * count)
            return at

        level_t = table(len(self.levels))
        attack_t = table(len(self.attack_blocks))
        avoid_t = table(len(self.avoid_blocks))
        watch_t = table(len(self.watch))
        masks_t = table(32)
        library_t = table(len(self.library))
        own_t = table(4)
        unused_t = table(1)
        struct.pack_into("<8I", out, 0, level_t, attack_t, avoid_t, watch_t, masks_t, library_t, own_t, unused_t)
        struct.pack_into("<32I", out, masks_t, *self.avoid_masks)

        def put(obj):
            nonlocal out
            if id(obj) in placed:
                return placed[id(obj)]
            if isinstance(obj, Block):
                at = _align(len(out), 4)
                out += bytes(at - len(out)) + b"".join(obj.rows) + bytes(4 * len(obj.scripts))
            else:
                at = _align(len(out), 2)
                out += bytes(at - len(out)) + obj.bytes()
            placed[id(obj)] = at
            return at

        for base, items in ((level_t, self.levels), (watch_t, self.watch), (library_t, self.library)):
            for i, s in enumerate(items):
                pending.append((base + 4 * i, base, s))
        for base, blocks in ((attack_t, self.attack_blocks), (avoid_t, self.avoid_blocks)):
            for i, b in enumerate(blocks):
                pending.append((base + 4 * i, base, b))
        for place, base, obj in pending:
            struct.pack_into("<I", out, place, (put(obj) - base) & 0xFFFFFFFF)
        for base, blocks in ((attack_t, self.attack_blocks), (avoid_t, self.avoid_blocks)):
            for b in blocks:
                at = placed[id(b)]
                for n, s in enumerate(b.scripts):
                    struct.pack_into("<I", out, at + 96 + 4 * n, (put(s) - base) & 0xFFFFFFFF)
        if self.own_attack is not None:
            for level, index in enumerate(self.own_attack):
                struct.pack_into("<I", out, own_t + 4 * level, placed[id(self.attack_blocks[index])] - attack_t)
        return bytes(_align_bytes(out, 2048))


def _align_bytes(out, a):
    return out + bytes(_align(len(out), a) - len(out))


# The level scripts' moves: a wait, a timed forward walk, a walk to a distance, a light standing
# punch, a jump with an air attack after a wait (timing mode 2), then into an attack script.
LEVEL_WAIT = 20
LEVEL_WALK = 15
LEVEL_DISTANCE = 80
LEVEL_ATTACK = 0x0001  # light, standing, punch, button code 1
LEVEL_JUMP = (0x0000, 0x0002, 12)
ATTACK_WALK_BACK = 20
ATTACK_SPECIAL = 0x0800  # special-move attack word: special number 0, strength 0


def character_file(character):
    """A character's synthetic CPU file. Each level script runs (words in order):

        AVOID_FREE; SET_FLAGS level, 1 << level; CALL level % 2;
        WAIT 20 + level (0x0000); WALK_FOR 15 (0x0103); WALK_CLOSER 80 (0x0100);
        NORMAL 0x0001 (0x0300); JUMP 0x0000, 0x0002, 12 (0x0203); 0xFF00

    and each attack script AVOID_LOCK; WALK_BACK_FOR 20 (0x0104); SPECIAL 0x0800 (0x0400: special
    number 0, which the character's check may refuse); 0xFF01, back to the level script's start. The avoid scripts try a throw and return; the watch scripts clear the flags
    and return."""
    c = character
    levels = []
    for level in range(4):
        s = Script(header=1)
        s.op("AVOID_FREE").op("SET_FLAGS", level, 1 << level).op("CALL", level % LIBRARY_SCRIPTS)
        s.op("WAIT", LEVEL_WAIT + level).op("WALK_FOR", LEVEL_WALK).op("WALK_CLOSER", LEVEL_DISTANCE)
        s.op("NORMAL", LEVEL_ATTACK).op("JUMP", *LEVEL_JUMP).control("ATTACK")
        levels.append(s)
    attacks = [Script(header=k % 3).op("AVOID_LOCK").op("WALK_BACK_FOR", ATTACK_WALK_BACK)
               .op("SPECIAL", ATTACK_SPECIAL).control("LEVEL")
               for k in range(4)]
    blocks = [Block(attacks[level:] + attacks[:level]) for level in range(4)]
    avoid = [Script(header=1).THROW(0x0300 | k).control("LEVEL") for k in range(2)]
    avoid_blocks = [Block(avoid) for _ in range(4)]
    watch = [Script(header=2).op("CLEAR_FLAGS", 0, 0xFF).control("LEVEL") for _ in range(2)]
    library = [Script().op("CLEAR_FLAGS", 0, 1 << k).op("RETURN") for k in range(LIBRARY_SCRIPTS)]
    own = [3, 2, 1, 0] if c == OWN_ATTACK_CHARACTER else None
    return CpuFile(levels, blocks, avoid_blocks, watch, library, own_attack=own).build()


# The chance masks by CPU level: n + 1 bits set at level n (atck_ritu_tbl, taiki_ritu_tbl,
# reset_ritu_tbl), so the chance rises from 1/32 at level 0 to always at level 31.
def rate_masks(shift=0):
    return [((1 << (n + 1)) - 1) << shift & 0xFFFFFFFF if n < 31 else 0xFFFFFFFF for n in range(32)]


# The avoid-reaction masks of every CPU file (character data +48), by CPU level: n // 2 bits set
# at level n, so a CPU never avoids at levels 0 and 1 and avoids 15 times in 32 at level 31.
def avoid_reaction_masks():
    return [(1 << (n // 2)) - 1 for n in range(32)]


# Wall jumps (pl_delta_tbl): the odd-numbered characters may jump off the wall.
def wall_jumps():
    return bytes(c & 1 for c in range(CHARACTERS))


DIFFICULTY_OPTIONS = 8
STAGE_COLUMNS = 6


def difficulty_tables():
    """The difficulty's tables by option o (0-7):

    nando_min_tbl[o] = 2 + 2o (levels 2 .. 16 at a game's start);
    stage_nando_tbl[o][s] = min(2 + 2o + 2s, 31) (two levels a stage, stage columns 0-5);
    clr_nando_tbl[o] = 16 - 2o points taken at every round end (16 .. 2);
    clr_adj_tbl[k] = k % 4 points taken at a round end by Rnd & 31 = k (0 .. 3);
    cont_adj_tbl[k] = k % 8 points given back at a continue by Rnd & 31 = k (0 .. 7);
    em_oni_tbl[o][r][s] = {count 4 + 4s + o, flag 1} by option, round r & 3 and stage s:
    choice row 0 with a chance of count/32, row 1 1/32, row 2 the rest."""
    start = [2 + 2 * o for o in range(DIFFICULTY_OPTIONS)]
    stage = [min(start[o] + 2 * s, 31) for o in range(DIFFICULTY_OPTIONS) for s in range(STAGE_COLUMNS)]
    clear = [16 - 2 * o for o in range(DIFFICULTY_OPTIONS)]
    oni = bytearray()
    for o in range(DIFFICULTY_OPTIONS):
        for r in range(4):
            for s in range(STAGE_COLUMNS):
                oni += bytes([4 + 4 * s + o, 1])
    return {
        "nando_min_tbl": struct.pack("<8b", *start),
        "stage_nando_tbl": struct.pack("<48h", *stage),
        "clr_nando_tbl": struct.pack("<8h", *clear),
        "clr_adj_tbl": struct.pack("<32h", *[k % 4 for k in range(32)]),
        "cont_adj_tbl": struct.pack("<32h", *[k % 8 for k in range(32)]),
        "em_oni_tbl": bytes(oni),
    }


def write(disc):
    entries = []
    for c in range(CHARACTERS):
        disc.entry(2, FIRST_ENTRY + c, character_file(c))
        entries.append(FIRST_ENTRY + c)
    disc.symbol("em_tbl_tbl", struct.pack("<48H", *entries))
    disc.symbol("taiki_ritu_tbl", struct.pack("<32I", *rate_masks()))
    disc.symbol("atck_ritu_tbl", struct.pack("<32I", *rate_masks(0)))
    disc.symbol("emlib_limit_tbl", bytes([LIBRARY_SCRIPTS] * CHARACTERS))
    disc.symbol("em_hansya__2098", struct.pack("<32H", *reaction_delays()))
    disc.symbol("em_nando_adj__2097", struct.pack("<32h", *delay_corrections()))
    disc.symbol("reset_ritu_tbl", struct.pack("<32I", *rate_masks()))
    disc.symbol("pl_delta_tbl", wall_jumps())
    for name, payload in difficulty_tables().items():
        disc.symbol(name, payload)


# The reaction delay by CPU difficulty (frames, shorter for a stronger CPU) and its correction
# by Rnd & 31 (-4 .. +3).
def reaction_delays():
    return [20 - n // 2 for n in range(32)]


def delay_corrections():
    return [(k % 8) - 4 for k in range(32)]


# ---- The module tests' script fixtures ----
# Marker bits: SET_FLAGS 0 BIT sets BIT in +1191 at any CPU difficulty above 0, so a fixture shows
# which instructions ran. Test 5 (IF) and test 3 (CASE) are the tests' doubles; NOTHING ends the
# read without an action.
IF_TEST, IF_PROBE, CASE_TEST = 5, 6, 3


def mark(s, bit):
    return s.op("SET_FLAGS", 0, bit)


def plain(header=0x10):
    return Script(header=header).op("NOTHING")


def fixture(level_body, attacks=None, library=(), header=0x11):
    """A file whose level scripts (four, headers 0x10-0x13) are plain but the given level's
    (level 1, header HEADER) and whose attack scripts are ATTACKS (default: two plain ones)."""
    levels = [plain(0x10 + k) for k in range(4)]
    levels[1] = level_body
    attacks = attacks or [plain(0x20), plain(0x21)]
    blocks = [Block(attacks, rows=[[k % len(attacks) for k in range(32)]] * 3) for _ in range(4)]
    avoid = [Block([plain(0x30)]) for _ in range(4)]
    return CpuFile(levels, blocks, avoid, [plain(0x40)], library).build()


def walker_cases():
    c = {}
    s = Script(header=1).IF(IF_TEST)
    mark(s, 1).ENDIF()
    c["if_no_else"] = mark(s, 2).op("NOTHING")
    s = Script(header=1).IF(IF_TEST)
    mark(s, 1).ELSE().IF(IF_PROBE)
    mark(s, 8).ENDIF()
    mark(s, 2).ENDIF()
    c["if_else"] = mark(s, 4).op("NOTHING")
    s = Script(header=1).IF(IF_TEST).IF(IF_PROBE)
    mark(s, 1).ELSE()
    mark(s, 2).ENDIF()
    mark(s, 8).ENDIF()
    c["if_nested_else"] = mark(s, 4).op("NOTHING")
    s = Script(header=1).SWITCH(CASE_TEST)
    mark(s, 1).BREAK().CASE(CASE_TEST)
    mark(s, 2).BREAK().END_SWITCH()
    c["case_next"] = mark(s, 4).op("NOTHING")
    s = Script(header=1).SWITCH(CASE_TEST)
    mark(s, 1).END_SWITCH()
    c["case_last"] = mark(s, 4).op("NOTHING")
    s = Script(header=1).SWITCH(CASE_TEST).SWITCH(CASE_TEST)
    mark(s, 1).BREAK()
    mark(s, 2).END_SWITCH()
    mark(s, 4).BREAK()
    mark(s, 8).END_SWITCH()
    c["break_nested"] = mark(s, 16).op("NOTHING")
    # The walkers' own readings of words em_read6 and em_reada take otherwise.
    for name, bad in (("op10", 0x0610), ("op7", 0x0A07)):
        s = Script(header=1, check=False).IF(IF_TEST).word(bad)
        c["if_" + name] = mark(s, 1).ENDIF().op("NOTHING")
        s = Script(header=1, check=False).SWITCH(CASE_TEST).word(bad)
        c["case_" + name] = mark(s, 1).END_SWITCH().op("NOTHING")
        s = Script(header=1, check=False).SWITCH(CASE_TEST).BREAK().word(bad)
        c["end_" + name] = mark(s, 1).END_SWITCH().op("NOTHING")
    # A call operand that reads as ENDIF: skipped only after operation byte 0.
    for name, call in (("call0", 0x0C00), ("call10", 0x0C10)):
        s = Script(header=1, check=False).IF(IF_TEST).word(call, 0x0602)
        mark(s, 1).ENDIF()
        c["if_" + name] = mark(s, 2).op("NOTHING")
    # In an attack script, so that an error's restart reads the plain level script.
    return {k: fixture(plain(0x11), attacks=[v, v]) for k, v in c.items()}


def reader_cases():
    c = {}
    first = lambda header, *words: Script(header=header, check=False).word(*words)
    c["stance"] = fixture(plain(0x11))
    c["ff00_level"] = fixture(first(1, 0xFF00))
    # An attack script that picks another at once; the second one's first word is FF01.
    c["ff00_attack"] = fixture(plain(0x11), attacks=[first(0x20, 0xFF00), plain(0x21)])
    c["ff01_to_ff00"] = fixture(first(0x11, 0xFF00), attacks=[first(0x20, 0xFF01), plain(0x21)])
    c["ff02"] = fixture(plain(0x11), attacks=[first(0x20, 0xFF02), plain(0x21)])
    c["attack_control_first"] = fixture(plain(0x11), attacks=[first(0x20, 0xFF00), first(0x21, 0xFF01)])
    for name, words in (("err_0013", [0x0013]), ("err_0d00", [0x0D00]), ("err_if44", [0x0600, 44]),
                        ("err_0b01", [0x0B01, 0]), ("err_ff05", [0xFF05]), ("err_return", [0x0C01])):
        c[name] = fixture(plain(0x11), attacks=[first(0x20, *words), first(0x21, *words)])
    c["budget"] = fixture(first(0x11, 0x0013))
    c["ff01_first"] = fixture(first(0x11, 0xFF01))
    s = Script(header=1).op("SET_FLAGS", 31, 1).op("SET_FLAGS", 30, 2).op("CLEAR_FLAGS", 30, 0x80)
    c["flags"] = fixture(s.op("NOTHING"))
    library = [mark(Script(), 4).op("RETURN"), mark(Script(), 8).op("RETURN")]
    s = Script(header=1).op("CALL", 2)
    mark(s, 1).op("CALL", 1)
    c["call"] = fixture(mark(s, 2).op("NOTHING"), library=library)
    c["throw"] = fixture(Script(header=1).THROW(0x0105).op("NOTHING"))
    s = Script(header=1).op("ATTACK_SCRIPT")
    c["attack_return"] = fixture(mark(s, 1).op("NOTHING"), attacks=[mark(Script(header=7), 2).control("LEVEL")] * 2)
    s = Script(header=1).op("ATTACK_CHANCE")
    c["attack_chance"] = fixture(mark(s, 1).op("NOTHING"), attacks=[mark(Script(header=7), 2).op("NOTHING")] * 2)
    return c


def cases(folder):
    import os
    os.makedirs(folder, exist_ok=True)
    for name, payload in sorted({**walker_cases(), **reader_cases()}.items()):
        with open(os.path.join(folder, name + ".cpu"), "wb") as f:
            f.write(payload)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--cases":
        cases(sys.argv[2])
    elif len(sys.argv) in (2, 3):
        with open(sys.argv[1], "wb") as f:
            f.write(character_file(int(sys.argv[2], 0) if len(sys.argv) == 3 else 0))
    else:
        sys.exit("usage: make_synth_cpu.py OUT.bin [CHARACTER] | --cases FOLDER")
