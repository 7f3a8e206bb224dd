"""The fonts on the synthetic disc: the Shift JIS font file (entry 3 of AFS02) with the tables the
font system reads with it, and the system font picture (entry 0 of AFS02, which the system start
writes through system_font_picture()) with the system texts' attribute and colour tables.

write(disc) puts on the disc:
- the font file: glyphs of 22 rows of 5 bytes (four 2-bit pixels a byte, the first in bits 7-6)
  in glyph index order, from index 0 up to the last glyph the game's texts reach: JIS rows 1-8
  (symbols, full-width letters and digits, kana, Greek, Cyrillic, box drawing) and the
  single-byte characters, which the drawer turns into two-byte codes of rows 9 and 10. Printable
  ASCII, and every code whose compatibility form is printable ASCII (the full-width letters, digits
  and symbols), is a 5 x 7 letter drawn at twice its size; every other character of those rows is
  an outlined box the size of its cell, so an unknown character still shows where it stands.
  Pixel value 1 is the letter, 2 its shadow one pixel right and down, 0 the background.
- font_height_tbl and font_width_tbl: 22 rows and 5 row bytes for each of the four font types: a
  half-width glyph advances 10 pixels, the step the game lays its texts out by (centred at
  320 - 5 x length; the mode select's exit line from x 462 ends inside the 640 columns);
- font_color_tbl: 52 palettes of four 1-5-5-5 colours (bit 15 opaque, red in the low bits):
  colour 0 see-through, colour 1 the text colour (palette 0 white), 2 a dark shadow, 3 a light
  tint of the text colour;
- anon_310: the font textures' descriptor, a 256 x 256 direct texture of 16-bit texels;
- font_atrb_tbl: 32 text attributes {u8 colour number, f32 size 16, f32 advance 14, s32 0 (the
  upper glyph set)}, colour number = attribute mod 4. The advance is the step the game lays its
  system texts out by: player 2's name placed at 608 - 14 x length so that it ends at 608, the
  pause screens' titles centred at 14 pixels a character. atrb_col_tbl: 20 opaque colours, the
  four text colours white, yellow, cyan and orange, then lighter ones for the icons.

system_font_picture(): a TIM2 file of one 256 x 256 4-bit picture with a 16-colour CLUT (0
see-through, 1 opaque white, 2 opaque black; a picture file's alpha runs 0-255, which the texture
creators scale to the console's 0-128): a 16 x 16 grid of 16-pixel cells where cell n holds the
letter of character n + 32, in the upper set (rows 0-6) and again in the lower set 112 pixels
down. The cells of the printing characters are black where no letter is, so a system text stands
on its own dark ground in front of whatever lies behind it: the pause menu's bar, which the game
draws behind the middle of the chosen row, shows beside the row's text and not through its
letters. The space's cell stays see-through: a stored name is drawn with its trailing spaces (its
8 bytes, blanks as spaces), which must not show as dark cells after the name.

From Python: make_font_data.font_file(), make_font_data.glyph_index(code),
make_font_data.palette(p), make_font_data.HEIGHT, make_font_data.ROW_BYTES.
"""
import struct
import unicodedata

HEIGHT, ROW_BYTES = 22, 5
FULL_WIDTH, HALF_WIDTH = 4 * ROW_BYTES, 2 * ROW_BYTES  # pixels a glyph shows
FONT_TYPES = 4
PALETTES = 52
JIS_ROWS = range(1, 9)
LETTER_TOP = 3  # first row of a letter: the 16 rows of a doubled 5 x 8 letter sit in the middle

