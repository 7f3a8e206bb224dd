#!/usr/bin/env python3
"""Generates the characters' dispatch tables from tools/char_dispatch_tables.txt.

usage: gen_char_dispatch.py TRANSCRIPTION DATA_SYMBOLS OUTDIR

Writes OUTDIR/char_dispatch_symbols.txt, registry lines in the format of port/data/data_symbols.txt
(read by gen_data_symbols.py with --extra): the 48-cell tables pl_mv05_jmp, pl_mv08_jmp,
pl_jatck_jmp and em_mv8_jmp and every character's normal-attack step tables and special-move
table, cells named by the rule and the exceptions of the transcription; and
OUTDIR/char_dispatch_tables.h, the list of those step and move tables (address, count, name) by
character that the dispatchers index.

A cell function that DATA_SYMBOLS already declares (a func line or a filled table cell) is named
as it is; any other is a "?name" cell waiting for it. A step, move or CPU table that DATA_SYMBOLS
already holds is not written again; a copy there of one of the three dispatcher tables is refused,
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


def read(path):
    attack, moves = {}, {}
    own_first, cells, two_digit, move_cells = set(), {}, set(), {}
    with open(path, encoding="utf-8") as f:
        lines = [(n, raw.split("#", 1)[0].split()) for n, raw in enumerate(f, 1)]
    for n, t in lines:
        if not t:
            continue
        where = f"{path}:{n}"
        kind, args = t[0], t[1:]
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
    for name, table in (("attack", attack), ("moves", moves)):
        missing = [hex2(c) for c in range(CHARACTERS) if c not in table]
        if missing:
            raise Error(f"{path}: no {name} line for {' '.join(missing)}")
    return attack, moves, own_first, cells, two_digit, move_cells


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


def registry(step_tables, functions, symbols):
    def line(name, row):
        text, out = f"table {name} placed {SIG}", []
        for cell in row:
            cell = cell if cell in functions or cell in DEFINED else "?" + cell
            if len(text) + 1 + len(cell) > 100:
                out.append(text)
                text = " "
            text += " " + cell
        out.append(text)
        return out

    out = ["# Generated by tools/gen_char_dispatch.py from tools/char_dispatch_tables.txt; do not edit.",
           "# The characters' normal-attack, special-move and jump-attack dispatch tables, the CPU",
           "# players' special-move table, and every character's step and special-move tables."]
    for name, row in dispatch_tables() + step_tables:
        if name not in symbols:
            out += line(name, row)
    return "\n".join(out) + "\n"


def dispatch_tables():
    ids = [hex2(c) for c in range(CHARACTERS)]
    return [("pl_mv05_jmp", [f"pl{c}_atck" for c in ids]),
            ("pl_mv08_jmp", [f"pl{c}_special" for c in ids]),
            ("pl_jatck_jmp", [f"pl{c}_jatck_set" for c in ids]),
            ("em_mv8_jmp", [f"em{c}_special" for c in ids])]


# The dispatchers are built with the tables; their cells are filled, never waiting.
DEFINED = {cell for name, row in dispatch_tables()[:3] for cell in row}


def header(atck, special):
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
    out += ["};", ""]
    # A table the registry holds under this name but with another size is a transcription fault.
    for t in [t for c in range(CHARACTERS) for t in atck[c] + [special[c]] if t is not None]:
        out.append(f"static_assert(port_data_size_{t[0]} == 4 * {t[1]});")
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    transcription, data_symbols, outdir = argv[1:]
    try:
        step_tables, atck, special = tables(*read(transcription))
        functions, symbols = known(data_symbols)
        # A copy of a dispatcher table would keep its cells waiting for the dispatchers built here.
        for name, _ in dispatch_tables()[:3]:
            if name in symbols:
                raise Error(f"{data_symbols}: {name} is written from {transcription}: drop its line")
        names = [n for n, _ in step_tables]
        if len(set(names)) != len(names):
            raise Error(f"{transcription}: two tables of the same name")
    except (Error, gen_data_symbols.Error) as e:
        sys.stderr.write(f"gen_char_dispatch: {e}\n")
        return 1
    os.makedirs(outdir, exist_ok=True)
    gen_data_symbols.write_if_changed(os.path.join(outdir, "char_dispatch_symbols.txt"),
                                      registry(step_tables, functions, symbols))
    gen_data_symbols.write_if_changed(os.path.join(outdir, "char_dispatch_tables.h"),
                                      header(atck, special))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
