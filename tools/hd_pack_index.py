#!/usr/bin/env python3
"""A texture pack's manifest and index, made from the textures the game dumps.

    hd_pack_index.py show PREFIX
    hd_pack_index.py write PACK NAME=TEXTURE[@SIZE] ...

A run of vexa-game with PORT_TEX_DUMP=PREFIX appends a line for each texture it creates to
PREFIX.txt ("t N flags F WxH psm 0xP size S") and writes its texels to PREFIX_tN.bin.

"show" lists the indexed textures of such a dump, one line each (tN, size, index depth, the hash
a whole-texture picture is found by), and writes PREFIX_tN.png beside each: its index values as
grey levels, to recognise the texture by and to draw over.

"write" reads PACK/plugin.json for the scale and the manifest's and index's file names and
writes both: picture PACK/NAME.png replaces the texture TEXTURE (a PREFIX_tN.bin of a dump, its
size and depth read from PREFIX.txt). A NAME beginning "ss/" is a sprite-sheet picture, matched
by its SIZE x SIZE squares (16 when not given) wherever the game uploads them; squares of a
single index are left out, since they would match every blank square. Every picture must be
the scale times its texture's size, in a PNG the game reads. Several pictures may replace one
texture (one per palette): the game takes the one whose colours are nearest.
"""
import argparse
import hashlib
import json
import os
import re
import struct
import sys
import zlib

NAME_CHARS = set('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./')
DEPTHS = {0x13: 8, 0x14: 4}  # the dump's psm of 8- and 4-bit indexed textures


class Refusal(Exception):
    pass