# A 5 x 8 letter per printable ASCII character: five column bytes, bit 0 the top row (bit 7 is
# the descender row).
LETTERS = {
    " ": "0000000000", "!": "00005f0000", '"': "0007000700", "#": "147f147f14", "$": "242a7f2a12",
    "%": "2313086462", "&": "3649562050", "'": "0008070300", "(": "001c224100", ")": "0041221c00",
    "*": "2a1c7f1c2a", "+": "08083e0808", ",": "0080703000", "-": "0808080808", ".": "0000606000",
    "/": "2010080402", "0": "3e5149453e", "1": "00427f4000", "2": "7249494946", "3": "2141494d33",
    "4": "1814127f10", "5": "2745454539", "6": "3c4a494931", "7": "4121110907", "8": "3649494936",
    "9": "464949291e", ":": "0000140000", ";": "0040340000", "<": "0008142241", "=": "1414141414",
    ">": "0041221408", "?": "0201590906", "@": "3e415d594e", "A": "7c1211127c", "B": "7f49494936",
    "C": "3e41414122", "D": "7f4141413e", "E": "7f49494941", "F": "7f09090901", "G": "3e41415173",
    "H": "7f0808087f", "I": "00417f4100", "J": "2040413f01", "K": "7f08142241", "L": "7f40404040",
    "M": "7f021c027f", "N": "7f0408107f", "O": "3e4141413e", "P": "7f09090906", "Q": "3e4151215e",
    "R": "7f09192946", "S": "2649494932", "T": "03017f0103", "U": "3f4040403f", "V": "1f2040201f",
    "W": "3f4038403f", "X": "6314081463", "Y": "0304780403", "Z": "6159494d43", "[": "007f414141",
    "\\": "0204081020", "]": "004141417f", "^": "0402010204", "_": "4040404040", "`": "0003070800",
    "a": "2054547840", "b": "7f28444438", "c": "3844444428", "d": "384444287f", "e": "3854545418",
    "f": "00087e0902", "g": "18a4a49c78", "h": "7f08040478", "i": "00447d4000", "j": "2040403d00",
    "k": "7f10284400", "l": "00417f4000", "m": "7c04780478", "n": "7c08040478", "o": "3844444438",
    "p": "fc18242418", "q": "18242418fc", "r": "7c08040408", "s": "4854545424", "t": "04043f4424",
    "u": "3c4040207c", "v": "1c2040201c", "w": "3c4030403c", "x": "4428102844", "y": "4c9090907c",
    "z": "4464544c44", "{": "0008364100", "|": "0000770000", "}": "0041360800", "~": "0201020402",
}


def glyph_index(code):
    """The glyph index the font system gives a two-byte Shift JIS code."""
    lead, trail = (code >> 8) & 0xFF, code & 0xFF
    t = trail - 1 if trail >= 0x80 else trail
    odd = 1 if t < 0x9E else 0
    cell = t - 0x1F if odd else t - 0x7D
    row = (2 * (lead & 0x7F) - odd - (128 if (code & 0xFFFF) < 0xA000 else 0) - 96) & 0xFF
    return row * 94 + cell - 3135


def single_byte_code(c):
    """The two-byte code the drawer gives a single-byte character."""
    return c + (0x851F if c < 0x60 else 0x8520 if c < 0x80 else 0x84FE)


def letter_pixels(ch, width):
    """The doubled letter of an ASCII character in a glyph WIDTH pixels wide: {(x, y)}."""
    columns = bytes.fromhex(LETTERS[ch])
    left = (width - 10) // 2
    out = set()
    for c, bits in enumerate(columns):
        for r in range(8):
            if bits >> r & 1:
                for dx in (0, 1):
                    for dy in (0, 1):
                        out.add((left + 2 * c + dx, LETTER_TOP + 2 * r + dy))
    return out


def box_pixels(width):
    """An outlined box for a character the font draws no letter of."""
    x0, x1, y0, y1 = 1, width - 3, LETTER_TOP, LETTER_TOP + 15
    return {(x, y) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1)
            if x in (x0, x1) or y in (y0, y1)}


def glyph(body):
    """The glyph's bytes: the body as value 1, its shadow (one right, one down) as value 2."""
    values = [[0] * FULL_WIDTH for _ in range(HEIGHT)]
    for x, y in body:
        if x + 1 < FULL_WIDTH and y + 1 < HEIGHT:
            values[y + 1][x + 1] = 2
    for x, y in body:
        values[y][x] = 1
    out = bytearray()
    for row in values:
        for k in range(ROW_BYTES):
            px = row[4 * k:4 * k + 4]
            out.append(px[0] << 6 | px[1] << 4 | px[2] << 2 | px[3])
    return bytes(out)


def ascii_form(text):
    """The printable ASCII character a text stands for in its compatibility form, or None."""
    form = unicodedata.normalize("NFKC", text)
    if form == "\u3000":  # the ideographic space
        return " "
    return form if len(form) == 1 and " " <= form <= "~" else None


