"""The text entry's character tables on the synthetic disc, and the oracle its tests read.

write(disc) puts at the addresses of the build's map:
- rmtype: digits (bit 7), letters (bit 6), brackets (bit 5) and the romaji classes: 1-5 the vowels
  a i u e o, 12 the letter n, 13-14 the other consonants, 15 y (it continues a cluster after n),
  6 and 7 the half-width voicing marks, 10 the half-width kana that take the voicing mark only,
  11 those that take both, 9 the characters with a special full-width form, 8 the other
  printable characters;
- asc2jis, zen_tbl's 512-byte table, spec_key/spec_tran, u2han_tbl and btoudata, all computed
  with Python's shift_jis and euc_jp codecs and unicodedata (no table is copied from anywhere);
- roma_tbl (232 records: the syllable list below, its hiragana and katakana, padded with keys
  of four letters, which the converter never tries), nn_tbl, the small-tsu strings, and
  rmtab/prmtab/rmspec from the same syllable list; roman_japan on;
- kinsoku_tbl (a handful of made-up words, then the empty word), kigou_zen_dat (the symbols of
  JIS row 1) and mail_check_tbl;
- a small marked set for the two-byte character bit test: bitpool, power, cntab, offsetmap;
- the software keyboard: csr_pos_tbl (74 keys on a grid: the four page tabs and six function
  keys in the top row, the 64 character keys in four rows of 16 below), csr_next (each key's
  neighbours by lever left, right, up and down; an edge leads back to the same key), the
  cursor pictures, skb_zen_moji (hiragana, katakana and two full-width alphanumeric pages of 64
  characters each), skb_han_moji (the half-width forms of pages 2 and 3), ko_moji, ten_moji and
  maru_moji (small, voiced and semi-voiced forms of the kana list, hiragana and katakana) and
  the marker string (the full-width space, typed straight into the committed text).

oracle(folder) writes what the tests compare with, from the codecs and from these tables:
"jis_sjis.bin" (each of the 94 x 94 cells: u16 JIS, u16 Shift-JIS by the codecs or 0),
"bitpool.bin" (the expected byte for every lead byte and column, flag 0 then flag 5),
"zenkaku.bin" (u16 Shift-JIS, big-endian, of each single byte's full-width form),
"hankaku.bin" (per code of rows 0x24 and 0x25: u16 JIS, count, two bytes),
"syllables.txt" (key, hiragana and katakana in hexadecimal, and the JIS codes of the kana).

    make_text_input_data.py --oracle FOLDER
"""
import os
import struct
import sys
import unicodedata

RECORDS = 232
VOWELS = "aiueo"

