#!/usr/bin/env python3
"""The conversion dictionary files of the synthetic disc, and the side list their tests read.

write(disc) puts below the disc's PS2 folder (the game names them "DIC/....DIC"):
- DIC/SYNTH.DIC: the dictionary file the engine reads (all numbers little-endian):
    0      1,024  header: a label, the current temp page (u16 at 48, 0), the learning mode (u16 at
                  50, 1), the number mode (u16 at 52, 0) and, from byte 64, the bitmap of the
                  readings' first two characters: byte (c1 - 161) x 11 + (c2 - 160) / 8, bit
                  (c2 - 160) % 8, column 0 for a one-character reading (913 bytes)
    1,024  4,096  main index: 1,024 keys of 4 bytes, the first reading of each page cut to 4
                  bytes and padded with NUL; PAGES keys, ascending, the rest 0
    5,120  8,192  temp area: 8 pages; page 0 holds one record (reading, part of speech, word),
                  which the engine's start-up discards
    13,312 + 1,024 n  main page n, our own format: u16 page number, u16 entry count, then per
                  entry {u8 reading length, reading, u8 word length, word (Shift-JIS), u8 part of
                  speech, u8 priority, u16 entry id}, filler, and at 1,020 the u32 FNV-1a of bytes
                  0-1,019
  Readings are the engine's reading codes (hiragana 0xA1-0xF3): every reading of page n is at
  least key n and below key n + 1, some are shorter than a key and some longer.
- DIC/SYNTH.TXT, the side list (the tests' oracle), one line each:
    "page N KEY CHECKSUM"                       key and checksum in hexadecimal
    "entry N READING WORD POS PRIORITY ID"      reading and word in hexadecimal
  and the candidate lists of a few readings, from which the tests build the engine's candidate
  lists, and what merging them and paging them through the candidate window gives:
    "kouho READING LIST BASE POS WORD CONSUMED LEARNED ENTID"
                                                one candidate of list LIST (lists and their
                                                candidates in order; BASE the list's base
                                                priority, LEARNED its learned priority, 0 none)
    "merged READING WORD..."                    the merged chain's words, best first, no text twice
    "groups READING KWIN SIZE..."               the group sizes with a window KWIN columns wide and
                                                the whole reading as the segment
- the refused variants: DIC/SHORT.DIC (cut inside page 3), DIC/HEADER.DIC (temp page 9),
  DIC/MODE.DIC (number mode 5), DIC/ORDER.DIC (index keys 5 and 6 swapped);
- DIC/FUZZ0.DIC .. DIC/FUZZ7.DIC: deterministic damaged files of 0-40 KiB for the fuzz run (some
  of a size the engine takes, with random headers, keys and pages; the others random sizes).
"""
import random
import struct

from make_synth_disc import stream

PAGES = 24
PAGE_SIZE = 1024
PAGES_OFFSET = 13312
INDEX_OFFSET = 1024
TEMP_OFFSET = 5120
BITMAP_OFFSET = 64
FUZZ_FILES = 8


def fnv1a(data):
    h = 0x811C9DC5
    for b in data:
        h = ((h ^ b) * 0x01000193) & 0xFFFFFFFF
    return h


