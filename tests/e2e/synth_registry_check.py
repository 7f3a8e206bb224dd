#!/usr/bin/env python3
"""Checks the synthetic disc's writer registry: the build's disc names a writer for the tables it
carries, and a writer that overlaps another, writes past its symbol or outside the data block, or
names a symbol the map lacks fails the disc build with the names involved. A test disc's writer
may put its own bytes over an entry another writer made (the map names both), never over one no
writer made.

    synth_registry_check.py DATA_SYMBOLS_MAP REGISTRY_MAP WORK_FOLDER

Run with one more argument, the functions below are the test's own writers.
"""
import os
import subprocess
import sys

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import make_synth_disc  # noqa: E402
import synth_registry  # noqa: E402


def overlap_symbol(disc):
    disc.symbol("flWidth", b"\0\0\0\0")


def overlap_bytes(disc):
    disc.block(disc.address("flHeight") + 2, b"\1\1", "a list laid over flHeight")


def past_symbol(disc):
    disc.symbol("flWidth", bytes(8), 0)


def outside_block(disc):
    disc.block(synth_registry.DATA_BLOCK_END - 2, bytes(4), "a list off the end")


def unknown_symbol(disc):
    disc.symbol("no_such_table", b"\0")


def bss_symbol(disc):
    # Storage after the block is zeroed by the game: no disc bytes can reach it.
    name = next(n for n, (k, _, _) in disc.symbols.items() if k == "bss")
    disc.symbol(name, b"\0")


def variant_unmade(disc):
    disc.variant_entry(2, 4000, b"\0")


def variant_made(disc):
    # A test disc's own bytes over an entry another writer made.
    disc.variant_entry(2, 0, b"\0")


def lists(disc):
    a = disc.alloc(40, "first list")
    b = disc.alloc(40, "second list")
    disc.block(a, bytes(range(40)), "first list")
    disc.block(b, bytes(40), "second list")


def file_twice(disc):
    disc.file("PS2/DIC/TWICE.DIC", b"\1")
    disc.writer = "another writer"
    disc.file("PS2/DIC/TWICE.DIC", b"\0")


def file_bad_name(disc):
    disc.file("PS2/DIC/synth.dictionary", b"\0")


def file_reserved(disc):
    disc.file("PS2/AFS01.AFS", b"\0")


CASES = [
    # writer function, words the error must hold
    ("overlap_symbol", ["flWidth", "graphics library frame size", "test writer"]),
    ("overlap_bytes", ["graphics library frame size", "test writer", "flHeight"]),
    ("past_symbol", ["test writer", "flWidth", "8 bytes", "has 4"]),
    ("outside_block", ["test writer", "a list off the end", "outside the data block"]),
    ("unknown_symbol", ["test writer", "no_such_table"]),
    ("bss_symbol", ["test writer", "storage"]),
    ("variant_unmade", ["test writer", "AFS02:4000", "no writer made"]),
    ("file_twice", ["PS2/DIC/TWICE.DIC", "another writer", "test writer"]),
    ("file_bad_name", ["test writer", "synth.dictionary", "not a disc file name"]),
    ("file_reserved", ["test writer", "PS2/AFS01.AFS", "disc's own files"]),
]


def build(work, symbols, writer):
    return subprocess.run([sys.executable, os.path.join(TOOLS, "make_synth_disc.py"), "--folder", work,
                           "--symbols", symbols, "--registry-map", work + ".registry",
                           "--writer", "test writer=%s:%s" % (os.path.abspath(__file__), writer)],
                          capture_output=True, text=True)


def refusal(base, writer):
    """The error the test writer meets after every writer of the disc, or None."""
    try:
        base.fork().run("test writer", globals()[writer])
    except synth_registry.RegistryError as e:
        return str(e)
    return None


def owners_in(lines):
    owners = {}
    for line in lines:
        w = line.split(None, 2)
        if w and w[0] in ("symbol", "entry", "file"):
            owners[w[1]] = w[2].strip()
    return owners


def main(symbols, registry, work):
    failures = []
    with open(registry) as f:
        owners = owners_in(f)
    for name, writer in (("flWidth", "graphics library frame size"), ("2:0", "system start"),
                         ("PS2/DIC/SYNTH.DIC", "kana-kanji dictionary files and their side list")):
        if owners.get(name) != writer:
            failures.append("registry map: %s written by %r, expected %r" % (name, owners.get(name), writer))
    # The first refusal through the generator's command line (its exit status and message), the
    # others against one run of the disc's writers.
    function, words = CASES[0]
    r = build(work, symbols, function)
    missing = [w for w in words if w not in r.stderr]
    if r.returncode == 0 or missing or not r.stderr.startswith("make_synth_disc: "):
        failures.append("%s: exit %d, error lacks %s: %s" % (function, r.returncode, missing, r.stderr.strip()))
    base = make_synth_disc.run_writers(symbols)
    for function, words in CASES[1:]:
        error = refusal(base, function)
        missing = [w for w in words if w not in (error or "")]
        if error is None or missing:
            failures.append("%s: error %r lacks %s" % (function, error, missing))
    disc = base.fork()
    try:
        disc.run("test writer", lists)
    except synth_registry.RegistryError as e:
        failures.append("lists: %s" % e)
    else:
        spans = []
        for line in disc.map_text().splitlines():
            w = line.split()
            if w[:1] == ["range"] and w[3:5] == ["test", "writer"]:
                spans.append((int(w[1], 16), int(w[1], 16) + int(w[2])))
        taken = [(a, a + s) for k, a, s in synth_registry.read_map(symbols).values() if k in ("data", "table")]
        if len(spans) != 2:
            failures.append("lists: %d ranges in the map, expected 2" % len(spans))
        for s, e in spans:
            if not (synth_registry.DATA_BLOCK_ADDRESS <= s and e <= synth_registry.DATA_BLOCK_END):
                failures.append("lists: 0x%x-0x%x outside the block" % (s, e))
            if any(s < te and ts < e for ts, te in taken + [x for x in spans if x != (s, e)]):
                failures.append("lists: 0x%x-0x%x overlaps a symbol or the other list" % (s, e))
    disc = base.fork()
    try:
        disc.run("test writer", variant_made)
        owner = owners_in(disc.map_text().splitlines()).get("2:0")
    except synth_registry.RegistryError as e:
        owner = str(e)
    if owner != "test writer over system start":
        failures.append("variant_made: entry 2:0 written by %r" % owner)
    for f in failures:
        print(f)
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
