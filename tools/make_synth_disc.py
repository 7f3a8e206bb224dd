#!/usr/bin/env python3
"""Builds the synthetic test disc: a stand-in for the player's disc that the tests run on.

The disc holds what the readers of the real one look at, with made-up contents:
  QXPT_904.17      a small ELF32 executable; its first loadable segment covers module addresses
                   3,655,552 to 4,136,703 with a deterministic data block of 481,152 bytes
  PS2/AFS00.AFS .. PS2/AFS03.AFS
                   AFS archives: "AFS" 0, u32 entry count, {u32 offset, u32 size} per entry,
                   entries at 2048-byte boundaries
  SYSTEM.CNF       the console's boot line
  loose files      what the writers put at their own paths (disc.file), e.g. PS2/DIC/SYNTH.DIC

It is laid out as a folder and, with --iso, packed into an ISO 9660 image by xorriso. Output is
byte-for-byte reproducible (fixed timestamps), so its digests can be build settings.

    make_synth_disc.py --folder DIR [--iso FILE] [--entry A:N=FILE]... [--data ADDR=FILE]...
                       [--omit PATH]... [--patch-data OFFSET] [--pvd-type N] [--truncate BYTES]
                       [--segment ADDR:SIZE] [--elf-size N] [--digests FILE] [--symbols MAP]

--entry A:N=FILE   entry N of archive A is the bytes of FILE (entries below N that nobody set are
                   the default ones, or empty past them)
--data ADDR=FILE   the bytes of FILE at module address ADDR inside the data block
--omit PATH        leave PATH out of the disc ("PS2/AFS02.AFS", "QXPT_904.17", "PS2")
--patch-data OFF   flip byte OFF of the data block after everything else (a patched executable)
--pvd-type N       write N as the type of the volume descriptor in sector 16 of the image
--truncate BYTES   cut the image to its first BYTES bytes (a damaged copy)
--segment ADDR:SIZE  give the data block's segment this virtual address and file size (an
                   executable whose segment does not cover the block)
--elf-size N       cut the executable to its first N bytes (a truncated copy)
--digests FILE     write "elf", "data_block" and "image" SHA-256 lines (key=digest) to FILE
--symbols MAP      the data-symbol map of the build (NAME KIND ADDRESS SIZE lines): the writers
                   that fill the game's tables (WRITERS below, through tools/synth_registry.py)
                   then run; without it only those that need no addresses do
--registry-map F   write which writer wrote each symbol, archive entry and block range to F
--writer NAME=MODULE[:FUNCTION]
                   run one more writer after WRITERS (a test's own generator; MODULE may be the
                   path of a .py file)

--entry and --data are the caller's bytes and go over what the writers wrote.

From Python: import make_synth_disc; make_synth_disc.build(folder, iso=..., entries={(1, 5): b"..."}).
"""
import argparse
import copy
import hashlib
import os
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synth_registry  # noqa: E402

DATA_BLOCK_ADDRESS = 3655552
DATA_BLOCK_SIZE = 481152
SECTOR = 2048
ARCHIVES = ["PS2/AFS00.AFS", "PS2/AFS01.AFS", "PS2/AFS02.AFS", "PS2/AFS03.AFS"]
DEFAULT_ENTRY_COUNT = 4
FIXED_TIME = 946684800  # 2000-01-01, for every timestamp of the folder and the image

# A small stand-in for the executable's code, loaded below the data block.
CODE_ADDRESS = 0x00100000
CODE_SIZE = 4096
# The zero-initialised game storage above the data block: memory size only, no file bytes.
BSS_ADDRESS = DATA_BLOCK_ADDRESS + DATA_BLOCK_SIZE
BSS_SIZE = 5681920 - BSS_ADDRESS


def stream(label, size):
    """Deterministic bytes: SHA-256 of the label and a counter, concatenated."""
    out = bytearray()
    counter = 0
    while len(out) < size:
        out += hashlib.sha256(b"%s/%d" % (label.encode(), counter)).digest()
        counter += 1
    return bytes(out[:size])


def data_block(data=None, patch=None, written=None):
    """The block's noise, then the writers' bytes (WRITTEN), then the caller's (DATA) over them."""
    block = bytearray(stream("vexa synthetic data block", DATA_BLOCK_SIZE))
    for layer in (written or {}, data or {}):
        for address, payload in sorted(layer.items()):
            start = address - DATA_BLOCK_ADDRESS
            if start < 0 or start + len(payload) > DATA_BLOCK_SIZE:
                raise ValueError("data at 0x%x+%d is outside the data block" % (address, len(payload)))
            block[start:start + len(payload)] = payload
    if patch is not None:
        block[patch] ^= 0xFF
    return bytes(block)


