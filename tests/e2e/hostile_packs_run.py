#!/usr/bin/env python3
"""Gameplay packs whose rule modules write into the game's memory and are then refused at boot:
the game after the refusal is the game without the pack, byte for byte.

usage: hostile_packs_run.py SETUP GAME DISC_ROOT MAKE_ZIP MODULE_TESTS WORK PART

PART is one of the parts below, each a test of its own with a work folder of its own: refusals (the
boots to frame 1), refusals_played_on (those to frame 300), disc_path, hook_stops and
frame_bound_and_ends.

The test module writes the hostile modules and their twins (its write_hostile_packs scenario): a
twin is refused for the same reason at the same point of the load, without writing anything.
Each goes into a pack installed by the launcher's own code into the same save folder (one the
launcher's import already refuses is put there by hand, after its refusal is checked), and
vexa-game boots to frame 1 with a memory dump. The boots print the same lines, so the dump after
the hostile module's refusal must equal the twin's byte for byte: whatever the module wrote (data
segments, start code, constructors; the game's table, heap headers, a word far into the heap) is
gone. The only words allowed to differ are those that differ between two boots of the twin alone
(the frame clock's deadline), and there must be only a few of them.

The stops that once ended the boot (zeros over the whole memory, a trap inside a game function
that start code called, a guest stack overflow) are refusals too, and their boots go on to frame
300; so is start code that hands a game routine a circular list, refused before the routine runs. A taken pack
whose start code wrote over the disc folder's name ends the boot at the next archive open, and
that stop names the pack.

Then a hook's stops (the abort import, a pointer past the end of memory handed to a game
function or to the memset import, zeros over the whole memory, loops of calls into the game, the
guest stack run out in a game routine, a game routine handed a circular list) end the run with 134,
one "[rules]" line naming the pack, the hook, the function and the game function it called, and a
report whose message is that line,
which lists the packs the player enabled and names the pack whose rule code ran: the test
module's hostile_hook scenario, with a save folder enabling two.
"""
import json
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gameplay_pack_run as gp  # noqa: E402  (the launcher install and the game run)
from enabled_packs import enable_packs  # noqa: E402

# Each row: the module, the game's refusal's reason, whether the launcher's import already refuses
# the module (in the same words), and the frame its boots run to (the stops that would have ended the run before the
# load was guarded go on to frame 300).
ROWS = [
    ("no_hook", "rules module overrides no rule hook", True, 1),
    ("start_trap", r"start code trapped: integer divide by zero \(function 1\)", False, 1),
    ("ctors_bad_export", "rules module exports not_a_hook, which is not a rule hook of this game", True, 1),
    ("start_abort", r"start code trapped: abort called \(function 2, calling port_rules_abort\)", False, 1),
    ("outside_unreachable", r"start code trapped: unreachable executed \(function 1\)", False, 1),
    ("start_fill", r"start code trapped: rule call ran too long \(function 2, calling flMemset\)", False, 1),
    ("whole_memory", r"start code trapped: unreachable executed \(function 1\)", False, 300),
    ("game_trap", r"start code trapped: host trap: Out-of-bounds access in linear memory or a table "
                  r"\(function 2, calling port_state_hash\)", False, 300),
    # Deep recursion through a game routine until the guest stack runs out.
    ("stack_overflow", r"start code trapped: guest stack overflow \(stack pointer 0x[0-9a-f]+\) \(function \d+, "
                       r"calling tk_eff_invitaion\)", False, 300),
    # A game routine that would never return (a circular hit-check list): refused before it runs.
    ("start_circle", r"start code trapped: call to pshl_pshl_check over a list of more than 32 works \(function 2, "
                     r"calling pshl_pshl_check\)", False, 300),
]

