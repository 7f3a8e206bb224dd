#!/usr/bin/env python3
"""A gameplay pack whose archive folder or entry file is not there: the launcher's import refuses
it, and put into the plugins folder by hand, the game refuses it at boot in the same words, before
any entry is read, and boots on the disc's own entries to its frame limit.

usage: entry_holes_run.py SETUP GAME DISC_ROOT MAKE_ZIP WORK CASE

CASE: no_folder (the folder the record names is not in the pack), folder_a_file (a file of that
name stands there), no_entry (the folder holds another entry's file, not the one replaced).
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gameplay_pack_run as gp  # noqa: E402  (the launcher install and the game run)

FOLDER = "afs01"
# The zip's entries besides plugin.json, and the reason both sides give.
CASES = {
    "no_folder": ([{"name": "afs02/", "dir": True}, {"name": "afs02/%d.bin" % gp.ENTRY, "data_hex": "00"}],
                  "it has no folder %s, the archive entries its plugin.json names" % FOLDER),
    "folder_a_file": ([{"name": FOLDER, "data_hex": "00"}],
                      "it has no folder %s, the archive entries its plugin.json names" % FOLDER),
    "no_entry": ([{"name": FOLDER + "/", "dir": True}, {"name": "%s/%d.bin" % (FOLDER, gp.ENTRY + 1), "data_hex": "00"}],
                 "it has no %s/%d.bin, the archive entry its plugin.json replaces" % (FOLDER, gp.ENTRY)),
}


def main():
    setup, game, disc_root, make_zip, work = map(os.path.abspath, sys.argv[1:6])
    case = sys.argv[6]
    entries, reason = CASES[case]
    os.makedirs(work, exist_ok=True)
    manifest = {"format": 1, "game": "QXPT-90417", "id": gp.PACK_ID, "name": "E2E pack", "version": gp.VERSION,
                "kind": "gameplay", "gameplay": {"afs": [{"archive": gp.ARCHIVE, "dir": FOLDER, "entries": [gp.ENTRY]}]}}
    zip_path = gp.write_zip(make_zip, work, case, [{"name": "plugin.json", "data": json.dumps(manifest)}] + entries)
    save = os.path.join(work, case + "_save")
    refusal = gp.import_refusal(setup, game, zip_path, save)
    if refusal != "%s is not a plugin the game can use: %s" % (zip_path, reason):
        gp.fail("the launcher's refusal: " + refusal)
    command = gp.place_zip(setup, game, zip_path, save)
    r = gp.run_game(command, os.path.join(disc_root, "synth.iso"), {"PORT_BOOT_FRAMES": "60"})
    if r.returncode != 1:
        gp.fail("exit %d, not the frame limit's 1:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
    gp.expect(r.stderr, "^plugins: %s refused: %s$" % (re.escape(gp.PACK_ID), re.escape(reason)), "standard error")
    if "[boot] gameplay plugin" in r.stdout or "ADXF_OpenAfs" in r.stderr:
        gp.fail("the pack was used:\n%s\n%s" % (r.stdout, r.stderr))
    status = json.load(open(os.path.join(save, "plugin-status.json")))
    if status != {"format": 1, "packs": [{"id": gp.PACK_ID, "state": "refused", "reason": reason}]}:
        gp.fail("the status file holds %r" % status)
    print("ok " + case)


if __name__ == "__main__":
    main()
