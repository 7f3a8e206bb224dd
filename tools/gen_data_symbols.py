#!/usr/bin/env python3
"""Generates the module's data-symbol tables from port/data/data_symbols.txt.

usage: gen_data_symbols.py [--extra TABLE]... [--denied SOURCE] TABLE OUTDIR [LAYOUT]

Writes OUTDIR/data_symbols.h (included by module code), OUTDIR/data_symbols.cpp (fix-up lists,
shadow storage and list, unresolved names, guest symbol table), OUTDIR/data_symbols.map (one
line per data symbol: name, kind, address, size, "retail" or "placed", for tools and tests) and
OUTDIR/rule_offered_symbols.cpp (the guest symbol table's names and kinds, compiled natively).
Files are rewritten only when their text changes, so an unchanged table rebuilds nothing.
The format of the table is described at its top.

LAYOUT, when given, is the retail layout supplied with the build: lines "NAME ADDRESS" ('#' starts
a comment) giving the game's address of symbols the table marks "placed"; those are then used as
given instead of being placed.

--extra TABLE adds the entries of a further table in the same format (generated ones, such as the
signature adapters' functions), as if they stood at the end of TABLE.

--denied SOURCE names the source of the rule engine's list of functions rule modules may not call
by name (port/plugins/rule_denied_imports.cpp: its arrays "names", "prefixes" and the builtins it
lets through): those, like the runtime's routines, are listed without their addresses.
"""
import bisect
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The stamps are also read by every module compile (tools/module_cc.py), which keeps to that small file.
from registry_stamps import STAMP_DIR, stamp_bucket, symbol_of, write_if_changed, write_stamps  # noqa: E402,F401

REGION_START = 3655552
BLOCK_END = 3655552 + 481152
REGION_END = 5681920
PLACE_ALIGN = 16

PRIMITIVES = {
    "u8": ("uint8_t", 1), "s8": ("int8_t", 1),
    "u16": ("uint16_t", 2), "s16": ("int16_t", 2),
    "u32": ("uint32_t", 4), "s32": ("int32_t", 4),
    "u64": ("uint64_t", 8), "s64": ("int64_t", 8),
    "f32": ("float", 4), "f64": ("double", 8),
    "slot": ("uint32_t", 4),
}
DATA_KINDS = ("data", "bss", "shadow", "table")
NAME_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
# A variadic function ends its parameters with ", ...".
SIG_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_:<>*&, ]*\([A-Za-z0-9_:<>*&, ]*?(?:, \.\.\.)?\)$")


class Error(Exception):
    pass


def parse(path):
    entries, includes, records = [], [], {}
    logical = []  # (line number, tokens)
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            text = raw.split("#", 1)[0].rstrip()
            if not text.strip():
                continue
            tokens = text.split()
            if raw[0] in " \t":
                if not logical:
                    raise Error(f"{path}:{n}: continuation line without an entry")
                logical[-1][1].extend(tokens)
            else:
                logical.append((n, tokens))

    for n, t in logical:
        where = f"{path}:{n}"
        kind = t[0]
        if kind == "include":
            if len(t) != 2:
                raise Error(f"{where}: include PATH")
            includes.append(t[1])
        elif kind == "record":
            if len(t) != 3 or not NAME_RE.match(t[1]):
                raise Error(f"{where}: record TYPE SIZE")
            records[t[1]] = int(t[2], 0)
        elif kind in ("data", "bss", "shadow"):
            if len(t) != 5:
                raise Error(f"{where}: {kind} NAME ADDRESS TYPE COUNT")
            name, _, cname = t[1].partition(":")
            entries.append({"kind": kind, "name": name, "cname": cname or name, "addr": t[2],
                            "type": t[3], "count": t[4], "where": where})
        elif kind == "table":
            if len(t) < 5:
                raise Error(f"{where}: table NAME ADDRESS SIGNATURE CELL...")
            entries.append({"kind": kind, "name": t[1], "cname": t[1], "addr": t[2], "type": "slot",
                            "sig": t[3], "cells": t[4:], "count": str(len(t) - 4), "where": where})
        elif kind == "func":
            if len(t) < 3:
                raise Error(f"{where}: func NAME SIGNATURE")
            entries.append({"kind": kind, "name": t[1], "sig": " ".join(t[2:]), "where": where})
        elif kind in ("runtime", "callable", "machinery"):
            if len(t) < 2 or not all(NAME_RE.match(x) for x in t[1:]):
                raise Error(f"{where}: {kind} NAME...")
            entries += [{"kind": kind, "name": x, "where": where} for x in t[1:]]
        elif kind == "alias":
            if len(t) != 3 or not NAME_RE.match(t[1]) or not NAME_RE.match(t[2]):
                raise Error(f"{where}: alias NAME ENTRY")
            entries.append({"kind": kind, "name": t[1], "entry": t[2], "where": where})
        else:
            raise Error(f"{where}: unknown entry '{kind}'")
    return entries, includes, records


