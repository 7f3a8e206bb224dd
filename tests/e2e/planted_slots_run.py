#!/usr/bin/env python3
"""Rule code plants each routine of the port's runtime that keeps a slot in the built game module's
function table, of a type the game calls through a pointer every frame (void() in the main loop's
scene table and the transfer list, void(int32_t) in the screen move table), from start code and
from a hook. The run goes on, or stops with a line that names the pack; it never ends 0, 1 or 3
without one.

usage: planted_slots_run.py CHECK MODULE KEPT DENIED SETUP GAME DISC_ROOT MODULE_TESTS WORK -- ARGUMENT...

CHECK is tools/check_function_table.py, run on MODULE (vexa.wasm) with KEPT, DENIED and the
ARGUMENTs (the registry files, --objects) to list the table. Start code: a pack per routine, booted by vexa-game for 90
frames. A hook: the test module's planted_slot scenario, which has the game call the pointer
inside the rule call and again after it.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gameplay_pack_run as gp  # noqa: E402

PLANTED_TYPES = (":v", "i:v")
# The routines that stop the run or free memory, which must be among those tried.
MUST = ("port_title_entry_hash_check", "port_signal_report", "port_free_entry")
FRAMES = 90


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def kept_entries(check, module, kept, denied, registry, work):
    listing = os.path.join(work, "listing.txt")
    r = subprocess.run([sys.executable, check, module, kept] + registry + ["--denied", denied, "--listing", listing],
                       capture_output=True, text=True)
    if r.returncode != 0:
        fail("the table check: %s" % r.stderr)
    out = []
    for line in open(listing).read().splitlines():
        slot, kind, type_, name = line.split(" ", 3)
        if kind in ("runtime", "denied") and type_ in PLANTED_TYPES:
            out.append((int(slot), type_, name))
    return out


def refusal(text, pack):
    """The line of a place's refusal naming the pack, or ""."""
    m = re.search(r"^\[rules\] %s: .* refused: it was reached .*$" % re.escape(pack), text, re.M)
    return m.group(0) if m else ""


def judge(what, rc, text, pack):
    """The run went on to its end, or stopped with a line naming the pack."""
    named = re.search(r"^\[rules\] %s: .*$" % re.escape(pack), text, re.M)
    if not named:
        fail("%s: exit %d without a line naming the pack:\n%s" % (what, rc, text[-3000:]))
    return named.group(0)


def main():
    split = sys.argv.index("--")
    check, module, kept, denied, setup, game, disc_root, module_tests, work = map(os.path.abspath, sys.argv[1:split])
    registry = sys.argv[split + 1:]
    os.makedirs(work, exist_ok=True)
    entries = kept_entries(check, module, kept, denied, registry, work)
    names = [n for _, _, n in entries]
    for n in MUST:
        if n not in names:
            fail("%s keeps no slot of a planted type: %s" % (n, names))
    env = {"PATH": os.environ.get("PATH", ""), "PORT_HEADLESS": "1", "PORT_NO_DIALOG": "1", "PORT_NO_REPORTS": "1"}

    # From a hook, in the test module's process.
    for _, type_, name in entries:
        r = subprocess.run([module_tests, "planted_slot", name], env=env, capture_output=True, text=True,
                           errors="replace", timeout=120)
        text = r.stdout + r.stderr
        if "planted_slot: no row for" in text:
            fail("the planted_slot scenario has no row for %s, which keeps a slot" % name)
        # A routine that would end the run or free memory was reached, and refused.
        line = refusal(text, "planted-pack")
        if name in MUST and not line:
            fail("hook %s: exit %d without the refusal's line:\n%s" % (name, r.returncode, text[-3000:]))
        if ("planted_slot: %s went on" % name) in r.stdout and r.returncode == 0:
            print("hook %s: went on %s" % (name, line))
            continue
        line = judge("hook " + name, r.returncode, text, "planted-pack")
        print("hook %s: exit %d, %s" % (name, r.returncode, line))

    # From start code, in vexa-game.
    modules = os.path.join(work, "modules")
    os.makedirs(modules, exist_ok=True)
    r = subprocess.run([module_tests, "write_planted_packs", modules] + ["%s:%d" % (t, s) for s, t, _ in entries],
                       env=env, capture_output=True, text=True)
    if r.returncode != 0:
        fail("write_planted_packs: %s %s" % (r.stdout, r.stderr))
    iso = os.path.join(disc_root, "synth.iso")
    for slot, type_, name in entries:
        save = os.path.join(work, "save")
        command = gp.place_rules_pack(setup, game, os.path.join(modules, "planted_%d.wasm" % slot), save)
        r = gp.run_game(command, iso, {"PORT_BOOT_FRAMES": str(FRAMES)})
        text = r.stdout + r.stderr
        if "[boot] gameplay plugin" not in r.stdout:
            fail("start %s: the pack was not taken:\n%s" % (name, text[-3000:]))
        reached = "[boot] stopped at frame %d (frame limit)" % FRAMES in r.stdout
        line = refusal(text, gp.PACK_ID)
        if name in MUST and not line:
            fail("start %s: exit %d without the refusal's line:\n%s" % (name, r.returncode, text[-3000:]))
        if r.returncode == 1 and reached:
            print("start %s: went on to frame %d %s" % (name, FRAMES, line))
            continue
        line = judge("start " + name, r.returncode, text, gp.PACK_ID)
        print("start %s: exit %d, %s" % (name, r.returncode, line))
    print("planted slots: %d routines from start code and from a hook" % len(entries))


if __name__ == "__main__":
    main()
