#!/usr/bin/env python3
"""The player's save files against a pack that plants save routines into a game function pointer
the game's own code calls: whatever the routine writes over, every file the save folder held before
the pack's boots is back byte for byte after the restore docs/saves.md names.

    pack_saves_run.py GAME MODULE IMAGE RULES_DIR WORKDIR ROW     MODULE: the built game module (vexa.wasm)

ROW names one of the rows below, each a test of its own with a work folder of its own.

A first run without a pack plays to the first hit and leaves the system data; the player's replay,
network file and a numbered data file are put beside it. Then, for each row, save_planter.wasm (its
start code plants the row's routine into every binding of a game routine of its type, with both
slots read from the built game module's function table) plays the same road, once, twice or
seventeen times: the game's own calls run the routine outside rule code. Each boot is a restore point; restoring the
point before the first boot gives every file back, the point that restore made undoes it, a
restore while a game runs on the folder is refused, seventeen boots leave the player's first
bytes in the oldest point, and a point edited by hand to reach outside the folder or into the kept
copies is refused file by file, touching nothing. A boot without a pack keeps nothing.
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
from main_road_run import Game  # noqa: E402
from pad_pipe_run import Failure  # noqa: E402
from rules_fight_run import PACK, fight  # noqa: E402

VICTIM, PLANTED = (struct.pack("<I", 0x5A7E0001 + i) for i in range(2))
KEEP = "before-packs"
RUNNING = "[saves] the game is running on this save folder: quit it first"
POINTS_MAX = 16  # the most points docs/saves.md says are kept
# Each row, by its name: the game routine whose bindings are planted, the routine planted there (of
# its type), the boots with the pack, the files its calls must have made the keeper keep, and those
# whose bytes must differ after the boots.
ROWS = {
    # The CPU's random draws run the replay screen's save step, which writes the replay being
    # recorded over the player's replay0.sav.
    "replay_written": ("Rnd", "gr_save_func", 2, ["replay0.sav"], ["replay0.sav"]),
    # One boot past the bound on the points: the oldest point, the only one holding the player's
    # replay0.sav from before the pack, stays listed, and restoring it gives the replay back.
    "points_past_their_bound": ("Rnd", "gr_save_func", POINTS_MAX + 1, ["replay0.sav"], ["replay0.sav"]),
    # The CPU's random draws run the autosave, which writes the system data it loaded.
    "autosave": ("Rnd", "AutoSave", 1, ["system.sav"], []),
    # The colour set-up formats a memory card: the card's folder is made, and no file is touched.
    "card_format": ("Pl_color_set", "ps2McFormat", 1, [], []),
}


def expect(cond, what, log=None):
    if not cond:
        raise Failure(what + ("\n--- the run's log, its end:\n" + log[-3000:] if log is not None else ""))


def read_table(module):
    names, slots, _, _, types = check_function_table.read_module(module)
    return {names.get(f): (s, types.get(f)) for s, f in slots}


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


def saves_of(files):
    """The save files among a folder's files (not the packs' list or the game's verdicts on them)."""
    return {n: b for n, b in files.items() if n.endswith(".sav") or n.startswith("mc")}


def saves_step(game, save, args, by_option=True):
    """The player's way (--save, no PORT_ variable) or the harness's (PORT_SAVE_DIR)."""
    env = {"PATH": os.environ.get("PATH", ""), "HOME": os.path.dirname(save)}
    args = [game] + args
    if by_option:
        args += ["--save", save]
    else:
        env.update({"PORT_SAVE_DIR": save, "PORT_HEADLESS": "1"})
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=60)


def points(game, save):
    r = saves_step(game, save, ["--restore-points"])
    expect(r.returncode == 0, "--restore-points exit %d\n%s%s" % (r.returncode, r.stdout, r.stderr))
    return re.findall(r"^\[saves\] point (\d+) \(([0-9_-]+)\): [0-9-]+ [0-9:]+ UTC, (.*), (\d+) files? differs? from "
                      r"the folder now(?: \(\d+ cannot be put back\))?"
                      r"(?:; your saves (?:from before any pack|as you last played without a pack))?$",
                      r.stdout, re.M)


