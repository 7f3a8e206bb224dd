#!/usr/bin/env python3
"""A gameplay pack installed by the launcher's own code, then vexa-game started as the launcher
starts it, on the synthetic disc.

usage: gameplay_pack_run.py SETUP GAME DISC_ROOT MAKE_ZIP SYMBOL_MAP WORK CASE [RULES_DIR]

CASE:
  installed        the pack's two lines, the patched bytes in the memory dump, and the
                   replacement file opened (strace) for the archive entry it replaces
  out_of_range     the same pack with a patch ending one byte past the game data: refused by the
                   launcher's import; put in by hand, exit 3 with the stop's line naming the pack
                   and its reason as the game's last line (no boot line of the pack, no count of
                   -1), the save folder as it was but for the status, which gives that reason, and
                   the "exit" report, whose message is the stop's line
  font_too_long    a pack whose replacement of the font entry (AFS02 #3) is the disc's own entry
                   and 1 MiB more: the launcher installs it (only the game's readers know the
                   entry's limit); the boot ends with exit 2 and a last line naming the pack, its
                   file and the reader's limit, once, the same reason in the status ("stopped"), as
                   the launcher lists it, and the "exit" report's message the stop's line
  rules_font_too_long the same with the rule module RULES_DIR/hooks.wasm: the status stays the
                   game's "stopped", and the "exit" report's message is the stop's line
  hand_made_list   the installed pack's list moved into the plugins folder, as made by hand: the
                   game loads no pack and leaves the data as the disc has it, says so in one line
                   and writes a status file of no pack, and the launcher lists the pack as off
  broken_manifest  plugin.json broken after installing: its refusal line, and the run reaches its
                   frame limit on the disc's data
  rules_bound      a pack with the rule module RULES_DIR/hooks.wasm: its loader line and the boot
                   line with its two hooks, and the run reaches its frame limit
  rules_start_trap a pack with RULES_DIR/start_trap.wasm, whose constructor writes a game table and
                   divides by zero: refused with the trap's message, the round runs without it, and
                   the memory dump holds the table as a run without the pack has it
  rules_out_of_range the out_of_range patches in a pack with the rule module RULES_DIR/hooks.wasm:
                   its stop's line, the "exit" report's message, and the status all give the reason
  rules_forged_id  the font_too_long pack with RULES_DIR/id_rewrite.wasm, set to write "x-forged" over
                   the module's copy of the pack's id (found in a boot's memory dump, and shown
                   written in another): the stop's line, the status and the report still name the
                   pack the boot took
  rules_forged_count the installed pack's patches with RULES_DIR/count_rewrite.wasm, set to write 7
                   over the module's count of them (found in a boot's memory dump, and shown
                   written in another): the loader's and the boot's lines still count the 2 patches
                   the file holds, and both are applied
  rules_disc_stop  the rules_bound pack on an image whose AFS02.AFS places its entries past its end:
                   the boot's disc-load error (exit 2) is the pack's status, as the launcher lists
                   it, and an "exit" report names the pack
"""
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import zipfile

PACK_ID = "e2e-pack"
# The manifest's name, apart from the id: the end's words name the pack by both ("NAME (ID)").
PACK_NAME = "E2E pack"
PACK_WORDS = "%s (%s)" % (PACK_NAME, PACK_ID)
VERSION = "1.0.3"
# The archive entry the boot opens first (AFS01 #0, a sound bank), replaced by a copy of itself.
ARCHIVE, ENTRY = 1, 0
AFS_NAMES = ["AFS00.AFS", "AFS01.AFS", "AFS02.AFS", "AFS03.AFS"]
REGION_END = 5681920
# The game's reason for a pack whose patches do not fit, as its stop line and its status give it.
OUTSIDE = "its data patches reach outside the game data: the boot stopped"
# The font, read whole into its 972,800-byte area at the boot.
FONT_ENTRY = 3
# The patched table: a save scramble table, which nothing writes and a fresh save folder never
# reads in the boot.
TABLE = "xor_tbl01"
FRAMES = 240
# The module's count of the pack's data patches, from the start of its record of the pack
# (GAMEPLAY_STATE in port/plugins/gameplay_state.h).
COUNT_OFFSET = 128 + 4 * 524 + 12


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def afs_entry(disc_folder, archive, entry):
    with open(os.path.join(disc_folder, "PS2", AFS_NAMES[archive]), "rb") as f:
        data = f.read()
    if data[:4] != b"AFS\0":
        fail("not an AFS archive")
    count = struct.unpack_from("<I", data, 4)[0]
    if entry >= count:
        fail("entry %d not in archive %d" % (entry, archive))
    offset, size = struct.unpack_from("<II", data, 8 + 8 * entry)
    return data[offset:offset + size]


