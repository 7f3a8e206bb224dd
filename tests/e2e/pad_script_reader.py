#!/usr/bin/env python3
"""A reader of pad scripts, written on its own from the script grammar, to check the module's.

A script is entries "frame:buttons:length[:player]" (frame and length decimal, buttons hexadecimal
with an optional 0x prefix, player 0 = player 1 only, 1 = player 2 only, else both), separated by
a comma; a number may be preceded by white space (so a blank also separates entries). Reading
stops at the first entry without its three leading fields. An entry holds on frames
start <= frame < start + length, the sum taken in 32 bits. Numbers read as C's sscanf of the
module reads them: an optional sign, the digits, the value modulo 2^32 (negated for "-").
"""

SPACE = b" \t\n\v\f\r"
HEX = b"0123456789abcdefABCDEF"
DEC = b"0123456789"
MASK = 0xFFFFFFFF


def number(text, pos, base):
    """(value, next position) of a number at pos, or None when there is none."""
    while pos < len(text) and text[pos] in SPACE:
        pos += 1
    negative = False
    if pos < len(text) and text[pos] in b"+-":
        negative = text[pos] == ord("-")
        pos += 1
    digits = HEX if base == 16 else DEC
    if (base == 16 and text[pos:pos + 1] == b"0" and text[pos + 1:pos + 2] in (b"x", b"X")
            and text[pos + 2:pos + 3] != b"" and text[pos + 2] in HEX):
        pos += 2
    start = pos
    while pos < len(text) and text[pos] in digits:
        pos += 1
    if pos == start:
        return None
    value = int(text[start:pos], base)
    return ((-value if negative else value) & MASK, pos)


def literal(text, pos, ch):
    return pos < len(text) and text[pos] == ord(ch)


def held(script, frame):
    """Player 1's and player 2's words at frame; script is bytes (ending at its first NUL)."""
    script = script.split(b"\0", 1)[0]
    words = [0, 0]
    pos = 0
    while True:
        fields = []
        p = pos
        for i, base in enumerate((10, 16, 10)):
            if i and not literal(script, p, ":"):
                break
            if i:
                p += 1
            got = number(script, p, base)
            if got is None:
                break
            fields.append(got[0])
            p = got[1]
        if len(fields) < 3:
            return words
        start, buttons, length = fields
        player = 2
        if literal(script, p, ":"):
            got = number(script, p + 1, 10)
            if got is not None:
                player, p = got
        if start <= frame < (start + length) & MASK:
            if player != 1:
                words[0] |= buttons
            if player != 0:
                words[1] |= buttons
        pos = p + 1 if literal(script, p, ",") else p
