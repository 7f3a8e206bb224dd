#!/usr/bin/env python3
"""The console's aligned float subtraction, modelled with exact fractions, for the fade of
fighter 0x1b's super 7: 1.0 minus 0.05 (single precision) frame by frame until the value turns
negative. Prints each frame's bit pattern; tests/module/chars/pl1a_pl1b_moves_scenarios.cpp holds
the output. Written from the console's rules (operand alignment, truncation toward zero), not from
the port's code.

Usage: console_fade_model.py
"""

import struct
from fractions import Fraction


def value(bits):
    sign = -1 if bits >> 31 else 1
    exponent = (bits >> 23) & 0xFF
    mantissa = bits & 0x7FFFFF
    if exponent == 0:
        return Fraction(0)
    return sign * Fraction(0x800000 | mantissa, 1 << 23) * Fraction(2) ** (exponent - 127)


def truncated(v):
    """The single-precision pattern of v, truncated toward zero (normal range only)."""
    if v == 0:
        return 0
    sign = 0x80000000 if v < 0 else 0
    m = abs(v)
    exponent = 0
    while m >= 2:
        m /= 2
        exponent += 1
    while m < 1:
        m *= 2
        exponent -= 1
    mantissa = int(m * (1 << 23))  # floor of a positive value: toward zero
    return sign | ((exponent + 127) << 23) | (mantissa & 0x7FFFFF)


def aligned(a, b):
    """The operands after alignment: the one with the smaller exponent loses its low bits."""
    d = ((a >> 23) & 0xFF) - ((b >> 23) & 0xFF)
    if d >= 25:
        b &= 0x80000000
    elif d >= 1:
        b &= ~((1 << (d - 1)) - 1) & 0xFFFFFFFF
    elif d <= -25:
        a &= 0x80000000
    elif d <= -1:
        a &= ~((1 << (-d - 1)) - 1) & 0xFFFFFFFF
    return a, b


def sub_aligned(a, b):
    a, b = aligned(a, b)
    return truncated(value(a) - value(b))


def main():
    step = struct.unpack("<I", struct.pack("<f", 0.05))[0]
    bits = 0x3F800000
    frames = []
    while True:
        bits = sub_aligned(bits, step)
        frames.append(bits)
        if bits >> 31:
            break
    print(", ".join("0x%08X" % b for b in frames))
    print("frames:", len(frames))


if __name__ == "__main__":
    main()
