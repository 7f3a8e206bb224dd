#!/usr/bin/env python3
"""The lobby menus' and the rules screen's tables on the synthetic disc.

The information menu: the four news titles' x centres, the news body's place, the tabs' parts
(141-144) and the cursor's place and scale (the four floats at byte 64 of its table); the ranking
menu: the list title's place, the ranker pages' x and y and the name's y, the ranking page's
places (ranking, total, their labels, the record line and the two lines' x), the list cursor's
scale, place and row step and the detail cursor's x per field with its y and scale; the download
menu: the three items' places and the cursors' rows with the way-out row's y and scale; their
texts (the list title, the ranking and count formats, the text shown for a count of 100,000 or
more, the eight labels). The rules screen: the list picture's part per row (part 2 for rows 0-7,
33 after), for each of the 16 regulations and the terms entry a page list of 1 to 3 pages (the
page count, then one part a page, parts 40 and up) the row table points at, the texts' place,
the four arrow places, the cursor's y per row and per page, the agreement cursor's two x with
its y and scale, and the two arrows' texts.

Places of pieces are in the network camera's units (about a pixel, y up, 0 at the centre);
places of texts in screen pixels. Every value lies inside the screen.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

SECTIONS = 17  # sixteen regulations and the terms entry
TEXTS = {
    "anon_152_003E0450": b"TOP RANKERS",
    "anon_153_003E0460": b"%d",
    "anon_154_003E0468": b"RANK",
    "anon_155_003E0470": b"TOTAL",
    "anon_156_003E0478": b"%d",
    "anon_157_003E0480": b"99999+",
    "anon_158_003E0488": b"GAMES",
    "anon_159_003E0490": b"WIN",
    "anon_160_003E0498": b"LOSE",
    "anon_161_003E04A0": b"VOID",
    "anon_162_003E04A8": b"PTS",
    "anon_163_003E04B0": b"BTL",
    "anon_277_003E2028": b"vv",
    "anon_278_003E2030": b"^^",
}


def floats(values):
    return struct.pack("<%df" % len(values), *values)


def pages_of(section):
    """Section s has 1 + s % 3 pages."""
    return 1 + section % 3


def page_list(section):
    count = pages_of(section)
    return struct.pack("<%dh" % (count + 1), count, *[40 + 3 * section + k for k in range(count)])


def ranker_page_places():
    """The ranker pages' x at byte 0, the five pages' y at bytes 4, 12, 20, 28 and 36, the name's
    y at byte 52."""
    places = [0.0] * 24
    places[0] = 48.0
    for k in range(5):
        places[1 + 2 * k] = 200.0 + 24.0 * k
    places[13] = 104.0
    return places


def tables():
    info_cursor = [0.0] * 16 + [-150.0, 150.0, 1.4, 1.0]
    return {
        # The information menu.
        "info_pos": floats([120.0, 253.0, 386.0, 519.0]),
        "news_pos__88": floats([64.0, 120.0]),
        "info_char_tbl__52": struct.pack("<4h", 141, 142, 143, 144),
        "eff09_cursor_pos": floats(info_cursor),
        # The ranking menu: the list title at bytes 4 and 8; the pages' x, their y at bytes 4, 12,
        # 20, 28 and 36 and the name's y at byte 52.
        "rank_index_pos": floats([0.0, 240.0, 100.0]),
        "rank_string_pos": floats(ranker_page_places()),
        "rank_kari_pos": floats([60.0, 150.0, 0.0, 150.0, 0.0, 150.0, 0.0, 150.0, 0.0, 330.0, 60.0, 90.0]),
        "eff0c_index_y": floats([2.6, 0.9, 0.0, 80.0, 19.2]),
        "eff0c_cursol_y": floats([-180.0, -60.0, 60.0, 180.0, -120.0, 1.0]),
        # The download menu.
        "download_pos": floats([80.0, 130.0, 80.0, 210.0, 80.0, 290.0]),
        "dcursor_pos": floats([80.0, 0.0, -80.0, -150.0, 0.8]),
        # The rules screen.
        "kiyaku_tbl": struct.pack("<17h", *[2 if r < 8 else 33 for r in range(SECTIONS)]),
        "kiyaku_pos": floats([80.0, 110.0]),
        "yajirusi_pos": floats([300.0, 400.0, 300.0, 90.0, 560.0, 90.0, 560.0, 400.0]),
        "kiyaku_cursor_pos": floats([130.0 - 24.0 * (r % 8) for r in range(SECTIONS)]),
        "kiyaku_cursor_pos2": floats([150.0 - 18.0 * v for v in range(16)]),
        "agree_cursor_pos": floats([-110.0, 110.0, -160.0, 1.6]),
    }


def write_pages(disc):
    lists = []
    for s in range(SECTIONS):
        payload = page_list(s)
        at = disc.alloc(len(payload), "regulation %d page list" % s, align=4)
        disc.block(at, payload, "regulation %d page list" % s)
        lists.append(at)
    disc.symbol("sub_kiyaku_tbl", struct.pack("<%dI" % SECTIONS, *lists))


def write(disc):
    for name, payload in tables().items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
    for name, text in TEXTS.items():
        payload = text + b"\0"
        if len(payload) > disc.size(name):
            raise SystemExit("%s: text of %d bytes for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
    write_pages(disc)
