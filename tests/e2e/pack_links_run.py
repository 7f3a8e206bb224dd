#!/usr/bin/env python3
"""A gameplay pack holding a symbolic link: the launcher's import of its folder refuses it by the
link's path, and put into the plugins folder by hand, the game refuses it at boot by the same path
in the same words, before any file of the pack is opened, and boots on the disc's own entries to
its frame limit. The same pack without the link is taken.

usage: pack_links_run.py SETUP GAME DISC_ROOT WORK CASE

CASE: file_link (the replaced entry's file a link to a copy of it outside the pack), folder_link
(the archive folder a link to a folder outside holding it), dangling (a notes file linking to
nothing), pack_link (the pack's folder in the plugins folder is itself a link to the pack: the game
alone, since the launcher imports the folder a link names), deep (no link, but folders nested one
deeper than a pack is looked through for links: refused by both, the game by where it stopped),
none (no link: taken).
"""
import json
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gameplay_pack_run as gp  # noqa: E402  (the launcher's setup and the game run)

FOLDER = "afs%02d" % gp.ARCHIVE
ENTRY_FILE = "%s/%d.bin" % (FOLDER, gp.ENTRY)
WORDS = " is a symbolic link: a plugin holds its own files and folders, not links to them"
# The link each case puts into the pack, as a path in it, and what it names outside the pack.
LINKS = {"file_link": (ENTRY_FILE, ENTRY_FILE), "folder_link": (FOLDER, FOLDER), "dangling": ("notes/readme.txt", "none.txt"),
         "pack_link": None, "deep": None, "none": None}
DEEP = "/".join(["d"] * 65)


def make_pack(work, case, entry):
    """The pack's folder under WORK, its link (when the case has one) pointing into the case's outside folder."""
    pack = os.path.join(work, case + "_pack")
    shutil.rmtree(pack, ignore_errors=True)
    manifest = {"format": 1, "game": "QXPT-90417", "id": gp.PACK_ID, "name": "E2E pack", "version": gp.VERSION,
                "kind": "gameplay", "gameplay": {"afs": [{"archive": gp.ARCHIVE, "dir": FOLDER, "entries": [gp.ENTRY]}]}}
    os.makedirs(os.path.join(pack, FOLDER))
    with open(os.path.join(pack, "plugin.json"), "w") as f:
        json.dump(manifest, f)
    outside = os.path.join(work, case + "_outside")
    shutil.rmtree(outside, ignore_errors=True)
    os.makedirs(os.path.join(outside, FOLDER))
    for folder in (os.path.join(pack, FOLDER), os.path.join(outside, FOLDER)):
        with open(os.path.join(folder, "%d.bin" % gp.ENTRY), "wb") as f:
            f.write(entry)
    if case == "deep":
        os.makedirs(os.path.join(pack, DEEP))
    if LINKS[case]:
        link, target = LINKS[case]
        path = os.path.join(pack, link)
        if os.path.isdir(path):
            shutil.rmtree(path)
        elif os.path.exists(path):
            os.remove(path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        os.symlink(os.path.join(outside, target), path)
    return pack


def setup_run(setup, args):
    return subprocess.run([setup] + args, capture_output=True, text=True)


def main():
    setup, game, disc_root, work = map(os.path.abspath, sys.argv[1:5])
    case = sys.argv[5]
    os.makedirs(work, exist_ok=True)
    entry = gp.afs_entry(os.path.join(disc_root, "synth"), gp.ARCHIVE, gp.ENTRY)
    pack = make_pack(work, case, entry)
    save = os.path.join(work, case + "_save")

    # The launcher's import of the folder.
    shutil.rmtree(save, ignore_errors=True)
    r = setup_run(setup, [save, pack, game, save + ".command"])
    if case == "pack_link":
        pass
    elif case == "deep":
        if r.returncode != 1:
            gp.fail("the launcher's import took a pack too deep to look through: %s %s" % (r.stdout, r.stderr))
    elif LINKS[case]:
        link = LINKS[case][0]
        if r.returncode != 1 or r.stderr.strip() != "import: %s/%s%s" % (pack, link, WORDS):
            gp.fail("the launcher's import: exit %d %s %s" % (r.returncode, r.stdout, r.stderr))
        launcher_words = r.stderr.strip()[len("import: %s/" % pack):]
    elif r.returncode != 0:
        gp.fail("the launcher refused the pack without a link: %s %s" % (r.stdout, r.stderr))

    # The same folder put into the plugins folder by hand, links kept, and enabled.
    shutil.rmtree(save, ignore_errors=True)
    if case == "pack_link":
        os.makedirs(os.path.join(save, "plugins"))
        os.symlink(pack, os.path.join(save, "plugins", gp.PACK_ID))
    else:
        shutil.copytree(pack, os.path.join(save, "plugins", gp.PACK_ID), symlinks=True)
    r = setup_run(setup, ["--placed", save, gp.PACK_ID, game, save + ".command"])
    if r.returncode != 0 or r.stdout.strip() != gp.PACK_ID:
        gp.fail("enabling a placed pack: %s %s" % (r.stdout, r.stderr))
    command = gp.read_command(save + ".command", save)
    trace = os.path.join(work, case + ".strace")
    r = gp.run_game(command, os.path.join(disc_root, "synth.iso"), {"PORT_BOOT_FRAMES": "60"}, trace)
    if r.returncode != 1:
        gp.fail("exit %d, not the frame limit's 1:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
    placed = os.path.join(os.path.abspath(save), "plugins", gp.PACK_ID)
    opened = [l for l in open(trace).read().splitlines() if '"%s/' % placed in l]
    status = json.load(open(os.path.join(save, "plugin-status.json")))

    if case == "none":
        gp.expect(r.stderr, "^plugins: %s %s \\(gameplay\\): 1 AFS entries, 0 data patches, rules none \\(0 hooks\\)$"
                  % (re.escape(gp.PACK_ID), re.escape(gp.VERSION)), "standard error")
        if not any('"%s/%s"' % (placed, ENTRY_FILE) in l for l in opened):
            gp.fail("the pack's entry file was never opened")
        print("ok " + case)
        return

    if case == "deep":
        reason = "its %s is nested more than 64 folders deep" % DEEP
    else:
        reason = "its %s%s" % (LINKS[case][0] if LINKS[case] else "folder", WORDS)
    if LINKS[case] and reason[len("its "):] != launcher_words:
        gp.fail("the game's words %r are not the launcher's %r" % (reason, launcher_words))
    gp.expect(r.stderr, "^plugins: %s refused: %s$" % (re.escape(gp.PACK_ID), re.escape(reason)), "standard error")
    if "[boot] gameplay plugin" in r.stdout or opened:
        gp.fail("the pack was read:\n%s\n%s" % ("\n".join(opened), r.stdout))
    if status != {"format": 1, "packs": [{"id": gp.PACK_ID, "state": "refused", "reason": reason}]}:
        gp.fail("the status file holds %r" % status)
    print("ok " + case)


if __name__ == "__main__":
    main()
