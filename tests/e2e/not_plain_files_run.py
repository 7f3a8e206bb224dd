#!/usr/bin/env python3
"""A FIFO or a UNIX socket where the game reads a file: the boot never waits on it. A pack whose
plugin.json, data patches, rule module or archive entry is one is refused with its line, in the
launcher's words for it, and named in plugin-status.json, and the boot goes on without it; such an
enabled list is ignored with its line; such a save file is refused with a line naming it and the
boot goes on; such a disc image ends the boot with the launcher's words for it.

usage: not_plain_files_run.py SETUP GAME DISC_ROOT MAKE_ZIP WORK CASE

CASE names the file and what stands there (fifo or socket): plugins_json, manifest, patches,
rules, entry, system_sav, disc_env (PORT_DISC_IMAGE), disc_option (--disc), manifest_socket,
system_sav_socket. A boot still running after the hang guard is killed and the case fails as
one that waited.
"""
import json
import os
import re
import socket
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gameplay_pack_run as gp  # noqa: E402  (the pack's zip, its placing and the launcher's list)

# Far past what a boot to its frame limit takes on a loaded machine; only a boot held by an open
# gets there.
HANG_GUARD = 120
FRAMES = 60
FOLDER = "afs%02d" % gp.ARCHIVE
ENTRY = "%s/%d.bin" % (FOLDER, gp.ENTRY)
MANIFEST = {"format": 1, "game": "QXPT-90417", "id": gp.PACK_ID, "name": "E2E pack", "version": gp.VERSION,
            "kind": "gameplay",
            "gameplay": {"afs": [{"archive": gp.ARCHIVE, "dir": FOLDER, "entries": [gp.ENTRY]}],
                         "data_patches": "patches.bin", "rules": "rules.wasm"}}
PACK_REASONS = {
    "manifest": "no plugin.json",
    "patches": "its patches.bin, the data patches file its plugin.json names, is refused: it is no plain file",
    "rules": "its rules.wasm, the rule module its plugin.json names, is refused: it is no plain file",
    "entry": "its %s, the archive entry its plugin.json replaces, is refused: it is no plain file" % ENTRY,
}
# Each case: the file in the pack (or the save folder, or the disc's place) and what stands there.
CASES = {
    "plugins_json": ("save", "plugins.json", "fifo"),
    "manifest": ("pack", "plugin.json", "fifo"),
    "patches": ("pack", "patches.bin", "fifo"),
    "rules": ("pack", "rules.wasm", "fifo"),
    "entry": ("pack", ENTRY, "fifo"),
    "system_sav": ("save", "system.sav", "fifo"),
    "disc_env": ("work", "disc.iso", "fifo"),
    "disc_option": ("work", "disc.iso", "fifo"),
    "manifest_socket": ("pack", "plugin.json", "socket"),
    "system_sav_socket": ("save", "system.sav", "socket"),
}


def plant(path, kind):
    if os.path.lexists(path):
        os.remove(path)
    if kind == "fifo":
        os.mkfifo(path)
        return
    # Bound by its name in its own folder: a socket's path has a short limit.
    here = os.getcwd()
    os.chdir(os.path.dirname(path))
    try:
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        s.bind(os.path.basename(path))
        s.close()
    finally:
        os.chdir(here)


def boot(case, command, env_update, extra_args=()):
    program, args, cwd, env = command
    env = dict(env)
    env.update({"PORT_HEADLESS": "1", "PORT_NO_DIALOG": "1", "PORT_BOOT_FRAMES": str(FRAMES), "PORT_NO_PACE": "1",
                "PORT_NO_REPORTS": "1"})
    env.update(env_update)
    try:
        return subprocess.run([program] + list(args) + list(extra_args), cwd=cwd, env=env, capture_output=True,
                              text=True, errors="replace", timeout=HANG_GUARD)
    except subprocess.TimeoutExpired as e:
        gp.fail("%s: the boot waited on what stands at the file's name and was killed after %d s; it printed:\n%s" %
                (case, HANG_GUARD, (e.stderr or b"").decode(errors="replace")
                 if isinstance(e.stderr, bytes) else e.stderr))


def refusal_line(path):
    return "^\\[host\\] file access refused: open for reading %s \\(it is no plain file\\)$" % re.escape(path)


def pack_used(r):
    return "[boot] gameplay plugin" in r.stdout or re.search(r"^plugins: %s %s \(gameplay\)" % (
        re.escape(gp.PACK_ID), re.escape(gp.VERSION)), r.stderr, re.M)