# Hooks that first write over what a hook could find in the module's memory of its guards (the
# module record's budget words, a routine's kind in the guest symbol table and its name in the
# list of callable functions, the interpreter's nest counter, a hook's name), then do what the
# guards refuse; each row's twin does it without the writes. Both meet the same stop: the guards are the host's.
GUARD_STOPS = [
    ("budget_writes", r"\[rules\] hostile-pack: trap: rule call ran too long \(hook pl_special_set, function "
                      r"pl_special_set(, calling ToUpper)?\)"),
    ("symbol_kind", r"\[rules\] hostile-pack: trap: call through slot \d+, which rule modules may not call \(hook "
                    r"pl_special_set, function pl_special_set\)"),
    ("counters_wait", r"\[rules\] hostile-pack: trap: frame wait refused: port_wait_vsync \(hook pl_special_set, "
                      r"function pl_special_set, calling adxLoadPT\)"),
    # The hook's name in the line is the text the port hands, written over or not; it is a hook's
    # stop all the same, not start code unwinding.
    ("start_name", r"\[rules\] hostile-pack: trap: integer divide by zero \(hook (pl_super_set|start code), "
                   r"function \1\)"),
]
GUARD_ROWS = [(name + twin, stop) for name, stop in GUARD_STOPS for twin in ("", "_clean")]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def boot(setup, game, make_zip, work, iso, module, reason, import_refuses, frames):
    """The pack with that rule module, booted to the frame from one save folder: the memory dump."""
    save = os.path.join(work, "save")
    pack = gp.make_rules_zip(make_zip, work, "pack", module)
    if import_refuses:
        refusal = gp.import_refusal(setup, game, pack, save)
        expected = "%s is not a plugin the game can use: its rules.wasm is not a rule module: %s" % (pack, reason)
        if refusal != expected:
            fail("%s: the import's refusal %r, not %r" % (os.path.basename(module), refusal, expected))
        command = gp.place_rules_pack(setup, game, module, save)
    else:
        command = gp.install(setup, game, pack, save)
    dump = os.path.join(work, "frame.mem")
    r = gp.run_game(command, iso, {"PORT_BOOT_MEMDUMP": dump, "PORT_BOOT_FRAMES": str(frames)})
    name = os.path.basename(module)
    if r.returncode != 1:
        fail("%s: exit %d, not the frame limit's 1:\n%s\n%s" % (name, r.returncode, r.stdout, r.stderr))
    gp.expect(r.stderr, "^plugins: %s refused: %s$" % (re.escape(gp.PACK_ID), reason), name)
    if "[boot] gameplay plugin" in r.stdout:
        fail("%s: a gameplay plugin became active:\n%s" % (name, r.stdout))
    return open(dump, "rb").read()


def differing_words(a, b):
    """The 8-byte-aligned addresses of the words where two dumps of one size differ."""
    out = set()
    step = 4096
    for page in range(0, len(a), step):
        if a[page:page + step] == b[page:page + step]:
            continue
        for word in range(page, min(page + step, len(a)), 8):
            if a[word:word + 8] != b[word:word + 8]:
                out.add(word)
    return out


def refusals(setup, game, make_zip, work, iso, modules, rows):
    """Each row's module and its twin, refused at boot: the dumps agree but for the clock's words."""
    for name, reason, import_refuses, frames in rows:
        booted = [boot(setup, game, make_zip, work, iso, os.path.join(modules, module), reason, import_refuses, frames)
                  for module in (name + ".wasm", name + ".clean.wasm", name + ".clean.wasm")]
        dump, twin, again = booted
        if len(dump) != len(twin) or len(twin) != len(again):
            fail("%s: dumps of %d, %d and %d bytes" % (name, len(dump), len(twin), len(again)))
        noise = differing_words(twin, again)
        if len(noise) > 4:
            fail("%s: two boots of the twin differ in %d words" % (name, len(noise)))
        left = sorted(differing_words(dump, twin) - noise)
        if left:
            fail("%s: the dump differs from its twin's at %s" % (name, ", ".join("0x%x" % w for w in left[:16])))
        print("ok %s (%d clock words apart)" % (name, len(noise)))


# A hook's stops: each row, the case of the test module's hostile_hook scenario and its line.
HOOK_STOPS = [
    ("abort", r"\[rules\] hostile-pack: trap: abort called \(hook pl_special_set, function pl_special_set, "
              r"calling port_rules_abort\)"),
    ("bad_pointer", r"\[rules\] hostile-pack: host trap: Out-of-bounds access in linear memory or a table "
                    r"\(hook pl_special_set, function pl_special_set, calling port_state_hash\)"),
    ("bad_fill", r"\[rules\] hostile-pack: trap: memset of 64 bytes at 0xffffff00 outside memory "
                 r"\(hook pl_special_set, function pl_special_set, calling port_rules_memset\)"),
    # The game's copy is charged its bytes before it runs, and ends the hook on the budget.
    ("copy_loop", r"\[rules\] hostile-pack: trap: rule call ran too long "
                  r"\(hook pl_special_set, function pl_special_set, calling plMemcpy\)"),
    # Endless calls into the game end on the budget or the time limit, not on the freeze.
    ("game_calls", r"\[rules\] hostile-pack: trap: rule call ran too long "
                   r"\(hook pl_special_set, function pl_special_set(, calling ToUpper)?\)"),
    # Zeros over the engine's records, code and trap texts: the next instruction read is
    # unreachable, whose text and names come from the host's own copies.
    ("trample", r"\[rules\] hostile-pack: trap: unreachable executed \(hook pl_special_set, function "
                r"pl_special_set\)"),
    ("start_flag", r"\[rules\] hostile-pack: trap: integer divide by zero \(hook pl_special_set, function "
                   r"pl_special_set\)"),
    ("stack", r"\[rules\] hostile-pack: guest stack overflow \(stack pointer 0x[0-9a-f]+\) \(hook "
              r"pl_special_set, function pl_special_set, calling tk_eff_invitaion\)"),
    # A game routine that would never return is refused before it runs.
    ("circle", r"\[rules\] hostile-pack: trap: call to pshl_pshl_check over a list of more than 32 works "
               r"\(hook pl_special_set, function pl_special_set, calling pshl_pshl_check\)")] + GUARD_ROWS


