#!/usr/bin/env python3
"""tools/hd_pack_index.py on a small dump of its own, as a maker runs it.

    hd_pack_index_check.py TOOL

A 32 x 16 4-bit texture whose left 16 x 16 square is of one index and whose right one is not:
a sheet picture gets the right square alone, at (16, 0), hashed over that square's own indices,
low half of each byte first; a whole-texture picture gets one tile of the whole texture. The
refusals a maker meets say what is wrong and write nothing.
"""
import json
import os
import subprocess
import sys
import tempfile

W, H = 32, 16


def fnv1a64(data):
    value = 0xCBF29CE484222325
    for b in data:
        value = ((value ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return '%016x' % value


def texel(x, y):
    return 5 if x < 16 else (x * 3 + y * 7) % 16


def png(path, w, h):
    subprocess.run(['convert', '-size', '%dx%d' % (w, h), 'xc:orange', 'PNG32:' + path], check=True)


def main():
    tool = sys.argv[1]
    problems = []
    with tempfile.TemporaryDirectory(prefix='hd_pack_index_') as root:
        prefix = os.path.join(root, 'tex')
        with open(prefix + '.txt', 'w') as f:
            f.write('t 3 flags 0 64x64 psm 0x14 size 2048\n')  # written over by the later line below
            f.write('t 3 flags 4 %dx%d psm 0x14 size %d\n' % (W, H, W * H // 2))
            f.write('t 4 flags 4 32x32 psm 0x0 size 4096\n')
        with open(prefix + '_t3.bin', 'wb') as f:
            f.write(bytes(texel(x, y) | texel(x + 1, y) << 4 for y in range(H) for x in range(0, W, 2)))
        with open(prefix + '_t4.bin', 'wb') as f:
            f.write(bytes(4096))
        pack = os.path.join(root, 'pack')
        os.makedirs(os.path.join(pack, 'ss'))
        with open(os.path.join(pack, 'plugin.json'), 'w') as f:
            json.dump({'kind': 'texture-pack', 'texture_pack': {'scale': 3, 'index': 'ix.json'}}, f)
        png(os.path.join(pack, 'ss', 'sheet.png'), 3 * W, 3 * H)
        png(os.path.join(pack, 'whole.png'), 3 * W, 3 * H)
        png(os.path.join(pack, 'small.png'), 2 * W, 2 * H)

        r = subprocess.run([sys.executable, tool, 'write', pack, 'ss/sheet=%s_t3.bin' % prefix,
                            'whole=%s_t3.bin' % prefix], capture_output=True, text=True)
        if r.returncode != 0:
            problems.append('write refused: ' + r.stderr)
        else:
            index = json.load(open(os.path.join(pack, 'ix.json')))['entries']
            right = bytes(texel(x, y) for y in range(16) for x in range(16, 32))
            wanted = {'ss/sheet': {'w': W, 'h': H, 'tiles': [[16, 0, 16, 16, fnv1a64(bytes([16, 0, 16, 0]) + right)]]},
                      'whole': {'w': W, 'h': H, 'tiles': [[0, 0, W, H, fnv1a64(
                          bytes([W, 0, H, 0]) + bytes(texel(x, y) for y in range(H) for x in range(W)))]]}}
            if index != wanted:
                problems.append('index %r, not %r' % (index, wanted))
            manifest = json.load(open(os.path.join(pack, 'manifest.json')))['entries']
            if sorted(manifest) != ['ss/sheet', 'whole'] or any(len(e['post_sha256']) != 64 for e in manifest.values()):
                problems.append('manifest %r' % manifest)

        for pair, words in (
                ('small=%s_t3.bin' % prefix, 'small.png is 64x32: 3 times its 32x16 texture is 96x48'),
                ('whole=%s_t4.bin' % prefix, 't4 is a direct-colour texture (psm 0x0)'),
                ('whole=%s_t9.bin' % prefix, 'lists no texture t9'),
                ('ss/sheet=%s_t3.bin@17' % prefix, 'a square of 17 does not fit its 32x16 texture'),
                ('../up=%s_t3.bin' % prefix, '../up is not a picture name')):
            if os.path.exists(os.path.join(pack, 'ix.json')):
                os.remove(os.path.join(pack, 'ix.json'))
            r = subprocess.run([sys.executable, tool, 'write', pack, pair], capture_output=True, text=True)
            if r.returncode != 1 or words not in r.stderr or os.path.exists(os.path.join(pack, 'ix.json')):
                problems.append('%s: exit %d, %r' % (pair, r.returncode, r.stderr))
    for p in problems:
        print('FAIL:', p)
    if problems:
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