def elf(block, segment=None):
    """ELF32 little-endian MIPS executable: a non-loadable header first, then the data block's
    segment (the first loadable one), then code and the zero-filled storage."""
    phnum = 4
    address, size = segment or (DATA_BLOCK_ADDRESS, DATA_BLOCK_SIZE)
    block_segment = (address, address, size, size)
    header_size, ph_size = 52, 32
    code_offset = 0x1000
    block_offset = code_offset + CODE_SIZE
    ident = b"\x7fELF" + bytes([1, 1, 1]) + bytes(9)
    header = ident + struct.pack("<HHIIIIIHHHHHH", 2, 8, 1, CODE_ADDRESS, header_size, 0, 0x20924001,
                                 header_size, ph_size, phnum, 40, 0, 0)
    phdrs = [
        struct.pack("<IIIIIIII", 0x70000000, header_size + phnum * ph_size, 0, 0, 24, 24, 4, 4),
        struct.pack("<IIIIIIII", 1, block_offset, *block_segment, 6, 0x10),
        struct.pack("<IIIIIIII", 1, code_offset, CODE_ADDRESS, CODE_ADDRESS, CODE_SIZE, CODE_SIZE, 5, 0x10),
        struct.pack("<IIIIIIII", 1, block_offset + DATA_BLOCK_SIZE, BSS_ADDRESS, BSS_ADDRESS, 0, BSS_SIZE, 6, 0x10),
    ]
    out = bytearray(header + b"".join(phdrs))
    out += bytes(24)  # the register-info record the first header points at
    out += bytes(code_offset - len(out))
    out += stream("vexa synthetic code", CODE_SIZE)
    out += block
    return bytes(out)


def default_entry(archive, index):
    return stream("vexa synthetic AFS%02d entry %d" % (archive, index), 1000 + 517 * index)


def position_file(name, records):
    """A picture-position file as the system start loads it: the header entry (three u32 words,
    the third the console address b its data had, the first two addresses inside that data) and
    the record-list entry (16-byte records, a positive i16 first and a u32 offset from the list at
    +8, closed by a record whose i16 is 0)."""
    base = 0x00400000
    text = ("vexa position file %s" % name).encode()
    head = struct.pack("<III", base + 16, base + 48, base) + bytes(20) + text.ljust(64, b"\0")
    listing = b"".join(struct.pack("<hhIII", i + 1, 0, 0, 0x100 + 0x40 * i, 0) for i in range(records))
    return head, listing + bytes(16) + text


def presentation_set(records):
    """File A as the menus' presentation model set reads it from the keep area: the header entry
    a model block (its AMO, AHI and flag words), the record list that many textures, each a
    32 x 32 picture after the list."""
    import make_scene_block
    picture = 0x1000
    listing = bytearray(picture * (records + 1))
    for i in range(records):
        listing[16 * i:16 * i + 16] = make_scene_block.texture_entry(32, 0x04, picture * (i + 1))
        listing[picture * (i + 1):picture * (i + 2)] = bytes((i * 31 + k * 7) & 0xFF for k in range(picture))
    return make_scene_block.model_block([1]), bytes(listing)


def write_system_start(disc):
    """The entries the game's system start loads: AFS02's system font picture (entry 0, drawn by
    tools/make_font_data.py) and its three picture-position files (header entry, record-list
    entry; file A is the presentation model set), and AFS01's voice packs 0 and 1."""
    from make_font_data import system_font_picture
    disc.entry(2, 0, system_font_picture())
    # The voice packs the start installs from AFS01: one looping note each, told apart by pitch.
    from make_sound_fixtures import events, sequence_pack
    for entry, note in ((0, 0x3C), (1, 0x48)):
        tune = events(bytes([0x01, note, 0x64, 0x05, note, 0x00]), ("end",))
        disc.entry(1, entry, sequence_pack([{"events": tune}], 8, base_note=note))
    for name, head, listing, records in (("A", 242, 241, 3), ("B", 269, 270, 2), ("C", 247, 248, 1)):
        head_bytes, listing_bytes = presentation_set(records) if name == "A" else position_file(name, records)
        disc.entry(2, head, head_bytes)
        disc.entry(2, listing, listing_bytes)