def main():
    setup, game, disc_root, make_zip, module_tests, work = map(os.path.abspath, sys.argv[1:7])
    part = sys.argv[7] if len(sys.argv) > 7 else ""
    parts = ("refusals", "refusals_played_on", "disc_path", "hook_stops", "frame_bound_and_ends")
    if part not in parts:
        fail("the part %r is none of %s" % (part, ", ".join(parts)))
    os.makedirs(work, exist_ok=True)
    modules = os.path.join(work, "modules")
    os.makedirs(modules, exist_ok=True)
    env = {"PATH": os.environ.get("PATH", ""), "PORT_HEADLESS": "1", "PORT_NO_DIALOG": "1", "PORT_NO_REPORTS": "1"}
    r = subprocess.run([module_tests, "write_hostile_packs", modules], env=env, capture_output=True, text=True)
    if r.returncode != 0:
        fail("write_hostile_packs: %s %s" % (r.stdout, r.stderr))
    iso = os.path.join(disc_root, "synth.iso")
    if part == "refusals":
        refusals(setup, game, make_zip, work, iso, modules, [row for row in ROWS if row[3] == 1])
    elif part == "refusals_played_on":
        refusals(setup, game, make_zip, work, iso, modules, [row for row in ROWS if row[3] != 1])
    elif part == "disc_path":
        disc_path_stop(setup, game, make_zip, work, iso, os.path.join(modules, "disc_path.wasm"))
    elif part == "hook_stops":
        for case, message in HOOK_STOPS:
            report_of_stop(module_tests, work, case, message)
    else:
        frame_bound(module_tests, work)
        run_ends(module_tests, work)
    print("ok")


def scenario(module_tests, work, name, args, extra=None):
    save = os.path.join(work, name)
    shutil.rmtree(save, ignore_errors=True)
    os.makedirs(save)
    env = {"PATH": os.environ.get("PATH", ""), "PORT_HEADLESS": "1", "PORT_NO_DIALOG": "1", "PORT_SAVE_DIR": save}
    env.update(extra or {})
    # The timeout only turns a hang into a failure.
    return subprocess.run([module_tests, name] + args, env=env, capture_output=True, text=True, timeout=240)