def table_patches(symbol_map):
    """Two records inside the table, one of an odd length."""
    address, _ = table_address(symbol_map)
    return [(address + 16, bytes(range(0x51, 0x51 + 5))), (address + 100, b"\xC3\x5A\xA5\x3C")]


def patches_file(records):
    out = b"VEXADP\x01\x00" + struct.pack("<I", len(records))
    for address, data in records:
        out += struct.pack("<II", address, len(data)) + data + b"\0" * (-len(data) & 3)
    return out


def table_address(symbol_map):
    for line in open(symbol_map):
        fields = line.split()
        if len(fields) >= 4 and fields[0] == TABLE:
            return int(fields[2], 0), int(fields[3])
    fail(TABLE + " is not in " + symbol_map)


RULES_MANIFEST = {"format": 1, "game": "QXPT-90417", "id": PACK_ID, "name": PACK_NAME, "version": VERSION,
                  "kind": "gameplay", "gameplay": {"rules": "rules.wasm"}}


def make_rules_zip(make_zip_tool, work, name, rules):
    entries = [{"name": "plugin.json", "data": json.dumps(RULES_MANIFEST)},
               {"name": "rules.wasm", "data_hex": open(rules, "rb").read().hex()}]
    return write_zip(make_zip_tool, work, name, entries)


def write_zip(make_zip_tool, work, name, entries):
    listing = os.path.join(work, name + ".json")
    with open(listing, "w") as f:
        json.dump(entries, f)
    out = os.path.join(work, name + ".zip")
    subprocess.run([sys.executable, make_zip_tool, out, listing], check=True)
    return out


def make_zip(make_zip_tool, work, name, records, replacement, rules=None, archive=ARCHIVE, entry=ENTRY):
    """A pack replacing the archive's entry and patching the records, with the rule module when given."""
    folder = "afs%02d" % archive
    gameplay = {"afs": [{"archive": archive, "dir": folder, "entries": [entry]}]}
    entries = [{"name": folder + "/", "dir": True}, {"name": "%s/%d.bin" % (folder, entry), "data_hex": replacement.hex()}]
    if records is not None:
        gameplay["data_patches"] = "patches.bin"
        entries.append({"name": "patches.bin", "data_hex": patches_file(records).hex()})
    if rules:
        gameplay["rules"] = "rules.wasm"
        entries.append({"name": "rules.wasm", "data_hex": open(rules, "rb").read().hex()})
    manifest = {"format": 1, "game": "QXPT-90417", "id": PACK_ID, "name": PACK_NAME, "version": VERSION,
                "kind": "gameplay", "gameplay": gameplay}
    return write_zip(make_zip_tool, work, name, [{"name": "plugin.json", "data": json.dumps(manifest)}] + entries)


def listed_status(setup, save):
    """(id, last_run, last_run_reason) of each pack as the launcher lists it."""
    listed = subprocess.run([setup, "--list", save], capture_output=True, text=True)
    if listed.returncode != 0:
        fail("the launcher's list: %s %s" % (listed.stdout, listed.stderr))
    return [(p["id"], p["last_run"], p["last_run_reason"]) for p in map(json.loads, listed.stdout.splitlines())]


def report_text(save, kind):
    """The report.txt of the run's one report folder, of that kind."""
    folders = os.listdir(os.path.join(save, "reports")) if os.path.isdir(os.path.join(save, "reports")) else []
    if len(folders) != 1 or not folders[0].endswith("-" + kind):
        fail("report folders %r" % folders)
    return open(os.path.join(save, "reports", folders[0], "report.txt")).read()


def install(setup, game, zip_path, save):
    shutil.rmtree(save, ignore_errors=True)
    command = save + ".command"
    r = subprocess.run([setup, save, zip_path, game, command], capture_output=True, text=True)
    if r.returncode != 0 or r.stdout.strip() != PACK_ID:
        fail("launcher install: %s %s" % (r.stdout, r.stderr))
    return read_command(command, save)