def read_layout(path):
    addresses = {}
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            t = raw.split("#", 1)[0].split()
            if not t:
                continue
            if len(t) != 2:
                raise Error(f"{path}:{n}: NAME ADDRESS")
            try:
                addresses[t[0]] = int(t[1], 0)
            except ValueError:
                raise Error(f"{path}:{n}: bad address '{t[1]}'")
    return addresses


def apply_layout(entries, addresses, path):
    by_name = {e["name"]: e for e in entries if e["kind"] in DATA_KINDS}
    for name, address in addresses.items():
        e = by_name.get(name)
        if e is None:
            raise Error(f"{path}: {name} is not a data symbol of the table")
        if e["addr"] == "placed":
            e["addr"] = str(address)
        elif int(e["addr"], 0) != address:
            raise Error(f"{path}: {name} is at {address:#x} here but at {e['addr']} in the table")


def element(e, records):
    ty = e["type"]
    if ty in PRIMITIVES:
        return PRIMITIVES[ty]
    if ty in records:
        return ty, records[ty]
    raise Error(f"{e['where']}: unknown type '{ty}' (declare it with 'record')")


def layout(entries, records):
    data = [e for e in entries if e["kind"] in DATA_KINDS]
    seen = set()
    for e in entries:
        if e["kind"] in ("runtime", "callable", "machinery"):  # marks of functions declared elsewhere
            continue
        if not NAME_RE.match(e["name"]):
            raise Error(f"{e['where']}: bad name '{e['name']}'")
        if e["name"] in seen:
            raise Error(f"{e['where']}: '{e['name']}' declared twice")
        seen.add(e["name"])
        cname = e.get("cname", e["name"])  # functions have none
        if cname != e["name"]:
            if not NAME_RE.match(cname):
                raise Error(f"{e['where']}: bad C++ name '{cname}'")
            if cname in seen:
                raise Error(f"{e['where']}: '{cname}' declared twice")
            seen.add(cname)
        if "sig" in e and not SIG_RE.match(e["sig"]):
            raise Error(f"{e['where']}: bad signature '{e['sig']}'")

    for e in data:
        ctype, esize = element(e, records)
        try:
            count = int(e["count"], 0)
        except ValueError:
            raise Error(f"{e['where']}: bad count '{e['count']}'")
        if count < 1:
            raise Error(f"{e['where']}: count must be 1 or more")
        e["ctype"], e["esize"], e["n"] = ctype, esize, count
        e["size"] = esize * count
        in_block = e["kind"] in ("data", "table")
        e["lo"], e["hi"] = (REGION_START, BLOCK_END) if in_block else (BLOCK_END, REGION_END)
        if e["kind"] == "shadow":
            # A shadow's game address may be anywhere in the region; placed ones go to storage.
            e["lo"] = REGION_START if e["addr"] != "placed" else BLOCK_END
        if e["addr"] == "placed":
            e["placed"] = True
        else:
            e["placed"] = False
            try:
                e["address"] = int(e["addr"], 0)
            except ValueError:
                raise Error(f"{e['where']}: bad address '{e['addr']}'")
            a = e["address"]
            if a < e["lo"] or a + e["size"] > e["hi"]:
                raise Error(f"{e['where']}: {e['name']} [{a:#x}, {a + e['size']:#x}) is outside "
                            f"[{e['lo']:#x}, {e['hi']:#x}) for a {e['kind']} symbol")
            align = min(esize, 8) if e["type"] in PRIMITIVES else 4
            if a % align and e["kind"] != "shadow":
                raise Error(f"{e['where']}: {e['name']} at {a:#x} is not aligned to its element")

    taken = sorted(((e["address"], e["address"] + e["size"], e) for e in data if not e["placed"]),
                   key=lambda r: r[0])
    for (a0, a1, e0), (b0, b1, e1) in zip(taken, taken[1:]):
        if b0 < a1 and e0["kind"] != "shadow" and e1["kind"] != "shadow":
            raise Error(f"{e1['where']}: {e1['name']} overlaps {e0['name']}")

    # A shadow at a given address keeps that place free too: its dumps copy the value back there.
    # Each placed symbol takes the lowest aligned address at or above its region's start that
    # overlaps nothing taken so far (the union of taken ranges, kept merged and sorted).
    merged = []
    for a0, a1, _ in taken:
        if merged and a0 <= merged[-1][1]:
            merged[-1][1] = max(merged[-1][1], a1)
        elif a1 > a0:
            merged.append([a0, a1])
    for e in data:
        if not e["placed"]:
            continue
        size = e["size"]
        a = (e["lo"] + PLACE_ALIGN - 1) // PLACE_ALIGN * PLACE_ALIGN
        i = bisect.bisect_right(merged, a, key=lambda m: m[1])  # the first range ending after a
        while i < len(merged) and merged[i][0] < a + size:
            a = (merged[i][1] + PLACE_ALIGN - 1) // PLACE_ALIGN * PLACE_ALIGN
            i += 1
            while i < len(merged) and merged[i][1] <= a:
                i += 1
        if a + size > e["hi"]:
            raise Error(f"{e['where']}: no room left to place {e['name']}")
        e["address"] = a
        # Insert [a, a + size) at i and merge it with the neighbours it touches.
        lo, hi, j = a, a + size, i
        while i > 0 and merged[i - 1][1] >= lo:
            i -= 1
            lo = min(lo, merged[i][0])
        while j < len(merged) and merged[j][0] <= hi:
            hi = max(hi, merged[j][1])
            j += 1
        merged[i:j] = [[lo, hi]]
    return data


