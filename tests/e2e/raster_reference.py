#!/usr/bin/env python3
"""A reference rasteriser for the module's scene files, written from the drawing rules in double
precision, and the comparison of its pictures with the module's.

    raster_reference.py --program TEST_MODULE --scene FILE --work DIR

runs the module's "raster_scene" scenario on FILE, draws the same scene here, and compares both
pictures (colour and alpha) with ImageMagick: `compare -metric AE -fuzz 0.4%` must count 0 pixels
(channels within 1). Lines "hash N H" that the module prints are checked against the texture
cache's content hash computed here. Exit 0 when everything agrees.

The scene format is the one tests/module/hal/raster_scenes.cpp reads (see the comment there).
"""
import argparse
import math
import os
import struct
import subprocess
import sys

MASK64 = (1 << 64) - 1
HASH_BASIS = 0x14650fb0739d0383
HASH_PRIME = 0x100000001b3


def content_hash(h, data):
    n = len(data) // 8 * 8
    for i in range(0, n, 8):
        h = ((h ^ struct.unpack_from("<Q", data, i)[0]) * HASH_PRIME) & MASK64
        h ^= h >> 29
    for b in data[n:]:
        h = ((h ^ b) * HASH_PRIME) & MASK64
    return h


class Texture:
    def __init__(self, fmt, w, h, pfmt, seed):
        self.fmt, self.w, self.h, self.pfmt = fmt, w, h, pfmt
        self.repeat, self.region = True, None
        n = w * h
        size = {19: n, 20: (n + 1) // 2, 0: n * 4, 1: n * 3}.get(fmt, n * 2)
        colours = {19: 256, 20: 16}.get(fmt, 0)
        per = {0: 4, 1: 3}.get(pfmt, 2)
        state, out = seed, bytearray()
        for _ in range(size + colours * per):
            state = (state * 1103515245 + 12345) & 0xFFFFFFFF
            out.append(state >> 24)
        self.pixels, self.palette = bytes(out[:size]), bytes(out[size:]) if colours else None

    def row_bytes(self):
        return {19: self.w, 20: self.w // 2, 0: self.w * 4, 1: self.w * 3}.get(self.fmt, self.w * 2)

    def cache_hash(self):
        if self.region:
            x, y = self.region[0], self.region[2]
            w, h = self.region[1] - x + 1, self.region[3] - y + 1
        else:
            x, y, w, h = 0, 0, self.w, self.h
        row = self.row_bytes()
        desc = struct.pack("<8I", self.w, self.h, self.fmt, self.pfmt, x, y, w, h)
        hsh = content_hash(HASH_BASIS, desc)
        hsh = content_hash(hsh, self.pixels[y * row:(y + h) * row])
        if self.palette is not None:
            per = {0: 4, 1: 3}.get(self.pfmt, 2)
            hsh = content_hash(hsh, self.palette[:per * (16 if self.fmt == 20 else 256)])
        return hsh


def colour(buf, off, fmt):
    if fmt == 0:
        return list(buf[off:off + 4])
    if fmt == 1:
        return list(buf[off:off + 3]) + [0x80]
    p = buf[off] | buf[off + 1] << 8
    return [(p & 0x1F) << 3, ((p >> 5) & 0x1F) << 3, ((p >> 10) & 0x1F) << 3, 0x80 if p & 0x8000 else 0]


def clamp(v, lo, hi):
    return lo if v < lo else hi if v > hi else v


def fetch(t, x, y):
    if t.region:
        x, y = clamp(x, t.region[0], t.region[1]), clamp(y, t.region[2], t.region[3])
    elif t.repeat:
        x, y = x & (t.w - 1), y & (t.h - 1)
    else:
        x, y = clamp(x, 0, t.w - 1), clamp(y, 0, t.h - 1)
    o = x + y * t.w
    per = {0: 4, 1: 3}.get(t.pfmt, 2)
    if t.fmt == 19:
        i = t.pixels[o]
        b3, b4 = (i >> 3) & 1, (i >> 4) & 1
        i = (i & ~0x18) | b3 << 4 | b4 << 3
        return colour(t.palette, i * per, t.pfmt)
    if t.fmt == 20:
        b = t.pixels[o >> 1]
        i = (b >> 4) if x & 1 else (b & 0xF)
        return colour(t.palette, i * per, t.pfmt)
    size = {0: 4, 1: 3}.get(t.fmt, 2)
    return colour(t.pixels, o * size, t.fmt if t.fmt in (0, 1) else 2)


def to_byte(f):
    if not f > 0:
        return 0
    return 255 if f >= 255 else int(f)


def sample(t, u, v, nearest):
    tu, tv = u * t.w, v * t.h
    if nearest:
        return fetch(t, math.floor(tu), math.floor(tv))
    x, y = math.floor(tu - 0.5), math.floor(tv - 0.5)
    fx, fy = tu - 0.5 - x, tv - 0.5 - y
    a, b, c, d = fetch(t, x, y), fetch(t, x + 1, y), fetch(t, x, y + 1), fetch(t, x + 1, y + 1)
    out = []
    for k in range(4):
        top = a[k] + (b[k] - a[k]) * fx
        bottom = c[k] + (d[k] - c[k]) * fx
        out.append(to_byte((bottom - top) * fy + top + 0.5))
    return out


class Frame:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.fb = [[0, 0, 0, 0] for _ in range(w * h)]
        self.z = [0.0] * (w * h)
        self.alpha, self.test, self.nearest, self.fog = 0x44, 0, False, 0

    def pixel_test(self, test, index, alpha, depth):
        if test == 0:
            return True
        if test & 0xF == 0xF and alpha == (test >> 4) & 0xFF:
            return False
        if test & 0x10000:
            ztst = (test >> 17) & 3
            if ztst == 0:
                return False
            if ztst == 2 and depth < self.z[index]:
                return False
            if ztst == 3 and depth <= self.z[index]:
                return False
            self.z[index] = depth
        return True

    def blend(self, index, s):
        d = self.fb[index]
        alpha = self.alpha
        c = (alpha >> 4) & 3
        factor = s[3] if c == 0 else d[3] if c == 1 else (alpha >> 32) & 0xFF

        def pick(sel, k):
            return s[k] if sel == 0 else d[k] if sel == 1 else 0
        out = []
        for k in range(3):
            a, b, base = pick(alpha & 3, k), pick((alpha >> 2) & 3, k), pick((alpha >> 6) & 3, k)
            out.append(clamp(base + ((factor * (a - b)) >> 7), 0, 255))
        self.fb[index] = out + [s[3]]

    def modulate(self, texel, col):
        return [min(255, texel[k] * col[k] >> 7) for k in range(4)]

    def triangle(self, tex, v, fog):
        (x0, y0), (x1, y1), (x2, y2) = [(p[0], p[1]) for p in v]
        area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0)
        if area == 0:
            return
        ys, xs = [p[1] for p in v], [p[0] for p in v]
        # Every pixel whose centre lies within the bounds; the edges decide the rest.
        row0, row1 = max(0, math.ceil(min(ys) - 0.5)), min(self.h, math.floor(max(ys) - 0.5) + 1)
        col0, col1 = max(0, math.ceil(min(xs) - 0.5)), min(self.w, math.floor(max(xs) - 0.5) + 1)
        edges = []
        for k in range(3):
            b, c = v[(k + 1) % 3], v[(k + 2) % 3]
            owns = ((c[0] < b[0]) == (area > 0)) if b[1] == c[1] else ((c[1] > b[1]) == (area > 0))
            edges.append((b, c, owns))
        fog_rgb = [(self.fog >> 16) & 0xFF, (self.fog >> 8) & 0xFF, self.fog & 0xFF]
        for row in range(row0, row1):
            py = row + 0.5
            for col in range(col0, col1):
                px = col + 0.5
                w = []
                for b, c, owns in edges:
                    wk = ((py - b[1]) * (c[0] - b[0]) - (px - b[0]) * (c[1] - b[1])) / area
                    if wk < 0 or (wk == 0 and not owns):
                        break
                    w.append(wk)
                if len(w) < 3:
                    continue
                w[2] = 1 - w[0] - w[1]
                col_ = [to_byte(v[2][6 + k] + (v[0][6 + k] - v[2][6 + k]) * w[0] + (v[1][6 + k] - v[2][6 + k]) * w[1])
                        for k in range(4)]
                out = col_
                if tex:
                    q = sum(w[i] * v[i][3] for i in range(3))
                    u = sum(w[i] * v[i][4] * v[i][3] for i in range(3))
                    t = sum(w[i] * v[i][5] * v[i][3] for i in range(3))
                    if q != 0:
                        u, t = u / q, t / q
                    out = self.modulate(sample(tex, u, t, self.nearest), col_)
                if fog:
                    f = to_byte(fog[2] + (fog[0] - fog[2]) * w[0] + (fog[1] - fog[2]) * w[1])
                    out = [(fog_rgb[k] * (255 - f) >> 8) + (out[k] * f) // 256 for k in range(3)] + [out[3]]
                depth = math.floor(sum(v[i][2] * w[i] for i in range(3)) + 0.5)
                index = row * self.w + col
                if self.pixel_test(self.test, index, out[3], depth):
                    self.blend(index, out)

    def rectangle(self, tex, xmin, ymin, xmax, ymax, depth, u0, v0, u1, v1, rgba):
        # A sprite covers the pixels whose own coordinates lie in [min, max).
        for py in range(max(0, math.ceil(ymin)), min(self.h, math.ceil(ymax))):
            v = (py + 0.5 - ymin) / (ymax - ymin) * (v1 - v0) + v0
            for px in range(max(0, math.ceil(xmin)), min(self.w, math.ceil(xmax))):
                out = list(rgba)
                if tex:
                    u = (px + 0.5 - xmin) / (xmax - xmin) * (u1 - u0) + u0
                    out = self.modulate(sample(tex, u, v, self.nearest), rgba)
                index = py * self.w + px
                if self.pixel_test(self.test, index, out[3], depth):
                    self.blend(index, out)


def draw(scene_path):
    frame, textures, hashes = Frame(64, 64), {}, {}
    for line in open(scene_path):
        w = line.split()
        if not w or w[0].startswith("#"):
            continue
        op, a = w[0], w[1:]

        def tex(word):
            return None if word == "-" else textures[int(word)]
        if op == "size":
            frame = Frame(int(a[0]), int(a[1]))
        elif op == "clear":
            frame.fb = [[int(a[0]), int(a[1]), int(a[2]), 255] for _ in range(frame.w * frame.h)]
            frame.z = [0.0] * (frame.w * frame.h)
        elif op == "texture":
            textures[int(a[0])] = Texture(int(a[1]), int(a[2]), int(a[3]), int(a[4]), int(a[5], 0))
        elif op == "region":
            textures[int(a[0])].region = tuple(int(x) for x in a[1:5])
        elif op == "clamp":
            textures[int(a[0])].repeat = False
        elif op == "nearest":
            frame.nearest = a[0] != "0"
        elif op == "alpha":
            frame.alpha = int(a[0], 16)
        elif op == "test":
            frame.test = int(a[0], 16)
        elif op == "fogcolour":
            frame.fog = int(a[0], 16)
        elif op == "hash":
            hashes[int(a[0])] = textures[int(a[0])].cache_hash()
        elif op == "tri":
            v = []
            for i in range(3):
                f = a[1 + 10 * i:11 + 10 * i]
                v.append([float(x) for x in f[:6]] + [int(x) for x in f[6:10]])
            fog = [int(x) for x in a[32:35]] if len(a) == 35 else None
            frame.triangle(tex(a[0]), v, fog)
        elif op == "rect":
            n = [float(x) for x in a[1:10]]
            frame.rectangle(tex(a[0]), *n, [int(x) for x in a[10:14]])
        else:
            raise SystemExit("bad scene line: " + line)
    return frame, hashes


def write_pictures(frame, prefix):
    with open(prefix + ".ppm", "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (frame.w, frame.h) + bytes(c for p in frame.fb for c in p[:3]))
    with open(prefix + "_alpha.pgm", "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (frame.w, frame.h) + bytes(p[3] for p in frame.fb))


def differing_pixels(a, b):
    p = subprocess.run(["compare", "-metric", "AE", "-fuzz", "0.4%", a, b, "null:"], capture_output=True, text=True)
    text = p.stderr.strip().split()[0] if p.stderr.strip() else "?"
    try:
        return int(float(text))
    except ValueError:
        raise SystemExit("compare failed on %s and %s: %s" % (a, b, p.stderr))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--scene", required=True)
    ap.add_argument("--work", required=True)
    a = ap.parse_args()
    os.makedirs(a.work, exist_ok=True)
    name = os.path.splitext(os.path.basename(a.scene))[0]
    module_prefix = os.path.join(a.work, name + "_module")
    ref_prefix = os.path.join(a.work, name + "_reference")
    env = {k: os.environ[k] for k in ("PATH", "HOME") if k in os.environ}
    env["PORT_HEADLESS"] = "1"
    run = subprocess.run([a.program, "raster_scene", a.scene, module_prefix], env=env, capture_output=True,
                         text=True, timeout=300)
    if "scene drawn" not in run.stdout:
        print("module run failed:\n" + run.stdout + run.stderr)
        return 1
    frame, hashes = draw(a.scene)
    write_pictures(frame, ref_prefix)
    problems = []
    for suffix in (".ppm", "_alpha.pgm"):
        n = differing_pixels(module_prefix + suffix, ref_prefix + suffix)
        if n != 0:
            problems.append("%d pixels of %s%s differ" % (n, name, suffix))
    printed = {}
    for line in run.stdout.splitlines():
        w = line.split()
        if len(w) == 3 and w[0] == "hash":
            printed[int(w[1])] = int(w[2], 16)
    for n, h in hashes.items():
        if printed.get(n) != h:
            problems.append("texture %d: module hash %s, reference %016x" % (n, printed.get(n), h))
    if problems:
        print("\n".join(problems))
        return 1
    print("%s: pictures equal, %d hashes equal" % (name, len(hashes)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
