#!/usr/bin/env python3
"""A harness run of the game on the synthetic disc on the GPU path (run it under Xvfb):

    gpu_shots.py GAME DISC_IMAGE WORK

runs GAME headless with PORT_GPU=1 and PORT_HAL_SHOTS=12,24 for 30 frames in WORK (frames on
Mesa's software GL are slow), and checks the start lines of the back end and the GPU path and that
hal_12.ppm and hal_24.ppm were written once each as 640 x 448 pictures. Exit 0 when all holds.
"""
import os
import shutil
import subprocess
import sys


def main():
    game, disc, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = {k: os.environ[k] for k in ("PATH", "HOME", "DISPLAY", "XAUTHORITY") if k in os.environ}
    env.update(PORT_DISC_IMAGE=disc, PORT_SAVE_DIR=os.path.join(work, "save"), PORT_GPU="1", PORT_HEADLESS="1",
               PORT_HAL_SHOTS="12,24", PORT_BOOT_PAST_TITLE="1", PORT_BOOT_FRAMES="30", PORT_NO_PACE="1",
               LIBGL_ALWAYS_SOFTWARE="1", PORT_NO_DIALOG="1")
    run = subprocess.run([game], env=env, cwd=work, capture_output=True, text=True, timeout=300)
    failures = []
    for line in ("[hal-host] sdl3-gpu (opengl) 640x448 scale 1.00 headless",
                 "[gpu] host-import (host import) 640x448 scale 1.00 readback"):
        if line not in run.stderr.splitlines():
            failures.append("missing line: " + line)
    shots = sorted(f for f in os.listdir(work) if f.startswith("hal_"))
    if shots != ["hal_12.ppm", "hal_24.ppm"]:
        failures.append("shots written: %s" % shots)
    for name in shots:
        with open(os.path.join(work, name), "rb") as f:
            data = f.read()
        header = b"P6\n640 448\n255\n"
        if not data.startswith(header) or len(data) != len(header) + 640 * 448 * 3:
            failures.append("%s: %r, %d bytes" % (name, data[:16], len(data)))
    shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("\n".join(failures))
        print(run.stderr[-3000:])
        return 1
    print("shots hal_12.ppm and hal_24.ppm written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
