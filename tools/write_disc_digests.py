#!/usr/bin/env python3
"""Writes the build's expected disc digests as a header, for the module and the host.

    write_disc_digests.py OUT.h ELF DATA_BLOCK IMAGE [SYNTH_DIGESTS]

ELF, DATA_BLOCK and IMAGE are the configured digests ("" when not given). With SYNTH_DIGESTS (a
test build), each one not given is the synthetic disc's, read from its "key=digest" lines. The
header is written only when its text changes.
"""
import os
import re
import sys

KEYS = (("VEXA_ELF_SHA256", "elf"), ("VEXA_DATA_BLOCK_SHA256", "data_block"), ("VEXA_IMAGE_SHA256", "image"))


def main(argv):
    if len(argv) not in (5, 6):
        sys.stderr.write(__doc__)
        return 2
    out, given = argv[1], argv[2:5]
    synth = {}
    if len(argv) == 6:
        with open(argv[5]) as f:
            for line in f:
                key, _, value = line.strip().partition("=")
                synth[key] = value
    lines = ["// Generated from the build's disc digests; do not edit.", "#pragma once"]
    for (var, key), value in zip(KEYS, given):
        value = value or synth.get(key, "")
        if not re.fullmatch(r"(?:[0-9a-f]{64})?", value):
            sys.stderr.write("write_disc_digests: %s must be 64 lower-case hexadecimal characters, not '%s'\n"
                             % (var, value))
            return 1
        lines.append('#define %s "%s"' % (var, value))
    text = "\n".join(lines) + "\n"
    try:
        with open(out) as f:
            if f.read() == text:
                return 0
    except FileNotFoundError:
        pass
    with open(out + ".tmp", "w") as f:
        f.write(text)
    os.replace(out + ".tmp", out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
