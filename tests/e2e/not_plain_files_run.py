#!/usr/bin/env python3
"""A FIFO, a UNIX socket or a link to a device where the game reads a file: the run never waits
on it. A pack whose plugin.json, data patches, rule module or archive entry is one is refused
with its line, in the launcher's words for it, and named in plugin-status.json, and the boot goes
on without it; such an enabled list is ignored with its line; such a save file, game.ini, the
gamepad mappings PORT_GAMEPAD_DB names or the sticks beside a replay is refused with a line
naming it and the boot goes on; such a disc image ends the boot with the launcher's words for
it, such a replay (PORT_PAD_REPLAY) with its own; a crash of a player run whose game.ini is one
writes its report without game.ini's copy and says why; a recording (PORT_PAD_RECORD) whose part
is one is said not written. A diagnostic output (PORT_SND_PCM_OUT, PORT_BOOT_MEMDUMP, a
PORT_HAL_SHOTS picture) that is a FIFO without its reader is not written (said, where its failure
has a line); one whose reader is there gets the stream.

usage: not_plain_files_run.py SETUP GAME DISC_ROOT MAKE_ZIP WORK CASE

A link in the game's own folders to what is no plain file (a device, a socket outside them) is
said to be no plain file with the line a FIFO there gets, and the run goes on as for one: at the
enabled list, a save file, the packs' verdicts, and an archive of a disc folder named by
PORT_DISC_DIR. A disc folder given by --disc whose executable or archive is one is refused naming
that file as no plain file.

CASE names the file and what stands there (a FIFO unless the name says socket, device for a link
to /dev/zero, or socket_link for a link to a socket outside the save folder):
plugins_json, plugins_json_device, plugins_json_socket_link, manifest, patches, rules, entry,
system_sav, system_sav_device, plugin_status_device, disc_env (PORT_DISC_IMAGE), disc_option
(--disc), disc_dir_archive, disc_dir_archive_device (PORT_DISC_DIR), disc_folder_executable,
disc_folder_executable_device, disc_folder_archive (--disc of a folder), manifest_socket,
system_sav_socket, game_ini, game_ini_device (a boot),
game_ini_crash, game_ini_crash_device (a player run's crash, reports on), gamepad_db (a windowed
boot), pad_replay, pad_sticks, pad_record, pcm_out, pcm_out_reader, memory_dump, hal_shot. A run
still going after the hang guard is killed and the case fails as one that waited.
"""
import json
import os
import re
import resource
import shutil
import signal
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gameplay_pack_run as gp  # noqa: E402  (the pack's zip, its placing and the launcher's list)
from fifo_reader import held_reader  # noqa: E402

# Far past what a boot to its frame limit takes on a loaded machine; only a boot held by an open
# gets there.
HANG_GUARD = 120
# Far past what a crash report writes (its log tail, its saves); only a copy of a device gets there.
FILE_SIZE_LIMIT = 256 << 20
FRAMES = 60
FOLDER = "afs%02d" % gp.ARCHIVE
ENTRY = "%s/%d.bin" % (FOLDER, gp.ENTRY)
MANIFEST = {"format": 1, "game": "QXPT-90417", "id": gp.PACK_ID, "name": "E2E pack", "version": gp.VERSION,
            "kind": "gameplay",
            "gameplay": {"afs": [{"archive": gp.ARCHIVE, "dir": FOLDER, "entries": [gp.ENTRY]}],
                         "data_patches": "patches.bin", "rules": "rules.wasm"}}