def frame_bound(module_tests, work):
    """A hook that crawls under every limit of its call, frame after frame, is stopped by the bound
    over frames and named; a quick hook's frames run on."""
    r = scenario(module_tests, work, "hostile_frames", ["crawl"])
    line = (r"^\[rules\] hostile-pack: rule code took \d+\.\d+ ms a frame over \d+\.\d s, \d+\.\d+ % of the frames' "
            r"time, against the bounds of 40 % and 8 ms a frame \(hook pl_special_set, function pl_special_set\)$")
    if r.returncode != 134 or "frames returned" in r.stdout:
        fail("hostile_frames crawl: exit %d\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
    gp.expect(r.stderr, line, "standard error of the crawl")
    # The stop is said once: by the pack's line, with no line of the host's own beside it.
    said = [l for l in r.stderr.splitlines() if "rule code took" in l]
    if len(said) != 1:
        fail("hostile_frames crawl: the stop said %d times\n%s" % (len(said), r.stderr))
    r = scenario(module_tests, work, "hostile_frames", ["quick"])
    if r.returncode != 0 or "frames returned" not in r.stdout or "[rules]" in r.stderr:
        fail("hostile_frames quick: exit %d\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
    print("ok frame bound")


def run_ends(module_tests, work):
    """Runs that end after the hook ran, by the module's exits and by a freeze: one line names the pack."""
    for how, code, what in [("exit", 1, "exit with code 1"), ("proc_exit", 0, "exit with code 0"),
                            ("freeze", 3, "freeze: no frame for 1 s")]:
        r = scenario(module_tests, work, "hostile_end", [how], {"PORT_STALL_SECONDS": "1"})
        lines = [l for l in r.stderr.splitlines() if l.startswith("[rules]")]
        want = "[rules] gameplay pack hostile-pack was on when the run ended (%s)" % what
        if r.returncode != code or lines != [want]:
            fail("hostile_end %s: exit %d, [rules] lines %r\n%s" % (how, r.returncode, lines, r.stderr))
        print("ok end by " + how)


def leb5(value):
    """A 32-bit number as the five LEB bytes of an i32.const."""
    return bytes([((value >> (7 * k)) & 0x7F) | 0x80 for k in range(4)] + [(value >> 28) & 0x7F])


def disc_path_stop(setup, game, make_zip, work, iso, module):
    """A taken pack whose start code wrote over the disc folder's name: the archive stop names it.
    The name's address comes from a dump of a boot where the module, still holding its marker for
    the address, is refused (its store lands outside memory)."""
    save = os.path.join(work, "save")
    command = gp.install(setup, game, gp.make_rules_zip(make_zip, work, "pack", module), save)
    dump = os.path.join(work, "disc_path.mem")
    r = gp.run_game(command, iso, {"PORT_BOOT_MEMDUMP": dump, "PORT_BOOT_FRAMES": "1"})
    memory = open(dump, "rb").read()
    name = memory.find(b"\0iso:/PS2\0")
    if r.returncode != 1 or name < 0:
        fail("disc_path: exit %d, the disc folder's name %s in the dump:\n%s" % (
            r.returncode, "not found" if name < 0 else "found", r.stderr))
    rules = open(module, "rb").read()
    marker = leb5(0x7A11E0D1)
    if rules.count(marker) != 1:
        fail("disc_path: the module holds its marker %d times" % rules.count(marker))
    patched = os.path.join(work, "disc_path_patched.wasm")
    with open(patched, "wb") as f:
        f.write(rules.replace(marker, leb5(name + 1)))
    command = gp.install(setup, game, gp.make_rules_zip(make_zip, work, "pack", patched), save)
    r = gp.run_game(command, iso, {"PORT_BOOT_FRAMES": "300"})
    if r.returncode != 2:
        fail("disc_path: exit %d, not the disc stop's 2:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
    gp.expect(r.stderr, r"^\[load\] cannot open entry \d+ of AFS\d\d\.AFS: the disc copy is damaged or incomplete; "
              r"gameplay pack %s was enabled: starting the game without it tells whether the disc is at fault$"
              % re.escape(gp.PACK_WORDS), "disc_path")
    print("ok disc_path")


def report_of_stop(module_tests, work, case, message):
    save = os.path.join(work, "report_" + case)
    shutil.rmtree(save, ignore_errors=True)
    enable_packs(save, ["hostile-pack", "skins"])
    env = {"PATH": os.environ.get("PATH", ""), "PORT_HEADLESS": "1", "PORT_NO_DIALOG": "1", "PORT_SAVE_DIR": save}
    # The timeout only turns a hang into a failure.
    r = subprocess.run([module_tests, "hostile_hook", case], env=env, capture_output=True, text=True, timeout=240)
    if r.returncode != 134:
        fail("hostile_hook %s: exit %d\n%s\n%s" % (case, r.returncode, r.stdout, r.stderr))
    folders = os.listdir(os.path.join(save, "reports"))
    if len(folders) != 1:
        fail("hostile_hook %s: report folders %r" % (case, folders))
    text = open(os.path.join(save, "reports", folders[0], "report.txt")).read()
    gp.expect(r.stderr, "^%s$" % message, "standard error of " + case)
    # Said once: the "[rules]" line names the pack, the call and the trap, with no host line on it.
    if len(re.findall("^%s$" % message, r.stderr, re.M)) != 1 or \
            re.search(r"^\[host\] (wasm trap|guest stack overflow|guest called abort)", r.stderr, re.M):
        fail("hostile_hook %s: the stop is said twice\n%s" % (case, r.stderr))
    if "freeze" in r.stderr:
        fail("hostile_hook %s: a freeze line\n%s" % (case, r.stderr))
    gp.expect(text, "^message: %s$" % message, "report.txt of " + case)
    gp.expect(text, "^packs enabled: hostile-pack, skins$", "report.txt of " + case)
    gp.expect(text, r"^cause: gameplay pack Hostile pack \(hostile-pack\), whose rule code was running: turn it off to "
              "play without it$", "report.txt of " + case)
    if "disc" in text:
        fail("hostile_hook %s: the report speaks of the disc\n%s" % (case, text))
    # The launcher's Plugins line reads the stop from here.
    with open(os.path.join(save, "plugin-status.json")) as f:
        packs = json.load(f)["packs"]
    if [p["id"] for p in packs] != ["hostile-pack"] or packs[0]["state"] != "stopped" or \
            not re.search(r" \(hook [^()]+\)$", packs[0]["reason"]) or packs[0]["reason"].startswith("trap: "):
        fail("hostile_hook %s: plugin-status.json %r" % (case, packs))
    print("ok report of " + case)


if __name__ == "__main__":
    main()