def functions(entries):
    """Cell and named functions: name -> signature, and the unresolved names in order."""
    sigs, unresolved, where = {}, [], {}
    for e in entries:
        names = []
        if e["kind"] == "table":
            for c in e["cells"]:
                if c in ("0", "-"):
                    continue
                if c.startswith("?"):
                    if c[1:] not in unresolved:
                        unresolved.append(c[1:])
                    continue
                names.append(c)
        elif e["kind"] == "func":
            names.append(e["name"])
        for name in names:
            if not NAME_RE.match(name):
                raise Error(f"{e['where']}: bad function name '{name}'")
            if name in sigs and sigs[name] != e["sig"]:
                raise Error(f"{e['where']}: {name} declared as {e['sig']} here and as "
                            f"{sigs[name]} at {where[name]}")
            sigs.setdefault(name, e["sig"])
            where.setdefault(name, e["where"])
    unresolved = [u for u in unresolved if u not in sigs]
    for e in entries:
        if e["kind"] in DATA_KINDS and (e["name"] in sigs or e["cname"] in sigs):
            raise Error(f"{e['where']}: {e['name']} is both a data symbol and a function")
    return sigs, unresolved


# What kind of routine each function is, which decides whether rule modules may call it: the
# game's routines and the libraries' (the graphics library's, the console's) they may; the port's
# runtime (what starts, paces, stops and resets the run, reads files, reports) they may not,
# unless a "callable" line marks the routine. The runtime is known by the port's name prefixes, so
# a new runtime routine is denied until it is marked; a "runtime" line names one without them.
RUNTIME_PREFIXES = ("port_", "guest_", "pw_", "__")
LIBRARY_RE = re.compile(r"^(fl([A-Z]|mat|vec|ps|pad_|update_pad)|pl([A-Z]|mem)|ml[A-Z]|sce[A-Z]|ADX)")
ROUTINE_GAME, ROUTINE_LIBRARY, ROUTINE_RUNTIME, ROUTINE_CALLABLE = range(4)
ROUTINE_NAMES = ("port_routine_game", "port_routine_library", "port_routine_runtime", "port_routine_callable")