def restore(game, save, n, wanted, what, by_option=True):
    """Restores point N (a number or a name): the folder's saves must then be WANTED byte for byte."""
    r = saves_step(game, save, ["--restore-saves", str(n)], by_option)
    expect(r.returncode == 0, "%s: restore of point %s exit %d\n%s%s" % (what, n, r.returncode, r.stdout, r.stderr))
    expect(re.search(r"^\[saves\] the restore point of [0-9-]+ [0-9:]+ UTC \([0-9_-]+\) is restored in %s: \d+ files? "
                     r"put back, \d+ set aside(; vexa-game --restore-saves [0-9_-]+ undoes it)?$" % re.escape(save),
                     r.stdout, re.M),
           "%s: no closing line\n%s" % (what, r.stdout))
    now = saves_of(folder_files(save))
    for name in sorted(set(now) | set(wanted)):
        expect(now.get(name) == wanted.get(name), "%s: %s is not as point %s found it after the restore\n%s"
               % (what, name, n, r.stdout))
    return r.stdout


def refused_beside_a_game(game, image, work, tag, save):
    """A restore while a game (without a pack) runs on the folder: refused, nothing changed."""
    before = folder_files(save)
    g = Game(game, image, work, tag, 600, extra_env={"PORT_SAVE_DIR": save})
    try:
        r = saves_step(game, save, ["--restore-saves", "1"])
    finally:
        g.end()
    expect(r.returncode == 1 and r.stdout.strip().splitlines()[-1:] == [RUNNING],
           "a restore beside a running game: exit %d\n%s%s" % (r.returncode, r.stdout, r.stderr))
    expect(saves_of(folder_files(save)) == saves_of(before), "a refused restore changed the folder")


def hostile_point(game, work, save):
    """A point edited by hand: a name through a link the player made to a folder outside, a name
    outside the folder, and one whose NUL would end it as "before-packs": each is refused, nothing
    outside is read or changed, no stored copy goes, and the point is taken away again."""
    outside = os.path.join(work, "outside")
    os.makedirs(outside, exist_ok=True)
    with open(os.path.join(outside, "victim.sav"), "wb") as f:
        f.write(b"outside bytes")
    link = os.path.join(save, "link")
    os.symlink(outside, link)
    store = os.path.join(save, KEEP, "store")
    stored = sorted(os.listdir(store))
    point = os.path.join(save, KEEP, "2030-01-01_000000")
    os.makedirs(point)
    with open(os.path.join(point, "point.txt"), "w") as f:
        f.write("vexa restore point 2\nkind boot\npack evil\n" +
                "".join("file\t%s\t%s\t-\t-\n" % (d, n) for d, n in (
                    (stored[0], "link/victim.sav"), ("absent", "link/new.sav"), (stored[0], "../outside/x.sav"),
                    ("absent", "before-packs\\x00/store/" + stored[0]))))
    seen = {n: os.stat(os.path.join(outside, n)) for n in os.listdir(outside)}
    files = folder_files(save)
    r = saves_step(game, save, ["--restore-saves", "2030-01-01_000000"])
    expect(r.returncode == 1 and r.stdout.count(" is left alone: ") == 4,
           "a hostile point: exit %d\n%s%s" % (r.returncode, r.stdout, r.stderr))
    expect({n: os.stat(os.path.join(outside, n)) for n in os.listdir(outside)} == seen,
           "a hostile point's restore touched a file outside the save folder\n" + r.stdout)
    expect(open(os.path.join(outside, "victim.sav"), "rb").read() == b"outside bytes", "the outside file changed")
    expect(sorted(os.listdir(store)) == stored, "a hostile point's restore changed the store\n" + r.stdout)
    expect(folder_files(save) == files, "a hostile point's restore changed the folder\n" + r.stdout)
    shutil.rmtree(point)
    os.remove(link)