# The syllable list: key -> hiragana. Consonant rows, their second-letter rows, then the
# sequences that only the special list spells.
ROWS = {
    "": "あいうえお",
    "k": "かきくけこ", "ky": ["きゃ", "きぃ", "きゅ", "きぇ", "きょ"],
    "s": "さしすせそ", "sh": ["しゃ", "し", "しゅ", "しぇ", "しょ"], "sy": ["しゃ", "しぃ", "しゅ", "しぇ", "しょ"],
    "t": "たちつてと", "ts": ["つぁ", "つぃ", "つ", "つぇ", "つぉ"], "th": ["てゃ", "てぃ", "てゅ", "てぇ", "てょ"],
    "ty": ["ちゃ", "ちぃ", "ちゅ", "ちぇ", "ちょ"],
    "c": "かしくせこ", "ch": ["ちゃ", "ち", "ちゅ", "ちぇ", "ちょ"], "cy": ["ちゃ", "ちぃ", "ちゅ", "ちぇ", "ちょ"],
    "n": "なにぬねの", "ny": ["にゃ", "にぃ", "にゅ", "にぇ", "にょ"],
    "h": "はひふへほ", "hy": ["ひゃ", "ひぃ", "ひゅ", "ひぇ", "ひょ"],
    "f": ["ふぁ", "ふぃ", "ふ", "ふぇ", "ふぉ"], "fy": ["ふゃ", "ふぃ", "ふゅ", "ふぇ", "ふょ"],
    "m": "まみむめも", "my": ["みゃ", "みぃ", "みゅ", "みぇ", "みょ"],
    "y": ["や", "い", "ゆ", "いぇ", "よ"],
    "r": "らりるれろ", "ry": ["りゃ", "りぃ", "りゅ", "りぇ", "りょ"],
    "w": ["わ", "うぃ", "う", "うぇ", "を"],
    "g": "がぎぐげご", "gy": ["ぎゃ", "ぎぃ", "ぎゅ", "ぎぇ", "ぎょ"],
    "z": "ざじずぜぞ", "zy": ["じゃ", "じぃ", "じゅ", "じぇ", "じょ"],
    "j": ["じゃ", "じ", "じゅ", "じぇ", "じょ"], "jy": ["じゃ", "じぃ", "じゅ", "じぇ", "じょ"],
    "d": "だぢづでど", "dy": ["ぢゃ", "ぢぃ", "ぢゅ", "ぢぇ", "ぢょ"], "dh": ["でゃ", "でぃ", "でゅ", "でぇ", "でょ"],
    "b": "ばびぶべぼ", "by": ["びゃ", "びぃ", "びゅ", "びぇ", "びょ"],
    "p": "ぱぴぷぺぽ", "py": ["ぴゃ", "ぴぃ", "ぴゅ", "ぴぇ", "ぴょ"],
    "x": "ぁぃぅぇぉ", "xy": ["ゃ", "ぃ", "ゅ", "ぇ", "ょ"],
    "l": "ぁぃぅぇぉ", "ly": ["ゃ", "ぃ", "ゅ", "ぇ", "ょ"],
    "q": ["くぁ", "くぃ", "く", "くぇ", "くぉ"],
}
SPECIAL = [("xtu", "っ"), ("ltu", "っ"), ("xtsu", "っ"), ("wha", "うぁ"), ("whi", "うぃ"), ("whe", "うぇ"),
           ("who", "うぉ")]
PADDING_KEYS = ["qqq" + c for c in "abcdefghijklmnop"]

CONSONANTS_14 = "cfjlqvx"
# Characters with a special full-width form while roman_japan is on.
SPECIAL_FORMS = [("-", "ー"), (",", "、"), (".", "。"), ("[", "「"), ("]", "」")]
BRACKETS = "()[]{}<>"
# The half-width kana that take the voicing mark only, and those that also take the semi-voicing.
VOICED_ONLY = [0xB3] + list(range(0xB6, 0xC5))
BOTH_MARKS = list(range(0xCA, 0xCF))
# Made-up words that the filter masks: two, three and four bytes, none a real word.
FORBIDDEN = ["ぬぺ", "ゑ" + "Q", "ぽゐぬ", "ＱＺ"]
# Characters a mail address may not hold.
MAIL_REFUSED = ' "(),:;<>[\\]\x7f'


def syllables():
    out = []
    for row, kana in ROWS.items():
        for v, k in zip(VOWELS, kana):
            out.append((row + v, k))
    out.append(("nn", "ん"))
    out.extend(SPECIAL)
    return out


def katakana(text):
    return "".join(chr(ord(c) + 0x60) if "ぁ" <= c <= "ゖ" else c for c in text)


def sjis(text):
    return text.encode("shift_jis")


def jis(ch):
    """The JIS X 0208 code of one character, by the euc_jp codec."""
    e = ch.encode("euc_jp")
    if len(e) != 2 or e[0] < 0xA1:
        raise ValueError("%r is no JIS X 0208 character" % ch)
    return (e[0] & 0x7F) << 8 | (e[1] & 0x7F)


def full_width(b):
    """The full-width character of a single byte, or None."""
    if b == 0x20:
        return "\u3000"
    if 0x21 <= b <= 0x7E:
        c = chr(b + 0xFEE0)
        fallbacks = {'"': "\u201d", "'": "\u2019", "-": "\u2212", "~": "\u301c", "\\": "\uff3c"}
        try:
            c.encode("euc_jp")
            return c
        except UnicodeEncodeError:
            return fallbacks[chr(b)]
    if 0xA1 <= b <= 0xDF:
        c = unicodedata.normalize("NFKC", bytes([b]).decode("shift_jis"))
        return {"\u3099": "\u309b", "\u309a": "\u309c"}.get(c, c)
    return None