def machinery_names(entries, sigs):
    """The routines of the run's machinery: what starts, stops or sets the run up again. The guest
    symbol table names them as it names every runtime routine, without a slot, and no table cell
    may hold one either: with their addresses never taken, the module's function table has no entry
    of them, and no slot number planted anywhere leads there."""
    names = set()
    for e in entries:
        if e["kind"] != "machinery":
            continue
        if e["name"] not in sigs:
            raise Error(f"{e['where']}: machinery {e['name']} names no function")
        names.add(e["name"])
    for e in entries:
        if e["kind"] == "table":
            for c in e["cells"]:
                if c in names:
                    raise Error(f"{e['where']}: {c} is a routine of the machinery: no table cell may hold it")
        elif e["kind"] == "callable" and e["name"] in names:
            raise Error(f"{e['where']}: {e['name']} is a routine of the machinery: rule modules may not call it")
    return names


def routine_kinds(entries, sigs):
    """Function name -> its routine kind (one of ROUTINE_*)."""
    marked = {"runtime": {}, "callable": {}}
    for e in entries:
        if e["kind"] in marked:
            if e["name"] not in sigs:
                raise Error(f"{e['where']}: {e['kind']} {e['name']} names no function")
            marked[e["kind"]][e["name"]] = e
    for n, e in marked["runtime"].items():
        if n.startswith(RUNTIME_PREFIXES):
            raise Error(f"{e['where']}: {n} is a runtime routine by its name already")
    kinds = {}
    machinery = machinery_names(entries, sigs)
    for n in sigs:
        runtime = n.startswith(RUNTIME_PREFIXES) or n in marked["runtime"] or n in machinery
        if n in marked["callable"] and not runtime:
            raise Error(f"{marked['callable'][n]['where']}: callable {n} is no runtime routine")
        if runtime:
            kinds[n] = ROUTINE_CALLABLE if n in marked["callable"] else ROUTINE_RUNTIME
        else:
            kinds[n] = ROUTINE_LIBRARY if LIBRARY_RE.match(n) else ROUTINE_GAME
    return kinds


DENIED_ARRAYS = ("names", "prefixes", "engine_builtins")


def read_denied(path):
    """(names, prefixes, builtins) of the rule engine's list of functions denied by name."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    out = []
    for array in DENIED_ARRAYS:
        m = re.search(r"constexpr const char\* (?:const )?%s\[\] = \{(.*?)\};" % array, text, re.S)
        if m is None:
            raise Error(f"{path}: no array '{array}'")
        out.append(re.findall(r'"([^"]+)"', re.sub(r"//[^\n]*", "", m.group(1))))
    names, prefixes, builtins = out
    if not names or not prefixes:
        raise Error(f"{path}: an empty list of denied names")
    return set(names), tuple(prefixes), set(builtins)


def denied_by_name(name, denied):
    names, prefixes, builtins = denied
    return name not in builtins and (name in names or name.startswith(prefixes))


def engine_builtin(name, denied):
    """A runtime routine a rule module binds in place of the C library's own (memcpy, abort)."""
    return name in denied[2]


def aliases(entries, data, sigs):
    """(name, entry, data record or None) of each alias: a second guest-symbol name of a data
    symbol or of a function, which module code reaches by the entry's own name."""
    by_name = {e["name"]: e for e in data}
    taken = set(by_name) | set(sigs)
    out = []
    for e in entries:
        if e["kind"] != "alias":
            continue
        target = e["entry"]
        if e["name"] in taken:
            raise Error(f"{e['where']}: alias {e['name']} is already a symbol")
        if target not in by_name and target not in sigs:
            raise Error(f"{e['where']}: alias {e['name']} names no data symbol or function '{target}'")
        taken.add(e["name"])
        out.append((e["name"], target, by_name.get(target)))
    return out


def declare(name, sig):
    ret, args = sig.split("(", 1)
    return f'extern "C" {ret} {name}({args};'