def main():
    setup, game, disc_root, make_zip, work = map(os.path.abspath, sys.argv[1:6])
    case = sys.argv[6]
    where, name, kind = CASES[case]
    os.makedirs(work, exist_ok=True)
    iso = os.path.join(disc_root, "synth.iso")
    entries = [{"name": "plugin.json", "data": json.dumps(MANIFEST)}, {"name": FOLDER + "/", "dir": True},
               {"name": ENTRY, "data_hex": gp.afs_entry(os.path.join(disc_root, "synth"), gp.ARCHIVE, gp.ENTRY).hex()},
               {"name": "patches.bin", "data_hex": gp.patches_file([]).hex()},
               {"name": "rules.wasm", "data_hex": "0061736d01000000"}]
    zip_path = gp.write_zip(make_zip, work, case, entries)
    save = os.path.join(work, case + "_save")
    command = gp.place_zip(setup, game, zip_path, save)
    pack = os.path.join(save, "plugins", gp.PACK_ID)
    folder = {"save": save, "pack": pack, "work": work}[where]
    path = os.path.join(folder, name)
    plant(path, kind)
    bare = case.replace("_socket", "")

    if bare in PACK_REASONS:
        reason = PACK_REASONS[bare]
        # The launcher's own check of the pack, before any boot has said anything of it.
        listed = subprocess.run([setup, "--list", save], capture_output=True, text=True, timeout=HANG_GUARD)
        refused = [json.loads(l).get("refused") for l in listed.stdout.splitlines()]
        if refused != [reason]:
            gp.fail("%s: the launcher refuses the pack with %r, not %r:\n%s" % (case, refused, reason, listed.stderr))
        r = boot(case, command, {"PORT_DISC_IMAGE": iso})
        if r.returncode != 1:
            gp.fail("%s: exit %d, not the frame limit's 1:\n%s\n%s" % (case, r.returncode, r.stdout, r.stderr))
        gp.expect(r.stderr, "^plugins: %s refused: %s$" % (re.escape(gp.PACK_ID), re.escape(reason)), case)
        if bare == "manifest":
            gp.expect(r.stderr, refusal_line(path), case)
        if pack_used(r):
            gp.fail("%s: the pack was used:\n%s\n%s" % (case, r.stdout, r.stderr))
        status = json.load(open(os.path.join(save, "plugin-status.json")))
        if status != {"format": 1, "packs": [{"id": gp.PACK_ID, "state": "refused", "reason": reason}]}:
            gp.fail("%s: the status file holds %r" % (case, status))
    elif bare == "plugins_json":
        r = boot(case, command, {"PORT_DISC_IMAGE": iso})
        if r.returncode != 1:
            gp.fail("%s: exit %d, not the frame limit's 1:\n%s\n%s" % (case, r.returncode, r.stdout, r.stderr))
        gp.expect(r.stderr, refusal_line(path), case)
        gp.expect(r.stderr, "^plugins: %s ignored \\(unreadable or newer format\\): no plugins enabled$" % re.escape(path),
                  case)
        if pack_used(r):
            gp.fail("%s: the pack was used:\n%s\n%s" % (case, r.stdout, r.stderr))
        status = json.load(open(os.path.join(save, "plugin-status.json")))
        if status != {"format": 1, "packs": []}:
            gp.fail("%s: the status file holds %r" % (case, status))
    elif bare == "system_sav":
        r = boot(case, command, {"PORT_DISC_IMAGE": iso})
        if r.returncode != 1:
            gp.fail("%s: exit %d, not the frame limit's 1:\n%s\n%s" % (case, r.returncode, r.stdout, r.stderr))
        gp.expect(r.stderr, refusal_line(path), case)
        gp.expect(r.stdout, "^\\[boot\\] stopped at frame %d \\(frame limit\\)" % FRAMES, case)
    else:
        # The disc: by the variable the launcher's tests give, or by the player's option.
        by_option = bare == "disc_option"
        r = boot(case, command, {} if by_option else {"PORT_DISC_IMAGE": path}, ["--disc", path] if by_option else [])
        source = "--disc" if by_option else "PORT_DISC_IMAGE"
        if r.returncode != 2:
            gp.fail("%s: exit %d, not the refused disc's 2:\n%s\n%s" % (case, r.returncode, r.stdout, r.stderr))
        gp.expect(r.stderr, "^\\[host\\] %s is not a disc image \\(ISO 9660\\) or cannot be read \\(%s\\)$" %
                  (re.escape(path), re.escape(source)), case)
    print("ok " + case)


if __name__ == "__main__":
    main()
