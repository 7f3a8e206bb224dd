#!/usr/bin/env python3
"""Writes AMO model blocks from short descriptions, with what the readers must produce.

    make_amo.py <out-dir>
    make_amo.py --mesh N <file.amo>      one weighted mesh of N vertices, for timing the conversion

For each case NAME it writes NAME.amo and NAME.expect. The expectation, computed here from the
description (single precision after every operation), holds little-endian u32 words:
    model count; then per model n: the result of building a clay source from model n (1 or 0),
    the result of converting its mesh directly (which does not look at the kind byte), and when
    the first is 1: kind, primitives, vertex format, vertices, vertex bytes, stream bytes, material
    count (u32), then the vertex array and the primitive stream byte for byte.
Descriptions may be wrong on purpose (type bits without their chunks, five matrix numbers, a
primitive group running past its chunk), to show the refusals.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from model_files import chunk, f32, fl, u16, u32  # noqa: E402

PRIMS, MATS, MATIDX, VERTS, NORMALS, ST, COLOURS, WEIGHTS, MATRICES = (
    0x100, 0x200, 0x400, 0x800, 0x1000, 0x4000, 0x8000, 0x10000, 0x20000)


def mesh(kind=2, bits=0xDF00, vertices=3, prims=None, materials=(0,), material_of=None, weights=None,
         matrices=None, omit=(), prim_size=None, colour=None, positions=None, sts=None):
    """A model description; vertex values are made from the vertex number, positions and texture
    coordinates too unless POSITIONS and STS give them."""
    prims = prims if prims is not None else [(0, [0, 1, 2])]
    return dict(kind=kind, bits=bits, n=vertices, prims=prims, materials=list(materials),
                material_of=material_of if material_of is not None else [materials[0]] * len(prims),
                weights=weights, matrices=matrices, omit=set(omit), prim_size=prim_size, colour=colour,
                positions=positions, sts=sts)


def position(i):
    return (f32(i * 1.5), f32(-i * 0.25), f32(i + 0.125))


def normal(i):
    return (0.0, 1.0, f32(i / 8.0))


def st(i):
    return (f32(i / 4.0), f32(1.0 - i / 16.0))


def colour(m, i):
    return m['colour'] if m['colour'] is not None else (255.0, 128.0, f32(i * 3.5), 128.0)


def model_chunk(m):
    subs = []
    bits = m['bits']
    if bits & PRIMS and PRIMS not in m['omit']:
        data = b''.join(u32((cull << 31) | len(ix)) + b''.join(u32(v) for v in ix) for cull, ix in m['prims'])
        subs.append(chunk(PRIMS, len(m['prims']), data, None if m['prim_size'] is None else m['prim_size']))
    if bits & MATS and MATS not in m['omit']:
        subs.append(chunk(MATS, len(m['materials']), b''.join(u32(v) for v in m['materials'])))
    if bits & MATIDX and MATIDX not in m['omit']:
        subs.append(chunk(MATIDX, len(m['prims']), b''.join(u32(v) for v in m['material_of'])))
    n = m['n']
    if bits & VERTS:
        at = m.get('positions') or [position(i) for i in range(n)]
        subs.append(chunk(VERTS, n, b''.join(fl(*at[i]) for i in range(n))))
    if bits & NORMALS:
        subs.append(chunk(NORMALS, n, b''.join(fl(*normal(i)) for i in range(n))))
    if bits & ST:
        at = m.get('sts') or [st(i) for i in range(n)]
        subs.append(chunk(ST, n, b''.join(fl(*at[i]) for i in range(n))))
    if bits & COLOURS:
        subs.append(chunk(COLOURS, n, b''.join(fl(*colour(m, i)) for i in range(n))))
    if bits & WEIGHTS:
        data = b''
        for i in range(n):
            group = m['weights'][i]
            data += u32(len(group)) + b''.join(u32(s) + fl(w) for s, w in group)
        subs.append(chunk(WEIGHTS, n, data))
    if bits & MATRICES:
        data = b''.join(u32(len(g)) + b''.join(u32(v) for v in g) for g in m['matrices'])
        subs.append(chunk(MATRICES, len(m['prims']), data))
    return chunk(m['kind'] | bits, len(subs), b''.join(subs))


def block(models, extra_lists=True):
    lists = [chunk(0x1, len(models), b''.join(model_chunk(m) for m in models))]
    if extra_lists:
        lists.append(chunk(0x2, 1, chunk(0x20, 0, b'material')))
        lists.append(chunk(0x4, 1, chunk(0x40, 0, b'texture!')))
    return chunk(0x7 if extra_lists else 0x1, len(lists), b''.join(lists))


# ---- what the converters must produce ----

def to_u32(v):
    if math.isnan(v) or v <= 0:
        return 0
    return 0xFFFFFFFF if v >= 4294967296.0 else int(v)


def to_s32(v):
    if math.isnan(v) or v < -2147483648.0:
        return 0
    return 0x7FFFFFFF if v >= 2147483648.0 else int(v)


def colour_word(c):
    r, g, b, a = (to_u32(f32(v)) for v in c)
    return ((a << 24) | (r << 16) | (g << 8) | b) & 0xFFFFFFFF


def weights_word(group):
    word = 0
    for slot, w in group:
        if slot > 3:
            continue
        share = f32(f32(f32(w) * 255.0) / 100.0)
        word |= (to_s32(share) & 0xFF) << (24 - 8 * slot)
    return word


def expected(m, direct=False):
    """(kind, primitives, format, vertices, vertex bytes, stream bytes, vertex array, stream) or None."""
    key = (m['kind'] | m['bits']) & ~0xC00FF
    if (m['kind'] != 2 and not direct) or key not in (0x9F00, 0xDF00, 0x3DF00):
        return None
    if m['omit'] & {PRIMS} or m['prim_size'] is not None:
        return None
    weighted = key == 0x3DF00
    kind = 0x21000
    if MATIDX not in m['omit'] and len(set(m['material_of'])) > 1:
        kind |= 0x400000
    if weighted:
        kind |= 0x100000
    stream = b''
    for p, (cull, ix) in enumerate(m['prims']):
        stream += u16(len(ix) + (0x8000 if cull else 0x4000))
        if kind & 0x400000:
            stream += u16(m['material_of'][p])
        if weighted:
            g = m['matrices'][p]
            if len(g) > 4:
                return None
            g = list(g) + [0] * (4 - len(g))
            stream += u16((g[0] << 8) | g[1]) + u16((g[2] << 8) | g[3])
        stream += b''.join(u16(v) for v in ix)
    fmt, size = (565, 40) if weighted else (53, 36) if key == 0xDF00 else (37, 28)
    verts = b''
    for i in range(m['n']):
        verts += fl(*position(i)) + fl(*normal(i)) + u32(colour_word(colour(m, i)))
        if size >= 36:
            verts += fl(*st(i))
        if weighted:
            verts += u32(weights_word(m['weights'][i]))
    return kind, len(m['prims']), fmt, m['n'], len(verts), len(stream), verts, stream


def expectation(models):
    out = u32(len(models))
    for m in models:
        e = expected(m)
        out += u32(e is not None) + u32(expected(m, direct=True) is not None)
        if e is None:
            continue
        kind, prims, fmt, n, vbytes, pbytes, verts, stream = e
        out += u32(kind) + u32(prims) + u32(fmt) + u32(n) + u32(vbytes) + u32(pbytes)
        out += u32(len(m['materials']) if MATS not in m['omit'] else 0) + verts + stream
    return out


def cases():
    two = [(0, [0, 1, 2]), (1, [2, 1, 0, 3])]
    weights4 = [[(0, 50.0), (1, 50.0)], [(5, 90.0), (2, 100.0)], [(3, 33.3), (3, 1.0)], [(1, 200.0)]]
    return {
        # Format 53 also with the bits conversion ignores; the second model has all primitives of
        # material 3, the third one of material 4 among them.
        'textured': [mesh(bits=0xDF00, vertices=4, prims=two),
                     mesh(bits=0xDF00 | 0x40000, vertices=4, prims=two, materials=(3,), material_of=[3, 3]),
                     mesh(bits=0xDF00 | 0x80000, vertices=4, prims=two + [(0, [1, 2, 3])], materials=(3, 4),
                          material_of=[3, 4, 3])],
        'lit': [mesh(bits=0x9F00, vertices=5, prims=[(1, [4, 3, 2, 1, 0])]),
                mesh(bits=0x9F00, vertices=2, prims=[(0, [0, 1])], colour=(-5.0, 300.0, 2.5, 7.9))],
        'weighted': [mesh(bits=0x3DF00, vertices=4, prims=two, weights=weights4, matrices=[[1, 2], [3, 4, 5, 6]],
                          materials=(1, 2), material_of=[1, 2])],
        # Refusals: another kind byte, a key of no conversion, five matrix numbers, a primitive
        # group running past its chunk, the primitive chunk missing though the bits name it.
        'refused': [mesh(kind=3, bits=0xDF00),
                    mesh(bits=0x1F00),
                    mesh(bits=0x3DF00, vertices=3, weights=[[(0, 1.0)]] * 3, matrices=[[1, 2, 3, 4, 5]]),
                    mesh(bits=0xDF00, prim_size=12 + 8),
                    mesh(bits=0xDF00, omit=[PRIMS])],
    }


def big_mesh(n):
    prims = [(i & 1, list(range(i, min(i + 12, n)))) for i in range(0, n - 2, 10)]
    weights = [[(0, 60.0), (1, 40.0)] for _ in range(n)]
    return mesh(bits=0x3DF00, vertices=n, prims=prims, weights=weights, matrices=[[0, 1]] * len(prims),
                materials=(0, 1), material_of=[i % 2 for i in range(len(prims))])


def main():
    if sys.argv[1] == '--mesh':
        with open(sys.argv[3], 'wb') as f:
            f.write(block([big_mesh(int(sys.argv[2]))]))
        return
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, models in cases().items():
        with open(os.path.join(out, name + '.amo'), 'wb') as f:
            f.write(block(models))
        with open(os.path.join(out, name + '.expect'), 'wb') as f:
            f.write(expectation(models))


if __name__ == '__main__':
    main()