def header(data, sigs, includes, records, alias=()):
    out = ["// Generated by tools/gen_data_symbols.py from port/data/data_symbols.txt; do not edit.",
           "// Its guard also skips it where a source compiled after its precompiled form includes it.",
           "#ifndef VEXA_DATA_SYMBOLS_H", "#define VEXA_DATA_SYMBOLS_H", "#include <stdint.h>", ""]
    out += [f'#include "{inc}"' for inc in includes]
    if includes:
        out.append("")
    out += [f"static_assert(sizeof({r}) == {s}, \"record {r} is {s} bytes\");"
            for r, s in sorted(records.items())]
    out += ["",
            "// The game data region and the part of it loaded from the disc.",
            f"constexpr uint32_t port_game_data_start = {REGION_START};",
            f"constexpr uint32_t port_game_data_end = {REGION_END};",
            f"constexpr uint32_t port_data_block_start = {REGION_START};",
            f"constexpr uint32_t port_data_block_size = {BLOCK_END - REGION_START};",
            "",
            "// A fix-up pair: the slot is written as a u32 at the cell; a list ends at cell 0.",
            "struct port_fixup_pair {", "  uint32_t cell;", "  uint32_t slot;", "};",
            "struct port_guest_shadow {", "  uint32_t address;  // where the game had it",
            "  uint32_t size;", "  uint32_t port_address;  // where the port keeps it", "};",
            "// kind: 0 function (value: its slot), 1 data (value: its module address).",
            "// routine, of a function: a game routine, a library routine (the graphics library's or",
            "// the console's), a routine of the port's runtime, which rule modules may not call, or one",
            "// of the runtime that they may; 0 for data.",
            "struct port_guest_symbol {", "  const char* name;", "  uint32_t value;",
            "  uint32_t kind;", "  uint32_t routine;", "};",
            "constexpr uint32_t port_guest_symbol_function = 0;",
            "constexpr uint32_t port_guest_symbol_data = 1;"]
    out += [f"constexpr uint32_t {n} = {i};" for i, n in enumerate(ROUTINE_NAMES)]
    out += ["",
            'extern "C" const port_fixup_pair port_fixup_list1[];',
            'extern "C" const port_fixup_pair port_fixup_list2[];',
            'extern "C" const char* const port_data_unresolved[];',
            "// The cells named \"?name\": module address of the cell and the function it waits for,",
            "// sorted by address; a table call reports an empty one under that name.",
            "struct port_cell_hole {", "  uint32_t cell;", "  const char* name;", "};",
            'extern "C" const port_cell_hole port_cell_holes[];',
            'extern "C" const uint32_t port_cell_hole_count;',
            'extern "C" const port_guest_shadow port_guest_shadows[];',
            'extern "C" const port_guest_symbol port_guest_symbols[];',
            'extern "C" const uint32_t port_guest_symbol_count;',
            "",
            "// Functions of the handler tables and named functions.", ]
    out += [declare(n, s) for n, s in sorted(sigs.items())]
    out += ["", "// Data symbols: NAME is the variable, port_data_addr_NAME its module address."]
    for e in data:
        n = e["cname"]
        ref = e["ctype"] + ("*" if e["n"] == 1 else f" (*)[{e['n']}]")
        if e["kind"] == "shadow":
            decl = f"{e['ctype']} port_shadow_{n}" + ("" if e["n"] == 1 else f"[{e['n']}]")
            out.append(f'extern "C" {decl};')
            out.append(f"#define {n} port_shadow_{n}")
            out.append(f"constexpr uint32_t port_data_game_addr_{n} = {e['address']:#x};")
        else:
            out.append(f"constexpr uint32_t port_data_addr_{n} = {e['address']:#x};")
            out.append(f"#define {n} (*reinterpret_cast<{ref}>(uintptr_t{{port_data_addr_{n}}}))")
        out.append(f"constexpr uint32_t port_data_size_{n} = {e['size']};")
    if alias:
        out += ["", "// Second names of data symbols, for the guest symbol table and tools."]
        for n, _, e in alias:
            if e is not None and e["kind"] != "shadow":
                out.append(f"constexpr uint32_t port_data_addr_{n} = port_data_addr_{e['cname']};")
                out.append(f"constexpr uint32_t port_data_size_{n} = port_data_size_{e['cname']};")
    out += ["", "#endif  // VEXA_DATA_SYMBOLS_H"]
    return "\n".join(out) + "\n"


# The tables below grow with the registry. Each is given room to spare (its size rounded up), and
# their names live in one padded block, so a new registry line leaves their sizes, and with them
# every address the module lays out after them, as they were: only the code that reads a changed
# line is translated and compiled again.
ROOM_ENTRIES = 1024
ROOM_NAME_BYTES = 65536


def room(n, step):
    return (n + step) // step * step


