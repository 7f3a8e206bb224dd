#!/usr/bin/env python3
"""A clay drawn by the module's software path against a picture of its screen triangle drawn here.

    clay_picture.py --program TEST_MODULE --work DIR

runs the module's "clay_picture" scenario in DIR with PORT_BOOT_SHOTS=0, reads the screen
triangle and the clear colour it prints, draws them with the reference rasteriser and compares the
shot with `compare -metric AE` (no fuzz): 0 pixels may differ, and the picture must hold red.
"""
import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import raster_reference  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--work", required=True)
    a = ap.parse_args()
    os.makedirs(a.work, exist_ok=True)
    shot = os.path.join(a.work, "shot_0000.ppm")
    if os.path.exists(shot):
        os.remove(shot)
    env = {k: os.environ[k] for k in ("PATH", "HOME") if k in os.environ}
    env.update(PORT_HEADLESS="1", PORT_BOOT_SHOTS="0")
    run = subprocess.run([a.program, "clay_picture"], env=env, cwd=a.work, capture_output=True, text=True, timeout=120)
    triangle = clear = None
    for line in run.stdout.splitlines():
        w = line.split()
        if w and w[0] == "triangle" and len(w) == 31:
            triangle = [[float(x) for x in w[1 + 10 * i:7 + 10 * i]] + [int(x) for x in w[7 + 10 * i:11 + 10 * i]]
                        for i in range(3)]
        elif w and w[0] == "clear" and len(w) == 4:
            clear = [int(x) for x in w[1:]]
    if triangle is None or clear is None or not os.path.exists(shot):
        print("module run failed:\n" + run.stdout + run.stderr)
        return 1
    if any(v[6:10] != [255, 0, 0, 128] for v in triangle):
        print("triangle colour: %r" % triangle)
        return 1
    frame = raster_reference.Frame(640, 448)
    frame.fb = [clear + [255] for _ in range(640 * 448)]
    frame.triangle(None, triangle, None)
    reference = os.path.join(a.work, "reference")
    raster_reference.write_pictures(frame, reference)
    red = sum(1 for p in frame.fb if p[:3] == [255, 0, 0])
    if red < 1000:
        print("the triangle covers %d pixels" % red)
        return 1
    p = subprocess.run(["compare", "-metric", "AE", shot, reference + ".ppm", "null:"], capture_output=True, text=True)
    if p.stderr.strip() != "0":
        print("%s pixels differ (%d red in the reference)" % (p.stderr.strip(), red))
        return 1
    print("clay picture equal: %d red pixels" % red)
    return 0


if __name__ == "__main__":
    sys.exit(main())
