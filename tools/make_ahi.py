#!/usr/bin/env python3
"""Writes AHI hierarchy blocks from short descriptions, with what the readers must produce.

    make_ahi.py <out-dir>

forest.ahi: five models and a tree table (placed among them) naming three trees; forest.expect
holds little-endian words: model count, tree count, then per tree: root, motion-set size, the set
byte for byte (bytes the builder does not write are 0), and per node: s32 child index, s32
sibling index, the world matrix and the inverse world matrix (16 f32 each). Rotations are 0 and
translations whole numbers, so the console float rules and plain single precision agree.
loops.ahi: a tree whose links point backwards and at themselves (no expectation: it must build
without looping). invert.bin: a scaled rotation with translation (16 f32), its inverse in single
precision after every operation as the inverse routine computes it (16 f32), and its exact inverse
in double precision (16 f64).
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from model_files import chunk, f32, fl, u32  # noqa: E402


def model(ident, child=-1, sibling=-1, first=(0.0, 0.0, 0.0), rotation=(0.0, 0.0, 0.0),
          translation=(0.0, 0.0, 0.0), mesh=-1, attribute=0):
    return dict(id=ident, child=child, sibling=sibling, first=first, rotation=rotation,
                translation=translation, mesh=mesh, attribute=attribute)


def model_chunk(m):
    data = struct.pack('<h6x', m['id']) + struct.pack('<ii', m['child'], m['sibling'])
    data += fl(*m['first'], 0.0) + fl(*m['rotation'], 0.0) + fl(*m['translation'], 1.0)
    data += struct.pack('<h2xh2x', m['mesh'], m['attribute'])
    assert len(data) == 72
    return chunk(0x01, 0, data)


def block(models, roots, table_at):
    chunks = [model_chunk(m) for m in models]
    if roots is not None:
        chunks.insert(table_at, chunk(0x100, len(roots), b''.join(u32(r) for r in roots)))
    return chunk(0x80000000 if roots is not None else 0, len(chunks), b''.join(chunks))


def count(models, m):
    c = 1
    if models[m]['child'] != -1:
        c += count(models, models[m]['child'])
    if models[m]['sibling'] != -1:
        c += count(models, models[m]['sibling'])
    return c


def matmul(a, b):
    return [f32(sum_f32([f32(a[4 * r + k] * b[4 * k + c]) for k in range(4)])) for r in range(4) for c in range(4)]


def sum_f32(terms):
    total = terms[0]
    for t in terms[1:]:
        total = f32(total + t)
    return total


def identity():
    return [1.0 if r == c else 0.0 for r in range(4) for c in range(4)]


def invert_f32(m):
    """The inverse routine's steps, rounding to single precision after every operation."""
    length = []
    for i in range(3):
        x, y, z = m[4 * i:4 * i + 3]
        s = f32(f32(f32(x * x) + f32(y * y)) + f32(z * z))
        length.append(f32(math.sqrt(s)))
    t = identity()
    for i in range(3):
        for j in range(3):
            t[4 * j + i] = f32(m[4 * i + j] / length[i])
    for i in range(3):
        a = f32(t[4 + i] * -m[13])
        a = f32(a - f32(t[i] * m[12]))
        t[12 + i] = f32(a - f32(t[8 + i] * m[14]))
    out = list(t)
    for r in range(4):
        for i in range(3):
            out[4 * r + i] = f32(t[4 * r + i] / length[i])
    return out


def invert_double(m):
    """Gauss-Jordan inverse in double precision."""
    a = [[m[4 * r + c] for c in range(4)] + [1.0 if r == c else 0.0 for c in range(4)] for r in range(4)]
    for col in range(4):
        piv = max(range(col, 4), key=lambda r: abs(a[r][col]))
        a[col], a[piv] = a[piv], a[col]
        p = a[col][col]
        a[col] = [v / p for v in a[col]]
        for r in range(4):
            if r != col:
                f = a[r][col]
                a[r] = [v - f * w for v, w in zip(a[r], a[col])]
    return [a[r][4 + c] for r in range(4) for c in range(4)]