class _Names:
    """The names of the tables, in one block: each name's place in it."""

    def __init__(self):
        self.text, self.at = [], {}
        self.size = 0

    def ref(self, name):
        if name not in self.at:
            self.at[name] = self.size
            self.text.append(name)
            self.size += len(name) + 1
        return f"&port_registry_names[{self.at[name]}]"

    def definition(self):
        # One literal a name: an escape never meets the next name's first character.
        lines = ['extern "C" { alignas(16) const char port_registry_names[%d] =' % room(self.size, ROOM_NAME_BYTES)]
        lines += [f'    "{n}\\0"' for n in self.text] or ['    ""']
        lines[-1] += ";"
        lines.append("}")
        return lines


def unreachable_functions(sigs, routines, denied):
    """A routine rule modules may not call is named without its address: taking it would give the
    routine a slot of the function table, which any slot number planted in game memory reaches."""
    return {n for n in sigs if (routines[n] == ROUTINE_RUNTIME or denied_by_name(n, denied))
            and not engine_builtin(n, denied)}


def guest_symbols(data, sigs, alias, routines, function_value):
    """The guest symbol table's rows (name, value, kind, routine), sorted by name in byte order."""
    symbols = [(n, function_value(n), "port_guest_symbol_function", ROUTINE_NAMES[routines[n]]) for n in sigs]
    for e in data:
        addr = (f"static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&port_shadow_{e['cname']}))"
                if e["kind"] == "shadow" else f"{e['address']:#x}")
        symbols.append((e["name"], addr, "port_guest_symbol_data", "0"))
    value = {s[0]: s[1:] for s in symbols}
    symbols += [(n,) + value[target] for n, target, _ in alias]
    symbols.sort(key=lambda s: s[0].encode())
    return symbols


def offered_source(data, sigs, alias, routines):
    """The names of the guest symbol table and what each is, without the module's addresses: the
    launcher judges a rule module's imports by them natively, as the game does by its own table."""
    kinds = {"port_guest_symbol_data": "port_rules_data_symbol"}
    rows = []
    for n, _, kind, routine in guest_symbols(data, sigs, alias, routines, lambda n: "0"):
        if kind == "port_guest_symbol_function":
            what = "port_rules_runtime_function" if routine == "port_routine_runtime" else "port_rules_game_function"
        else:
            what = kinds[kind]
        rows.append(f'    {{"{n}", {what}}},')
    return "\n".join(["// Generated by tools/gen_data_symbols.py from port/data/data_symbols.txt; do not edit.",
                      '#include "port/plugins/rule_module_rules.h"', "",
                      "// Sorted by name in byte order, as the module's guest symbol table.",
                      f"const port_rules_offered_symbol port_rules_offered_symbols[{max(len(rows), 1)}] = {{"]
                     + (rows or ['    {"", port_rules_no_symbol},'])
                     + ["};", f"const uint32_t port_rules_offered_symbol_count = {len(rows)};", ""])


