#!/usr/bin/env python3
"""The network screens' dialog messages and the network menu's model tables on the synthetic disc.

dialog_table: message m has 1 + m % 3 lines, each naming its number ("MESSAGE m LINE k"), line k
in colour (m + k) % 5 at (40 + 8k, 150 + 30k), left of the screen's centre where the menu's
models stand; after the last line one record L gives the live text's colour (m % 5) and a place
no other message shares, and messages 44 and 128 have a second such record L2 below it. The
network menu's models: the base below the screen's centre, the four frame pieces at its
corners, the three plates on rows of their own, the kind-4 pictures at eight distinct places,
and model numbers of distinct flat pictures (none of them 16, the plates' number, nor 28-35,
which the kind-4 and kind-5 objects take).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

MESSAGES = 130
TWO_PLACES = (44, 128)
RECORD = "<HHffIhH"


def floats(values):
    return struct.pack("<%df" % len(values), *values)


def message_texts(m):
    return [b"MESSAGE %d LINE %d\0" % (m, k) for k in range(1 + m % 3)]


def live_place(m, k):
    """A live text place of its own for message m (k 0 for L, 1 for L2)."""
    return 60.0 + 4.0 * (m % 100), 300.0 + 2.0 * (m // 100) + 40.0 * k


def message_records(m, text_at):
    texts = message_texts(m)
    records = b""
    offset = 0
    for k, t in enumerate(texts):
        records += struct.pack(RECORD, (m + k) % 5, 0, 40.0 + 8.0 * k, 150.0 + 30.0 * k,
                               text_at + offset, 1 if k == len(texts) - 1 else 0, 0)
        offset += len(t)
    for k in range(2 if m in TWO_PLACES else 1):
        x, y = live_place(m, k)
        records += struct.pack(RECORD, m % 5, 0, x, y, 0, 0, 0)
    return records


def write_dialogs(disc):
    cells = []
    for m in range(MESSAGES):
        text_bytes = b"".join(message_texts(m))
        text_at = disc.alloc(len(text_bytes), "dialog %d texts" % m, align=4)
        disc.block(text_at, text_bytes, "dialog %d texts" % m)
        records = message_records(m, text_at)
        at = disc.alloc(len(records), "dialog %d lines" % m, align=4)
        disc.block(at, records, "dialog %d lines" % m)
        cells.append(at)
    disc.symbol("dialog_table", struct.pack("<%dI" % MESSAGES, *cells))


def model_tables():
    return {
        "pos_tbl__205": floats([0.0, -180.0, 1.0]),
        "pos_tbl__227": floats([-200.0, -150.0, 2.0, 200.0, -150.0, 2.0,
                                -200.0, 150.0, 2.0, 200.0, 150.0, 2.0]),
        "pos_tbl00__279": floats([v for i in range(8) for v in (-150.0 + 40.0 * i, 190.0 - 10.0 * (i % 2), 3.0)]),
        "ita_pos__248": floats([-70.0, 0.0, 70.0]),
        "mdl_tbl__206": bytes([0]),
        "mdl_no__226": bytes([1, 2, 3, 4]),
        "mdl_no__267": bytes([17, 18, 19]),
    }


def write(disc):
    for name, payload in model_tables().items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
    write_dialogs(disc)