def expectation(models, roots):
    out = u32(len(models)) + u32(len(roots))
    for root in roots:
        n = count(models, root)
        out += u32(root) + u32(16 + 64 * n)
        s = struct.pack('<2xhIII', n, 16, 0, 16 + 64 * n)
        for j in range(n):
            m = models[root + j]
            child = -1 if m['child'] == -1 else m['child'] - root
            sibling = -1 if m['sibling'] == -1 else m['sibling'] - root
            s += struct.pack('<hh2xhhh4x', m['id'], m['attribute'], child, sibling, m['mesh'])
            s += fl(*m['first'], 0.0) + fl(*m['rotation'], 0.0) + fl(*m['translation'], 1.0)
        out += s
        world = [None] * n

        def walk(k, parent):
            while k != -1:
                m = models[root + k]
                local = identity()
                local[12:15] = m['translation']
                world[k] = matmul(local, parent)
                if m['child'] != -1:
                    walk(m['child'] - root, world[k])
                k = -1 if m['sibling'] == -1 else m['sibling'] - root
        walk(0, identity())
        for k in range(n):
            m = models[root + k]
            child = -1 if m['child'] == -1 else m['child'] - root
            sibling = -1 if m['sibling'] == -1 else m['sibling'] - root
            out += struct.pack('<ii', child, sibling) + fl(*world[k]) + fl(*invert_f32(world[k]))
    return out


def scaled_rotation():
    ax, ay, az = 0.3, -1.1, 2.0
    cx, sx, cy, sy, cz, sz = math.cos(ax), math.sin(ax), math.cos(ay), math.sin(ay), math.cos(az), math.sin(az)
    rx = [[1, 0, 0], [0, cx, sx], [0, -sx, cx]]
    ry = [[cy, 0, -sy], [0, 1, 0], [sy, 0, cy]]
    rz = [[cz, sz, 0], [-sz, cz, 0], [0, 0, 1]]
    mul = lambda a, b: [[sum(a[r][k] * b[k][c] for k in range(3)) for c in range(3)] for r in range(3)]
    r = mul(mul(rx, ry), rz)
    scale = (2.0, 0.5, 3.25)
    m = identity()
    for i in range(3):
        for j in range(3):
            m[4 * i + j] = f32(r[i][j] * scale[i])
    m[12:15] = [f32(7.5), f32(-2.25), f32(40.0)]
    return m


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    forest = [model(100, translation=(1.0, 2.0, 3.0), mesh=0, attribute=7),
              model(101, mesh=1),
              model(102, child=3, translation=(10.0, 0.0, 0.0), first=(0.5, 0.25, 0.125), mesh=2, attribute=-2),
              model(103, sibling=4, translation=(0.0, 5.0, 0.0), mesh=3),
              model(104, translation=(-3.0, 0.0, 2.0), rotation=(0.0, 0.0, 0.0), mesh=-1, attribute=0x1234)]
    roots = [0, 2, 1]
    with open(os.path.join(out, 'forest.ahi'), 'wb') as f:
        f.write(block(forest, roots, table_at=2))
    with open(os.path.join(out, 'forest.expect'), 'wb') as f:
        f.write(expectation(forest, roots))
    loops = [model(200, child=1, sibling=0), model(201, child=0, sibling=1), model(202, child=2)]
    with open(os.path.join(out, 'loops.ahi'), 'wb') as f:
        f.write(block(loops, [0, 2], table_at=0))
    m = scaled_rotation()
    with open(os.path.join(out, 'invert.bin'), 'wb') as f:
        f.write(fl(*m) + fl(*invert_f32(m)) + struct.pack('<16d', *invert_double(m)))


if __name__ == '__main__':
    main()