def afs(entries):
    """An AFS archive of the given entry byte strings."""
    count = len(entries)
    offset = (8 + 8 * count + SECTOR - 1) // SECTOR * SECTOR
    table, body = bytearray(), bytearray()
    for payload in entries:
        table += struct.pack("<II", offset + len(body), len(payload))
        body += payload
        body += bytes(-len(body) % SECTOR)
    head = b"AFS\0" + struct.pack("<I", count) + table
    return head + bytes(offset - len(head)) + body


def archive_entries(archive, entries):
    mine = {n: payload for (a, n), payload in entries.items() if a == archive}
    count = max([DEFAULT_ENTRY_COUNT] + [n + 1 for n in mine])
    return [mine[n] if n in mine else default_entry(archive, n) if n < DEFAULT_ENTRY_COUNT else b""
            for n in range(count)]


def write(path, payload):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(payload)


def sha256_file(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for piece in iter(lambda: f.read(1 << 20), b""):
            h.update(piece)
    return h.hexdigest()


FRAME_SIZE = {"flWidth": 640, "flHeight": 448}


def write_frame_size(disc):
    """The frame size the game's library has on the disc."""
    for name, value in FRAME_SIZE.items():
        disc.symbol(name, struct.pack("<i", value))


# The writers of the synthetic disc's tables, run in this order: (name, "module[:function]",
# whether it needs the build's data-symbol map). A module's function defaults to write(disc).
WRITERS = [
    ("graphics library frame size", "make_synth_disc:write_frame_size", True),
    ("system start", "make_synth_disc:write_system_start", False),
    ("stages", "make_synth_stage", True),
    ("stage 0x05", "make_synth_stage05", True),
    ("mode select and title tables", "make_menu_data", True),
    ("select screen", "make_select_data", True),
    ("groove edit", "make_groove_edit_data", True),
    ("round call and KO presentation", "make_presentation_data", True),
    ("attract demo", "make_attract_data", True),
    ("start demo, next stage and continue", "make_start_demo_data", True),
    ("win screen, challenger banner and winners' quotes", "make_win_demo_data", True),
    ("rival scene and demo messages", "make_cutscene_data", True),
    ("ending machine and the normal ending's scenes", "make_ending_data", True),
    ("staff roll, its decorations and epilogue", "make_staff_roll_data", True),
    ("extra-boss endings, their epilogue and objects", "make_extra_boss_data", True),
    ("boss demo scenes dm22 to dm25", "make_boss_demo_data", True),
    ("fighters' move tables", "make_char_data", True),
    ("fighters on the disc", "make_synth_fighters", True),
    ("shells' speed, time and data tables", "make_shell_data", True),
    ("shells of fighters 0x0a, 0x0b, 0x10 and 0x12: tables, animations and throwing frames",
     "make_shell_data_0a_0b_10_12", True),
    ("the data tables of the shots of fighters 0x0e and 0x11", "make_shell_data_0e_11", True),
    ("speed, life and hit tables of the shells of fighters 0x02-0x06", "make_shell_data_02_06", True),
    ("shells of characters 0x14, 0x16, 0x17, 0x18 and 0x22: speeds, offsets and times", "make_shell_data_14_22", True),
    ("attached objects' offset tables", "make_object_data", True),
    ("shells of fighters 0x19, 0x21 and 0x23: speed tables", "make_shell_data_19_21_23", True),
    ("shells of fighters 0x1b, 0x1c and 0x1d: speed, hit and offset tables", "make_shell_data_1b_1c_1d", True),
    ("shells of fighters 0x29 and 0x2c: shot speeds and deletion effects", "make_shell_data_29_2c", True),
    ("shells of fighters 0x26 and 0x27: shot speeds, hand and grab places, hit sounds; the sine table",
     "make_shell_data_26_27", True),
    ("shells of fighter 0x25: timelines, arcs and speeds", "make_shell_data_25", True),
    ("shells of fighters 0x28, 0x2b and 0x2d: row offsets and speed tables", "make_shell_data_28_2b_2d", True),
    ("a match's opponents, timer and gauges", "make_match_data", True),
    ("a fight's buttons and hits", "make_fight_tables", True),
    ("command pattern tables", "make_command_tables", True),
    ("groove points, their signs' hold times and the clear bonus", "make_groove_point_data", True),
    ("common battle effects", "make_effect_data", True),
    ("battle cockpit", "make_cockpit_data", True),
    ("battle signs' places, part offsets and glyphs", "make_battle_sign_data", True),
    ("screen sprites", "make_sprite_data", True),
    ("fighters' voices", "make_voice_data", False),
    ("archive partitions' table and name format", "make_archive_partitions", True),
    ("faces and picture slots", "make_face_data", True),
    ("CPU scripts", "make_synth_cpu", True),
    ("ranking screen", "make_ranking_data", True),
    ("survival result scene", "make_survival_data", True),
    ("game over letters and the groove points under them", "make_game_over_data", True),
    ("screen wipe panels' places and waits", "make_screen_wipe_data", True),
    ("save sizes, boot load and autosave messages", "make_save_data", True),
    ("text entry's character codes, romaji and word filter", "make_text_input_data", True),
    ("network screens' positions, cursors, task bar and dialogs", "make_net_data", True),
    ("network dialogs' messages and the network menu's models", "make_network_data", True),
    ("lobby screen pieces' places, texts, rank presentation and dialogs", "make_lobby_data", True),
    ("network mode's menu descriptions, modem texts and recognition messages", "make_network_mode_data", True),
    ("system font, its metrics and palettes", "make_font_data", True),
    ("fighters 0x24, 0x25, 0x28 and 0x2a's effect offsets", "make_overlay_fighters", True),
    ("shells of fighters 0x25-0x2f: 0x2c's frame voices", "make_shell_data_25_2f", True),
    ("power-max, charge and rage effects; kind 05 objects' rates", "make_gauge_effect_data", True),
    ("shells of fighter 0x2f: start offsets, animations, throwing rates and blast offsets",
     "make_shell_data_2f", True),
    ("afterimages' spacings, alphas and level tints", "make_afterimage_data", True),
    ("fighter 0x0e's bats: per-bat tables and paths", "make_bat_data", True),
    ("kana-kanji dictionary files and their side list", "make_kanji_dictionary", True),
    ("connection layer's provider, domain and lobby host texts; the PPP open records", "make_network_connection_data",
     True),
    ("attached objects of fighters 0x2e and 0x2f: the charges' tables and the flames' data",
     "make_object_data_2e_2f", True),
    ("lobby menus' and rules screen's places, parts, page lists and texts",
     "make_net_pieces_data", True),
    ("lobby search and message screens' cursor table, the chat's maker id, colours and separator",
     "make_lobby_search_data", True),
    ("lobby menus' row masks, skip rows, settings mark, news titles and age format", "make_lobby_menus_data", True),
    ("lobby boards: tournament texts and cursors, entry formats and the task bar's masks",
     "make_lobby_boards_data", True),
    ("network select menu's form, balloon grid and its first messages, rules index and clock tables",
     "make_network_form_data", True),
    ("text entry's keyboard key tables, line cursor, banner colours and candidate labels",
     "make_text_input_data:write_keys_and_line", True),
]


def run_writers(symbols_map=None, more=()):
    """Runs every writer into one registry; returns the Disc (data, entries, map)."""
    import importlib.util
    disc = synth_registry.Disc(synth_registry.read_map(symbols_map) if symbols_map else None)
    for name, target, needs_map in WRITERS + list(more):
        if needs_map and not symbols_map:
            continue
        module_name, _, function = target.partition(":")
        if module_name == "make_synth_disc":
            module = sys.modules[__name__]
        elif module_name.endswith(".py"):
            found = importlib.util.spec_from_file_location(os.path.basename(module_name)[:-3], module_name)
            module = importlib.util.module_from_spec(found)
            found.loader.exec_module(module)
        else:
            module = importlib.import_module(module_name)
        disc.run(name, getattr(module, function or "write"))
    return disc


def build(folder, iso=None, entries=None, data=None, omit=(), patch_data=None, pvd_type=None, segment=None,
          elf_size=None, truncate=None, symbols=None, registry_map=None, writers=(), registry=None):
    """Writes the disc folder (and the image); returns the digests {elf, data_block, image}.
    ENTRIES and DATA are the caller's own bytes: they go over what the writers wrote (a test's
    variant of the disc), and the registry map names them "caller". REGISTRY, when given, is what
    run_writers(symbols, writers) returned (tools/make_synth_discs.py runs the writers once for
    many discs); it is not changed."""
    if registry is None:
        registry = run_writers(symbols, writers)
    else:
        registry = copy.copy(registry)
        registry.entry_owner = dict(registry.entry_owner)
    for key in entries or {}:
        registry.entry_owner[key] = "caller"
    entries = registry.entries | (entries or {})
    if registry_map:
        with open(registry_map, "w") as f:
            f.write(registry.map_text())
            for address, payload in sorted((data or {}).items()):
                f.write("range 0x%x %d caller data\n" % (address, len(payload)))
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    block = data_block(data, patch_data, registry.data)
    files = {"SYSTEM.CNF": b"BOOT2 = cdrom0:\\QXPT_904.17;1\r\nVER = 1.00\r\nVMODE = NTSC\r\n",
             "QXPT_904.17": elf(block, segment)[:elf_size]}
    for a, name in enumerate(ARCHIVES):
        files[name] = afs(archive_entries(a, entries))
    # The writers' loose files (disc.file), as the folder and the image carry them.
    files.update(registry.files)
    for name, payload in files.items():
        if any(name == o or name.startswith(o.rstrip("/") + "/") for o in omit):
            continue
        write(os.path.join(folder, name), payload)
    for root, dirs, names in os.walk(folder):
        for n in dirs + names:
            os.utime(os.path.join(root, n), (FIXED_TIME, FIXED_TIME))
    os.utime(folder, (FIXED_TIME, FIXED_TIME))
    digests = {"elf": hashlib.sha256(files["QXPT_904.17"]).hexdigest(),
               "data_block": hashlib.sha256(block).hexdigest()}
    if iso:
        if os.path.exists(iso):
            os.remove(iso)
        env = dict(os.environ, SOURCE_DATE_EPOCH=str(FIXED_TIME), TZ="UTC")
        subprocess.run(["xorriso", "-abort_on", "FAILURE", "-as", "mkisofs", "-quiet", "-iso-level", "1",
                        "-V", "QXPT_90417", "-o", iso, folder],
                       check=True, env=env, stdout=subprocess.DEVNULL)
        if pvd_type is not None:
            with open(iso, "r+b") as f:
                f.seek(16 * SECTOR)
                f.write(bytes([pvd_type]))
        if truncate is not None:
            os.truncate(iso, truncate)
        digests["image"] = sha256_file(iso)
    return digests


def parse_pair(text, what):
    key, sep, path = text.partition("=")
    if not sep:
        raise SystemExit("%s needs KEY=FILE, not %r" % (what, text))
    with open(path, "rb") as f:
        return key, f.read()


def parse_options(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--folder", required=True)
    ap.add_argument("--iso")
    ap.add_argument("--entry", action="append", default=[])
    ap.add_argument("--data", action="append", default=[])
    ap.add_argument("--omit", action="append", default=[])
    ap.add_argument("--patch-data", type=lambda s: int(s, 0))
    ap.add_argument("--pvd-type", type=int)
    ap.add_argument("--truncate", type=int)
    ap.add_argument("--digests")
    ap.add_argument("--segment", type=lambda s: tuple(int(v, 0) for v in s.split(":")))
    ap.add_argument("--elf-size", type=lambda s: int(s, 0))
    ap.add_argument("--symbols")
    ap.add_argument("--registry-map")
    ap.add_argument("--writer", action="append", default=[])
    return ap.parse_args(argv)


def writer_list(a):
    writers = []
    for text in a.writer:
        name, sep, target = text.partition("=")
        if not sep:
            raise SystemExit("--writer needs NAME=MODULE[:FUNCTION], not %r" % text)
        writers.append((name, target, True))
    return writers


def main(argv, registry=None):
    a = parse_options(argv)
    entries = {}
    for text in a.entry:
        key, payload = parse_pair(text, "--entry")
        archive, _, index = key.partition(":")
        entries[(int(archive), int(index))] = payload
    data = {}
    for text in a.data:
        key, payload = parse_pair(text, "--data")
        data[int(key, 0)] = payload
    writers = writer_list(a)
    try:
        digests = build(a.folder, a.iso, entries, data, a.omit, a.patch_data, a.pvd_type, a.segment, a.elf_size,
                        a.truncate, a.symbols, a.registry_map, writers, registry)
    except synth_registry.RegistryError as e:
        sys.stderr.write("make_synth_disc: %s\n" % e)
        return 1
    if a.digests:
        # Written last and whole: the build takes this file as the sign that the disc is made.
        text = "".join("%s=%s\n" % (k, digests[k]) for k in ("elf", "data_block", "image") if k in digests)
        with open(a.digests + ".tmp", "w") as f:
            f.write(text)
        os.replace(a.digests + ".tmp", a.digests)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
