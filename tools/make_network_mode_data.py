#!/usr/bin/env python3
"""The network mode's own tables on the synthetic disc.

The network menu's description lines (menu_mes_tbl_00382540: per choice connect, modem settings,
leave and the unused direct-modem match the address of a pair of text addresses), the modem
settings' item descriptions (menu_mes_tbl_003BB028: dial type, outside line, done), the modem
recognition's message numbers by result (dialog_num_tbl__52: messages that no other screen of the
mode opens), the place of the outside-line number (out_pos, inside the settings' panel), the
rule record the system start applies (BATTLE_DATA) and the version text (VersionNo).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

MENU_LINES = [
    ("CONNECT TO THE NETWORK", "AND ENTER THE LOBBY"),
    ("SET THE DIAL TYPE", "AND THE OUTSIDE LINE"),
    ("LEAVE THE NETWORK MODE", "BACK TO THE MODE SELECT"),
    ("PLAY OVER THE MODEM", "DIRECT MATCH"),
]
MODEM_LINES = [
    ("TONE OR PULSE", "DIALLING"),
    ("DIAL A NUMBER FIRST", "FOR AN OUTSIDE LINE"),
    ("STORE THE SETTINGS", "AND CONNECT"),
]
RECOGNITION_MESSAGES = [90, 91, 92, 93, 94]
OUT_POS = (300.0, 262.0)

# The network rule record the system start applies (BATTLE_DATA, bytes r0..r47; the rest of the
# symbol is not read): the standing options' damage level 1, timer speed 1, round time 2 and game
# speed 0, the super gauge's rule 0, one character per team, the colour choice on, no edited
# grooves, single fights (team size and round count 0), ratio rule 2, every character allowed
# (r32..r39) and none added (r40..r47).
RULE_BYTES = {0: 1, 1: 1, 2: 2, 3: 0, 6: 1, 12: 2}
RULE_CHARACTERS = 0xFFFFFFFF
# The game's version text, which the network start prints into its 8-byte version slot.
VERSION = "1.00"


def pairs(disc, label, lines):
    cells = []
    for i, pair in enumerate(lines):
        texts = []
        for k, t in enumerate(pair):
            payload = t.encode("ascii") + b"\0"
            at = disc.alloc(len(payload), "%s %d line %d" % (label, i, k), align=4)
            disc.block(at, payload, "%s %d line %d" % (label, i, k))
            texts.append(at)
        at = disc.alloc(8, "%s %d pair" % (label, i), align=4)
        disc.block(at, struct.pack("<2I", *texts), "%s %d pair" % (label, i))
        cells.append(at)
    return struct.pack("<%dI" % len(cells), *cells)


def rule_record(size):
    record = bytearray(size)
    for n, v in RULE_BYTES.items():
        record[n] = v
    record[32:40] = struct.pack("<2I", RULE_CHARACTERS, RULE_CHARACTERS)
    return bytes(record)


def write(disc):
    disc.symbol("BATTLE_DATA", rule_record(disc.size("BATTLE_DATA")))
    disc.symbol("VersionNo", VERSION.encode("ascii").ljust(disc.size("VersionNo"), b"\0"))
    disc.symbol("menu_mes_tbl_00382540", pairs(disc, "network menu description", MENU_LINES))
    disc.symbol("menu_mes_tbl_003BB028", pairs(disc, "modem settings description", MODEM_LINES))
    disc.symbol("dialog_num_tbl__52", bytes(RECOGNITION_MESSAGES))
    disc.symbol("out_pos", struct.pack("<2f", *OUT_POS))