def source(data, sigs, unresolved, alias=(), routines=None, denied=(set(), (), set())):
    out = ["// Generated by tools/gen_data_symbols.py from port/data/data_symbols.txt; do not edit.",
           '#include "data_symbols.h"', "",
           'extern "C" const char port_registry_names[];', ""]
    names = _Names()

    def slot(fn):
        return f"static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&{fn}))"

    pairs = []
    for e in data:
        if e["kind"] != "table":
            continue
        for i, c in enumerate(e["cells"]):
            cell = e["address"] + 4 * i
            if c == "-":
                continue
            pairs.append((cell, "0" if c == "0" or c.startswith("?") else slot(c)))
    pairs.sort()
    out.append(f'extern "C" const port_fixup_pair port_fixup_list1[{room(len(pairs) + 1, ROOM_ENTRIES)}] = {{')
    out += [f"    {{{cell:#x}, {value}}}," for cell, value in pairs]
    out += ["    {0, 0},", "};", "",
            "// Filled by later builds of the lists; applied after list 1.",
            'extern "C" const port_fixup_pair port_fixup_list2[] = {{0, 0}};', ""]

    out.append(f'extern "C" const char* const port_data_unresolved[{room(len(unresolved) + 1, ROOM_ENTRIES)}] = {{')
    out += [f'    {names.ref(u)},  // {u}' for u in unresolved]
    out += ["    nullptr,", "};", ""]

    waits = sorted((e["address"] + 4 * i, c[1:]) for e in data if e["kind"] == "table"
                   for i, c in enumerate(e["cells"]) if c.startswith("?") and c[1:] not in sigs)
    out.append(f'extern "C" const port_cell_hole port_cell_holes[{room(len(waits), ROOM_ENTRIES)}] = {{')
    out += [f'    {{{cell:#x}, {names.ref(name)}}},  // {name}' for cell, name in waits]
    if not waits:
        out.append("    {0, nullptr},")
    out += ["};", f'extern "C" const uint32_t port_cell_hole_count = {len(waits)};', ""]

    shadows = [e for e in data if e["kind"] == "shadow"]
    for e in shadows:
        dims = "" if e["n"] == 1 else f"[{e['n']}]"
        out.append(f'extern "C" {{ alignas(16) {e["ctype"]} port_shadow_{e["cname"]}{dims}; }}')
    out.append(f'extern "C" const port_guest_shadow port_guest_shadows[{room(len(shadows) + 1, ROOM_ENTRIES)}] = {{')
    out += [f"    {{{e['address']:#x}, {e['size']}, "
            f"static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&port_shadow_{e['cname']}))}},"
            for e in shadows]
    out += ["    {0, 0, 0},", "};", ""]

    unreachable = unreachable_functions(sigs, routines, denied)
    symbols = guest_symbols(data, sigs, alias, routines, lambda n: "0" if n in unreachable else slot(n))
    out.append("// Sorted by name in byte order, for binary search. A routine rule modules may not call has")
    out.append("// the value 0.")
    out.append(f'extern "C" const port_guest_symbol port_guest_symbols[{room(len(symbols), ROOM_ENTRIES)}] = {{')
    out += [f'    {{{names.ref(n)}, {v}, {k}, {r}}},  // {n}' for n, v, k, r in symbols]
    if not symbols:
        out.append("    {nullptr, 0, 0, 0},")
    out += ["};", f'extern "C" const uint32_t port_guest_symbol_count = {len(symbols)};', ""]
    out += slot_callers({n: s for n, s in sigs.items() if n not in unreachable}, names, slot)
    return "\n".join(out[:4] + names.definition() + [""] + out[4:])


# C types of the registry's signatures by WebAssembly value type; pointers and references are i32.
WASM_TYPES = {
    "i": ("int8_t", "uint8_t", "int16_t", "uint16_t", "int32_t", "uint32_t", "int", "unsigned", "unsigned int",
          "char", "signed char", "unsigned char", "bool", "short", "unsigned short", "long", "unsigned long",
          "size_t", "ssize_t", "uintptr_t", "intptr_t"),
    "I": ("int64_t", "uint64_t", "long long", "unsigned long long"),
    "f": ("float",),
    "F": ("double",),
}
WASM_LETTER = {c: letter for letter, names in WASM_TYPES.items() for c in names}
C_OF_LETTER = {"i": "int32_t", "I": "int64_t", "f": "float", "F": "double"}


def wasm_letter(text, result=False):
    """The value-type letter of one C parameter (its name, if any, dropped) or result; None when
    it is not a plain value."""
    text = text.replace("const ", "").strip()
    if "*" in text or "&" in text:
        return "i"
    if result and text == "void":
        return "v"
    if text in WASM_LETTER:
        return WASM_LETTER[text]
    words = text.split()
    if len(words) > 1 and NAME_RE.match(words[-1]):
        return WASM_LETTER.get(" ".join(words[:-1]))
    return None


def wasm_type(sig):
    """'ii:i' style text of a registry signature, or None."""
    ret, args = sig.split("(", 1)
    args = args[:-1].strip()
    if "..." in args:
        return None
    params = []
    for a in ([] if args in ("", "void") else args.split(",")):
        letter = wasm_letter(a)
        if letter is None:
            return None
        params.append(letter)
    result = wasm_letter(ret, result=True)
    if result is None:
        return None
    return "".join(params) + ":" + result


