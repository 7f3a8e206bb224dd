#!/usr/bin/env python3
"""The saves follow the gameplay pack the game took: a boot whose one pack is refused before any of
its rule code ran is a boot without a pack, and one whose start code ran is a boot with it.

    refused_pack_saves_run.py GAME IMAGE RULES_DIR WORKDIR ROW

Every boot plays headless to a short frame limit on the synthetic disc, with a system.sav the
player's own bytes damaged: the boot keeps it aside and writes a fresh one, a change the save layer
keeps while a pack is loaded.

ROW:
  not_wasm         p1's rules.wasm holds no WebAssembly module
  fifo             p1's rules.wasm is a FIFO
  not_side_module  p1's rules.wasm is a module of no side-module kind (the bare header)
      Each: p1 refused, no "[saves] ... is loaded" line and no before-packs; the next boot, with a
      good pack (RULES_DIR/hooks.wasm), keeps its change in the folder's only point, listed as the
      saves from before any pack.
  start_code_ran   p1 is RULES_DIR/start_trap.wasm, whose start code runs and traps: refused, and
      still a boot with p1, whose change is kept in a point of p1.
"""
import json
import os
import re
import shutil
import subprocess
import sys

FRAMES = "30"
KEEP = "before-packs"
NOT_SIDE_MODULE = b"\0asm\x01\0\0\0"
REFUSED_BEFORE_CODE = ("not_wasm", "fifo", "not_side_module")


class Failure(Exception):
    pass


def expect(cond, what, log=""):
    if not cond:
        raise Failure(what + ("\n--- the run's log\n" + log[-3000:] if log else ""))


def place_pack(save, pack_id, rules):
    """PACK_ID in the plugins folder with RULES (bytes, or None for a FIFO) as its rules.wasm."""
    folder = os.path.join(save, "plugins", pack_id)
    os.makedirs(folder)
    with open(os.path.join(folder, "plugin.json"), "w") as f:
        json.dump({"format": 1, "game": "QXPT-90417", "id": pack_id, "name": pack_id.upper(), "version": "1",
                   "kind": "gameplay", "gameplay": {"rules": "rules.wasm"}}, f)
    path = os.path.join(folder, "rules.wasm")
    if rules is None:
        os.mkfifo(path)
    else:
        with open(path, "wb") as f:
            f.write(rules)


def boot(game, image, save, enabled, damaged):
    """A boot with ENABLED on and system.sav holding DAMAGED: its standard error."""
    with open(os.path.join(save, "plugins.json"), "w") as f:
        json.dump({"format": 1, "enabled": [enabled]}, f)
    with open(os.path.join(save, "system.sav"), "wb") as f:
        f.write(damaged)
    env = {"PATH": os.environ.get("PATH", ""), "HOME": os.path.dirname(save), "PORT_DISC_IMAGE": image,
           "PORT_HEADLESS": "1", "PORT_NO_DIALOG": "1", "PORT_NO_PACE": "1", "PORT_SAVE_FLOW": "file",
           "PORT_SAVE_DIR": save, "PORT_BOOT_FRAMES": FRAMES, "PORT_NO_REPORTS": "1"}
    r = subprocess.run([game], env=env, cwd=os.path.dirname(save), capture_output=True, text=True,
                       errors="replace", timeout=240)
    log = r.stdout + r.stderr
    expect(r.returncode == 1, "exit %d, not the frame limit's 1" % r.returncode, log)
    expect(re.search(r"^\[save\] .*/system\.sav: damaged \(short\), kept as .*/system\.sav\.bad\d*$", r.stderr, re.M),
           "the boot did not keep the damaged system.sav aside", log)
    return r.stderr


def points(game, save):
    r = subprocess.run([game, "--restore-points", "--save", save], capture_output=True, text=True, timeout=60,
                       env={"PATH": os.environ.get("PATH", ""), "HOME": os.path.dirname(save)})
    expect(r.returncode == 0, "--restore-points exit %d" % r.returncode, r.stdout + r.stderr)
    return re.findall(r"^\[saves\] point \d+ \([0-9_-]+\): .*$", r.stdout, re.M)


def kept_line(pack_id):
    return re.compile(r"^\[saves\] system\.sav (replaced|written|renamed) while gameplay pack %s is loaded: the "
                      r"boot's copy is kept in %s/store/[0-9a-f]{64}, " % (re.escape(pack_id), KEEP), re.M)


def main(argv):
    game, image, rules_dir, work, row = argv[1:6]
    save = os.path.join(work, "save")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(save)
    if row in REFUSED_BEFORE_CODE:
        rules = {"not_wasm": b"no WebAssembly module at all\n", "fifo": None, "not_side_module": NOT_SIDE_MODULE}[row]
        place_pack(save, "p1", rules)
        err = boot(game, image, save, "p1", b"the player's own bytes")
        expect(re.search(r"^plugins: p1 refused: ", err, re.M), "p1 was not refused", err)
        expect(" is loaded" not in err, "a [saves] line for a pack the boot refused", err)
        expect(not os.path.exists(os.path.join(save, KEEP)), "the refused pack's boot kept copies", err)

        with open(os.path.join(rules_dir, "hooks.wasm"), "rb") as f:
            place_pack(save, "good", f.read())
        err = boot(game, image, save, "good", b"the player's later bytes")
        expect(re.search(r"^plugins: good 1 \(gameplay\)", err, re.M), "the good pack was not taken", err)
        expect(kept_line("good").search(err), "the good pack's boot kept no system.sav", err)
        listed = points(game, save)
        expect(len(listed) == 1 and "start of a boot with gameplay pack good, " in listed[0]
               and listed[0].endswith("; your saves from before any pack"),
               "the good pack's point is not the folder's first, from before any pack:\n" + "\n".join(listed))
    elif row == "start_code_ran":
        with open(os.path.join(rules_dir, "start_trap.wasm"), "rb") as f:
            place_pack(save, "p1", f.read())
        err = boot(game, image, save, "p1", b"the player's own bytes")
        expect(re.search(r"^plugins: p1 refused: start code trapped: ", err, re.M), "p1's start code did not trap", err)
        expect(kept_line("p1").search(err), "the boot of a pack whose start code ran kept nothing", err)
        listed = points(game, save)
        expect(len(listed) == 1 and "start of a boot with gameplay pack p1, " in listed[0],
               "no point of p1's boot:\n" + "\n".join(listed))
    else:
        raise Failure("no row " + row)
    print("ok")


if __name__ == "__main__":
    try:
        main(sys.argv)
    except Failure as e:
        print("FAIL: %s" % e)
        sys.exit(1)
