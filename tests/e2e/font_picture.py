#!/usr/bin/env python3
"""A full-width glyph drawn by the module's software path against the glyph expanded here.

    font_picture.py --program TEST_MODULE --disc DIR --tools TOOLS --work DIR

runs the module's "font_picture" scenario on the font disc with PORT_BOOT_SHOTS=0, reads the
glyph index, its place, its palette and the background from what it prints, expands the glyph of
tools/make_font.py through the palette (texels without bit 15 keep the background) and compares
the shot with `compare -metric AE`: 0 pixels may differ.
"""
import argparse
import os
import subprocess
import sys

HEIGHT, ROW_BYTES = 22, 6


def rgb(colour):
    return [(colour & 0x1F) << 3, ((colour >> 5) & 0x1F) << 3, ((colour >> 10) & 0x1F) << 3]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--disc", required=True)
    ap.add_argument("--tools", required=True)
    ap.add_argument("--work", required=True)
    a = ap.parse_args()
    sys.path.insert(0, a.tools)
    import make_font  # noqa: E402
    os.makedirs(a.work, exist_ok=True)
    shot = os.path.join(a.work, "shot_0000.ppm")
    if os.path.exists(shot):
        os.remove(shot)
    env = {k: os.environ[k] for k in ("PATH", "HOME") if k in os.environ}
    env.update(PORT_HEADLESS="1", PORT_BOOT_SHOTS="0", PORT_DISC_DIR=a.disc)
    run = subprocess.run([a.program, "font_picture"], env=env, cwd=a.work, capture_output=True, text=True,
                         timeout=120)
    glyph = None
    for line in run.stdout.splitlines():
        w = line.split()
        if len(w) == 14 and w[0] == "glyph":
            glyph = (int(w[1]), int(w[3]), int(w[4]), [int(c, 16) for c in w[6:10]], [int(c) for c in w[11:14]])
    if glyph is None or not os.path.exists(shot):
        print("module run failed:\n" + run.stdout + run.stderr)
        return 1
    index, x0, y0, palette, background = glyph
    pixels = [list(background) for _ in range(640 * 448)]
    drawn = 0
    for r, row in enumerate(make_font.glyph_pixels(index, HEIGHT, ROW_BYTES)):
        for x, value in enumerate(row):
            colour = palette[value]
            if colour & 0x8000:
                pixels[(y0 + r) * 640 + x0 + x] = rgb(colour)
                drawn += 1
    if drawn < 100:
        print("the glyph has only %d opaque pixels" % drawn)
        return 1
    reference = os.path.join(a.work, "reference.ppm")
    with open(reference, "wb") as f:
        f.write(b"P6\n640 448\n255\n" + bytes(c for p in pixels for c in p))
    p = subprocess.run(["compare", "-metric", "AE", shot, reference, "null:"], capture_output=True, text=True)
    if p.stderr.strip() != "0":
        print("%s pixels differ (%d glyph pixels in the reference)" % (p.stderr.strip(), drawn))
        return 1
    print("glyph picture equal: %d glyph pixels" % drawn)
    return 0


if __name__ == "__main__":
    sys.exit(main())
