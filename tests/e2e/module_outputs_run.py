#!/usr/bin/env python3
"""The files the game module writes where a driving program names them (the frame-data harness's
JSON lines and key-word log, the boot's logs, hash tables, dumps and shots, the texture dump),
each a FIFO without its reader: the open never waits for one. It is refused with the host's line
naming the path; an output the run needs ends it at once with the module's error line for the
path (exit 2), the texture dump is left out and the run goes on to its frame limit. A capture the
module reads that is a FIFO without its writer reads as empty. A FIFO whose reader is there takes
the stream.

usage: module_outputs_run.py GAME DISC_IMAGE TEST_MODULE WORK CASE

A run that waits is ended with the test by its time limit, which names the case: the game goes
with this runner.
"""
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gameplay_pack_run as gp  # noqa: E402  (fail, expect)
from fifo_reader import held_reader  # noqa: E402

FRAMES = 12
NO_READER = "No such device or address"
# Each case: the program ("game" boots the synthetic disc, "module" runs a test module scenario),
# the environment ({w} stands for the case's folder), the FIFO's name in that folder, how the run
# ends, and the module's own line after the host's refusal (None: the module says nothing).
CASES = {
    "fd": ("game", {"PORT_FD": "{w}/fd.jsonl", "PORT_FD_INPUT": "20"}, "fd.jsonl", 2, "^{w}/fd\\.jsonl: %s$"),
    "fd_pad": ("game", {"PORT_FD": "{w}/fd.jsonl", "PORT_FD_INPUT": "20", "PORT_FD_PAD": "{w}/keys.log"}, "keys.log", 2,
               "^{w}/keys\\.log: %s$"),
    "adapters": ("game", {"PORT_BOOT_ADAPTERS": "{w}/adapters.txt"}, "adapters.txt", 2, "^{w}/adapters\\.txt: %s$"),
    "state_hash": ("game", {"PORT_BOOT_STATE_HASH": "{w}/hashes.csv"}, "hashes.csv", 2, "^{w}/hashes\\.csv: %s$"),
    "picture_hash": ("game", {"PORT_BOOT_PICTURE_HASH": "{w}/pictures.csv"}, "pictures.csv", 2,
                     "^{w}/pictures\\.csv: %s$"),
    "timing_series": ("game", {"PORT_BOOT_TIMING": "1", "PORT_BOOT_TIMING_SERIES": "{w}/series.txt"}, "series.txt", 2,
                      "^{w}/series\\.txt: %s$"),
    "ramdump": ("game", {"PORT_BOOT_RAMDUMP": "{w}/out"}, "out_init.ram", 2, "^{w}/out_init\\.ram: %s$"),
    "shadow_list": ("game", {"PORT_BOOT_RAMDUMP": "{w}/out"}, "out_shadows.txt", 2, "^{w}/out_shadows\\.txt: %s$"),
    # Named in the run's folder, as the module names it.
    "boot_shot": ("game", {"PORT_BOOT_SHOTS": "2"}, "shot_0002.ppm", 2, "^shot_0002\\.ppm: %s$"),
    "tex_dump_list": ("game", {"PORT_TEX_DUMP": "{w}/tex"}, "tex.txt", 1, None),
    "tex_dump_pixels": ("game", {"PORT_TEX_DUMP": "{w}/tex"}, "tex_t1.bin", 1, None),
    "title_dump": ("module", {"PORT_BOOT_DUMP": "{w}/title.txt"}, "title.txt", 2,
                   "^vexa_game: PORT_BOOT_DUMP: %s$"),
    "capture": ("module", {}, "capture.txt", 2, "^vexa_game: {w}/capture\\.txt has no sys_hash/psw_hash$"),
    "state_hash_reader": ("game", {"PORT_BOOT_STATE_HASH": "{w}/hashes.csv"}, "hashes.csv", 1, None),
}


def goes_with_runner():
    # PR_SET_PDEATHSIG: a game that waits is killed when the test's time limit ends this runner.
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)


def run(command, env, cwd):
    base = {k: os.environ[k] for k in ("PATH", "HOME") if k in os.environ}
    base.update({"PORT_HEADLESS": "1", "PORT_NO_DIALOG": "1", "PORT_NO_PACE": "1", "PORT_NO_REPORTS": "1"})
    base.update(env)
    return subprocess.run(command, env=base, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          errors="replace", preexec_fn=goes_with_runner)


def main():
    game, image, module, work = map(os.path.abspath, sys.argv[1:5])
    case = sys.argv[5]
    program, env, name, code, module_line = CASES[case]
    folder = os.path.join(work, case)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    fifo = os.path.join(folder, name)
    os.mkfifo(fifo)
    env = {k: v.replace("{w}", folder) for k, v in env.items()}
    if program == "game":
        command = [game]
        env.update({"PORT_DISC_IMAGE": image, "PORT_BOOT_PAST_TITLE": "1", "PORT_BOOT_FRAMES": str(FRAMES),
                    "PORT_SAVE_DIR": os.path.join(folder, "save")})
    else:
        command = [module, "title_entry"] + ([fifo] if case == "capture" else [])
    stop = held_reader(fifo) if case.endswith("_reader") else None
    try:
        r = run(command, env, folder)
    finally:
        got = stop() if stop else b""
    said = r.stdout + r.stderr
    if r.returncode != code:
        gp.fail("%s: exit %d, not %d:\n%s" % (case, r.returncode, code, said))
    refusal = "^\\[host\\] file access refused: open for writing %s \\(it is no plain file\\)$" % re.escape(
        name if case == "boot_shot" else fifo)
    if stop:
        # The stream came through the pipe whole: the table's head and a line a frame.
        if re.search(refusal, r.stderr, re.M):
            gp.fail("%s: a FIFO with its reader refused:\n%s" % (case, said))
        lines = got.decode(errors="replace").splitlines()
        if lines[:1] != ["flip,sys_ptr,sys_mode,fight_nodes,sys_hash,plw0_hash,plw1_hash,frame_hash"] or \
                [l.split(",")[0] for l in lines[1:]] != [str(f) for f in range(1, FRAMES + 1)]:
            gp.fail("%s: the pipe took %r" % (case, lines))
    elif case != "capture":
        gp.expect(r.stderr, refusal, case)
    if module_line:
        gp.expect(r.stderr, module_line.replace("{w}", re.escape(folder)).replace("%s", NO_READER), case)
    if code == 1:
        gp.expect(r.stdout, "^\\[boot\\] stopped at frame %d \\(frame limit\\)" % FRAMES, case)
    if case.startswith("tex_dump"):
        # The rest of the dump is written all the same.
        listed = os.path.join(folder, "tex.txt")
        pixels = os.path.join(folder, "tex_t1.bin")
        if case == "tex_dump_list":
            if not os.path.isfile(pixels) or os.path.getsize(pixels) == 0:
                gp.fail("%s: no pixels dumped beside the refused list" % case)
        elif not re.search(r"^t 1 flags \d+ \d+x\d+ psm 0x[0-9a-f]+ size \d+$", open(listed).read(), re.M):
            gp.fail("%s: the list lacks the texture:\n%s" % (case, open(listed).read()))
    print("ok " + case)


if __name__ == "__main__":
    main()
