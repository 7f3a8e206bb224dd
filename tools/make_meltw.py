#!/usr/bin/env python3
"""Encoder for the word LZ of scene graphics (the stream Meltw expands), for fixtures and fuzz seeds.

Stream: 16-bit little-endian words. A flag word comes before every group of 16 items, read from
bit 15 down (1 = token). A literal item is one word. A token word g >= 0x800 copies g >> 11 words
(1..31) from g & 0x7FF words behind; a smaller g is the distance and the next word the count
(0..65535). Distance 0 writes count zero words; distance 0 with count 0 ends the stream.

  make_meltw.py encode RAW STREAM     compress a file (an odd last byte is padded with 0)
  make_meltw.py fixtures DIR          write random and repetitive 1 MiB data with their streams
"""
import os
import random
import struct
import sys

MAX_DISTANCE = 0x7FF
MAX_LONG = 0xFFFF


def words_of(data):
    if len(data) % 2:
        data += b"\0"
    return list(struct.unpack("<%dH" % (len(data) // 2), data))


def encode_words(words):
    items = []  # (token, [words])
    last = {}
    n = len(words)
    i = 0
    while i < n:
        best_len, best_dist = 0, 0
        # A run of zeros needs no history.
        z = i
        while z < n and z - i < MAX_LONG and words[z] == 0:
            z += 1
        if z - i >= 2:
            best_len, best_dist = z - i, 0
        if i + 1 < n:
            cand = last.get((words[i], words[i + 1]))
            if cand is not None and i - cand <= MAX_DISTANCE:
                d = i - cand
                length = 0
                while i + length < n and length < MAX_LONG and words[i + length] == words[i + length - d]:
                    length += 1
                if length > best_len:
                    best_len, best_dist = length, d
        if best_len >= 2:
            if best_len <= 31 and (best_len << 11 | best_dist) >= 0x800:
                items.append((True, [best_len << 11 | best_dist]))
            else:
                items.append((True, [best_dist, best_len]))
            step = best_len
        else:
            items.append((False, [words[i]]))
            step = 1
        for k in range(i, min(i + step, n - 1)):
            last[(words[k], words[k + 1])] = k
        i += step
    items.append((True, [0, 0]))
    out = []
    for g in range(0, len(items), 16):
        group = items[g:g + 16]
        flags = 0
        for k, (token, _) in enumerate(group):
            if token:
                flags |= 0x8000 >> k
        out.append(flags)
        for _, w in group:
            out.extend(w)
    return struct.pack("<%dH" % len(out), *out)


def encode(data):
    return encode_words(words_of(data))


def decode(stream):
    words = words_of(stream)
    out = []
    pos = 0
    mask = 0
    flags = 0
    while True:
        if mask == 0:
            flags = words[pos]
            pos += 1
            mask = 0x8000
        g = words[pos]
        pos += 1
        if not flags & mask:
            out.append(g)
        else:
            if g >= 0x800:
                count, dist = g >> 11, g & 0x7FF
            else:
                dist, count = g, words[pos]
                pos += 1
                if dist == 0 and count == 0:
                    break
            for _ in range(count):
                out.append(out[-dist] if dist else 0)
        mask >>= 1
    return struct.pack("<%dH" % len(out), *out)


def fixture_data():
    rnd = random.Random(24)
    noise = bytes(rnd.getrandbits(8) for _ in range(1 << 20))
    phrase = bytes(rnd.getrandbits(8) for _ in range(96))
    pieces = []
    size = 0
    while size < 1 << 20:
        kind = rnd.randrange(3)
        if kind == 0:
            piece = phrase[: rnd.randrange(2, 96, 2)]
        elif kind == 1:
            piece = b"\0" * rnd.randrange(2, 9000, 2)
        else:
            piece = bytes(rnd.getrandbits(8) for _ in range(rnd.randrange(2, 40, 2)))
        pieces.append(piece)
        size += len(piece)
    repetitive = b"".join(pieces)[: 1 << 20]
    return {"random": noise, "repetitive": repetitive}


def main(argv):
    if len(argv) == 4 and argv[1] == "encode":
        with open(argv[2], "rb") as f:
            data = f.read()
        with open(argv[3], "wb") as f:
            f.write(encode(data))
        return 0
    if len(argv) == 3 and argv[1] == "fixtures":
        os.makedirs(argv[2], exist_ok=True)
        for name, data in fixture_data().items():
            stream = encode(data)
            assert decode(stream) == data
            with open(os.path.join(argv[2], name + ".raw"), "wb") as f:
                f.write(data)
            with open(os.path.join(argv[2], name + ".melt"), "wb") as f:
                f.write(stream)
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