def rmtype():
    t = bytearray(256)
    for b in range(0x20, 0x7F):
        t[b] = 8
    for b in range(0xA1, 0xE0):
        t[b] = 8
    for b in range(ord("0"), ord("9") + 1):
        t[b] = 0x80 | 8
    for c in "abcdefghijklmnopqrstuvwxyz":
        if c in VOWELS:
            cls = VOWELS.index(c) + 1
        elif c == "n":
            cls = 12
        elif c == "y":
            cls = 15
        elif c in CONSONANTS_14:
            cls = 14
        else:
            cls = 13
        t[ord(c)] = t[ord(c.upper())] = 0x40 | cls
    for c in BRACKETS:
        t[ord(c)] = 0x20 | (t[ord(c)] & 0xF0) | 8
    for c, _ in SPECIAL_FORMS:
        t[ord(c)] = (t[ord(c)] & 0xF0) | 9
    t[0xDE], t[0xDF] = 6, 7
    for b in VOICED_ONLY:
        t[b] = 10
    for b in BOTH_MARKS:
        t[b] = 11
    return bytes(t)


def asc2jis():
    return [jis(full_width(b)) if full_width(b) else 0 for b in range(256)]


def zen_table():
    out = bytearray()
    for b in range(256):
        c = full_width(b) if b else None
        out += sjis(c) if c else b"\x81\x40"
    return bytes(out)


# Symbols with reading codes of their own: the half-width kana punctuation first (0x98 on), then
# the full-width forms of the ASCII symbols, which read as their ASCII byte.
KANA_SYMBOLS = [("、", 0xA4), ("。", 0xA1), ("・", 0xA5), ("゛", 0xDE), ("゜", 0xDF), ("ー", 0xB0), ("「", 0xA2),
                ("」", 0xA3)]


def btoudata():
    records = {}
    for k, (ch, _) in enumerate(KANA_SYMBOLS):
        records[jis(ch)] = 0x98 + k
    for b in range(0x20, 0x7F):
        if not chr(b).isalnum():
            records.setdefault(jis(full_width(b)), b)
    rows = sorted(records.items())[:45]
    rows += [(0xFFFF, 0)] * (45 - len(rows))
    return b"".join(struct.pack("<HBB", code, reading, 0) for code, reading in rows)


def half_width_forms():
    """Full-width katakana -> (half-width byte, flags) with bit 15 for a voicing mark after it and
    bit 14 for a semi-voicing mark."""
    forms = {}
    for b in range(0xA6, 0xDE):
        h = bytes([b]).decode("shift_jis")
        forms.setdefault(unicodedata.normalize("NFKC", h), b)
        for mark, bit in (("\uff9e", 0x8000), ("\uff9f", 0x4000)):
            composed = unicodedata.normalize("NFKC", h + mark)
            if len(composed) == 1:
                forms.setdefault(composed, b | bit)
    return forms


def u2han_tbl():
    forms = half_width_forms()
    out = []
    for u in range(0x98, 0xF7):
        if u < 0x98 + len(KANA_SYMBOLS):
            out.append(KANA_SYMBOLS[u - 0x98][1])
        elif 0xA1 <= u <= 0xF3:
            kata = katakana(bytes([0xA4, u]).decode("euc_jp"))
            fallback = {"ヮ": "ワ", "ヰ": "イ", "ヱ": "エ"}.get(kata, kata)
            out.append(forms.get(kata, forms.get(fallback, 0x20)))
        else:
            out.append(0x20)
    return out


def hankaku(code, tables):
    """What to_hankaku writes for a code of rows 0x24 and 0x25, by the tables."""
    c = code & 0x24FF if code >> 8 == 0x25 else code
    u = (c | 0x80) & 0xFF
    e = tables[u - 0x98]
    if e & 0x8000:
        return bytes([e & 0xFF, 0xDE])
    if e >= 0x4000:
        return bytes([e & 0xFF, 0xDF])
    return bytes([e & 0xFF])


def rmtab_layout():
    """rmtab's bytes and the group offset of each first letter."""
    out = bytearray(11)
    for k, kana in enumerate(ROWS[""]):
        out[1 + 2 * k] = jis(kana) & 0xFF
    groups = {}
    for first in "abcdefghijklmnopqrstuvwxyz":
        rows = [r for r in ROWS if r[:1] == first]
        if not rows:
            continue
        groups[first] = len(out)
        for row in sorted(rows, key=len):
            line = bytearray(11)
            line[0] = ord(row[1].upper()) if len(row) == 2 else 0
            for v, kana in enumerate(ROWS[row]):
                cells = [jis(ch) & 0xFF for ch in kana]
                line[1 + 2 * v:1 + 2 * v + len(cells)] = bytes(cells)
            out += line
    return bytes(out), groups


