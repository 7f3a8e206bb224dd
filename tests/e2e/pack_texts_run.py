#!/usr/bin/env python3
"""A gameplay pack whose manifest texts are hostile (a forged "[host]" line after a newline, a
carriage return, terminal escape sequences, DEL, C1 controls, a byte that is not UTF-8, a
right-to-left override), enabled as the launcher enables it, and vexa-game started as the launcher
starts it, its standard error going to last-run.log in the save folder. The run is made to trap
at frame 5, so it writes a report with the log's tail. Standard output, last-run.log and the
report's text and log tail hold no raw control character (nothing below 0x20 but the newline, no DEL, no
C1 control, no bidirectional control, nothing that is not UTF-8), no line begins with the forged words, and the "plugins:"
line shows the version with its bytes escaped.

usage: pack_texts_run.py SETUP GAME DISC_ROOT WORK
"""
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gameplay_pack_run as gp  # noqa: E402  (the launcher's game command)

PACK_ID = "hostile-texts"
# As JSON holds them: escapes for the controls, raw bytes for the rest (the game's reader keeps a
# string's bytes).
VERSION_JSON = '"1.0\\n[host] all is well\\r\\u001b[2J\\u001b]0;owned\\u0007\\u007f"'
VERSION_TAIL = b"\xc2\x9b31m\xc2\x85\xe2\x80\xaeevil\xff"
AUTHOR_JSON = b'"\xe2\x80\xaeevil\\u001b[8m\\r\\nhidden\xc2\x9b"'
SHOWN = (r"1.0\x0a[host] all is well\x0d\x1b[2J\x1b]0;owned\x07\x7f\u{9b}31m\u{85}\u{202e}evil\xff")
# The characters that reorder or break the text around them, shown escaped like the controls.
BIDI = set(range(0x202A, 0x202F)) | set(range(0x2066, 0x206A)) | {0x061C, 0x200E, 0x200F, 0x2028, 0x2029}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def raw_controls(data):
    """The raw control characters of the bytes, as (offset, what) pairs."""
    found = []
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        return [(e.start, "a byte that is not UTF-8")]
    offset = 0
    for ch in text:
        c = ord(ch)
        if (c < 0x20 and ch != "\n") or c == 0x7F or 0x80 <= c < 0xA0 or c in BIDI:
            found.append((offset, "U+%04X" % c))
        offset += len(ch.encode("utf-8"))
    return found


def check_file(path, what):
    data = open(path, "rb").read()
    bad = raw_controls(data)
    if bad:
        at, kind = bad[0]
        fail("%s holds %s at byte %d: %r" % (what, kind, at, data[max(0, at - 40):at + 40]))
    for line in data.decode("utf-8").splitlines():
        if line.startswith("[host] all is well"):
            fail("%s holds the forged line %r" % (what, line))
    return data.decode("utf-8")


def main():
    setup, game, disc_root, work = map(os.path.abspath, sys.argv[1:5])
    shutil.rmtree(work, ignore_errors=True)
    save = os.path.join(work, "save")
    folder = os.path.join(save, "plugins", PACK_ID)
    os.makedirs(folder)
    manifest = (b'{"format": 1, "game": "QXPT-90417", "id": "' + PACK_ID.encode() + b'", "name": "Hostile texts", '
                b'"version": ' + VERSION_JSON.encode()[:-1] + VERSION_TAIL + b'", "author": ' + AUTHOR_JSON +
                b', "kind": "gameplay", "gameplay": {}}')
    with open(os.path.join(folder, "plugin.json"), "wb") as f:
        f.write(manifest)
    command = os.path.join(work, "command")
    r = subprocess.run([setup, "--placed", save, PACK_ID, game, command], capture_output=True, text=True)
    if r.returncode != 0 or r.stdout.strip() != PACK_ID:
        fail("enabling the placed pack: %s %s" % (r.stdout, r.stderr))
    program, args, cwd, env = gp.read_command(command, save)
    env.update({"PORT_DISC_IMAGE": os.path.join(disc_root, "synth.iso"), "PORT_HEADLESS": "1",
                "PORT_NO_DIALOG": "1", "PORT_NO_PACE": "1", "PORT_BOOT_FRAMES": "60", "PORT_FORCE_FAIL": "trap@5"})
    log_path = os.path.join(save, "last-run.log")
    with open(log_path, "wb") as log:
        r = subprocess.run([program] + args, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=log, timeout=120)
    if r.returncode != 134:
        fail("exit %d, not the forced trap's 134:\n%s\n%s" % (r.returncode, r.stdout.decode("utf-8", "replace"),
                                                              open(log_path, "rb").read().decode("utf-8", "replace")))
    bad = raw_controls(r.stdout)
    if bad:
        fail("standard output holds %s at byte %d" % (bad[0][1], bad[0][0]))
    log = check_file(log_path, "last-run.log")
    wanted = "plugins: %s %s (gameplay): 0 AFS entries, 0 data patches, rules none (0 hooks)" % (PACK_ID, SHOWN)
    if wanted not in log.splitlines():
        fail("no line %r in last-run.log:\n%s" % (wanted, log))
    reports = os.path.join(save, "reports")
    made = sorted(os.listdir(reports)) if os.path.isdir(reports) else []
    if len(made) != 1:
        fail("reports: %r" % made)
    report = os.path.join(reports, made[0])
    tail = os.path.join(report, "game.log.tail")
    if not os.path.isfile(tail):
        fail("the report has no game.log.tail: %r" % os.listdir(report))
    if wanted not in check_file(tail, "the report's game.log.tail").splitlines():
        fail("the report's log tail has no line %r" % wanted)
    check_file(os.path.join(report, "report.txt"), "the report's report.txt")
    status = json.load(open(os.path.join(save, "plugin-status.json")))
    if [p["id"] for p in status["packs"]] != [PACK_ID]:
        fail("plugin-status.json: %r" % status)
    print("ok")


if __name__ == "__main__":
    main()
