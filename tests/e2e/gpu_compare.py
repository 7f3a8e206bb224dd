#!/usr/bin/env python3
"""The GPU path against the software rasteriser, pixel by pixel, on the scene files.

    gpu_compare.py --program TEST_MODULE --scene FILE --work DIR

draws FILE with the module's "raster_scene" scenario (the CPU path) and with "raster_scene_gpu"
(the emitters on the GPU path of the running host: run it under Xvfb with a GL driver), then
compares the pictures: red, green and blue must be equal within the scene's tolerance (a line
"# gpu-tolerance N", else 0), alpha equal after clamping the CPU's value to 0x80 (the GPU's
render target holds 0x80 as its 1.0). Lines "# gpu-skip X0 Y0 X1 Y1 why" leave out a rectangle
([X0, X1) x [Y0, Y1)) where the two paths are not meant to agree. Exit 0 when everything agrees.
"""
import argparse
import os
import re
import subprocess
import sys


def read_pnm(path):
    with open(path, "rb") as f:
        data = f.read()
    m = re.match(rb"P([56])\n(\d+) (\d+)\n255\n", data)
    if not m:
        raise SystemExit("%s: not a picture" % path)
    w, h = int(m.group(2)), int(m.group(3))
    return w, h, data[m.end():]


def draw(program, scenario, scene, prefix, gpu):
    env = {k: os.environ[k] for k in ("PATH", "HOME", "DISPLAY", "XAUTHORITY") if k in os.environ}
    env["PORT_HEADLESS"] = "1"
    if gpu:
        env.update(PORT_GPU="1", LIBGL_ALWAYS_SOFTWARE="1")
    run = subprocess.run([program, scenario, scene, prefix], env=env, capture_output=True, text=True, timeout=120)
    if "scene drawn" not in run.stdout:
        raise SystemExit("%s failed:\n%s%s" % (scenario, run.stdout, run.stderr))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--program", required=True)
    p.add_argument("--scene", required=True)
    p.add_argument("--work", required=True)
    a = p.parse_args()
    os.makedirs(a.work, exist_ok=True)
    name = os.path.splitext(os.path.basename(a.scene))[0]
    tolerance = 0
    skips = []
    with open(a.scene) as f:
        for line in f:
            m = re.match(r"#\s*gpu-tolerance\s+(\d+)", line)
            if m:
                tolerance = int(m.group(1))
            m = re.match(r"#\s*gpu-skip\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)", line)
            if m:
                skips.append(tuple(int(v) for v in m.groups()))
    cpu = os.path.join(a.work, name + "_cpu")
    gpu = os.path.join(a.work, name + "_gpu")
    draw(a.program, "raster_scene", a.scene, cpu, False)
    draw(a.program, "raster_scene_gpu", a.scene, gpu, True)
    w, h, cpu_rgb = read_pnm(cpu + ".ppm")
    gw, gh, gpu_rgb = read_pnm(gpu + ".ppm")
    _, _, cpu_a = read_pnm(cpu + "_alpha.pgm")
    _, _, gpu_a = read_pnm(gpu + "_alpha.pgm")
    if (w, h) != (gw, gh):
        print("sizes differ: %dx%d and %dx%d" % (w, h, gw, gh))
        return 1
    bad = compared = 0
    for i in range(w * h):
        x, y = i % w, i // w
        if any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in skips):
            continue
        compared += 1
        c, g = cpu_rgb[3 * i:3 * i + 3], gpu_rgb[3 * i:3 * i + 3]
        worst = max(abs(c[k] - g[k]) for k in range(3))
        alpha_ok = min(cpu_a[i], 0x80) == gpu_a[i]
        if worst > tolerance or not alpha_ok:
            if bad < 12:
                print("(%d, %d): CPU %s %02x, GPU %s %02x" % (x, y, c.hex(), cpu_a[i], g.hex(), gpu_a[i]))
            bad += 1
    for f in (cpu, gpu):
        for ext in (".ppm", "_alpha.pgm"):
            os.remove(f + ext)
    if bad:
        print("%s: %d of %d pixels differ (tolerance %d)" % (name, bad, compared, tolerance))
        return 1
    print("%s: %d pixels agree" % (name, compared))
    return 0


if __name__ == "__main__":
    sys.exit(main())
