#!/usr/bin/env python3
"""Generates the characters' dispatch tables from tools/char_dispatch_tables.txt.

usage: gen_char_dispatch.py TRANSCRIPTION DATA_SYMBOLS OUTDIR

Writes OUTDIR/char_dispatch_symbols.txt, registry lines in the format of port/data/data_symbols.txt
(read by gen_data_symbols.py with --extra): the 48-cell tables pl_mv05_jmp, pl_mv08_jmp,
pl_jatck_jmp, em_mv8_jmp, pl_move2_jmp and pl_move7_jmp and every character's normal-attack step
tables, special-move table, throw step tables and intro step tables, cells named by the rules and
the exceptions of the transcription; and OUTDIR/char_dispatch_tables.h, the list of those tables
(address, count, name) by character that the dispatchers index.

A cell function that DATA_SYMBOLS already declares (a func line or a filled table cell) is named
as it is; any other is a "?name" cell waiting for it. A step, move or CPU table that DATA_SYMBOLS
already holds is not written again; an "at" line gives a table the game's address and an alias; a copy there of one of the three dispatcher tables is refused,
since its cells would wait for the dispatchers built with these tables. Files are rewritten only
when their text changes.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_data_symbols  # noqa: E402

CHARACTERS = 48
SIG = "int32_t(PLW*)"
KINDS = ("np", "nk", "sp", "sk", "air")
STEMS = {"np": "nml_p", "nk": "nml_k", "sp": "sit_p", "sk": "sit_k"}
GROUND = KINDS[:4]


class Error(Exception):
    pass


def hex2(n):
    return f"{n:02x}"


def char_id(text, where):
    if not re.fullmatch(r"[0-9a-f]{2}", text) or int(text, 16) >= CHARACTERS:
        raise Error(f"{where}: bad character '{text}'")
    return int(text, 16)


def table_ref(text, where):
    m = re.fullmatch(r"(\d+):(\d+)", text)
    if not m or int(m.group(2)) < 1:
        raise Error(f"{where}: bad table '{text}' (L:count)")
    return int(m.group(1)), int(m.group(2))

# Steps that several characters' tables share by design; "0" is a cell that holds no handler.
EMPTY = "0"
SHARED_STEPS = {"pl_suki_move", EMPTY}
NAGE_COLUMNS = ("ground punch", "ground kick", "air punch", "air kick", "kind 2")


class ThrowTables:
    """The throw and intro step tables: where they are named, their cells and who reads them."""

    def __init__(self):
        self.tables = {}   # name -> {"char", "count", "stem", "number", "where", "cells"}
        self.order = []
        self.nage = {}     # character -> five table names or None
        self.appear = {}   # character -> (own table, [(opponent, table)])
        self.steps = {}    # character -> its special-move step tables
        self.overrides = []  # (table, cell, name, where)
        self.places = {}     # table -> (address, alias or None, where)

    def table(self, text, c, where):
        """A table named by a line of character c: declared NAME:count[:stem], or NAME again."""
        parts = text.split(":")
        name = parts[0]
        m = re.fullmatch(r"([A-Za-z]\w*?)_(?:tbl|jmp|jp)(\w*?)(?:__(\w+))?", name)
        if not m:
            raise Error(f"{where}: bad table name '{name}' (STEM_tblSUFFIX[__L], _jp or _jmp for _tbl)")
        if len(parts) == 1:
            t = self.tables.get(name)
            if t is None:
                raise Error(f"{where}: table '{name}' is used before its count is given")
            if t["char"] != c:
                raise Error(f"{where}: table '{name}' belongs to character {hex2(t['char'])}")
            return name
        if len(parts) > 3 or not parts[1].isdigit() or int(parts[1]) < 1:
            raise Error(f"{where}: bad table '{text}' (NAME:count[:stem])")
        if name in self.tables:
            raise Error(f"{where}: table '{name}' given twice")
        stem = parts[2] if len(parts) == 3 else m.group(1) + m.group(2).lstrip("_")
        if not re.fullmatch(r"[A-Za-z_]\w*", stem):
            raise Error(f"{where}: bad stem '{stem}'")
        self.tables[name] = {"char": c, "count": int(parts[1]), "stem": stem,
                             "number": m.group(3), "where": where, "cells": {}}
        self.order.append(name)
        return name

    def read(self, kind, args, where):
        if kind == "throw":
            if len(args) not in (5, 6):
                raise Error(f"{where}: throw CC GP GK AP AK [K2]")
            c = char_id(args[0], where)
            if c in self.nage:
                raise Error(f"{where}: character {args[0]} given twice")
            cols = []
            for i, a in enumerate(args[1:]):
                if a == "=":
                    if i == 0 or i == 4:
                        raise Error(f"{where}: '=' in the {NAGE_COLUMNS[i]} column")
                    cols.append(cols[-1])
                elif a == "-":
                    cols.append(None)
                else:
                    cols.append(self.table(a, c, where))
            self.nage[c] = cols + [None] * (5 - len(cols))
        elif kind == "appear":
            if len(args) < 2:
                raise Error(f"{where}: appear CC DEFAULT [OPP,...=TABLE]...")
            c = char_id(args[0], where)
            if c in self.appear:
                raise Error(f"{where}: character {args[0]} given twice")
            own, specials, seen = self.table(args[1], c, where), [], set()
            for a in args[2:]:
                opps, eq, t = a.partition("=")
                if not eq:
                    raise Error(f"{where}: bad intro '{a}' (OPP,...=TABLE)")
                t = self.table(t, c, where)
                for o in opps.split(","):
                    o = char_id(o, where)
                    if o in seen:
                        raise Error(f"{where}: opponent {hex2(o)} given twice")
                    seen.add(o)
                    specials.append((o, t))
            self.appear[c] = (own, specials)
        elif kind == "steps":
            if len(args) < 2:
                raise Error(f"{where}: steps CC TABLE:count...")
            c = char_id(args[0], where)
            for a in args[1:]:
                if ":" not in a:
                    raise Error(f"{where}: bad step table '{a}' (NAME:count)")
                self.steps.setdefault(c, []).append(self.table(a, c, where))
        elif kind == "cells":
            if len(args) < 2:
                raise Error(f"{where}: cells TABLE NAME...")
            for n, name in enumerate(args[1:]):
                self.overrides.append((args[0], n, name, where))
        elif kind == "at":
            if len(args) not in (2, 3) or not args[1].isdigit():
                raise Error(f"{where}: at TABLE ADDRESS [ALIAS]")
            if args[0] in self.places:
                raise Error(f"{where}: table '{args[0]}' placed twice")
            self.places[args[0]] = (int(args[1]), args[2] if len(args) == 3 else None, where)
        elif kind == "step":
            if len(args) < 2:
                raise Error(f"{where}: step NAME TABLE:N...")
            for a in args[1:]:
                t, colon, n = a.rpartition(":")
                if not colon or not (n.isdigit() or n == "last"):
                    raise Error(f"{where}: bad step cell '{a}' (TABLE:N)")
                self.overrides.append((t, n, args[0], where))
        else:
            return False
        return True

    def rows(self):
        """(name, cells) of every throw and intro table in the order they were named."""
        for t, n, name, where in self.overrides:
            if t not in self.tables:
                raise Error(f"{where}: no throw, intro or step table '{t}'")
            table = self.tables[t]
            n = table["count"] - 1 if n == "last" else int(n)
            if n >= table["count"]:
                raise Error(f"{where}: cell {n} of {t} is past the filled cells")
            if n in table["cells"]:
                raise Error(f"{where}: cell {n} of {t} given twice")
            if name != EMPTY and not re.fullmatch(r"[A-Za-z_]\w*", name):
                raise Error(f"{where}: bad step name '{name}'")
            table["cells"][n] = name

        # Rule names two characters' tables would share (a stem of both) are told apart by each
        # table's number; a name the transcription gives is never renamed.
        stems = {}
        for t in self.order:
            stems.setdefault(self.tables[t]["stem"], set()).add(self.tables[t]["char"])
        rows, owners = {}, {}
        for t in self.order:
            table = self.tables[t]
            suffix = ""
            if len(stems[table["stem"]]) > 1:
                if table["number"] is None:
                    raise Error(f"{table['where']}: '{t}' shares its stem with another character's "
                                "table and has no number __L: give its cells")
                suffix = "__" + table["number"]
            rows[t] = [table["cells"].get(n, f"{table['stem']}{n}{suffix}")
                       for n in range(table["count"])]
            for cell in rows[t]:
                owners.setdefault(cell, set()).add(table["char"])
        for cell, chars in owners.items():
            if len(chars) > 1 and cell not in SHARED_STEPS:
                listed = " and ".join(hex2(c) for c in sorted(chars))
                raise Error(f"{cell} is a step of the tables of characters {listed}")
        return [(t, rows[t]) for t in self.order]

    def entry(self, name):
        return None if name is None else (name, self.tables[name]["count"])


def read_lines(path):
    """(line number, tokens) of each entry; a line that begins with blanks continues the last."""
    lines = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            text = raw.split("#", 1)[0]
            t = text.split()
            if not t:
                continue
            if text[0] in " \t":
                if not lines:
                    raise Error(f"{path}:{n}: a continuation line with nothing before it")
                lines[-1][1].extend(t)
            else:
                lines.append((n, t))
    return lines


def read(path):
    attack, moves = {}, {}
    own_first, cells, two_digit, move_cells = set(), {}, set(), {}
    throws = ThrowTables()
    for n, t in read_lines(path):
        where = f"{path}:{n}"
        kind, args = t[0], t[1:]
        if throws.read(kind, args, where):
            continue
        if kind == "attack":
            if len(args) not in (5, 6):
                raise Error(f"{where}: attack CC NP NK SP SK [AIR]")
            c = char_id(args[0], where)
            refs = {k: table_ref(a, where) for k, a in zip(KINDS, args[1:])}
            if c in attack:
                raise Error(f"{where}: character {args[0]} given twice")
            attack[c] = refs
        elif kind == "moves":
            if len(args) != 2:
                raise Error(f"{where}: moves CC L:count")
            c = char_id(args[0], where)
            ref = table_ref(args[1], where)
            if c in moves:
                raise Error(f"{where}: character {args[0]} given twice")
            moves[c] = ref
        elif kind == "own-first":
            for a in args:
                cc, _, k = a.partition(":")
                for k in (k,) if k else GROUND:
                    if k not in GROUND:
                        raise Error(f"{where}: bad kind '{k}' (np, nk, sp or sk)")
                    own_first.add((char_id(cc, where), k))
        elif kind == "cell":
            if len(args) < 2:
                raise Error(f"{where}: cell NAME CC:KIND:N...")
            for a in args[1:]:
                m = re.fullmatch(r"([0-9a-f]{2}):(\w+):(\d+)", a)
                if not m or m.group(2) not in KINDS:
                    raise Error(f"{where}: bad cell '{a}'")
                key = (char_id(m.group(1), where), m.group(2), int(m.group(3)))
                if key in cells:
                    raise Error(f"{where}: cell '{a}' given twice")
                cells[key] = (args[0], where)
        elif kind == "two-digit":
            two_digit.update(char_id(a, where) for a in args)
        elif kind == "move":
            if len(args) < 2:
                raise Error(f"{where}: move NAME CC:N...")
            for a in args[1:]:
                m = re.fullmatch(r"([0-9a-f]{2}):(\d+)", a)
                if not m:
                    raise Error(f"{where}: bad move cell '{a}'")
                key = (char_id(m.group(1), where), int(m.group(2)))
                if key in move_cells:
                    raise Error(f"{where}: move cell '{a}' given twice")
                move_cells[key] = (args[0], where)
        else:
            raise Error(f"{where}: unknown line '{kind}'")
    for name, table in (("attack", attack), ("moves", moves), ("throw", throws.nage),
                        ("appear", throws.appear)):
        missing = [hex2(c) for c in range(CHARACTERS) if c not in table]
        if missing:
            raise Error(f"{path}: no {name} line for {' '.join(missing)}")
    return (attack, moves, own_first, cells, two_digit, move_cells), throws


def attack_cell(c, kind, n, own_first):
    if kind == "air":
        return f"pl{hex2(c)}_jatck{hex2(n)}"
    if n == 1 and (c, kind) not in own_first:
        return "pl_atck_move"
    return f"pl{hex2(c)}_{STEMS[kind]}{hex2(n)}"


def move_name(c, n, two_digit, where):
    if c in two_digit:
        return f"pl{hex2(c)}_sp{hex2(n)}"
    if n > 15:
        raise Error(f"{where}: move {n} of character {hex2(c)} has no one-digit name")
    return f"pl{hex2(c)}_sp{n:x}"


def tables(attack, moves, own_first, cells, two_digit, move_cells):
    """(name, cells) of every step and move table, and the per-character lists."""
    out, atck, special = [], {}, {}
    for (c, kind, n), (name, where) in cells.items():
        if kind not in attack[c] or n >= attack[c][kind][1]:
            raise Error(f"{where}: {hex2(c)}:{kind}:{n} is past the filled cells")
    for (c, n), (name, where) in move_cells.items():
        if n >= moves[c][1]:
            raise Error(f"{where}: move {n} of character {hex2(c)} is past the filled cells")
        # Another move's handler: a name of this table's own rule.
        names = {move_name(c, i, two_digit, where) for i in range(moves[c][1])
                 if i < 16 or c in two_digit}
        if name not in names:
            raise Error(f"{where}: {name} is not a move of character {hex2(c)}")
    for c in range(CHARACTERS):
        atck[c] = []
        for kind in KINDS:
            if kind not in attack[c]:
                atck[c].append(None)
                continue
            number, count = attack[c][kind]
            stem = "jatck" if kind == "air" else kind
            name = f"pl{hex2(c)}_{stem}_tbl__{number}"
            row = [cells[(c, kind, n)][0] if (c, kind, n) in cells else
                   attack_cell(c, kind, n, own_first) for n in range(count)]
            out.append((name, row))
            atck[c].append((name, count))
        number, count = moves[c]
        name = f"pl{hex2(c)}_sp_tbl__{number}"
        row = [move_cells[(c, n)][0] if (c, n) in move_cells else
               move_name(c, n, two_digit, "moves") for n in range(count)]
        out.append((name, row))
        special[c] = (name, count)
    return out, atck, special


def known(data_symbols):
    """Functions and data symbols the registry already has."""
    entries, _, _ = gen_data_symbols.parse(data_symbols)
    functions, symbols = set(), set()
    for e in entries:
        if e["kind"] == "func":
            functions.add(e["name"])
        elif e["kind"] == "table":
            functions.update(c for c in e["cells"] if c not in ("0", "-") and not c.startswith("?"))
        if e["kind"] != "func":
            symbols.add(e["name"])
    return functions, symbols


def registry(step_tables, functions, symbols, places):
    def line(name, row):
        address = places[name][0] if name in places else "placed"
        text, out = f"table {name} {address} {SIG}", []
        for cell in row:
            cell = cell if cell in functions or cell in DEFINED or cell == EMPTY else "?" + cell
            if len(text) + 1 + len(cell) > 100:
                out.append(text)
                text = " "
            text += " " + cell
        out.append(text)
        return out

    out = ["# Generated by tools/gen_char_dispatch.py from tools/char_dispatch_tables.txt; do not edit.",
           "# The characters' normal-attack, special-move, jump-attack, throw and intro dispatch",
           "# tables, the CPU players' special-move table, and every character's step, special-move,",
           "# throw and intro tables."]
    for name, row in dispatch_tables() + step_tables:
        if name not in symbols:
            out += line(name, row)
    out += [f"alias {alias} {name}" for name, (_, alias, _) in places.items() if alias]
    return "\n".join(out) + "\n"


def dispatch_tables():
    ids = [hex2(c) for c in range(CHARACTERS)]
    return [("pl_mv05_jmp", [f"pl{c}_atck" for c in ids]),
            ("pl_mv08_jmp", [f"pl{c}_special" for c in ids]),
            ("pl_jatck_jmp", [f"pl{c}_jatck_set" for c in ids]),
            ("em_mv8_jmp", [f"em{c}_special" for c in ids]),
            ("pl_move2_jmp", [f"pl{c}_nage" for c in ids]),
            ("pl_move7_jmp", [f"pl{c}_appear" for c in ids])]


# The dispatchers built with the tables: their cells are filled, never waiting.
BUILT = ("pl_mv05_jmp", "pl_mv08_jmp", "pl_jatck_jmp", "em_mv8_jmp", "pl_move2_jmp", "pl_move7_jmp")
DEFINED = {cell for name, row in dispatch_tables() if name in BUILT for cell in row}


def header(atck, special, throws):
    def entry(t):
        if t is None:
            return "{0, 0, nullptr}"
        name, count = t
        return f'{{port_data_addr_{name}, {count}, "{name}"}}'

    out = ["// Generated by tools/gen_char_dispatch.py from tools/char_dispatch_tables.txt; do not edit.",
           "#pragma once", "#include <stdint.h>", "", '#include "data_symbols.h"', "",
           "// A character's step or move table: module address, filled cells, data-symbol name.",
           "struct pl_step_table {", "  uint32_t address;", "  uint32_t count;", "  const char* name;",
           "};", "",
           "// By character: standing punch, standing kick, crouching punch, crouching kick and air",
           "// tables (count 0: the character has none).",
           f"constexpr pl_step_table pl_atck_tables[{CHARACTERS}][{len(KINDS)}] = {{"]
    out += ["    {" + ", ".join(entry(t) for t in atck[c]) + "}," for c in range(CHARACTERS)]
    out += ["};", "", "// By character: the special-move table.",
            f"constexpr pl_step_table pl_special_tables[{CHARACTERS}] = {{"]
    out += [f"    {entry(special[c])}," for c in range(CHARACTERS)]
    out += ["};", "",
            "// By character: the throw step tables of a ground punch throw, a ground kick throw, an",
            "// air punch throw, an air kick throw and the CPU script's kind 2 (count 0: none).",
            f"constexpr pl_step_table pl_nage_tables[{CHARACTERS}][{len(NAGE_COLUMNS)}] = {{"]
    out += ["    {" + ", ".join(entry(throws.entry(t)) for t in throws.nage[c]) + "},"
            for c in range(CHARACTERS)]
    out += ["};", "", "// By character: its own intro step table.",
            f"constexpr pl_step_table pl_appear_tables[{CHARACTERS}] = {{"]
    out += [f"    {entry(throws.entry(throws.appear[c][0]))}," for c in range(CHARACTERS)]
    specials = [(c, o, t) for c in range(CHARACTERS) for o, t in throws.appear[c][1]]
    out += ["};", "",
            "// The intros a character plays against one opponent character, by character and opponent.",
            "struct pl_appear_special {", "  uint8_t character;", "  uint8_t opponent;",
            "  pl_step_table table;", "};",
            f"constexpr pl_appear_special pl_appear_specials[{len(specials)}] = {{"]
    out += [f"    {{0x{hex2(c)}, 0x{hex2(o)}, {entry(throws.entry(t))}}}," for c, o, t in specials]
    out += ["};", ""]
    # A table the registry holds under this name but with another size is a transcription fault.
    listed = [t for c in range(CHARACTERS) for t in atck[c] + [special[c]] if t is not None]
    listed += [throws.entry(t) for t in throws.order]
    for t in listed:
        out.append(f"static_assert(port_data_size_{t[0]} == 4 * {t[1]});")
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    transcription, data_symbols, outdir = argv[1:]
    try:
        lists, throws = read(transcription)
        step_tables, atck, special = tables(*lists)
        step_tables += throws.rows()
        functions, symbols = known(data_symbols)
        # A copy of a dispatcher table would keep its cells waiting for the dispatchers built here.
        for name in BUILT:
            if name in symbols:
                raise Error(f"{data_symbols}: {name} is written from {transcription}: drop its line")
        names = [n for n, _ in step_tables]
        if len(set(names)) != len(names):
            raise Error(f"{transcription}: two tables of the same name")
        # A table of the registry itself takes its address on its own line there.
        for name, (_, _, where) in throws.places.items():
            if name in symbols:
                raise Error(f"{where}: {name} is a table of {data_symbols}: give its address there")
            if name not in names:
                raise Error(f"{where}: no table '{name}' to place")
    except (Error, gen_data_symbols.Error) as e:
        sys.stderr.write(f"gen_char_dispatch: {e}\n")
        return 1
    os.makedirs(outdir, exist_ok=True)
    gen_data_symbols.write_if_changed(os.path.join(outdir, "char_dispatch_symbols.txt"),
                                      registry(step_tables, functions, symbols, throws.places))
    gen_data_symbols.write_if_changed(os.path.join(outdir, "char_dispatch_tables.h"),
                                      header(atck, special, throws))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
