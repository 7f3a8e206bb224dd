#!/usr/bin/env python3
"""The player's save files against a pack that plants save routines into a game function pointer
the game's own code calls in a fight: whatever the routine removes or writes, every file the
save folder held when the run began is back byte for byte after the one step the README names.

    pack_saves_run.py GAME MODULE IMAGE RULES_DIR WORKDIR     MODULE: the built game module (vexa.wasm)

A first run without a pack plays to the first hit and leaves the system data; the player's replay,
network file and a numbered data file are put beside it (the edits live in the system data). Then,
for each row, save_planter.wasm (its start code plants the row's routine into every binding of a
game routine of its type, the CPU's random routine or the fighters' colour set-up, with both slots
read from the built game module's function table) plays the same road: the game's own calls run the
routine outside rule code, removing, writing and formatting. The run must name the pack and
each file it kept; after `vexa-game --restore-saves` the folder holds every file as before, and
a second restore says there is nothing left. A boot without a pack keeps nothing.
"""
import os
import re
import shutil
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
sys.path.insert(0, HERE)
import check_function_table  # noqa: E402
from pad_pipe_run import Failure  # noqa: E402
from rules_fight_run import PACK, fight  # noqa: E402

VICTIM, PLANTED = (struct.pack("<I", 0x5A7E0001 + i) for i in range(2))
KEEP = "before-packs"
# Each row: the game routine whose bindings are planted, the routine planted there (of its type),
# the files its calls must have made the keeper copy, and those whose bytes must differ after the
# run (the autosave writes the system data it loaded, the same bytes: its row shows the copy and
# the write, the reset's row that the restore brings files back).
ROWS = [
    # The CPU's random draws run the options page's save reset: it removes every save kind's file
    # and writes a fresh system data.
    ("Rnd", "port_save_reset", ["replay0.sav", "network.sav", "data26.sav", "system.sav"],
     ["replay0.sav", "network.sav", "data26.sav"]),
    # ... the autosave, which writes the system data.
    ("Rnd", "AutoSave", ["system.sav"], []),
    # The fighters' colour set-up formats a memory card: the card's folder is made, and no file of
    # the player's is touched.
    ("Pl_color_set", "ps2McFormat", [], []),
]


def expect(cond, what, log=None):
    if not cond:
        raise Failure(what + ("\n--- the run's log, its end:\n" + log[-3000:] if log is not None else ""))


def slots_by_name(module):
    names, slots, _, _, _ = check_function_table.read_module(module)
    return {names.get(f): s for s, f in slots}


def player_files(save):
    """The player's files beside the first run's system.sav: contents no two share."""
    files = {"system.sav": open(os.path.join(save, "system.sav"), "rb").read()}
    for name, size, seed in (("replay0.sav", 14720, 7), ("network.sav", 3540, 11), ("data26.sav", 1024, 13)):
        data = bytes((i * seed + size) & 0xFF for i in range(size))
        with open(os.path.join(save, name), "wb") as f:
            f.write(data)
        files[name] = data
    return files


def folder_files(save):
    out = {}
    for root, dirs, names in os.walk(save):
        dirs[:] = [d for d in dirs if d not in ("reports", KEEP)]
        for n in names:
            path = os.path.join(root, n)
            out[os.path.relpath(path, save)] = open(path, "rb").read()
    return out


def restore(game, save, by_option):
    """The player's way (--save, no PORT_ variable) or the harness's (PORT_SAVE_DIR)."""
    env = {"PATH": os.environ.get("PATH", ""), "HOME": os.path.dirname(save)}
    args = [game, "--restore-saves"]
    if by_option:
        args += ["--save", save]
    else:
        env.update({"PORT_SAVE_DIR": save, "PORT_HEADLESS": "1"})
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=60)