# A pack holding what is no plain file is refused by its path before any of its files is read.
PACK_REASONS = {
    "manifest": "its plugin.json is refused: it is no plain file",
    "patches": "its patches.bin is refused: it is no plain file",
    "rules": "its rules.wasm is refused: it is no plain file",
    "entry": "its %s is refused: it is no plain file" % ENTRY,
}
# Each case: the file in the pack (or the save folder, or the disc's place) and what stands there.
CASES = {
    "plugins_json": ("save", "plugins.json", "fifo"),
    "plugins_json_device": ("save", "plugins.json", "device"),
    "plugins_json_socket_link": ("save", "plugins.json", "socket_link"),
    "manifest": ("pack", "plugin.json", "fifo"),
    "patches": ("pack", "patches.bin", "fifo"),
    "rules": ("pack", "rules.wasm", "fifo"),
    "entry": ("pack", ENTRY, "fifo"),
    "system_sav": ("save", "system.sav", "fifo"),
    "system_sav_device": ("save", "system.sav", "device"),
    "plugin_status_device": ("save", "plugin-status.json", "device"),
    "disc_env": ("work", "disc.iso", "fifo"),
    "disc_option": ("work", "disc.iso", "fifo"),
    # A copy of the disc's folder in the case's own folder.
    "disc_dir_archive": ("disc", "PS2/AFS01.AFS", "fifo"),
    "disc_dir_archive_device": ("disc", "PS2/AFS01.AFS", "device"),
    "disc_folder_executable": ("disc", "QXPT_904.17", "fifo"),
    "disc_folder_executable_device": ("disc", "QXPT_904.17", "device"),
    "disc_folder_archive": ("disc", "PS2/AFS02.AFS", "fifo"),
    "manifest_socket": ("pack", "plugin.json", "socket"),
    "system_sav_socket": ("save", "system.sav", "socket"),
    "game_ini": ("save", "game.ini", "fifo"),
    "game_ini_device": ("save", "game.ini", "device"),
    "game_ini_crash": ("save", "game.ini", "fifo"),
    "game_ini_crash_device": ("save", "game.ini", "device"),
    "gamepad_db": ("case", "gamecontrollerdb.txt", "fifo"),
    "pad_replay": ("case", "replay/pad.txt", "fifo"),
    "pad_sticks": ("case", "replay/sticks.txt", "fifo"),
    "pad_record": ("case", "record.txt.tmp", "fifo"),
    "pcm_out": ("case", "sound.raw", "fifo"),
    "pcm_out_reader": ("case", "sound.raw", "fifo"),
    "memory_dump": ("case", "memory.bin", "fifo"),
    "hal_shot": ("save", "hal_30.ppm", "fifo"),  # the run's own folder, where its pictures go
}


