#!/usr/bin/env python3
"""The shells' tables of the synthetic disc: die_chr_t, the vanish animation of shell 0x05 by
kind x 2 + variant (variant 1 after an owner hit or a life run out). The synthetic fighters'
vanish animations are numbers 48-95 (make_synth_fighters.SHELL_VANISH_FIRST), so kind k vanishes
with 48 + 2k (variant 0) and 49 + 2k (variant 1). Later shell issues add their tables here.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_synth_fighters  # noqa: E402

DIE_CHR_CELLS = 16


def die_chr_t():
    return bytes(make_synth_fighters.SHELL_VANISH_FIRST + i for i in range(DIE_CHR_CELLS))


def write(disc):
    disc.symbol("die_chr_t", die_chr_t())


if __name__ == "__main__":
    sys.stdout.write(" ".join(str(b) for b in die_chr_t()) + "\n")