def main():
    game, module, image, rules_dir, work = map(os.path.abspath, sys.argv[1:6])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    slots = slots_by_name(module)
    planter = open(os.path.join(rules_dir, "save_planter.wasm"), "rb").read()
    try:
        for marker in (VICTIM, PLANTED):
            expect(planter.count(marker) == 1, "save_planter.wasm holds a marker %d times" % planter.count(marker))
        for victim, routine, kept, changed_wanted in ROWS:
            expect(victim in slots, "%s has no slot in the built module's table" % victim)
            if routine not in slots:
                # No pointer can lead to a routine without a slot: nothing to plant.
                print("%s has no slot in the built module's table: no pack can plant it" % routine)
                continue
            tag = "plant-" + routine
            save = os.path.join(work, tag + "-save")
            # The player's files: the first run's system data, and the rest beside it.
            _, log, _ = fight(game, image, work, tag, None, hits_wanted=1)
            expect(os.path.exists(os.path.join(save, "system.sav")), "the run without a pack left no system.sav", log)
            before = player_files(save)
            expect(not os.path.exists(os.path.join(save, KEEP)), "a run without a pack kept copies", log)
            rules = os.path.join(work, routine + ".wasm")
            with open(rules, "wb") as f:
                f.write(planter.replace(VICTIM, struct.pack("<I", slots[victim]))
                        .replace(PLANTED, struct.pack("<I", slots[routine])))
            _, log, status = fight(game, image, work, tag, rules, hits_wanted=1)
            expect(re.search(r"^\[boot\] gameplay plugin %s, rules rules.wasm" % PACK, log, re.M),
                   "%s: the pack was not taken" % routine, log)
            for name in kept:
                expect(re.search(r"^\[saves\] %s (removed|replaced|written|renamed) while gameplay pack %s is loaded: "
                                 r"the boot's copy is kept in %s/[0-9_-]+/%s \(vexa-game --restore-saves puts it "
                                 r"back\)$" % (re.escape(name), PACK, KEEP, re.escape(name)), log, re.M),
                       "%s: no line keeping %s" % (routine, name), log)
            changed = [n for n, data in before.items() if folder_files(save).get(n) != data]
            expect(set(changed_wanted) <= set(changed), "%s: changed only %r" % (routine, changed), log)
            if not kept:
                # What ran changed nothing of the player's: nothing to keep, and the run shows it ran.
                expect(not os.path.exists(os.path.join(save, KEEP)), "%s: copies kept" % routine, log)
                expect(any(re.match(r"mc\d$", n) for n in os.listdir(save)), "%s: no card folder made" % routine, log)
                now = folder_files(save)
                expect(all(now.get(n) == data for n, data in before.items()), "%s: the player's files changed" % routine,
                       log)
                print("%s through %s: the card folder made, the player's files untouched" % (routine, victim))
                continue
            boots = os.listdir(os.path.join(save, KEEP))
            expect(len(boots) == 1, "%s: boot folders %r" % (routine, boots))
            for name in kept:
                copy = os.path.join(save, KEEP, boots[0], name)
                expect(open(copy, "rb").read() == before[name], "%s: the kept %s is not the boot's" % (routine, name))
            r = restore(game, save, by_option=True)
            expect(r.returncode == 0, "%s: restore exit %d\n%s%s" % (routine, r.returncode, r.stdout, r.stderr))
            now = folder_files(save)
            for name, data in before.items():
                expect(now.get(name) == data, "%s: %s is not back as it was after the restore\n%s" % (routine, name,
                                                                                                        r.stdout))
            expect(not os.path.exists(os.path.join(save, KEEP)), "%s: the restore left copies" % routine)
            again = restore(game, save, by_option=False)
            expect(again.returncode == 0 and "nothing to restore" in again.stdout,
                   "%s: a second restore: %s%s" % (routine, again.stdout, again.stderr))
            print("%s through %s: changed %s; exit %s; restored %s" % (routine, victim, sorted(changed), status,
                                                                     sorted(before)))
    except Failure as e:
        print("FAIL %s" % e)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