def glyphs():
    """{glyph index: body pixels} of every character the font covers."""
    out = {}
    for row in JIS_ROWS:
        for cell in range(1, 95):
            try:
                text = bytes([0xA0 + row, 0xA0 + cell]).decode("euc_jp")
                code = int.from_bytes(text.encode("shift_jis"), "big")
            except (UnicodeDecodeError, UnicodeEncodeError):
                continue
            ch = ascii_form(text)
            out[glyph_index(code)] = letter_pixels(ch, FULL_WIDTH) if ch else box_pixels(FULL_WIDTH)
    for c in list(range(0x20, 0x7F)) + list(range(0xA1, 0xE0)):
        ch = chr(c) if c < 0x80 else None
        out[glyph_index(single_byte_code(c))] = letter_pixels(ch, HALF_WIDTH) if ch else box_pixels(HALF_WIDTH)
    return out


def font_file():
    made = glyphs()
    empty = bytes(HEIGHT * ROW_BYTES)
    return b"".join(glyph(made[i]) if i in made else empty for i in range(max(made) + 1))


# Text colours of the palettes, (red, green, blue) of 0-31; palette p takes colour p mod 8, darker
# by a step for each eight.
TEXT_COLOURS = [(31, 31, 31), (31, 8, 8), (8, 31, 8), (10, 16, 31), (31, 31, 6), (6, 31, 31), (31, 10, 31),
                (31, 20, 4)]


def rgb555(r, g, b):
    return 0x8000 | b << 10 | g << 5 | r


def palette(p):
    """The four colours of palette p."""
    step = p // 8
    r, g, b = (max(4, v - 4 * step) for v in TEXT_COLOURS[p % 8])
    light = tuple(v + (31 - v) // 2 for v in (r, g, b))
    return [0x0000, rgb555(r, g, b), rgb555(2, 2, 4), rgb555(*light)]


# The system font picture: cells of 16 pixels, the doubled letter 3 pixels in.
PICTURE_SIZE = 256
CELL = 16
LOWER_SET = 112  # pixels between the upper and the lower glyph set


def system_font_picture():
    from make_tim2 import picture, tim2
    texels = bytearray(PICTURE_SIZE * PICTURE_SIZE)
    for c in range(0x21, 0x7F):
        n = c - 32
        letter = {(x, y - LETTER_TOP) for x, y in letter_pixels(chr(c), CELL)}
        for top in (0, LOWER_SET):
            for y in range(CELL):
                for x in range(CELL):
                    value = 1 if (x, y) in letter else 2
                    texels[(top + (n >> 4) * CELL + y) * PICTURE_SIZE + (n & 15) * CELL + x] = value
    pixels = bytes(texels[i] | texels[i + 1] << 4 for i in range(0, len(texels), 2))  # even x low
    clut = bytes(4) + bytes((255, 255, 255, 255)) + bytes((0, 0, 0, 255)) + bytes(4 * 13)
    body, head = picture(16, image_type=4, width=PICTURE_SIZE, height=PICTURE_SIZE)
    return tim2(4, 0, [body[:head] + pixels + clut])[0]


ATTRIBUTES = 32
ADVANCE = 14.0  # pixels a system text character steps


def attribute(a):
    """Text attribute A's record: colour number, glyph size, advance, upper glyph set."""
    return struct.pack("<B3xffi", a % 4, 16.0, ADVANCE, 0)


TEXT_RGB = [(255, 255, 255), (255, 255, 64), (64, 255, 255), (255, 160, 32)]


def write(disc):
    disc.entry(2, 3, font_file())
    disc.symbol("font_height_tbl", bytes([HEIGHT] * FONT_TYPES))
    disc.symbol("font_width_tbl", bytes([ROW_BYTES] * FONT_TYPES))
    disc.symbol("font_color_tbl", b"".join(struct.pack("<4H", *palette(p)) for p in range(PALETTES)))
    disc.symbol("anon_310", struct.pack("<hhII", 256, 256, 2, 0).ljust(32, b"\0"))
    disc.symbol("font_atrb_tbl", b"".join(attribute(a) for a in range(ATTRIBUTES)))
    colours = [TEXT_RGB[i % 4] if i < 4 else tuple(v + (255 - v) // 2 for v in TEXT_RGB[i % 4]) for i in range(20)]
    disc.symbol("atrb_col_tbl", b"".join(struct.pack("<I", 0xFF000000 | b << 16 | g << 8 | r) for r, g, b in colours))
