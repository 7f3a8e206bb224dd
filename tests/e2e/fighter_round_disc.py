#!/usr/bin/env python3
"""The disc data of a fighter round (fighter_round_run.py), laid on the synthetic disc as a
gameplay pack: fighter C is the arcade's opponent, and its CPU file (its archive entry replaced)
does its moves over and over: each level script and each attack script, for each attack word W
in turn, waits WAIT frames and runs the CPU operation SPECIAL with W, or SPECIAL8 when W is a
super's (bit 12 set: the super mode, which shells of supers test), the last word the special or
super to watch; moves before it can fill the super gauge. OPS, operations (name, operands) of
make_synth_cpu, run before each word's wait.

The game takes only a disc whose data block is the build's own, so the opponent tables are data
patches of the pack rather than bytes of another disc.

    pack(folder, symbols, character, words, extra=(), marks=None, others=None, ops=(), rules=None)
                                             writes the pack "fighter-round" (PACK, to be turned
                                             on) into FOLDER (PORT_PLUGIN_DIR); SYMBOLS maps names to
                                             module addresses and sizes; EXTRA: more data patches,
                                             (name, offset, bytes); MARKS: frame bytes over C's
                                             own animations ({(group, animation): {frame index:
                                             bytes}}, make_synth_fighters' form), its animation
                                             block replaced in the pack with them; OTHERS:
                                             {character: marks} the same for other fighters
                                             (player 1's); RULES: a rule module the pack
                                             carries as its rules.wasm
"""
import json
import os
import shutil
import struct
import sys

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import make_shell_data_0a_0b_10_12 as owner_shells  # noqa: E402
import make_synth_cpu as cpu  # noqa: E402
import make_synth_fighters as fighters  # noqa: E402

WAIT = 20
OPPONENT_TABLES = ("em_id_tbl__128", "em_id_tbl")
PACK = "fighter-round"
ORDINARY_POOL, SPECIAL_POOL = 40, 6
CPU_ARCHIVE = 2
SUPER_WORD = 0x1000


def cpu_file(words, ops=()):
    def one_move(header):
        script = cpu.Script(header=header)
        for word in words:
            for name, *operands in ops:
                script.op(name, *operands)
            script.op("WAIT", WAIT).op("SPECIAL8" if word & SUPER_WORD else "SPECIAL", word)
        return script.control("LEVEL")

    levels = [one_move(1) for _ in range(4)]
    attacks = [one_move(k % 3) for k in range(4)]
    blocks = [cpu.Block(attacks[level:] + attacks[:level]) for level in range(4)]
    avoid = [cpu.Script(header=1).op("WAIT", 1).control("LEVEL") for _ in range(2)]
    watch = [cpu.Script(header=2).op("CLEAR_FLAGS", 0, 0xFF).control("LEVEL") for _ in range(2)]
    library = [cpu.Script().op("RETURN") for _ in range(cpu.LIBRARY_SCRIPTS)]
    return cpu.CpuFile(levels, blocks, [cpu.Block(avoid) for _ in range(4)], watch, library).build()


def opponents(character, size):
    """The opponent pool: C in the ordinary entries (0-39), so the course's first draw is C, and
    six other fighters in the special entries (40-45), which are drawn distinct. The course's
    later slots then find no distinct ordinary fighter and stay C, which the game reports as
    the hole "make_enemy_tbl_sub: no distinct opponent"."""
    others = [c for c in range(SPECIAL_POOL + 1) if c != character][:SPECIAL_POOL]
    pool = [character] * ORDINARY_POOL + others
    return bytes(pool + [character] * (size - len(pool)))


def data_patches(records):
    """A "VEXADP" file: (module address, bytes) records, each padded to four bytes."""
    out = b"VEXADP\x01\x00" + struct.pack("<I", len(records))
    for address, payload in records:
        out += struct.pack("<II", address, len(payload)) + payload + bytes(-len(payload) % 4)
    return out


def patch_pack(folder, pack_id, name, records):
    """Writes into the plugin folder FOLDER a pack of data patches alone, RECORDS (module
    address, bytes); the game is to be given its id among the packs to turn on."""
    root = os.path.join(folder, pack_id)
    os.makedirs(root)
    with open(os.path.join(root, "patches.bin"), "wb") as f:
        f.write(data_patches(records))
    manifest = {"format": 1, "game": "QXPT-90417", "id": pack_id, "name": name, "version": "1.0",
                "kind": "gameplay", "gameplay": {"data_patches": "patches.bin"}}
    with open(os.path.join(root, "plugin.json"), "w") as f:
        json.dump(manifest, f)


def marked_animations(character, marks):
    """C's animation block as the synthetic disc has it (the variant of the owner shells' writer
    where it has one), with MARKS over its frames."""
    shells, own = owner_shells.FIGHTERS.get(character, (None, {}))
    merged = {key: {i: dict(b) for i, b in frames.items()} for key, frames in own.items()}
    for key, frames in marks.items():
        for i, extra in frames.items():
            merged.setdefault(key, {}).setdefault(i, {}).update(extra)
    return fighters.animation_file(character, shells, merged)


def pack(folder, symbols, character, words, extra=(), marks=None, others=None, ops=(), rules=None):
    """SYMBOLS: name -> (address, size); WORDS: the attack words the scripts run in turn."""
    root = os.path.join(folder, PACK)
    entries = os.path.join(root, "afs2")
    os.makedirs(entries, exist_ok=True)
    entry = cpu.FIRST_ENTRY + character
    with open(os.path.join(entries, "%d.bin" % entry), "wb") as f:
        f.write(cpu_file(words, ops))
    replaced = [entry]
    marked = dict(others or {})
    if marks:
        marked[character] = marks
    for c, frames in sorted(marked.items()):
        replaced.append(fighters.TBL_FIRST + c)
        with open(os.path.join(entries, "%d.bin" % replaced[-1]), "wb") as f:
            f.write(marked_animations(c, frames))
    records = [(symbols[n][0], opponents(character, symbols[n][1])) for n in OPPONENT_TABLES]
    for name, offset, payload in extra:
        assert offset + len(payload) <= symbols[name][1], "%s holds %d bytes" % (name, symbols[name][1])
        records.append((symbols[name][0] + offset, payload))
    with open(os.path.join(root, "patches.bin"), "wb") as f:
        f.write(data_patches(records))
    gameplay = {"afs": [{"archive": CPU_ARCHIVE, "dir": "afs2", "entries": replaced}], "data_patches": "patches.bin"}
    if rules:
        shutil.copyfile(rules, os.path.join(root, "rules.wasm"))
        gameplay["rules"] = "rules.wasm"
    manifest = {"format": 1, "game": "QXPT-90417", "id": PACK, "name": "Fighter round", "version": "1.0",
                "kind": "gameplay", "gameplay": gameplay}
    with open(os.path.join(root, "plugin.json"), "w") as f:
        json.dump(manifest, f)