def page_readings(n):
    """Page 2q starts at the one-character reading c (second characters below 0xC0), page 2q + 1
    at c, 0xC0 (second characters from 0xC0); c steps by 4 from 0xA2."""
    c = 0xA2 + 4 * (n // 2)
    if n % 2 == 0:
        return [bytes([c]), bytes([c, 0xA4]), bytes([c, 0xA8, 0xB0]), bytes([c, 0xB5]),
                bytes([c, 0xB5, 0xA2, 0xC6, 0xD2]), bytes([c, 0xBF, 0xF3])]
    return [bytes([c, 0xC0]), bytes([c, 0xC4, 0xA2]), bytes([c, 0xD0]), bytes([c, 0xE8, 0xA5, 0xB1, 0xC2]),
            bytes([c, 0xF3])]


def entries():
    """(page, reading, word, part of speech, priority, entry id) of every entry, in order."""
    out = []
    entry_id = 0
    for n in range(PAGES):
        for k, reading in enumerate(page_readings(n)):
            # Kanji of JIS rows 0x30-0x4F in Shift-JIS, one to three of them.
            word = b"".join(bytes([0x88 + (n + j) % 8, 0x9F + (k * 7 + j * 3) % 90]) for j in range(1 + k % 3))
            out.append((n, reading, word, 1 + (n * 5 + k) % 60, (n * 37 + k * 11) % 256, entry_id))
            entry_id += 1
    return out


def key_of(reading):
    return reading[:4].ljust(4, b"\0")


def page_image(n, rows):
    body = bytearray(struct.pack("<HH", n, len(rows)))
    for _, reading, word, pos, priority, entry_id in rows:
        body += bytes([len(reading)]) + reading + bytes([len(word)]) + word + struct.pack("<BBH", pos, priority, entry_id)
    body += stream("vexa dictionary page %d" % n, PAGE_SIZE - 4 - len(body))
    return bytes(body) + struct.pack("<I", fnv1a(body))


def header(all_entries, temp_page=0, learning=1, number=0):
    head = bytearray(PAGE_SIZE)
    head[0:16] = b"VEXA SYNTH DIC\0\0"
    struct.pack_into("<HHH", head, 48, temp_page, learning, number)
    for _, reading, _, _, _, _ in all_entries:
        column = reading[1] - 160 if len(reading) > 1 else 0
        head[BITMAP_OFFSET + (reading[0] - 161) * 11 + column // 8] |= 1 << (column % 8)
    return head


def temp_area():
    area = bytearray(8 * PAGE_SIZE)
    reading = bytes([0xA4, 0xA2])
    word = "\u4eee".encode("shift_jis")
    record = bytes([len(reading)]) + reading + bytes([3, 0]) + word
    area[0:2 + len(record)] = struct.pack("<H", 2 + len(record)) + record
    return area


def dictionary(all_entries, keys, head):
    index = bytearray(1024 * 4)
    for n, key in enumerate(keys):
        index[4 * n:4 * n + 4] = key
    pages = b"".join(page_image(n, [e for e in all_entries if e[0] == n]) for n in range(PAGES))
    return bytes(head) + bytes(index) + bytes(temp_area()) + pages


def side_list(all_entries, synth):
    lines = []
    for n in range(PAGES):
        at = PAGES_OFFSET + PAGE_SIZE * n
        image = synth[at:at + PAGE_SIZE]
        lines.append("page %d %s %08x" % (n, key_of(page_readings(n)[0]).hex(), struct.unpack_from("<I", image, 1020)[0]))
    for n, reading, word, pos, priority, entry_id in all_entries:
        lines.append("entry %d %s %s %d %d %d" % (n, reading.hex(), word.hex(), pos, priority, entry_id))
    lines += candidate_lines()
    return ("\n".join(lines) + "\n").encode()


def sjis(text):
    return text.encode("shift_jis")


# Per reading: lists of (base priority, part of speech, [(word, consumed, learned, entry id)]).
# かんじ holds more candidates than a group of the window shows, the word 漢字 in two lists, a
# word longer than one candidate node and one whose word part covers two of the three
# characters; lists 0 and 2 of it start with equal keys. あい has a learned candidate that comes
# before the base priorities of the other list.
CANDIDATE_READINGS = [
    (bytes([0xAB, 0xF3, 0xB8]), 60, [
        (300, 25, [("漢字", 3, 5, 10), ("感じ", 3, 0, 11), ("幹事", 3, 0, 12), ("漢字仮名交", 3, 0, 13)]),
        (500, 30, [("監事", 3, 0, 20), ("漢字", 3, 0, 21), ("完治", 3, 2, 22), ("換字", 3, 0, 23)]),
        (300, 40, [("莞爾", 3, 0, 30), ("寛", 2, 0, 31), ("冠辞", 3, 0, 32), ("勘次", 3, 0, 33),
                   ("乾地", 3, 0, 34)]),
    ]),
    (bytes([0xA2, 0xA4]), 40, [
        (200, 25, [("愛", 2, 0, 40), ("藍", 2, 0, 41)]),
        (100, 30, [("相", 2, 3, 42), ("合い", 2, 0, 43)]),
    ]),
]


def candidate_priority(base, learned):
    return (learned + 1000) & 0xFFFF if learned else base


def merged_order(lists):
    """The merge's order: at every step the first candidate of the list of highest key (the
    earlier list on equal keys); a word already taken is dropped."""
    rest = [list(words) for _, _, words in lists]
    keys = [candidate_priority(base, rest[i][0][2]) if rest[i] else 0 for i, (base, _, _) in enumerate(lists)]
    order, seen = [], set()
    while any(rest):
        best = max((i for i in range(len(rest)) if rest[i]), key=lambda i: (keys[i], -i))
        word = rest[best].pop(0)
        keys[best] = candidate_priority(lists[best][0], rest[best][0][2]) if rest[best] else 0
        if word[0] not in seen:
            seen.add(word[0])
            order.append(word)
    return order


def group_sizes(order, reading_length, kwin):
    """Candidates a group shows: each takes its width (the word's bytes and the rest of the
    reading in two-byte kana) and 4 columns; the first 10 columns are the window's own; at most
    9 and at least 1."""
    sizes, at = [], 0
    while at < len(order):
        count, total = 0, 0
        while at + count < len(order) and count < 9:
            word, consumed = order[at + count][0], order[at + count][1]
            total += len(sjis(word)) + 2 * (reading_length - consumed) + 4
            if total > kwin - 10:
                break
            count += 1
        count = max(count, 1)
        sizes.append(count)
        at += count
    return sizes


def candidate_lines():
    lines = []
    for reading, kwin, lists in CANDIDATE_READINGS:
        for n, (base, pos, words) in enumerate(lists):
            for word, consumed, learned, entry_id in words:
                lines.append("kouho %s %d %d %d %s %d %d %d" % (reading.hex(), n, base, pos, sjis(word).hex(), consumed,
                                                                 learned, entry_id))
        order = merged_order(lists)
        lines.append("merged %s %s" % (reading.hex(), " ".join(sjis(w[0]).hex() for w in order)))
        lines.append("groups %s %d %s" % (reading.hex(), kwin, " ".join(str(g) for g in group_sizes(order, len(reading), kwin))))
    return lines


def fuzz_file(k):
    rng = random.Random("vexa dictionary fuzz %d" % k)
    if k % 2 == 0:
        pages = rng.randint(1, 14)
        size = PAGES_OFFSET + PAGE_SIZE * pages
    else:
        size = rng.randint(0, 40 * 1024)
    data = bytearray(rng.getrandbits(8) for _ in range(size))
    if k % 2 == 0:
        # Often a header and index the opening takes, so the engine goes on to the pages.
        struct.pack_into("<HHH", data, 48, rng.randint(0, 7), rng.randint(0, 3), rng.randint(0, 3))
        if k % 4 == 0:
            keys = sorted(bytes(rng.getrandbits(8) for _ in range(4)) for _ in range(pages))
            data[INDEX_OFFSET:INDEX_OFFSET + 4 * pages] = b"".join(keys)
    return bytes(data)


def write(disc):
    all_entries = entries()
    keys = [key_of(page_readings(n)[0]) for n in range(PAGES)]
    synth = dictionary(all_entries, keys, header(all_entries))
    disc.file("PS2/DIC/SYNTH.DIC", synth)
    disc.file("PS2/DIC/SYNTH.TXT", side_list(all_entries, synth))
    disc.file("PS2/DIC/SHORT.DIC", synth[:PAGES_OFFSET + PAGE_SIZE * 3 + 500])
    disc.file("PS2/DIC/HEADER.DIC", dictionary(all_entries, keys, header(all_entries, temp_page=9)))
    disc.file("PS2/DIC/MODE.DIC", dictionary(all_entries, keys, header(all_entries, number=5)))
    swapped = list(keys)
    swapped[5], swapped[6] = swapped[6], swapped[5]
    disc.file("PS2/DIC/ORDER.DIC", dictionary(all_entries, swapped, header(all_entries)))
    for k in range(FUZZ_FILES):
        disc.file("PS2/DIC/FUZZ%d.DIC" % k, fuzz_file(k))
