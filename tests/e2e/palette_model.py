#!/usr/bin/env python3
"""The fighters' status colours, modelled apart from the game: the seven colour operations and the
four parameter sources a status record names, on the console's single-precision rules (add,
subtract and multiply truncate toward zero, division rounds to nearest, the aligned add and
subtract drop the smaller operand's low bits first), with exact fractions.

    status_palette(record, sources, timer, hold, requested)  the 15 colours (entries 1-15) a status
                                                             paints over SOURCES
"""
import os
import struct
import sys
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from console_fade_model import aligned, truncated, value  # noqa: E402

OPAQUE = 0x8000
CHANNELS = (10, 5, 0)


def bits(f):
    return struct.unpack('<I', struct.pack('<f', f))[0]


def nearest(v):
    """The single-precision pattern nearest to v, ties to the even mantissa (normal range)."""
    if v == 0:
        return 0
    sign = 0x80000000 if v < 0 else 0
    m, exponent = abs(v), 0
    while m >= 2:
        m /= 2
        exponent += 1
    while m < 1:
        m *= 2
        exponent -= 1
    scaled = m * (1 << 23)
    mantissa = int(scaled)
    rest = scaled - mantissa
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and mantissa & 1):
        mantissa += 1
    if mantissa == 1 << 24:
        mantissa >>= 1
        exponent += 1
    return sign | ((exponent + 127) << 23) | (mantissa & 0x7FFFFF)


def f(n):
    return truncated(Fraction(n))


def mul(a, b):
    return truncated(value(a) * value(b))


def div(a, b):
    return nearest(value(a) / value(b))


def add_aligned(a, b):
    a, b = aligned(a, b)
    return truncated(value(a) + value(b))


def sub_aligned(a, b):
    a, b = aligned(a, b)
    return truncated(value(a) - value(b))


def trunc(a):
    v = value(a)
    return int(v) if v >= 0 else -int(-v)


THIRTY_ONE = bits(31.0)


def chan(c, s):
    return (c >> s) & 31


def grey(a):
    return div(f(chan(a, 0) + chan(a, 5) + chan(a, 10)), bits(3.0))


def screen(b_c, x):
    """b_c + trunc(x * ((31 - b_c) / 31)), the factor first."""
    return (b_c + trunc(mul(div(f(31 - b_c), THIRTY_ONE), x))) & 0xFF


def multiply(b_c, x):
    """trunc(b_c * (x / 31)), the factor first."""
    return trunc(mul(f(b_c), div(x, THIRTY_ONE))) & 31


def op_00(a, b):
    g = grey(a)
    return [screen(chan(b, s), g) for s in CHANNELS]


def op_01(a, b):
    g = grey(a)
    return [multiply(chan(b, s), g) for s in CHANNELS]


def op_02(a, b):
    g = grey(a)
    return [(multiply(chan(b, s), g) + screen(chan(b, s), g)) >> 1 for s in CHANNELS]


def op_03(a, b):
    return [multiply(chan(b, s), f(chan(a, s))) for s in CHANNELS]


def op_04(a, b):
    return [screen(chan(b, s), f(chan(a, s))) for s in CHANNELS]


def op_05(a, b):
    return [31 - chan(a, s) for s in CHANNELS]


def op_06(a, b):
    g = grey(a)
    out = []
    for s in CHANNELS:
        step = div(sub_aligned(f(chan(a, s)), g), THIRTY_ONE)
        out.append(trunc(add_aligned(g, mul(f(chan(b, s)), step))) & 0xFF)
    return out


OPERATIONS = (op_00, op_01, op_02, op_03, op_04, op_05, op_06)


def operate(op, a, b):
    out = OPAQUE
    for s, c in zip(CHANNELS, OPERATIONS[op](a, b)):
        out |= (c & 31) << s
    return out


CYCLE_LOW, CYCLE_HIGH, CYCLE_LEG = 0xF127, 0xF2B3, 40
BLINK_ON, BLINK_FRAMES = 0xB184, 8


def parameter(source, colour, timer, hold, requested):
    """The frame's parameter of source 0-3: the record's colour, the to-and-fro cycle, the blink
    or the side's grey fade."""
    if source == 0:
        return colour
    if source == 1:
        k = f(timer % CYCLE_LEG)
        back = (timer // CYCLE_LEG) % 2 != 0
        out = OPAQUE
        for s in CHANNELS:
            lo, hi = chan(CYCLE_LOW, s), chan(CYCLE_HIGH, s)
            d = trunc(mul(k, div(f(hi - lo), bits(40.0))))
            out |= ((hi - d if back else lo + d) & 31) << s
        return out
    if source == 2:
        return BLINK_ON if (timer // BLINK_FRAMES) % 2 == 0 else OPAQUE
    if requested != 0:
        return OPAQUE
    v = trunc(mul(f(16 - hold), bits(1.9375)))
    return OPAQUE if v < 0 else OPAQUE + v * 0x421


def status_palette(record, sources, timer, hold, requested):
    """RECORD: the status's 4 bytes {u16 colour, u8 operation, u8 source}; SOURCES: the 15 source
    colours of entries 1-15. None when the record names no operation or source."""
    colour, op, source = struct.unpack('<HBB', record)
    if op >= len(OPERATIONS) or source >= 4:
        return None
    b = parameter(source, colour, timer, hold, requested)
    return [operate(op, a, b) for a in sources]


def self_check():
    """The cases worked out by hand from the rules, so that a fault of the model shows here rather
    than as a difference in the game's palettes."""
    white, black = 0xFFFF, 0x8000
    b = 0x8000 | 3 << 10 | 17 << 5 | 29
    cases = [
        (operate(5, operate(5, 0x8000 | 4 << 10 | 9 << 5 | 30, 0), 0), 0x8000 | 4 << 10 | 9 << 5 | 30),
        (operate(1, white, b), b),
        (operate(0, black, b), b),
        (operate(1, 0x8000 | 1 << 5 | 1, white), OPAQUE),  # grey 0.6666667: 31 x (g / 31) below 1
        (operate(6, 0x8000 | 30 << 10 | 3 << 5 | 0, OPAQUE), OPAQUE | 11 * 0x421),  # its grey, 11
        (parameter(1, 0, 0, 0, 0), 0xF127),
        (parameter(1, 0, 40, 0, 0), 0xF2B3),
        (parameter(1, 0, 80, 0, 0), 0xF127),
        (parameter(1, 0, 39, 0, 0), 0xF127 + 11 + (11 << 5)),
        (parameter(3, 0, 0, 0, 0), 0xFFFF),
        (parameter(3, 0, 0, 8, 0), OPAQUE + 15 * 0x421),
        (parameter(3, 0, 0, 16, 0), OPAQUE),
        (parameter(3, 0, 0, 0, 3), OPAQUE),
        (div(f(2), bits(3.0)), bits(2 / 3)),
    ]
    return [i for i, (got, want) in enumerate(cases) if got != want]


if __name__ == '__main__':
    bad = self_check()
    print('palette model: cases %s wrong' % bad if bad else 'palette model ok')
    sys.exit(1 if bad else 0)