def import_refusal(setup, game, zip_path, save):
    """The launcher's refusal of the zip's import, with nothing installed."""
    shutil.rmtree(save, ignore_errors=True)
    r = subprocess.run([setup, save, zip_path, game, save + ".command"], capture_output=True, text=True)
    if r.returncode != 1 or not r.stderr.startswith("import: "):
        fail("the launcher took the pack: %s %s" % (r.stdout, r.stderr))
    return r.stderr[len("import: "):].strip()


def place_zip(setup, game, zip_path, save):
    """The zip's files put into the plugins folder by hand, then enabled as the launcher does."""
    shutil.rmtree(save, ignore_errors=True)
    with zipfile.ZipFile(zip_path) as z:
        z.extractall(os.path.join(save, "plugins", PACK_ID))
    command = save + ".command"
    r = subprocess.run([setup, "--placed", save, PACK_ID, game, command], capture_output=True, text=True)
    if r.returncode != 0 or r.stdout.strip() != PACK_ID:
        fail("enabling a placed pack: %s %s" % (r.stdout, r.stderr))
    return read_command(command, save)


def place_rules_pack(setup, game, rules, save):
    """The rule pack put into the plugins folder by hand, then enabled as the launcher does."""
    shutil.rmtree(save, ignore_errors=True)
    folder = os.path.join(save, "plugins", PACK_ID)
    os.makedirs(folder)
    with open(os.path.join(folder, "plugin.json"), "w") as f:
        json.dump(RULES_MANIFEST, f)
    shutil.copyfile(rules, os.path.join(folder, "rules.wasm"))
    command = save + ".command"
    r = subprocess.run([setup, "--placed", save, PACK_ID, game, command], capture_output=True, text=True)
    if r.returncode != 0 or r.stdout.strip() != PACK_ID:
        fail("enabling a placed pack: %s %s" % (r.stdout, r.stderr))
    return read_command(command, save)


def read_command(command, save):
    program, args, cwd, env = None, [], None, {}
    for line in open(command).read().splitlines():
        kind, _, value = line.partition(" ")
        if kind == "program":
            program = value
        elif kind == "arg":
            args.append(value)
        elif kind == "cwd":
            cwd = value
        elif kind == "env":
            k, _, v = value.partition("=")
            env[k] = v
    if env.get("PORT_SAVE_DIR") != os.path.abspath(save) or any(
            k.startswith("PORT_") and k != "PORT_SAVE_DIR" for k in env):
        fail("game_command environment: %r" % env)
    return program, args, cwd, env


def run_game(command, iso, extra, trace=None):
    program, args, cwd, env = command
    env = dict(env)
    # What the test itself needs of a player run: the disc, no window, a frame limit, no pacing.
    env.update({"PORT_DISC_IMAGE": iso, "PORT_HEADLESS": "1", "PORT_NO_DIALOG": "1", "PORT_BOOT_FRAMES": str(FRAMES),
                "PORT_NO_PACE": "1", "PORT_NO_REPORTS": "1"})
    env.update(extra)
    cmd = [program] + args
    if trace:
        cmd = ["strace", "-f", "-qq", "-e", "trace=open,openat", "-o", trace] + cmd
    return subprocess.run(cmd, cwd=cwd, env=env, capture_output=True, text=True, errors="replace", timeout=240)


def tree(folder):
    """Every file under the folder with its digest."""
    out = {}
    for root, dirs, files in os.walk(folder):
        for name in files:
            p = os.path.join(root, name)
            out[os.path.relpath(p, folder)] = hashlib.sha256(open(p, "rb").read()).hexdigest()
    return out


def font_stop(size):
    """The reason and the line of the game's stop on the pack's font entry of SIZE bytes."""
    reason = ("its afs02/%d.bin, entry %d of AFS02, is a font entry of %d bytes, more than the 972800 the game "
              "reads" % (FONT_ENTRY, FONT_ENTRY, size))
    return reason, "plugins: %s stopped the game: %s" % (PACK_ID, reason)