def rmspec():
    out = bytearray()
    for key, kana in SPECIAL:
        cells = bytes(jis(ch) & 0xFF for ch in kana)
        out += bytes([len(key)]) + key.upper().encode() + cells + b"\0"
    out += b"\0"
    if len(out) > 48:
        raise ValueError("rmspec holds %d bytes" % len(out))
    return bytes(out)


# The bit test's marked set: every row base lands inside the 7,936 bits.
def power():
    return bytes(0x80 >> k for k in range(8))


def offsetmap():
    out = bytearray([255] * 304)
    for c in range(0x40, 0x7F):
        out[c] = c - 0x40
    for c in range(0x80, 0xC0):
        out[c] = c - 0x80
    for c in range(0xC0, 0xFD):
        out[c] = c - 0xC0 + 63
    return bytes(out)


def cntab():
    bases = []
    for record in range(116):
        first = (record * 61) % 7600
        bases += [first, (first + 131) % 7600]
    return bases


def bitpool():
    return bytes(((n * 37) ^ (n >> 3)) & 0xFF if n % 3 else 0 for n in range(992))


def bitpool_ck(column, flag, lead, pool, bits, bases, offsets):
    """The bit test by its rule, for the oracle (lead bytes with no record inside cntab give 0)."""
    lead &= 0xFF
    if not lead & 0x80:
        return 0
    c = column & 0xFF
    if 0 <= column < 45 and flag:
        if c == 0 or c > 13:
            return 0
        c = column + 127
    g = offsets[c]
    if g == 255:
        return 0
    record = lead - 192 if lead >= 192 else lead - 65
    if 4 * record + 4 > 464:
        return 0
    first, second = bases[2 * record], bases[2 * record + 1]
    n = (flag & 0xFF) + g + second - 1 if 0x80 <= c <= 0xBF else g + first
    if not 0 <= n < 7936:
        return 0
    return pool[n >> 3] & bits[n & 7]


def kigou():
    out = b"".join(sjis(bytes([0xA1, 0xA1 + k]).decode("euc_jp")) for k in range(55))
    return out + b"\0"


def mail_table():
    return bytes(0xFF if chr(b) in MAIL_REFUSED else 0 for b in range(0x20, 0x80))


def write(disc):
    disc.symbol("rmtype", rmtype())
    disc.symbol("asc2jis", struct.pack("<256H", *asc2jis()))
    wide = disc.alloc(512, "zen_tbl's full-width forms")
    disc.block(wide, zen_table(), "zen_tbl's full-width forms")
    disc.symbol("zen_tbl", struct.pack("<I", wide))
    keys = bytes(ord(c) for c, _ in SPECIAL_FORMS)
    disc.symbol("spec_key", keys.ljust(16, b"\0"))
    disc.symbol("spec_tran", struct.pack("<8H", *([jis(f) for _, f in SPECIAL_FORMS] + [0] * 3)))
    disc.symbol("u2han_tbl", struct.pack("<95H", *u2han_tbl()))
    disc.symbol("btoudata", btoudata())

    texts = bytearray()
    places = {}

    def text(payload):
        if payload not in places:
            places[payload] = len(texts)
            texts.extend(payload + b"\0")
        return places[payload]

    records = []
    for key, kana in syllables():
        records.append((text(key.encode()), text(sjis(kana)), text(sjis(katakana(kana)))))
    for key in PADDING_KEYS[:RECORDS - len(records)]:
        records.append((text(key.encode()), text(sjis("？")), text(sjis("？"))))
    nn = (text(sjis("ん")), text(sjis("ン")))
    words = [text(sjis(w)) for w in FORBIDDEN] + [text(b"")]
    base = disc.alloc(len(texts), "roma_tbl, nn_tbl and kinsoku_tbl texts")
    disc.block(base, bytes(texts), "roma_tbl, nn_tbl and kinsoku_tbl texts")
    disc.symbol("roma_tbl", b"".join(struct.pack("<3I", *(base + o for o in r)) for r in records))
    disc.symbol("nn_tbl", struct.pack("<2I", *(base + o for o in nn)))
    disc.symbol("small_tsu_hira", sjis("っ").ljust(8, b"\0"))
    disc.symbol("small_tsu_kata", sjis("ッ").ljust(8, b"\0"))

    table, groups = rmtab_layout()
    disc.symbol("rmtab", table.ljust(528, b"\0"))
    rmtab_at = disc.address("rmtab")
    disc.symbol("prmtab", struct.pack("<28I", *[rmtab_at + groups[c] if c in groups else 0
                                                 for c in "abcdefghijklmnopqrstuvwxyz"] + [0, 0]))
    disc.symbol("rmspec", rmspec().ljust(48, b"\0"))
    disc.symbol("roman_japan", struct.pack("<I", 1))

    disc.symbol("kinsoku_tbl", struct.pack("<96I", *([base + o for o in words] + [base + words[-1]] * (96 - len(words)))))
    disc.symbol("kigou_zen_dat", kigou().ljust(112, b"\0"))
    disc.symbol("mail_check_tbl", mail_table())

    disc.symbol("bitpool", bitpool())
    disc.symbol("power", power())
    disc.symbol("cntab", struct.pack("<232H", *cntab()))
    disc.symbol("offsetmap", offsetmap())
    write_keyboard(disc)


