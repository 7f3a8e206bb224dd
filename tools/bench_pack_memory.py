#!/usr/bin/env python3
"""Resident size of vexa-game 8 s into a headless run on the synthetic disc: without a pack, with
the example pack of docs/gameplay-packs.md taken, and with a pack refused after its load grew the game's memory by
1 GiB (its module's data block; its start code then traps). What a load no longer needs goes back
to the system: the targets are 8 MB and 16 MB over the run without a pack.

    bench_pack_memory.py BUILD_DIR SOURCE_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SECONDS = 8.0
GROWN = 1 << 30


def leb(n):
    out = bytearray()
    while True:
        b, n = n & 0x7F, n >> 7
        out.append(b | (0x80 if n else 0))
        if not n:
            return bytes(out)


def section(sid, body):
    return bytes([sid]) + leb(len(body)) + body


def name(text):
    return leb(len(text)) + text.encode()


def grown_module():
    """A data block of GROWN bytes, the atck_calc hook, and a start function that traps."""
    memory = leb(GROWN) + leb(4) + leb(0) + leb(0)
    m = b"\0asm\1\0\0\0" + section(0, name("dylink.0") + bytes([1]) + leb(len(memory)) + memory)
    m += section(1, leb(2) + bytes([0x60, 0, 0, 0x60, 1, 0x7F, 0]))
    m += section(3, leb(2) + leb(0) + leb(1))
    m += section(7, leb(1) + name("atck_calc") + bytes([0]) + leb(1))
    m += section(8, leb(0))
    m += section(10, leb(2) + leb(3) + bytes([0, 0x00, 0x0B]) + leb(2) + bytes([0, 0x0B]))
    return m


def pack_folder(save, source, pack_id, rules):
    folder = os.path.join(save, "plugins", pack_id)
    os.makedirs(folder)
    manifest = open(os.path.join(source, "examples", "double-damage", "plugin.json")).read()
    with open(os.path.join(folder, "plugin.json"), "w") as f:
        f.write(manifest.replace('"double-damage"', '"%s"' % pack_id))
    with open(os.path.join(folder, "rules.wasm"), "wb") as f:
        f.write(rules)
    with open(os.path.join(save, "plugins.json"), "w") as f:
        f.write('{"format": 1, "enabled": ["%s"]}' % pack_id)


def example_module(source, work):
    """The example's rules.wasm, built with the flags of docs/gameplay-packs.md."""
    obj, out = os.path.join(work, "rules.o"), os.path.join(work, "rules.wasm")
    subprocess.run(["clang", "--target=wasm32-unknown-emscripten", "-nostdlib", "-fPIC", "-fvisibility=default",
                    "-O2", "-c", os.path.join(source, "examples", "double-damage", "rules.c"), "-o", obj], check=True)
    subprocess.run(["wasm-ld", "-shared", "--experimental-pic", "--export-dynamic", obj, "-o", out], check=True)
    return open(out, "rb").read()


# A busy machine may not have booted to the pack's load by SECONDS: the size is read once its line
# is in the log, however long that takes up to this.
READY_SECONDS = 300.0


def resident_mb(game, iso, save, work, ready):
    """The run's resident size at SECONDS, or later once its log holds READY (None: at SECONDS)."""
    env = {"PATH": os.environ.get("PATH", ""), "PORT_HEADLESS": "1", "PORT_NO_DIALOG": "1", "PORT_NO_REPORTS": "1",
           "PORT_DISC_IMAGE": iso, "PORT_BOOT_PAD": "1", "PORT_BOOT_FRAMES": "30000", "PORT_STALL_SECONDS": "0",
           "PORT_SAVE_DIR": save}
    log_path = os.path.join(work, os.path.basename(save) + ".log")
    log = open(log_path, "w")
    p = subprocess.Popen([game], cwd=work, env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        time.sleep(SECONDS)
        waited = SECONDS
        while ready and ready not in open(log_path, errors="replace").read() and waited < READY_SECONDS and p.poll() is None:
            time.sleep(0.5)
            waited += 0.5
        if p.poll() is not None:
            raise RuntimeError("%s: the run ended with %d before %.0f s" % (save, p.returncode, waited))
        with open("/proc/%d/status" % p.pid) as f:
            kb = next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))
    finally:
        p.kill()
        p.wait()
    return kb / 1024.0


def main():
    build, source = map(os.path.abspath, sys.argv[1:3])
    game, iso = os.path.join(build, "vexa-game"), os.path.join(build, "synth_disc", "synth.iso")
    work = tempfile.mkdtemp()
    try:
        saves = {k: os.path.join(work, k) for k in ("none", "taken", "refused")}
        for save in saves.values():
            os.makedirs(save)
        pack_folder(saves["taken"], source, "double-damage", example_module(source, work))
        pack_folder(saves["refused"], source, "grows-memory", grown_module())
        # What each run's log holds once its pack is done with (the run without one waits for none).
        ready = {"none": None, "taken": "[boot] gameplay plugin double-damage",
                 "refused": "plugins: grows-memory refused: start code trapped"}
        mb = {k: resident_mb(game, iso, save, work, ready[k]) for k, save in saves.items()}
        refused_log = open(os.path.join(work, "refused.log")).read()
        if "plugins: grows-memory refused: start code trapped" not in refused_log:
            raise RuntimeError("the growing pack was not refused:\n" + refused_log[-1000:])
        if "[boot] gameplay plugin double-damage" not in open(os.path.join(work, "taken.log")).read():
            raise RuntimeError("the example pack was not taken")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("resident %.0f s into a run: no pack %.1f MB, example pack taken %.1f MB (%+.1f, target +8), "
          "pack refused after growing 1 GiB %.1f MB (%+.1f, target +16)"
          % (SECONDS, mb["none"], mb["taken"], mb["taken"] - mb["none"], mb["refused"], mb["refused"] - mb["none"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
