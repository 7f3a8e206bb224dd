#!/usr/bin/env python3
"""The lobby menus' own tables on the synthetic disc.

The vertical places of the download list's three rows (mask_pos), the database menu's skip rows
(menu_sel_tbl: row 0 with every item, row 1 without the download item, item 1), the mark that
tells a downloaded settings item from a replay by its name (download_option_mark), the handle
entry's skip table over its two rows of two buttons (lever_ck_tbl: every button available, so the
name field is reached from either column).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

MASK_POS = (-40.0, 24.0, 88.0)
DOWNLOAD_ITEM = 1
MENU_SEL = [[0, 0, 0, 0], [1 if i == DOWNLOAD_ITEM else 0 for i in range(4)]]
OPTION_MARK = b"OPTION"
LEVER_SKIP = (0, 0, 0, 0)


def padded(text, size):
    assert len(text) < size
    return text + b"\0" * (size - len(text))


def write(disc):
    disc.symbol("mask_pos", struct.pack("<3f", *MASK_POS))
    disc.symbol("menu_sel_tbl", bytes(MENU_SEL[0] + MENU_SEL[1]))
    disc.symbol("download_option_mark", padded(OPTION_MARK, 8))
    disc.symbol("lever_ck_tbl", bytes(LEVER_SKIP))