# ---- The software keyboard ----
KEYS = 74
KEY_COLUMNS = 16
KEY_STEP = 24
TOP_ROW_Y = 40
# Each character page's entries that belong to function keys (entry = key - 10): key 69 types a
# space; 70-73 type nothing; on the kana pages keys 38, 62 and 63 are the small-kana, voicing and
# semi-voicing keys.
KEY_SPACE = [59, 60, 61, 62, 63]
KANA_KEYS = {28: "小", 52: "゛", 53: "゜"}
KANA = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
SMALL_KANA = "ぁぃぅぇぉっゃゅょ"
SMALL_OF = {"あ": "ぁ", "い": "ぃ", "う": "ぅ", "え": "ぇ", "お": "ぉ", "つ": "っ", "や": "ゃ", "ゆ": "ゅ", "よ": "ょ"}
HALF_PAGES = [
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvw",
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~0123456789abcdefghijklmnopq",
]
MARKER = "\u3000"


def key_places():
    """(x, y) of each key: row 0 keys 0-9 (tabs, then the function keys), rows 1-4 keys 10-73."""
    places = []
    for k in range(KEYS):
        row, column = (0, k) if k < 10 else (1 + (k - 10) // KEY_COLUMNS, (k - 10) % KEY_COLUMNS)
        x = -KEY_STEP * (KEY_COLUMNS - 1) // 2 + KEY_STEP * column if row else -KEY_STEP * 5 + KEY_STEP * column
        places.append((x, TOP_ROW_Y - 30 * row))
    return places


def key_neighbours():
    """Left, right, up and down of each key: the next key of its row, the nearest of the next row."""
    places = key_places()
    rows = {}
    for k, (_, y) in enumerate(places):
        rows.setdefault(y, []).append(k)
    order = sorted(rows, reverse=True)
    out = []
    for k, (x, y) in enumerate(places):
        row = rows[y]
        i = row.index(k)
        left = row[i - 1] if i > 0 else k
        right = row[i + 1] if i + 1 < len(row) else k
        r = order.index(y)

        def nearest(other):
            return min(rows[other], key=lambda j: (abs(places[j][0] - x), j))
        up = nearest(order[r - 1]) if r > 0 else k
        down = nearest(order[r + 1]) if r + 1 < len(order) else k
        out.append((left, right, up, down))
    return out


def cursor_pictures():
    return bytes(5 if k < 4 or k == 38 else 25 if k in (69, 70, 73) else 6 if k == 72 else 4 for k in range(KEYS))


def page_characters(characters, fixed):
    """The 64 entries of a page: the fixed entries, the characters in order in the others."""
    out, it = [], iter(characters)
    for e in range(64):
        out.append(fixed[e] if e in fixed else next(it, MARKER))
    return out


def keyboard_pages():
    """The four full-width pages and the two half-width ones."""
    space = {e: MARKER for e in KEY_SPACE}
    kana = page_characters(KANA + SMALL_KANA + "ー", {**space, **KANA_KEYS})
    pages = [kana, [katakana(c) for c in kana]]
    halves = []
    for text in HALF_PAGES:
        half = page_characters(text, {e: " " for e in KEY_SPACE})
        halves.append(bytes(ord(c) for c in half))
        pages.append([full_width(ord(c)) for c in half])
    return pages, halves


def encodable(text):
    try:
        sjis(text)
        return True
    except UnicodeEncodeError:
        return False


def voiced_pairs():
    """(kana, voiced), (kana, semi-voiced) and (kana, small) of the kana list, hiragana then
    katakana, by Unicode's composition."""
    voiced, semi = [], []
    for c in KANA:
        for mark, out in (("\u3099", voiced), ("\u309a", semi)):
            composed = unicodedata.normalize("NFC", c + mark)
            if len(composed) == 1 and encodable(composed) and encodable(katakana(composed)):
                out.append((c, composed))
    small = list(SMALL_OF.items())
    both = lambda pairs: pairs + [(katakana(a), katakana(b)) for a, b in pairs]
    return both(voiced), both(semi), both(small)


def write_keyboard(disc):
    disc.symbol("csr_pos_tbl", b"".join(struct.pack("<hh", x, y) for x, y in key_places()))
    disc.symbol("csr_next", b"".join(bytes(n) for n in key_neighbours()))
    disc.symbol("csr_pict_tbl", cursor_pictures())
    disc.symbol("kb_marker_str", sjis(MARKER).ljust(4, b"\0"))
    pages, halves = keyboard_pages()

    def put(payload, label):
        at = disc.alloc(len(payload), label)
        disc.block(at, payload, label)
        return at
    zen = [put(b"".join(sjis(c) for c in page), "skb_zen_moji page %d" % n) for n, page in enumerate(pages)]
    disc.symbol("skb_zen_moji", struct.pack("<4I", *zen))
    han = [put(half, "skb_han_moji page %d" % (n + 2)) for n, half in enumerate(halves)]
    disc.symbol("skb_han_moji", struct.pack("<2I", *han))
    voiced, semi, small = voiced_pairs()
    for name, pairs in (("ten_moji", voiced), ("maru_moji", semi), ("ko_moji", small)):
        text = b"".join(sjis(a) + sjis(b) for a, b in pairs) + b"\0"
        disc.symbol(name, struct.pack("<I", put(text, name + "'s records")))


def oracle(folder):
    os.makedirs(folder, exist_ok=True)

    def put(name, payload):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(payload)

    pairs = bytearray()
    for row in range(0x21, 0x7F):
        for cell in range(0x21, 0x7F):
            try:
                s = bytes([row | 0x80, cell | 0x80]).decode("euc_jp").encode("shift_jis")
                code = s[0] << 8 | s[1] if len(s) == 2 else 0
            except UnicodeError:
                code = 0
            pairs += struct.pack("<HH", row << 8 | cell, code)
    put("jis_sjis.bin", bytes(pairs))

    pool, bits, bases, offsets = bitpool(), power(), cntab(), offsetmap()
    put("bitpool.bin", bytes(bitpool_ck(column, flag, lead, pool, bits, bases, offsets)
                             for flag in (0, 5) for lead in range(256) for column in range(256)))

    wide = zen_table()
    put("zenkaku.bin", wide)

    tables = u2han_tbl()
    half = bytearray()
    for row in (0x24, 0x25):
        for cell in range(0x21, 0x74):
            h = hankaku(row << 8 | cell, tables)
            half += struct.pack("<HB", row << 8 | cell, len(h)) + h.ljust(2, b"\0")
    put("hankaku.bin", bytes(half))

    lines = []
    for key, kana in syllables():
        codes = " ".join("%04x" % jis(ch) for ch in kana)
        lines.append("%s %s %s %s" % (key, sjis(kana).hex(), sjis(katakana(kana)).hex(), codes))
    put("syllables.txt", ("\n".join(lines) + "\n").encode())


# ---- The keyboard's keys, the input line's cursor, the banner's colours, the candidate labels ----
# Key codes of the USB keyboard usage table (Japanese layout) with what each types: the plain
# and the Shift character, and the kana of the kana layout (plain, Shift). Codes 0x87 and 0x89
# sit at entries 0 and 1 of every table, which no typing key uses.
KEY_TABLE_ENTRIES = 0x39
TYPING_KEYS = {}
for _n, _c in enumerate("abcdefghijklmnopqrstuvwxyz"):
    TYPING_KEYS[0x04 + _n] = (_c, _c.upper())
for _n, (_c, _s) in enumerate(zip("1234567890", "!\"#$%&'()")):
    TYPING_KEYS[0x1E + _n] = (_c, _s)
TYPING_KEYS.update({0x2C: (" ", " "), 0x2D: ("-", "="), 0x2E: ("^", "~"), 0x2F: ("@", "`"), 0x30: ("[", "{"),
                    0x32: ("]", "}"), 0x33: (";", "+"), 0x34: (":", "*"), 0x36: (",", "<"), 0x37: (".", ">"),
                    0x38: ("/", "?"), 0: ("\\", "_"), 1: ("\\", "|")})
KANA_LAYOUT = dict(zip("1234567890-^qwertyuiop@[asdfghjkl;:]zxcvbnm,./", "ぬふあうえおやゆよわほへたていすかんなにらせ゛゜ちとしはきくまのりれけむつさそひこみもねるめ"))
KANA_LAYOUT["\\"] = "ろ"
KANA_SHIFTED = dict(zip("34567890e[]z,./", "ぁぅぇぉゃゅょをぃ「」っ、。・"))
# What romaji input types for the keys that spell no letter.
ROMAJI_SYMBOLS = {"-": "ー", ",": "、", ".": "。", "[": "「", "]": "」", "/": "・"}


def key_tables():
    """The ten two-byte tables (pages 0-3, romaji, then with Shift) and the four one-byte ones."""
    marker = sjis(MARKER)
    zen = [[marker] * KEY_TABLE_ENTRIES for _ in range(10)]
    han = [bytearray(KEY_TABLE_ENTRIES) for _ in range(4)]
    for code, (plain, shifted) in TYPING_KEYS.items():
        # The yen key (entry 1) shares its character with the ro key but types the long vowel.
        kana_key = plain if code != 1 else "ー"
        for shift, c in ((0, plain), (1, shifted)):
            kana = KANA_SHIFTED.get(kana_key, KANA_LAYOUT.get(kana_key, kana_key if code == 1 else None))
            if not shift:
                kana = KANA_LAYOUT.get(kana_key, kana_key if code == 1 else None)
            if kana:
                zen[5 * shift + 0][code] = sjis(kana)
                zen[5 * shift + 1][code] = sjis(katakana(kana))
            if c != " ":
                wide = sjis(full_width(ord(c)))
                zen[5 * shift + 2][code] = zen[5 * shift + 3][code] = wide
                zen[5 * shift + 4][code] = (c.encode() + b"\0") if c.isalpha() else sjis(ROMAJI_SYMBOLS.get(c, full_width(ord(c))))
            han[shift * 2][code] = han[shift * 2 + 1][code] = ord(c)
    return [b"".join(t) for t in zen], [bytes(t) for t in han]


CURSOR_TEXT = "■"
BANNER_COLOURS = [0, 1, 2, 3, 4, 5, 6, 7]
KOUHO_REST = sjis("残り") + b"   " + sjis("件")
KOUHO_HEAD = b" (1)"
KOUHO_PAD = b" "


def write_keys_and_line(disc):
    zen, han = key_tables()

    def put(payload, label):
        at = disc.alloc(len(payload), label)
        disc.block(at, payload, label)
        return at
    disc.symbol("kbd_zen_dat", struct.pack("<10I", *[put(t, "kbd_zen_dat table %d" % n) for n, t in enumerate(zen)]))
    disc.symbol("kbd_han_moji", struct.pack("<4I", *[put(t, "kbd_han_moji table %d" % n) for n, t in enumerate(han)]))
    disc.symbol("input_cursor_str", sjis(CURSOR_TEXT).ljust(8, b"\0"))
    disc.symbol("cm_col_tbl", bytes(BANNER_COLOURS))
    disc.symbol("kouho_rest", KOUHO_REST.ljust(16, b"\0"))
    disc.symbol("kouho_head", KOUHO_HEAD.ljust(8, b"\0"))
    disc.symbol("kouho_pad_str", KOUHO_PAD.ljust(4, b"\0"))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--oracle":
        oracle(sys.argv[2])
    else:
        sys.exit("usage: make_text_input_data.py --oracle FOLDER")