def fnv1a64(w, h, indices):
    """The hash the game finds a w x h rectangle of index texels by."""
    value = 0xCBF29CE484222325
    for b in bytes([w & 0xFF, (w >> 8) & 0xFF, h & 0xFF, (h >> 8) & 0xFF]) + bytes(indices):
        value = ((value ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value


def dump_lines(prefix):
    """{index: (w, h, psm, size)} of the textures in PREFIX.txt; a later line of an index wins,
    as its .bin was written over."""
    path = prefix + '.txt'
    try:
        text = open(path, encoding='ascii').read()
    except OSError as e:
        raise Refusal('%s cannot be read (%s): run the game with PORT_TEX_DUMP=%s first' % (path, e.strerror, prefix))
    textures = {}
    for line in text.splitlines():
        m = re.match(r't (\d+) flags \d+ (\d+)x(\d+) psm 0x([0-9a-f]+) size (\d+)$', line)
        if m:
            textures[int(m.group(1))] = (int(m.group(2)), int(m.group(3)), int(m.group(4), 16), int(m.group(5)))
    return textures


def texture(path):
    """(w, h, depth, indices) of a dumped texture PREFIX_tN.bin: one index per texel, row by row."""
    m = re.match(r'(.*)_t(\d+)\.bin$', path)
    if not m:
        raise Refusal('%s is not a texture of a dump (PREFIX_tN.bin)' % path)
    textures = dump_lines(m.group(1))
    number = int(m.group(2))
    if number not in textures:
        raise Refusal('%s.txt lists no texture t%d' % (m.group(1), number))
    w, h, psm, size = textures[number]
    if psm not in DEPTHS:
        raise Refusal('t%d is a direct-colour texture (psm 0x%x): packs replace only 4- and 8-bit indexed textures'
                      % (number, psm))
    depth = DEPTHS[psm]
    try:
        data = open(path, 'rb').read()
    except OSError as e:
        raise Refusal('%s cannot be read (%s)' % (path, e.strerror))
    if len(data) != size or size != w * h * depth // 8:
        raise Refusal('%s holds %d bytes, not the %d of a %dx%d %d-bit texture' % (path, len(data), w * h * depth // 8,
                                                                                  w, h, depth))
    if depth == 8:
        return w, h, depth, data
    # Two texels a byte, the first in the low half.
    return w, h, depth, bytes(b >> 4 * (n & 1) & 0x0F for b in data for n in (0, 1))


def png_size(path):
    """(width, height) of a PNG the game's reader takes, or a refusal saying why not."""
    try:
        data = open(path, 'rb').read()
    except OSError as e:
        raise Refusal('%s cannot be read (%s)' % (path, e.strerror))
    if len(data) <= 32 or data[:8] != b'\x89PNG\r\n\x1a\n' or data[12:16] != b'IHDR':
        raise Refusal('%s is not a PNG' % path)
    w, h, depth, kind, _, _, interlace = struct.unpack('>IIBBBBB', data[16:29])
    if kind not in (0, 2, 3, 4, 6):
        raise Refusal('%s has an unknown colour type %d' % (path, kind))
    if depth not in ((1, 2, 4, 8) if kind == 3 else (8,)):
        raise Refusal('%s is %d bits a channel: the game reads 8 (1, 2, 4 or 8 for a palette picture)' % (path, depth))
    if interlace:
        raise Refusal('%s is interlaced: the game reads only pictures that are not' % path)
    return w, h


def tiles_of(name, w, h, depth, indices, size):
    """The index's tiles of one picture: the whole texture, or a sheet's squares."""
    if not name.startswith('ss/'):
        return [[0, 0, w, h, '%016x' % fnv1a64(w, h, indices)]]
    if depth != 4:
        raise Refusal('%s: only 4-bit textures are matched square by square; name an 8-bit one without "ss/"' % name)
    if not 1 <= size <= min(w, h):
        raise Refusal('%s: a square of %d does not fit its %dx%d texture' % (name, size, w, h))
    tiles = []
    for y in range(0, h - size + 1, size):
        for x in range(0, w - size + 1, size):
            square = bytes(indices[(y + r) * w + x + c] for r in range(size) for c in range(size))
            if len(set(square)) > 1:
                tiles.append([x, y, size, size, '%016x' % fnv1a64(size, size, square)])
    return tiles


def file_name(pack_object, member, default):
    value = pack_object.get(member, default)
    if not isinstance(value, str) or not valid_name(value, False):
        raise Refusal('texture_pack.%s must be a file name in the pack' % member)
    return value


def valid_name(s, slash_allowed):
    return (1 <= len(s) <= 200 and not s.startswith('/') and set(s) <= NAME_CHARS and '..' not in s and
            (slash_allowed or ('/' not in s and not s.startswith('.'))))


def write(pack, pairs):
    try:
        plugin = json.load(open(os.path.join(pack, 'plugin.json'), encoding='utf-8'))
    except (OSError, ValueError) as e:
        raise Refusal('%s/plugin.json cannot be read: %s' % (pack, e))
    described = plugin.get('texture_pack') if isinstance(plugin, dict) else None
    if plugin.get('kind') != 'texture-pack' or not isinstance(described, dict):
        raise Refusal('%s/plugin.json is not a texture pack\'s (kind "texture-pack" and a texture_pack object)' % pack)
    scale = described.get('scale')
    if not isinstance(scale, (int, float)) or scale != int(scale) or not 2 <= scale <= 8:
        raise Refusal('texture_pack.scale must be a whole number 2-8')
    scale = int(scale)
    manifest_name = file_name(described, 'manifest', 'manifest.json')
    index_name = file_name(described, 'index', 'index.json')
    manifest, index = {}, {}
    sizes = set()
    for pair in pairs:
        m = re.match(r'([^=]+)=(.+?)(?:@(\d+))?$', pair)
        if not m:
            raise Refusal('%s is not NAME=TEXTURE or NAME=TEXTURE@SIZE' % pair)
        name, source, size = m.group(1), m.group(2), int(m.group(3) or 16)
        if not valid_name(name, True):
            raise Refusal('%s is not a picture name: 1-200 of a-z A-Z 0-9 _ - . /, not beginning with "/", no ".."'
                          % name)
        if name in manifest:
            raise Refusal('%s is named twice' % name)
        w, h, depth, indices = texture(source)
        if not (1 <= w <= 1024 and 1 <= h <= 1024):
            raise Refusal('%s: the game replaces textures of at most 1024x1024, not %dx%d' % (source, w, h))
        picture = os.path.join(pack, name + '.png')
        pw, ph = png_size(picture)
        if (pw, ph) != (scale * w, scale * h):
            raise Refusal('%s is %dx%d: %d times its %dx%d texture is %dx%d' % (picture, pw, ph, scale, w, h,
                                                                            scale * w, scale * h))
        tiles = tiles_of(name, w, h, depth, indices, size)
        if not tiles:
            raise Refusal('%s: every square of its texture is of one index, nothing to match' % name)
        if name.startswith('ss/'):
            sizes.add(size)
        manifest[name] = {'post_sha256': hashlib.sha256(open(picture, 'rb').read()).hexdigest()}
        index[name] = {'w': w, 'h': h, 'tiles': tiles}
    if len(sizes) > 8:
        raise Refusal('the sheets use %d square sizes: the game matches at most 8' % len(sizes))
    for file, head, entries in ((manifest_name, '"schema": 1', manifest),
                                (index_name, '"schema": 1, "hash": "fnv1a64"', index)):
        # One entry a line, so that a maker can read and compare them.
        lines = ['  %s: %s' % (json.dumps(name), json.dumps(entries[name])) for name in sorted(entries)]
        with open(os.path.join(pack, file), 'w', encoding='ascii') as f:
            f.write('{%s, "entries": {\n%s\n}}\n' % (head, ',\n'.join(lines)))
    for name in sorted(index):
        print('%s: %dx%d, %d tiles' % (name, index[name]['w'], index[name]['h'], len(index[name]['tiles'])))


def write_png(path, w, h, channels, pixels):
    """A w x h PNG of grey (1 channel) or RGBA (4 channels) bytes, row by row."""
    stride = w * channels
    rows = b''.join(b'\x00' + bytes(pixels[y * stride:(y + 1) * stride]) for y in range(h))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    header = struct.pack('>IIBBBBB', w, h, 8, 0 if channels == 1 else 6, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) +
                chunk(b'IEND', b''))


def show(prefix):
    textures = dump_lines(prefix)
    for number in sorted(textures):
        if textures[number][2] not in DEPTHS:
            continue
        w, h, depth, indices = texture('%s_t%d.bin' % (prefix, number))
        write_png('%s_t%d.png' % (prefix, number), w, h, 1, [v * (1 if depth == 8 else 17) for v in indices])
        print('t%d %dx%d %d-bit %016x' % (number, w, h, depth, fnv1a64(w, h, indices)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    commands = parser.add_subparsers(dest='command', required=True)
    shown = commands.add_parser('show', help='list the indexed textures of a PORT_TEX_DUMP and picture them')
    shown.add_argument('prefix')
    written = commands.add_parser('write', help="write a pack's manifest and index")
    written.add_argument('pack')
    written.add_argument('pictures', nargs='+', metavar='NAME=TEXTURE[@SIZE]')
    args = parser.parse_args()
    try:
        if args.command == 'show':
            show(args.prefix)
        else:
            write(args.pack, args.pictures)
    except Refusal as e:
        print('hd_pack_index: %s' % e, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
