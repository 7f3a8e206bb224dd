#!/usr/bin/env python3
"""The lobby search and message screens' and the lobby chat's tables on the synthetic disc.

cursor_number_tbl_003DFE80: for each screen (0 search, 1 message), item (0..7) and direction
(none, up, down, left, right, Tab, Shift+Tab) the item the cursor goes to. The items stand in two
columns: on the search screen id, comment, search, message, site and leave on the left, pick a
friend and delete a friend on the right; on the message screen id, comment, send and leave on the
left, register and delete on the right. Up and down move within a column and stop at its ends,
left and right cross to the row's neighbour, Tab and Shift+Tab run through every item in reading
order and wrap. Direction 0 keeps the item. The message screen's rows 6 and 7 (items it does not
have) lead to item 0.

orvane_id_tbl: the game maker's user id; color_tbl: the eight colours a digit attribute selects
(distinct, none of them a colour the chat picks by itself); chat_separator: the text between a
line's name and its text.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

ITEMS = 8
DIRECTIONS = 7

# Per screen: the two columns top to bottom and the Tab order.
SCREENS = [
    {"columns": [[0, 1, 2, 6, 7, 3], [4, 5]], "tab": [0, 1, 2, 6, 7, 4, 5, 3]},
    {"columns": [[0, 1, 2, 3], [4, 5]], "tab": [0, 1, 2, 4, 5, 3]},
]

MAKER_ID = b"VEXA00"
COLOURS = [5, 6, 7, 8, 9, 10, 11, 12]
SEPARATOR = b":"


def neighbours(screen):
    left, right = screen["columns"]
    tab = screen["tab"]
    rows = [[0] * DIRECTIONS for _ in range(ITEMS)]
    for item in range(ITEMS):
        if item not in tab:
            continue
        column = left if item in left else right
        other = right if column is left else left
        row = column.index(item)
        across = other[min(row * len(other) // len(column), len(other) - 1)]
        k = tab.index(item)
        rows[item] = [
            item,
            column[max(row - 1, 0)],
            column[min(row + 1, len(column) - 1)],
            across if column is right else item,
            across if column is left else item,
            tab[(k + 1) % len(tab)],
            tab[(k - 1) % len(tab)],
        ]
    return bytes(v for r in rows for v in r)


def cursor_table():
    return b"".join(neighbours(s) for s in SCREENS)


def write(disc):
    table = cursor_table()
    assert len(table) == disc.size("cursor_number_tbl_003DFE80")
    disc.symbol("cursor_number_tbl_003DFE80", table)
    disc.symbol("orvane_id_tbl", MAKER_ID.ljust(disc.size("orvane_id_tbl"), b"\0"))
    disc.symbol("color_tbl", struct.pack("<%di" % len(COLOURS), *COLOURS))
    disc.symbol("chat_separator", SEPARATOR.ljust(disc.size("chat_separator"), b"\0"))


if __name__ == "__main__":
    for s in range(2):
        for i in range(ITEMS):
            print(s, i, list(cursor_table()[(s * ITEMS + i) * DIRECTIONS:(s * ITEMS + i + 1) * DIRECTIONS]))
