#!/usr/bin/env python3
"""The network select menu's own screens' tables on the synthetic disc.

The user information form: cursor_number_tbl (for each of the twelve positions the next one for
none, up, down, left, right, Tab and Shift+Tab: page 0 is a column 0-5 ending in the next-page
button, page 1 a column 6-9 above the previous-page (10) and register (11) buttons side by side;
Tab and Shift+Tab go round the page), string_x_tbl/string_y_tbl (the texts' places, one line a
position, the code's first three digits left of x 200 where its last four stand), the two age
formats, the direct-mail texts. The balloon grid's allowed cells (mess_in_ok_tbl__52: the six
messages and the done item at column 0 of row 3) and the six messages a new system data starts
with (serifu_init_tbl, 16 bytes each; the last fills its 16 bytes and has no end byte, as the
stored messages may). The connection clock's format. The rules
index's sections and page lists (sub_kiyaku_tbl) are the rules pieces' generator's
(make_net_pieces_data).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

PAGE0 = list(range(6))
PAGE1 = [6, 7, 8, 9, 10, 11]
CLOCK_FORMAT = b"%d:%02d:%02d"
MESSAGES = [b"HELLO", b"GOOD GAME", b"THANKS", b"NICE ONE", b"ONE MORE?", b"SEE YOU NEXT RND"]
MESSAGE_BYTES = 16


def round_of(page, p, step):
    i = page.index(p)
    return page[(i + step) % len(page)]


def cursor_rows():
    rows = []
    for p in PAGE0:
        rows.append([p, max(p - 1, 0), min(p + 1, 5), p, p, round_of(PAGE0, p, 1), round_of(PAGE0, p, -1)])
    up = {6: 6, 7: 6, 8: 7, 9: 8, 10: 9, 11: 9}
    down = {6: 7, 7: 8, 8: 9, 9: 10, 10: 10, 11: 11}
    for p in PAGE1:
        left = 10 if p == 11 else p
        right = 11 if p == 10 else p
        rows.append([p, up[p], down[p], left, right, round_of(PAGE1, p, 1), round_of(PAGE1, p, -1)])
    return bytes(v for row in rows for v in row)


def text_places():
    xs = [150.0] * 12
    ys = [120.0, 160.0, 200.0, 240.0, 280.0, 380.0, 120.0, 160.0, 200.0, 240.0, 380.0, 380.0]
    return struct.pack("<12f", *xs), struct.pack("<12f", *ys)


def text(disc, name, value):
    size = disc.size(name)
    if len(value) >= size:
        raise SystemExit("%s: %r does not fit %d bytes with its end" % (name, value, size))
    disc.symbol(name, value + bytes(size - len(value)))


def messages():
    for m in MESSAGES:
        if len(m) > MESSAGE_BYTES:
            raise SystemExit("message %r is longer than %d bytes" % (m, MESSAGE_BYTES))
    return b"".join(m + bytes(MESSAGE_BYTES - len(m)) for m in MESSAGES)


def write(disc):
    disc.symbol("cursor_number_tbl", cursor_rows())
    xs, ys = text_places()
    disc.symbol("string_x_tbl", xs)
    disc.symbol("string_y_tbl", ys)
    text(disc, "entry_age_format", b"%d")
    text(disc, "entry_age_format_wide", b"%d")
    text(disc, "dummy_d_mail_yes", b"YES")
    text(disc, "dummy_d_mail_no", b"NO")
    disc.symbol("mess_in_ok_tbl__52", bytes([0, 0, 0, 0, 0, 0, 0, 1]))
    disc.symbol("serifu_init_tbl", messages())
    text(disc, "anon_202_003DFE38", CLOCK_FORMAT)