def slot_callers(sigs, names, slot):
    """The typed callers and the slot table of the rule engine (lines of the source)."""
    types, listed = {}, []
    for n in sorted(sigs):
        t = wasm_type(sigs[n])
        if t is None:
            continue
        listed.append((n, types.setdefault(t, len(types))))
    out = ['#include "port/plugins/rule_slot_table.h"', "", "namespace {",
           "inline float port_rules_f32(uint64_t v) { uint32_t b = static_cast<uint32_t>(v); float f; __builtin_memcpy(&f, &b, 4); return f; }",
           "inline double port_rules_f64(uint64_t v) { double d; __builtin_memcpy(&d, &v, 8); return d; }",
           "inline int64_t port_rules_bits(float f) { uint32_t b; __builtin_memcpy(&b, &f, 4); return b; }",
           "inline int64_t port_rules_bits(double d) { int64_t b; __builtin_memcpy(&b, &d, 8); return b; }",
           "inline int64_t port_rules_bits(int32_t v) { return static_cast<uint32_t>(v); }",
           "inline int64_t port_rules_bits(int64_t v) { return v; }"]
    take = {"i": "static_cast<int32_t>(v[%d])", "I": "static_cast<int64_t>(v[%d])",
            "f": "port_rules_f32(v[%d])", "F": "port_rules_f64(v[%d])"}
    for t, k in types.items():
        params, result = t.split(":")
        ctype = "void" if result == "v" else C_OF_LETTER[result]
        fn = f"reinterpret_cast<{ctype} (*)({', '.join(C_OF_LETTER[p] for p in params)})>(static_cast<uintptr_t>(slot))"
        call = f"{fn}({', '.join(take[p] % i for i, p in enumerate(params))})"
        body = f"{call}; return 0;" if result == "v" else f"return port_rules_bits({call});"
        unused = "" if params else " (void)v;"
        out.append(f"int64_t port_rules_call_{k}(uint32_t slot, const uint64_t* v) {{{unused} {body} }}")
    out.append("}  // namespace")
    out.append(f'extern "C" const port_rules_slot_type port_rules_slot_types[{room(len(types) + 1, 64)}] = {{')
    out += [f'    {{"{t}", port_rules_call_{k}}},' for t, k in types.items()]
    out += ["    {nullptr, nullptr},", "};"]
    out.append(f'extern "C" const port_rules_slot_function port_rules_slot_functions[{room(len(listed) + 1, ROOM_ENTRIES)}] = {{')
    out += [f"    {{{slot(n)}, {k}, {names.ref(n)}}}," for n, k in listed]
    out += ["    {0, 0, nullptr},", "};",
            f'extern "C" const uint32_t port_rules_slot_function_count = {len(listed)};', ""]
    return out


def symbol_map(data):
    out = ["# name kind address size origin"]
    for e in sorted(data, key=lambda e: e["address"]):
        out.append(f"{e['name']} {e['kind']} {e['address']:#x} {e['size']} "
                   f"{'placed' if e['placed'] else 'retail'}")
    return "\n".join(out) + "\n"


def main(argv):
    argv = list(argv)
    extra = []
    denied_path = None
    while len(argv) > 2 and argv[1] in ("--extra", "--denied"):
        if argv[1] == "--extra":
            extra.append(argv[2])
        else:
            denied_path = argv[2]
        del argv[1:3]
    if len(argv) not in (3, 4):
        sys.stderr.write(__doc__)
        return 2
    table, outdir = argv[1], argv[2]
    try:
        entries, includes, records = parse(table)
        for path in extra:
            more, more_includes, more_records = parse(path)
            entries += more
            includes += more_includes
            records.update(more_records)
        if len(argv) == 4:
            apply_layout(entries, read_layout(argv[3]), argv[3])
        data = layout(entries, records)
        sigs, unresolved = functions(entries)
        alias = aliases(entries, data, sigs)
        routines = routine_kinds(entries, sigs)
        denied = read_denied(denied_path) if denied_path else (set(), (), set())
    except (Error, OSError) as e:
        sys.stderr.write(f"gen_data_symbols: {e}\n")
        return 1
    os.makedirs(outdir, exist_ok=True)
    text = header(data, sigs, includes, records, alias)
    write_if_changed(os.path.join(outdir, "data_symbols.h"), text)
    write_if_changed(os.path.join(outdir, "data_symbols.cpp"), source(data, sigs, unresolved, alias, routines, denied))
    write_if_changed(os.path.join(outdir, "data_symbols.map"), symbol_map(data))
    write_if_changed(os.path.join(outdir, "rule_offered_symbols.cpp"), offered_source(data, sigs, alias, routines))
    names = {e["cname"] for e in data} | set(sigs) | {n for n, _, _ in alias}
    write_stamps(os.path.join(outdir, STAMP_DIR), text, names)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