def no_boot_line(r):
    """A pack the boot refused for its data patches has no boot line and no count of -1."""
    if "[boot] gameplay plugin" in r.stdout or "-1 data patches" in r.stdout + r.stderr:
        fail("the stopped pack has a boot line or a count of -1:\n%s\n%s" % (r.stdout, r.stderr))


def expect(text, pattern, what):
    if not re.search(pattern, text, re.M):
        fail("%s: no match for %r in:\n%s" % (what, pattern, text))


def main():
    setup, game, disc_root, make_zip_tool, symbol_map, work = map(os.path.abspath, sys.argv[1:7])
    case = sys.argv[7]
    rules_dir = os.path.abspath(sys.argv[8]) if len(sys.argv) > 8 else None
    PATCHES = table_patches(symbol_map)
    os.makedirs(work, exist_ok=True)
    iso = os.path.join(disc_root, "synth.iso")
    replacement = afs_entry(os.path.join(disc_root, "synth"), ARCHIVE, ENTRY)
    save = os.path.join(work, case + "_save")
    lines = ("^plugins: %s %s \\(gameplay\\): 1 AFS entries, 2 data patches, rules none \\(0 hooks\\)$"
             % (re.escape(PACK_ID), re.escape(VERSION)))
    boot = "^\\[boot\\] gameplay plugin %s, rules vanilla \\(0 hooks\\), 2 data patches$" % re.escape(PACK_ID)

    if case == "installed":
        command = install(setup, game, make_zip(make_zip_tool, work, case, PATCHES, replacement), save)
        dump = os.path.join(work, case + ".mem")
        trace = os.path.join(work, case + ".strace")
        r = run_game(command, iso, {"PORT_BOOT_MEMDUMP": dump}, trace)
        if r.returncode != 1:
            fail("exit %d, not the frame limit's 1:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
        expect(r.stderr, lines, "standard error")
        expect(r.stdout, boot, "standard output")
        expect(r.stdout, "^\\[boot\\] stopped at frame %d \\(frame limit\\)" % FRAMES, "standard output")
        memory = open(dump, "rb").read()
        for address, data in PATCHES:
            if memory[address:address + len(data)] != data:
                fail("dump at %d holds %s, not the patch %s" % (address, memory[address:address + len(data)].hex(),
                                                                 data.hex()))
        wanted = os.path.join(os.path.abspath(save), "plugins", PACK_ID, "afs01", "%d.bin" % ENTRY)
        opened = [l for l in open(trace).read().splitlines() if '"%s"' % wanted in l and "= -1" not in l]
        if not opened:
            fail("the replacement file %s was never opened" % wanted)
    elif case == "out_of_range":
        records = [PATCHES[0], (REGION_END - 3, b"\x01\x02\x03\x04")]
        zip_path = make_zip(make_zip_tool, work, case, records, replacement)
        # The launcher's import reads the patches as the game does and refuses the pack; put into
        # the plugins folder by hand, the game stops its boot on it.
        refusal = import_refusal(setup, game, zip_path, save)
        if refusal != "%s is not a plugin the game can use: its patches.bin patches bytes outside the game data: " \
                      "the game would stop at its boot" % zip_path:
            fail("the launcher's refusal: " + refusal)
        command = place_zip(setup, game, zip_path, save)
        before = tree(save)
        r = run_game(command, iso, {"PORT_NO_REPORTS": "0"})
        if r.returncode != 3:
            fail("exit %d, not 3:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
        stop = "plugins: %s refused: %s" % (PACK_ID, OUTSIDE)
        # The game's last line (the host's own line on the report follows it).
        game_lines = [l for l in r.stderr.splitlines() if not l.startswith("[host] ")]
        if game_lines[-1:] != [stop] or r.stderr.count(stop) != 1:
            fail("the last line is not the stop naming the pack and its reason, once:\n" + r.stderr)
        no_boot_line(r)
        # A pack without a rule module gets its report too, whose message is the stop's line.
        expect(report_text(save, "exit"), "^message: %s$" % re.escape(stop), "report.txt")
        after = tree(save)
        # Nothing else is written but the game's word for the launcher, which names the stop, and
        # the keeper's record of the player's saves before a pack.
        after.pop("plugin-status.json", None)
        for name in list(after):
            if name.startswith(("reports" + os.sep, "before-packs" + os.sep)):
                after.pop(name)
        if after != before:
            fail("the save folder changed: %r" % sorted(set(after.items()) ^ set(before.items())))
        status = json.load(open(os.path.join(save, "plugin-status.json")))
        if status != {"format": 1, "packs": [{"id": PACK_ID, "state": "refused", "reason": OUTSIDE}]}:
            fail("the status file holds %r" % status)
    elif case == "rules_out_of_range":
        records = [PATCHES[0], (REGION_END - 3, b"\x01\x02\x03\x04")]
        command = place_zip(setup, game, make_zip(make_zip_tool, work, case, records, replacement,
                                                  os.path.join(rules_dir, "hooks.wasm")), save)
        r = run_game(command, iso, {"PORT_NO_REPORTS": "0"})
        if r.returncode != 3:
            fail("exit %d, not 3:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
        stop = "plugins: %s refused: %s" % (PACK_ID, OUTSIDE)
        expect(r.stderr, "^%s$" % re.escape(stop), "standard error")
        if r.stderr.count(stop) != 1 or "[rules] " in r.stderr:
            fail("the stop is said twice:\n" + r.stderr)
        no_boot_line(r)
        expect(report_text(save, "exit"), "^message: %s$" % re.escape(stop), "report.txt")
        if listed_status(setup, save) != [(PACK_ID, "refused", OUTSIDE)]:
            fail("the launcher lists %r" % listed_status(setup, save))
    elif case in ("font_too_long", "rules_font_too_long"):
        font = afs_entry(os.path.join(disc_root, "synth"), 2, FONT_ENTRY)
        longer = font + bytes(range(256)) * 4096
        rules = os.path.join(rules_dir, "hooks.wasm") if case.startswith("rules_") else None
        command = install(setup, game, make_zip(make_zip_tool, work, case, None, longer, rules, 2, FONT_ENTRY), save)
        r = run_game(command, iso, {"PORT_NO_REPORTS": "0"})
        if r.returncode != 2:
            fail("exit %d, not 2:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
        reason, stop = font_stop(len(longer))
        # The game's last line (the host's own lines on the report and the rule code may follow).
        game_lines = [l for l in r.stderr.splitlines() if not l.startswith(("[host] ", "[rules] "))]
        if game_lines[-1:] != [stop]:
            fail("the last line is not the stop naming the pack and its file:\n" + r.stderr)
        # Said once: no reader's line of its own, no "[rules]" line hedging on the pack it named.
        if "exceeds" in r.stderr or r.stderr.count(stop) != 1 or "[rules] " in r.stderr:
            fail("the stop is said twice:\n" + r.stderr)
        if listed_status(setup, save) != [(PACK_ID, "stopped", reason)]:
            fail("the launcher lists %r" % listed_status(setup, save))
        # With a rule module or without, the stop's report gives the same line.
        expect(report_text(save, "exit"), "^message: %s$" % re.escape(stop), "report.txt")
    elif case == "rules_forged_count":
        rules = os.path.join(rules_dir, "count_rewrite.wasm")
        dump = os.path.join(work, case + ".mem")
        # The record in a boot whose start code writes nothing: the id's copy with the rule module's
        # file name 64 bytes on, holding the count of the file's patches.
        plain = run_game(install(setup, game, make_zip(make_zip_tool, work, case + "_plain", PATCHES, replacement, rules),
                                 save), iso, {"PORT_BOOT_MEMDUMP": dump})
        if plain.returncode != 1:
            fail("the boot without the write: exit %d\n%s\n%s" % (plain.returncode, plain.stdout, plain.stderr))
        memory = open(dump, "rb").read()
        record = [m.start() for m in re.finditer(re.escape(PACK_ID.encode() + b"\0"), memory)
                  if memory[m.start() + 64:m.start() + 75] == b"rules.wasm\0"]
        if len(record) != 1 or struct.unpack_from("<i", memory, record[0] + COUNT_OFFSET)[0] != len(PATCHES):
            fail("the module's count of the patches is not found: records at %r" % record)
        count_at = record[0] + COUNT_OFFSET
        module = open(rules, "rb").read()
        marker = struct.pack("<I", 0x1D5EC001)
        if module.count(marker) != 1:
            fail("the marker %s is not once in %s" % (marker.hex(), rules))
        forging = os.path.join(work, "count_rewrite_patched.wasm")
        open(forging, "wb").write(module.replace(marker, struct.pack("<I", count_at)))
        r = run_game(install(setup, game, make_zip(make_zip_tool, work, case + "_written", PATCHES, replacement, forging),
                             save), iso, {"PORT_BOOT_MEMDUMP": dump})
        if r.returncode != 1:
            fail("exit %d, not the frame limit's 1:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
        memory = open(dump, "rb").read()
        if struct.unpack_from("<i", memory, count_at)[0] != 7:
            fail("the rule code did not write the count: it holds %d" % struct.unpack_from("<i", memory, count_at)[0])
        expect(r.stderr, "^plugins: %s %s \\(gameplay\\): 1 AFS entries, %d data patches, rules rules\\.wasm \\(1 hooks\\)$"
               % (re.escape(PACK_ID), re.escape(VERSION), len(PATCHES)), "standard error")
        expect(r.stdout, "^\\[boot\\] gameplay plugin %s, rules rules\\.wasm \\(1 hooks\\), %d data patches$"
               % (re.escape(PACK_ID), len(PATCHES)), "standard output")
        for address, data in PATCHES:
            if memory[address:address + len(data)] != data:
                fail("dump at %d holds %s, not the patch %s" % (address, memory[address:address + len(data)].hex(),
                                                                 data.hex()))
    elif case == "rules_forged_id":
        font = afs_entry(os.path.join(disc_root, "synth"), 2, FONT_ENTRY)
        longer = font + bytes(range(256)) * 4096
        rules = os.path.join(rules_dir, "id_rewrite.wasm")
        dump = os.path.join(work, case + ".mem")
        # The module's copies of the id in a boot with the disc's font; gameplay_state.id is the one
        # with the rule module's file name 64 bytes on.
        plain = run_game(install(setup, game, make_zip(make_zip_tool, work, case + "_plain", None, font, rules, 2,
                                                       FONT_ENTRY), save), iso, {"PORT_BOOT_MEMDUMP": dump})
        if plain.returncode != 1:
            fail("the boot with the disc's font: exit %d\n%s\n%s" % (plain.returncode, plain.stdout, plain.stderr))
        memory = open(dump, "rb").read()
        copies = [m.start() for m in re.finditer(re.escape(PACK_ID.encode() + b"\0"), memory)][:8]
        record = [c for c in copies if memory[c + 64:c + 75] == b"rules.wasm\0"]
        if len(record) != 1:
            fail("the module's record of the id is at %r of %r" % (record, copies))
        module = open(rules, "rb").read()
        for i, address in enumerate(copies):
            marker = struct.pack("<I", 0x1D5EA001 + i)
            if module.count(marker) != 1:
                fail("the marker %s is not once in %s" % (marker.hex(), rules))
            module = module.replace(marker, struct.pack("<I", address))
        forging = os.path.join(work, "id_rewrite_patched.wasm")
        open(forging, "wb").write(module)
        # The rule code does forge the id: a boot on the disc's font ends with it in the module's other
        # copies, while the loader's record, line and verdict, taken after the start code, hold the
        # host's id.
        written = run_game(install(setup, game, make_zip(make_zip_tool, work, case + "_written", None, font, forging, 2,
                                                         FONT_ENTRY), save), iso, {"PORT_BOOT_MEMDUMP": dump})
        after = open(dump, "rb").read()
        if written.returncode != 1 or not any(after[c:c + 9] == b"x-forged\0" for c in copies if c != record[0]):
            fail("the rule code did not forge the id: exit %d\n%s" % (written.returncode, written.stderr))
        if after[record[0]:record[0] + len(PACK_ID) + 1] != PACK_ID.encode() + b"\0":
            fail("the loader's record holds %r, not the pack the boot took" % after[record[0]:record[0] + 16])
        if re.search(r"^plugins: x-forged", written.stderr, re.M) or "x-forged" in open(
                os.path.join(save, "plugin-status.json")).read():
            fail("the loader names the forged id:\n%s" % written.stderr)
        # Then the font entry too long: the stop names the pack the boot took, in its line, the
        # status and the report.
        # The environment as long as the boots' above (it lies in the module's memory, before the
        # copies): the dump is never written, the boot stopping first.
        command = install(setup, game, make_zip(make_zip_tool, work, case, None, longer, forging, 2, FONT_ENTRY), save)
        r = run_game(command, iso, {"PORT_NO_REPORTS": "0", "PORT_BOOT_MEMDUMP": dump})
        if r.returncode != 2:
            fail("exit %d, not 2:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
        reason, stop = font_stop(len(longer))
        if r.stderr.count(stop) != 1 or re.search(r"^plugins: x-forged (stopped|refused)", r.stderr, re.M):
            fail("the stop does not name the pack the boot took, once:\n" + r.stderr)
        status = json.load(open(os.path.join(save, "plugin-status.json")))
        if {"id": PACK_ID, "state": "stopped", "reason": reason} not in status["packs"] or any(
                p.get("id") == "x-forged" for p in status["packs"]):
            fail("the status file holds %r" % status)
        text = report_text(save, "exit")
        expect(text, "^message: %s$" % re.escape(stop), "report.txt")
        expect(text, "^rule code ran: gameplay pack %s was enabled" % re.escape(PACK_WORDS), "report.txt")
    elif case == "hand_made_list":
        command = install(setup, game, make_zip(make_zip_tool, work, case, PATCHES, replacement), save)
        os.rename(os.path.join(save, "plugins.json"), os.path.join(save, "plugins", "plugins.json"))
        dump = os.path.join(work, case + ".mem")
        r = run_game(command, iso, {"PORT_BOOT_MEMDUMP": dump})
        if r.returncode != 1:
            fail("exit %d, not the frame limit's 1:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
        said = [l for l in r.stderr.splitlines() if l.startswith("plugins: ")]
        where = ("plugins: %s is not read: packs are turned on in the save folder's plugins.json (the launcher's "
                 "Plugins tab)" % os.path.join(save, "plugins", "plugins.json"))
        if "[boot] gameplay plugin" in r.stdout or said != [where]:
            fail("the hand-made list was read, or not named once:\n%s\n%s" % (r.stdout, r.stderr))
        with open(os.path.join(save, "plugin-status.json")) as f:
            status = json.load(f)
        if status != {"format": 1, "packs": []}:
            fail("the status file of that boot holds %r" % status)
        memory = open(dump, "rb").read()
        for address, data in PATCHES:
            if memory[address:address + len(data)] == data:
                fail("the patch at %d was written" % address)
        listed = subprocess.run([setup, "--list", save], capture_output=True, text=True)
        packs = [json.loads(l) for l in listed.stdout.splitlines()]
        if listed.returncode != 0 or [(p["id"], p["enabled"], p["last_run"]) for p in packs] != [(PACK_ID, False, "")]:
            fail("the launcher lists %s %s" % (listed.stdout, listed.stderr))
    elif case == "broken_manifest":
        command = install(setup, game, make_zip(make_zip_tool, work, case, PATCHES, replacement), save)
        with open(os.path.join(save, "plugins", PACK_ID, "plugin.json"), "w") as f:
            f.write('{"format": 1, "id": "%s",' % PACK_ID)
        before = tree(os.path.join(save, "plugins"))
        dump = os.path.join(work, case + ".mem")
        r = run_game(command, iso, {"PORT_BOOT_MEMDUMP": dump})
        if r.returncode != 1:
            fail("exit %d, not the frame limit's 1:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
        expect(r.stderr, "^plugins: %s refused: plugin.json is not valid JSON$" % re.escape(PACK_ID), "standard error")
        if "[boot] gameplay plugin" in r.stdout:
            fail("a gameplay plugin became active:\n" + r.stdout)
        memory = open(dump, "rb").read()
        if memory[PATCHES[1][0]:PATCHES[1][0] + 4] == PATCHES[1][1]:
            fail("the patch was written")
        if tree(os.path.join(save, "plugins")) != before:
            fail("the plugins folder changed")
    elif case == "rules_bound":
        command = install(setup, game, make_rules_zip(make_zip_tool, work, case,
                                                      os.path.join(rules_dir, "hooks.wasm")), save)
        r = run_game(command, iso, {})
        if r.returncode != 1:
            fail("exit %d, not the frame limit's 1:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
        expect(r.stderr, "^plugins: %s %s \\(gameplay\\): 0 AFS entries, 0 data patches, rules rules.wasm \\(2 hooks\\)$"
               % (re.escape(PACK_ID), re.escape(VERSION)), "standard error")
        expect(r.stdout, "^\\[boot\\] gameplay plugin %s, rules rules.wasm \\(2 hooks\\), 0 data patches$"
               % re.escape(PACK_ID), "standard output")
        for hole in ("port_rules_call", "pw_call", "port_rules_call_slot"):
            if re.search(r"hole %s\b" % hole, r.stdout + r.stderr):
                fail("a hole names " + hole)
    elif case == "rules_start_trap":
        address, size = table_address(symbol_map)
        vanilla_dump = os.path.join(work, case + "_vanilla.mem")
        plain = run_game(install(setup, game, make_zip(make_zip_tool, work, case + "_plain", [], replacement),
                                 save + "_plain"), iso, {"PORT_BOOT_MEMDUMP": vanilla_dump})
        if plain.returncode != 1:
            fail("the run without rules: exit %d\n%s\n%s" % (plain.returncode, plain.stdout, plain.stderr))
        command = install(setup, game, make_rules_zip(make_zip_tool, work, case,
                                                      os.path.join(rules_dir, "start_trap.wasm")), save)
        dump = os.path.join(work, case + ".mem")
        r = run_game(command, iso, {"PORT_BOOT_MEMDUMP": dump})
        if r.returncode != 1:
            fail("exit %d, not the frame limit's 1:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
        expect(r.stderr, "^plugins: %s refused: start code trapped: integer divide by zero \\(function __wasm_call_ctors\\)$" % re.escape(PACK_ID),
               "standard error")
        if "[boot] gameplay plugin" in r.stdout:
            fail("a gameplay plugin became active:\n" + r.stdout)
        table = open(dump, "rb").read()[address:address + size]
        if table != open(vanilla_dump, "rb").read()[address:address + size]:
            fail("the table differs from the run without the pack")
    elif case == "rules_disc_stop":
        command = install(setup, game, make_rules_zip(make_zip_tool, work, case,
                                                      os.path.join(rules_dir, "hooks.wasm")), save)
        # The image with AFS02's table sending every entry past the archive's end: the boot's
        # first load from it fails, after the pack's hooks ran.
        archive = open(os.path.join(disc_root, "synth", "PS2", AFS_NAMES[2]), "rb").read()
        image = bytearray(open(iso, "rb").read())
        at = image.find(archive[:2048])
        if at < 0 or at % 2048:
            fail("%s is not in the image" % AFS_NAMES[2])
        for entry in range(struct.unpack_from("<I", archive, 4)[0]):
            struct.pack_into("<I", image, at + 8 + 8 * entry, 0x7FFFF800)
        damaged = os.path.join(work, case + ".iso")
        with open(damaged, "wb") as f:
            f.write(image)
        r = run_game(command, damaged, {"PORT_NO_REPORTS": "0"})
        if r.returncode != 2:
            fail("exit %d, not the disc stop's 2:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
        note = ("; gameplay pack %s was enabled: starting the game without it tells whether the disc is at fault"
                % PACK_WORDS)
        stop = re.search(r"^(\[load\] cannot open entry \d+ of AFS02\.AFS: the disc copy is damaged or incomplete)"
                         + re.escape(note) + "$", r.stderr, re.M)
        if not stop:
            fail("no disc-load line naming the pack:\n" + r.stderr)
        # What the launcher's Plugins line reads: the pack was on, and the line that stopped the game.
        status = json.load(open(os.path.join(save, "plugin-status.json")))
        if status != {"format": 1, "packs": [{"id": PACK_ID, "state": "ran before stop", "reason": stop.group(1)}]}:
            fail("the status file holds %r" % status)
        if listed_status(setup, save) != [(PACK_ID, "ran before stop", stop.group(1))]:
            fail("the launcher lists %r" % listed_status(setup, save))
        text = report_text(save, "exit")
        expect(text, "^message: %s$" % re.escape(stop.group(0)), "report.txt")
        expect(text, "^packs enabled: %s$" % re.escape(PACK_ID), "report.txt")
        expect(text, "^rule code ran: gameplay pack %s was enabled: starting the game without it tells whether it is "
               "the cause$" % re.escape(PACK_WORDS), "report.txt")
    else:
        fail("unknown case " + case)
    print("ok " + case)


if __name__ == "__main__":
    main()