def planted_row(game, image, work, table, planter, victim, routine, boots, kept, changed_wanted):
    """One row: the road without a pack, then BOOTS with the planted routine, then the restores."""
    for name in (victim, routine):
        expect(name in table, "%s has no slot in the built module's table" % name)
    expect(table[victim][1] == table[routine][1], "%s (%s) and %s (%s) differ in type"
           % (victim, table[victim][1], routine, table[routine][1]))
    tag = "plant-%s-%d" % (routine, boots)
    save = os.path.join(work, tag + "-save")
    _, log, _ = fight(game, image, work, tag, None, hits_wanted=1)
    expect(os.path.exists(os.path.join(save, "system.sav")), "the run without a pack left no system.sav", log)
    player_files(save)
    before = saves_of(folder_files(save))
    expect(not os.path.exists(os.path.join(save, KEEP)), "a run without a pack kept copies", log)
    rules = os.path.join(work, routine + ".wasm")
    with open(rules, "wb") as f:
        f.write(planter.replace(VICTIM, struct.pack("<I", table[victim][0]))
                .replace(PLANTED, struct.pack("<I", table[routine][0])))
    for boot in range(boots):
        _, log, status = fight(game, image, work, tag, rules, hits_wanted=1)
        expect(re.search(r"^\[boot\] gameplay plugin %s, rules rules.wasm" % PACK, log, re.M),
               "%s: the pack was not taken" % routine, log)
        for name in kept:
            expect(re.search(r"^\[saves\] %s (removed|replaced|written|renamed) while gameplay pack %s is "
                             r"loaded: the boot's copy is kept in %s/store/[0-9a-f]{64}, in the restore point "
                             r"of [0-9-]+ [0-9:]+ UTC \(vexa-game --restore-saves [0-9_-]+ puts it back\)$"
                             % (re.escape(name), PACK, KEEP),
                             log, re.M),
                   "%s, boot %d: no line keeping %s" % (routine, boot + 1, name), log)
    after = saves_of(folder_files(save))
    changed = sorted(n for n, data in before.items() if after.get(n) != data)
    expect(set(changed_wanted) <= set(changed), "%s: changed only %r" % (routine, changed), log)
    if not kept:
        # What ran changed nothing of the player's: nothing to keep, and the run shows it ran.
        expect(not os.path.exists(os.path.join(save, KEEP, "store")), "%s: copies kept" % routine, log)
        expect(any(re.match(r"mc\d$", n) for n in os.listdir(save)), "%s: no card folder made" % routine, log)
        expect(all(after.get(n) == data for n, data in before.items()), "%s: the player's files changed"
               % routine, log)
        print("%s through %s: the card folder made, the player's files untouched" % (routine, victim))
        return
    listed = points(game, save)
    expect([(n, what) for n, _, what, _ in listed] ==
           [(str(k + 1), "start of a boot with gameplay pack " + PACK) for k in range(min(boots, POINTS_MAX))],
           "%s: the points %r" % (routine, listed))
    # A word that is no point's number nor name restores nothing.
    for word in ("abc", "1x", "0"):
        r = saves_step(game, save, ["--restore-saves", word])
        expect(r.returncode == 1 and r.stdout == "[saves] %s is no restore point: give its number (1 is the "
               "newest) or its name, as vexa-game --restore-points lists them\n" % word,
               "--restore-saves %s: exit %d\n%s%s" % (word, r.returncode, r.stdout, r.stderr))
        expect(saves_of(folder_files(save)) == after, "--restore-saves %s changed the folder" % word)
    if boots > 1:
        refused_beside_a_game(game, image, work, tag + "-beside", save)
        hostile_point(game, work, save)
    # The point before the first boot, by its name, then the point that restore made, which undoes it.
    restore(game, save, listed[-1][1], before, routine)
    restore(game, save, 1, after, routine + " undone", by_option=False)
    out = restore(game, save, 1, before, routine + " again")
    print("%s through %s, %d boots: changed %s; exit %s; restored %s\n%s" % (
        routine, victim, boots, changed, status, sorted(before), out.strip()))


def main():
    game, module, image, rules_dir, work = map(os.path.abspath, sys.argv[1:6])
    row = sys.argv[6] if len(sys.argv) > 6 else ""
    if row not in ROWS:
        print("FAIL the row %r is none of %s" % (row, ", ".join(ROWS)))
        return 1
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    table = read_table(module)
    planter = open(os.path.join(rules_dir, "save_planter.wasm"), "rb").read()
    try:
        for marker in (VICTIM, PLANTED):
            expect(planter.count(marker) == 1, "save_planter.wasm holds a marker %d times" % planter.count(marker))
        planted_row(game, image, work, table, planter, *ROWS[row])
    except Failure as e:
        print("FAIL %s" % e)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
