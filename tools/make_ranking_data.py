#!/usr/bin/env python3
"""Synthetic tables of the ranking screen for the test disc.

The frame of 25 records: five still pieces (kind 0), the title (kind 1), ten place labels
(kind 2, label slots 0-9) and nine faces (kind 3, team members 0-3 by their position index),
each with its own position (x -8..8, y -4..4, depth -14) and a small tilt, models 0-29 of the
ranking set. The letters' atlas cells (48 codes on the 8 x 8 atlas), the digits' cells (the
lower half of the atlas) and the play demo's character lists: ids across 0-47 with the four the
choice replaces (0x0f, 0x1f, 0x2d, 0x2e) among them.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

RECORDS = 25
REPLACED = [0x0f, 0x1f, 0x2d, 0x2e]
PLAY_DEMO_CHARACTERS = [0x00, 0x01, 0x03, 0x0f, 0x10, 0x1f, 0x20, 0x2d, 0x2e, 0x2f, 0x05, 0x17, 0x29]


def frame_records():
    records = []
    for i in range(5):
        records.append((i, i, i, 0))
    records.append((5, 5, 5, 1))
    for slot in range(10):
        records.append((10 + slot, 6 + slot, slot, 2))
    for k in range(9):
        records.append((20 + k, k % 4, k % 10, 3))
    assert len(records) == RECORDS
    return b"".join(struct.pack("<hBBBB", model, pos, ang, kind, 0) for model, pos, ang, kind in records)


def positions():
    return [v for i in range(RECORDS) for v in (-8.0 + 0.66 * i, 4.0 - 0.33 * i, -14.0)]


def angles():
    return [v for i in range(RECORDS) for v in (0.0, 2.0 * (i % 5), 0.0)]


def tables():
    assert all(c in PLAY_DEMO_CHARACTERS for c in REPLACED)
    return {
        "dm08_set_tbl": frame_records(),
        "dm08_pos_tbl": struct.pack("<75f", *positions()),
        "dm08_ang_tbl": struct.pack("<75f", *angles()),
        # The atlas cell of each name character code, not the code itself.
        "name_uv_tbl": bytes((5 * i + 11) % 48 for i in range(48)),
        "num_uv_tbl": struct.pack("<20f", *[v for d in range(10) for v in ((d % 8) * 0.125, 0.5 + (d // 8) * 0.125)]),
        "demo_orv_pl_type__249": bytes(PLAY_DEMO_CHARACTERS[i % len(PLAY_DEMO_CHARACTERS)] for i in range(32)),
        "demo_qor_pl_type__250": bytes(PLAY_DEMO_CHARACTERS[(i + 5) % len(PLAY_DEMO_CHARACTERS)] for i in range(32)),
    }


def write(disc):
    for name, payload in tables().items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
