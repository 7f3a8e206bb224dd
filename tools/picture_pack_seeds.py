#!/usr/bin/env python3
"""Writes seed inputs for the PTX1 and PMD1 fuzz target.

    picture_pack_seeds.py CORPUS_DIR

The target's first input byte picks the kind (0: PTX1, 1: PMD1); the rest is the pack.
"""
import os
import struct
import sys


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    ptx = b'PTX1' + struct.pack('<I', 2)
    ptx += struct.pack('<HHIII', 1, 1, 0x03, 3, 0) + b'ABC\0'
    ptx += struct.pack('<HHIII', 2, 2, 0x12, 2, 32) + bytes(34) + b'\0\0'
    pmd = b'PMD1' + struct.pack('<III', 1, 1, 1)
    pmd += struct.pack('<I', 5) + bytes(8)
    pmd += bytes(52) + struct.pack('<i', 5)
    pmd += struct.pack('<III', 3, 1, 0) + bytes(96) + struct.pack('<IIII', 0, 1, 2, 0)
    for name, data in (('seed_ptx', b'\0' + ptx), ('seed_pmd', b'\1' + pmd)):
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
