"""The save code's tables on the synthetic disc.

write(disc) puts at the addresses of the build's map: the stored size of every save kind
(mc_data_size: the system image for kinds 0 and 22-25, the network image for 1, the replay image
for 2-11, its 20-byte head for 12-21, 1,024 bytes for the numbered data files 26 and 27), the boot
load's and the autosave's message tables (each message 1-6 lines that name its number, with at
least the lines its inserts stand on), their formats ("%d" for the free space, "%c" for the slot
digit), marks, answer labels and highlighted words, and the two scramble tables of the system
image's seal. seal(image) and check(image) are the seal's own computation, for tests that make or
read system images without the game.
"""
import struct

SIZES = [5024, 3540] + [14720] * 10 + [20] * 10 + [5024] * 4 + [1024, 1024]

# Lines each message needs for its inserts (the highest line index they stand on, plus one).
BOOT_NEEDS = {1: 3, 3: 4, 5: 6, 6: 5, 7: 5, 8: 3, 10: 6, 11: 4, 12: 3, 16: 3, 17: 3, 29: 5}
SAVE_NEEDS = {0: 3, 2: 5, 4: 3, 5: 3, 7: 3, 9: 6, 12: 4, 14: 3, 18: 2}
BOOT_MESSAGES = 30
SAVE_MESSAGES = 19

BOOT_TEXTS = {
    "anon_201_003E2F20": "%d", "anon_202_003E2F28": "%c", "anon_203_003E2F30": "<", "anon_204_003E2F38": ">",
    "anon_205_003E2F40": "YES", "anon_206_003E2F48": "NO", "anon_207_003E2F50": "/",
}
SAVE_TEXTS = {
    "anon_1818": "%d", "anon_1819": "%c", "anon_1820": "NEW", "anon_1821": "MODE", "anon_1822": "BOSS",
    "anon_1823": "FIGHTER", "anon_1824": "STAGES", "anon_1825": "EXTRAS",
}

# The scramble tables: every entry differs from its neighbours, so a wrong index shows.
XOR_TBL00 = bytes((i * 7 + 3) & 0xFF for i in range(256))
XOR_TBL01 = bytes(((i * 13 + 5) ^ 0x5A) & 0xFF for i in range(256))

SEAL = 5020


def lines_of(n, needs):
    return max(needs.get(n, 0), n % 6 + 1)


def _pair_sum(b, n):
    return sum(v if i % 2 == 0 else 2 * v for i, v in enumerate(b[:n])) & 0xFF


def seal(image):
    """The sealed bytes of an unsealed 5,024-byte system image (its bytes 0-5019 in the clear)."""
    b = bytearray(image[:5024])
    b[SEAL:SEAL + 4] = b"\x00\xff\x00\xff"
    s = sum(b[:SEAL + 2]) & 0xFF
    b[SEAL], b[SEAL + 1] = s, 255 - s
    x = XOR_TBL00[s] ^ XOR_TBL01[255 - s]
    for i in range(SEAL):
        b[i] ^= x
    p = _pair_sum(b, SEAL + 2)
    b[SEAL + 2], b[SEAL + 3] = p, 255 - p
    return bytes(b)


def check(image):
    """The clear bytes of a sealed system image, or None when its seal or version is wrong."""
    b = bytearray(image[:5024])
    if len(b) < 5024 or _pair_sum(b, SEAL + 2) != b[SEAL + 2]:
        return None
    x = XOR_TBL00[b[SEAL]] ^ XOR_TBL01[b[SEAL + 1]]
    for i in range(SEAL):
        b[i] ^= x
    if sum(b[:SEAL + 2]) & 0xFF != b[SEAL] or struct.unpack_from("<I", b, 5016)[0] != 5:
        return None
    return bytes(b)


def _text(disc, label, text):
    payload = text.encode("ascii") + b"\0"
    a = disc.alloc(len(payload), label, align=4)
    disc.block(a, payload, label)
    return a


def _messages(disc, what, count, needs):
    table, counts = [], []
    for n in range(count):
        lines = [_text(disc, "%s %d line %d" % (what, n, k), "%s MESSAGE %d LINE %d" % (what.upper(), n, k))
                 for k in range(lines_of(n, needs))]
        payload = struct.pack("<%dI" % len(lines), *lines)
        a = disc.alloc(len(payload), "%s %d" % (what, n), align=4)
        disc.block(a, payload, "%s %d" % (what, n))
        table.append(a)
        counts.append(len(lines))
    return struct.pack("<%dI" % count, *table), struct.pack("<%db" % count, *counts)


def write(disc):
    disc.symbol("mc_data_size", struct.pack("<28I", *SIZES))
    table, counts = _messages(disc, "load", BOOT_MESSAGES, BOOT_NEEDS)
    disc.symbol("auto_msg_tbl", table)
    disc.symbol("auto_msg_cnt", counts)
    table, counts = _messages(disc, "save", SAVE_MESSAGES, SAVE_NEEDS)
    disc.symbol("auto_mes_tbl", table)
    disc.symbol("auto_mes_cnt", counts)
    for name, text in list(BOOT_TEXTS.items()) + list(SAVE_TEXTS.items()):
        disc.symbol(name, text.encode("ascii").ljust(disc.size(name), b"\0"))
    disc.symbol("xor_tbl00", XOR_TBL00)
    disc.symbol("xor_tbl01", XOR_TBL01)
