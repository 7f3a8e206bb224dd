#!/usr/bin/env python3
"""Checks that the synthetic disc's data block holds flWidth 640 and flHeight 448 at the addresses
of the build's data-symbol map.

    synth_frame_size.py DISC_FOLDER DATA_SYMBOLS_MAP
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import make_synth_disc as disc  # noqa: E402


def main(folder, map_path):
    elf = open(os.path.join(folder, "QXPT_904.17"), "rb").read()
    # The block is the first loadable segment: its file offset is in the second program header.
    phoff = struct.unpack_from("<I", elf, 28)[0]
    offset, vaddr = struct.unpack_from("<II", elf, phoff + 32 + 4)
    want = {"flWidth": 640, "flHeight": 448}
    found = {}
    for line in open(map_path):
        w = line.split()
        if len(w) >= 3 and w[0] in want:
            address = int(w[2], 0)
            if not disc.DATA_BLOCK_ADDRESS <= address < disc.DATA_BLOCK_ADDRESS + disc.DATA_BLOCK_SIZE:
                print("%s lies outside the data block" % w[0])
                return 1
            found[w[0]] = struct.unpack_from("<i", elf, offset + address - vaddr)[0]
    if found != want:
        print("frame size on the disc: %r, expected %r" % (found, want))
        return 1
    print("frame size 640 x 448")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
