#!/usr/bin/env python3
"""Writes the seed inputs of the texture-pack fuzz target into the given folder."""
import os
import sys
import zlib

out = sys.argv[1]
os.makedirs(out, exist_ok=True)


def png(w, h, colour_type, depth, raw):
    def chunk(kind, data):
        return len(data).to_bytes(4, "big") + kind + data + zlib.crc32(kind + data).to_bytes(4, "big")
    ihdr = w.to_bytes(4, "big") + h.to_bytes(4, "big") + bytes([depth, colour_type, 0, 0, 0])
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def rle(data):
    c = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_RLE)
    return c.compress(data) + c.flush()


rgba = png(8, 8, 6, 8, b"".join(bytes([r % 5]) + bytes(range(r, r + 32)) for r in range(8)))
seeds = {
    "png_rgba": b"0" + rgba,
    "png_pal1": b"0" + png(9, 2, 3, 1, b"\x00\xa5\x80\x02\x01\x00"),
    "inflate": b"1\x00\x02" + zlib.compress(b"abcdefgh"),
    "inflate_rle": b"1\x01\x00" + rle(bytes(range(256)) * 4),
    "json": b'2{"a":[1,2.5,"x\\u0041"],"b":{"c":null,"d":true}}',
}
digest = __import__("hashlib").sha256(rgba).hexdigest().encode()
plugin = (b'{"kind":"texture-pack","format":1,"game":"QXPT-90417","id":"p","name":"n","version":"1",'
          b'"texture_pack":{"scale":2}}')
manifest = b'{"schema":1,"entries":{"a":{"post_sha256":"' + digest + b'"}}}'
index = b'{"schema":1,"hash":"fnv1a64","entries":{"a":{"w":4,"h":4,"tiles":[[0,0,4,4,"1"]]}}}'
seeds["pack"] = b"3" + b"\xff".join([plugin, manifest, index, rgba])
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