def plant(path, kind):
    if os.path.lexists(path):
        os.remove(path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if kind == "fifo":
        os.mkfifo(path)
        return
    if kind == "device":
        # A device read whole never ends.
        os.symlink("/dev/zero", path)
        return
    if kind == "socket_link":
        # The socket outside the folder the link stands in.
        target = os.path.join(os.path.dirname(os.path.dirname(path)), "socket_link_target")
        plant(target, "socket")
        os.symlink(target, path)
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


def copy_disc(source, to):
    """The disc's folder made anew: its files hard links to the build's (read, never written)."""
    shutil.rmtree(to, ignore_errors=True)
    for here, _, files in os.walk(source):
        inside = os.path.join(to, os.path.relpath(here, source))
        os.makedirs(inside, exist_ok=True)
        for name in files:
            os.link(os.path.join(here, name), os.path.join(inside, name))


def boot(case, command, env_update, extra_args=(), windowed=False):
    program, args, cwd, env = command
    env = dict(env)
    env.update({"PORT_NO_DIALOG": "1", "PORT_BOOT_FRAMES": str(FRAMES), "PORT_NO_PACE": "1", "PORT_NO_REPORTS": "1"})
    # A window on SDL's display-less driver: the software path, its gamepads and its keyboard.
    env.update({"SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"} if windowed else {"PORT_HEADLESS": "1"})
    env.update(env_update)
    try:
        return subprocess.run([program] + list(args) + list(extra_args), cwd=cwd, env=env, capture_output=True,
                              text=True, errors="replace", timeout=HANG_GUARD)
    except subprocess.TimeoutExpired as e:
        gp.fail("%s: the boot waited on what stands at the file's name and was killed after %d s; it printed:\n%s" %
                (case, HANG_GUARD, (e.stderr or b"").decode(errors="replace")
                 if isinstance(e.stderr, bytes) else e.stderr))


def boot_to_limit(case, command, env_update, extra_args=(), windowed=False):
    """A boot that goes on past what it refused, to its frame limit (exit 1)."""
    r = boot(case, command, env_update, extra_args, windowed)
    if r.returncode != 1:
        gp.fail("%s: exit %d, not the frame limit's 1:\n%s\n%s" % (case, r.returncode, r.stdout, r.stderr))
    return r


def refusal_line(path):
    return "^\\[host\\] file access refused: open for reading %s \\(it is no plain file\\)$" % re.escape(path)


def crash(case, command, iso, work):
    """A player run with reports on, sent SIGSEGV once its frames run: its exit code, its standard
    error (a file, so that the report copies its tail) and the report folder it names."""
    program, args, cwd, env = command
    env = dict(env)
    env.update({"PORT_HEADLESS": "1", "PORT_NO_DIALOG": "1", "PORT_NO_PACE": "1", "PORT_DISC_IMAGE": iso})
    log = os.path.join(work, case + ".log")
    # A copy of a device would grow without end: a file size limit ends the run instead of the disk.
    def bounded():
        resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))

    with open(log, "w") as err:
        p = subprocess.Popen([program] + list(args), cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=err, preexec_fn=bounded)
    # One guard for the whole run: its frames starting, then its end after the signal.
    deadline = time.monotonic() + HANG_GUARD
    try:
        # The video line comes from the module's frames, after the crash handlers are in place.
        while not re.search(r"^\[video\] render scale", open(log, errors="replace").read(), re.M):
            if p.poll() is not None:
                gp.fail("%s: the run ended (%d) before its frames:\n%s" % (case, p.returncode, open(log).read()))
            if time.monotonic() > deadline:
                raise subprocess.TimeoutExpired(program, HANG_GUARD)
            time.sleep(0.1)
        os.kill(p.pid, signal.SIGSEGV)
        code = p.wait(timeout=max(1.0, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
        gp.fail("%s: the run waited on what stands at the file's name and was killed after %d s; it printed:\n%s" %
                (case, HANG_GUARD, open(log, errors="replace").read()))
    text = open(log, errors="replace").read()
    written = re.findall(r"^\[host\] crash report written to (.*)$", text, re.M)
    if code != 134 or len(written) != 1:
        gp.fail("%s: exit %d, not the crash's 134 with one report:\n%s" % (case, code, text))
    return text, written[0]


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
    # A case's own folder for what no other case may share.
    disc = os.path.join(work, case + "_disc")
    if where == "disc":
        copy_disc(os.path.join(disc_root, "synth"), disc)
    folder = {"save": save, "pack": pack, "work": work, "case": os.path.join(work, case), "disc": disc}[where]
    path = os.path.join(folder, name)
    plant(path, kind)
    bare = case.replace("_socket_link", "").replace("_socket", "").replace("_device", "")

    if bare in PACK_REASONS:
        reason = PACK_REASONS[bare]
        # The launcher's own check of the pack, before any boot has said anything of it.
        listed = subprocess.run([setup, "--list", save], capture_output=True, text=True, timeout=HANG_GUARD)
        refused = [json.loads(l).get("refused") for l in listed.stdout.splitlines()]
        if refused != [reason]:
            gp.fail("%s: the launcher refuses the pack with %r, not %r:\n%s" % (case, refused, reason, listed.stderr))
        r = boot_to_limit(case, command, {"PORT_DISC_IMAGE": iso})
        gp.expect(r.stderr, "^plugins: %s refused: %s$" % (re.escape(gp.PACK_ID), re.escape(reason)), case)
        if re.search(refusal_line(path), r.stderr, re.M):
            gp.fail("%s: the pack's file was opened:\n%s" % (case, r.stderr))
        if pack_used(r):
            gp.fail("%s: the pack was used:\n%s\n%s" % (case, r.stdout, r.stderr))
        status = json.load(open(os.path.join(save, "plugin-status.json")))
        if status != {"format": 1, "packs": [{"id": gp.PACK_ID, "state": "refused", "reason": reason}]}:
            gp.fail("%s: the status file holds %r" % (case, status))
    elif bare == "plugins_json":
        r = boot_to_limit(case, command, {"PORT_DISC_IMAGE": iso})
        gp.expect(r.stderr, refusal_line(path), case)
        gp.expect(r.stderr, "^plugins: %s ignored \\(unreadable or newer format\\): no plugins enabled$" % re.escape(path),
                  case)
        if pack_used(r):
            gp.fail("%s: the pack was used:\n%s\n%s" % (case, r.stdout, r.stderr))
        status = json.load(open(os.path.join(save, "plugin-status.json")))
        if status != {"format": 1, "packs": []}:
            gp.fail("%s: the status file holds %r" % (case, status))
    elif bare == "plugin_status":
        # The verdicts are written over the link, which leads nowhere after; the boot goes on.
        r = boot_to_limit(case, command, {"PORT_DISC_IMAGE": iso})
        if "file access refused" in r.stderr or "cannot write" in r.stderr:
            gp.fail("%s: the verdicts were refused:\n%s" % (case, r.stderr))
        said = re.search(r"^plugins: %s refused: (.*)$" % re.escape(gp.PACK_ID), r.stderr, re.M)
        written = None if os.path.islink(path) else json.load(open(path))
        if not said or written != {"format": 1, "packs": [{"id": gp.PACK_ID, "state": "refused", "reason": said[1]}]}:
            gp.fail("%s: the status file holds %r, not this boot's verdict:\n%s" % (case, written, r.stderr))
    elif bare == "disc_dir_archive":
        # The disc by its folder, as a driving program names it: the archive's open is refused
        # with its line, and the boot goes on without the archive's sounds it loads first.
        r = boot_to_limit(case, command, {"PORT_DISC_DIR": os.path.join(disc, "PS2"),
                                          "PORT_ELF": os.path.join(disc, "QXPT_904.17")})
        gp.expect(r.stderr, refusal_line(path) + "\ntmsnd: no AFS01 #0$", case)
    elif bare in ("disc_folder_executable", "disc_folder_archive"):
        # Named as no plain file, in the launcher's words too, never opened.
        r = boot(case, command, {}, ["--disc", disc])
        if r.returncode != 2:
            gp.fail("%s: exit %d, not the refused disc's 2:\n%s\n%s" % (case, r.returncode, r.stdout, r.stderr))
        gp.expect(r.stderr, "^\\[host\\] cannot read %s: it is no plain file \\(--disc\\)$" % re.escape(path), case)
    elif bare in ("system_sav", "game_ini"):
        # The save or the settings are the defaults; the boot goes on to its frame limit.
        r = boot_to_limit(case, command, {"PORT_DISC_IMAGE": iso})
        gp.expect(r.stderr, refusal_line(path), case)
        gp.expect(r.stdout, "^\\[boot\\] stopped at frame %d \\(frame limit\\)" % FRAMES, case)
    elif bare == "game_ini_crash":
        text, folder = crash(case, command, iso, work)
        gp.expect(text, r"^\[host\] host exception 0x0000000b at 0x[0-9a-f]+ at frame \d+$", case)
        # Once at the boot's read, once at the report's copy.
        said = re.findall(refusal_line(path), text, re.M)
        if len(said) != 2:
            gp.fail("%s: the refusal said %d times, not at the boot and at the report:\n%s" % (case, len(said), text))
        report = open(os.path.join(folder, "report.txt")).read()
        if not report.endswith("\ngame.ini: not copied (it is no plain file)\n") or "\nplayer: yes\n" not in report:
            gp.fail("%s: report.txt does not say why game.ini is not copied:\n%s" % (case, report))
        if os.path.lexists(os.path.join(folder, "game.ini")):
            gp.fail("%s: the report holds a game.ini" % case)
        # The other copies are made all the same: the log's tail, which holds the crash's line.
        tail = open(os.path.join(folder, "game.log.tail"), errors="replace").read()
        gp.expect(tail, r"^\[host\] host exception 0x0000000b", case)
    elif bare == "gamepad_db":
        # A windowed boot reads the mappings as its gamepads start, at frame 0.
        r = boot_to_limit(case, command, {"PORT_DISC_IMAGE": iso, "PORT_GAMEPAD_DB": path}, windowed=True)
        gp.expect(r.stderr, refusal_line(path), case)
        gp.expect(r.stdout, "^\\[boot\\] stopped at frame %d \\(frame limit\\)" % FRAMES, case)
    elif bare in ("pad_replay", "pad_sticks"):
        replay = os.path.join(work, case, "replay", "pad.txt")
        if bare == "pad_sticks":
            with open(replay, "w") as f:
                f.write("10:8010:5:0\n")
        r = boot(case, command, {"PORT_DISC_IMAGE": iso, "PORT_PAD_REPLAY": replay})
        gp.expect(r.stderr, refusal_line(path), case)
        if bare == "pad_replay":
            # As a missing replay: the run ends before the module starts.
            if r.returncode != 2:
                gp.fail("%s: exit %d, not the refused replay's 2:\n%s\n%s" % (case, r.returncode, r.stdout, r.stderr))
            gp.expect(r.stderr, "^\\[pad-host\\] PORT_PAD_REPLAY %s: cannot open$" % re.escape(replay), case)
        else:
            # As missing sticks: the replay goes on with them centred.
            if r.returncode != 1:
                gp.fail("%s: exit %d, not the frame limit's 1:\n%s\n%s" % (case, r.returncode, r.stdout, r.stderr))
            gp.expect(r.stderr, "^\\[pad-host\\] replaying %s$" % re.escape(replay), case)
    elif bare == "pad_record":
        record = path[:-len(".tmp")]
        r = boot_to_limit(case, command, {"PORT_DISC_IMAGE": iso, "PORT_PAD_RECORD": record})
        gp.expect(r.stderr, "^\\[host\\] file access refused: open for writing %s \\(it is no plain file\\)$" %
                  re.escape(path), case)
        gp.expect(r.stderr, "^\\[pad-host\\] cannot write %s$" % re.escape(path), case)
        if os.path.lexists(record):
            gp.fail("%s: a recording was left at %s" % (case, record))
    elif bare == "pcm_out":
        r = boot_to_limit(case, command, {"PORT_DISC_IMAGE": iso, "PORT_SND_PCM_OUT": path})
        gp.expect(r.stderr, "^\\[snd-host\\] cannot write %s$" % re.escape(path), case)
    elif bare == "pcm_out_reader":
        # The reader is there before the run: the sound comes through the pipe, read as it comes.
        stop = held_reader(path)
        try:
            r = boot(case, command, {"PORT_DISC_IMAGE": iso, "PORT_SND_PCM_OUT": path})
        finally:
            got = stop()
        if r.returncode != 1 or "[snd-host]" in r.stderr:
            gp.fail("%s: exit %d, not the frame limit's 1 with the sound taken:\n%s\n%s" %
                    (case, r.returncode, r.stdout, r.stderr))
        # 60 frames of 48 kHz stereo 16-bit sound, about 4 bytes a sample.
        if len(got) < 48000 * 4 * FRAMES // 60 // 2 or len(got) % 4:
            gp.fail("%s: %d bytes of sound through the pipe" % (case, len(got)))
    elif bare == "memory_dump":
        # At the run's end: the dump's own failure, never a wait for a reader.
        r = boot(case, command, {"PORT_DISC_IMAGE": iso, "PORT_BOOT_MEMDUMP": path})
        if r.returncode != 134:
            gp.fail("%s: exit %d, not the failed dump's 134:\n%s\n%s" % (case, r.returncode, r.stdout, r.stderr))
        gp.expect(r.stderr, "^\\[host\\] memory dump: No such device or address$", case)
    elif bare == "hal_shot":
        r = boot_to_limit(case, command, {"PORT_DISC_IMAGE": iso, "PORT_HAL_SHOTS": "30"})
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
