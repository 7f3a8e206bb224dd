"""Shared pieces of the model and picture file generators: little-endian packing, the chunk
header AMO and AHI blocks use, and single-precision rounding after every operation."""
import math
import struct


def f32(x):
    """x rounded to the nearest single-precision value (infinities kept)."""
    if math.isnan(x) or math.isinf(x):
        return x
    try:
        return struct.unpack('<f', struct.pack('<f', x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def u32(v):
    return struct.pack('<I', v & 0xFFFFFFFF)


def u16(v):
    return struct.pack('<H', v & 0xFFFF)


def fl(*values):
    return b''.join(struct.pack('<f', v) for v in values)


def chunk(type_word, count, data, size=None):
    """A chunk: {type, count, size} then data; size defaults to the true one."""
    return u32(type_word) + u32(count) + u32(12 + len(data) if size is None else size) + data
