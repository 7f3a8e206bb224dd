#!/usr/bin/env python3
"""Checks the synthetic disc's mode-select and title tables as the writers leave them: the mode
lists, the next-entry tables and their direction table, the description and yes/no texts, the logo
records, the default options, the pause's button page and command lists and the training pages.

    menu_data_check.py DATA_SYMBOLS_MAP
"""
import os
import struct
import sys

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import make_synth_disc  # noqa: E402
import synth_registry  # noqa: E402


class Block:
    def __init__(self, disc):
        self.disc = disc

    def read(self, address, size):
        for start, payload in self.disc.data.items():
            if start <= address and address + size <= start + len(payload):
                return payload[address - start:address - start + size]
        raise KeyError("nothing written at 0x%x+%d" % (address, size))

    def symbol(self, name):
        return self.read(self.disc.address(name), self.disc.size(name))

    def text(self, address):
        out = b""
        while True:
            c = self.read(address + len(out), 1)
            if c == b"\0":
                return out.decode("ascii")
            out += c


def main(symbols):
    disc = make_synth_disc.run_writers(symbols)
    b = Block(disc)
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    normal, extended = b.symbol("mode_nml_tbl")[:7], b.symbol("mode_sec_tbl")[:8]
    for name, lst in (("normal", normal), ("extended", extended)):
        check(lst[0] == 0 and 3 in lst and 8 in lst, "%s list %s" % (name, list(lst)))
        check(all(e <= 8 for e in lst), "%s list holds an entry without a mode" % name)
    check(4 in extended and 6 in extended and 4 not in normal and 6 not in normal, "4 and 6 only extended")
    check(list(normal[:5]) == [0, 1, 2, 3, 5], "the network mode follows 3 in the normal list: %s" % list(normal))
    skip = b.symbol("enable_mode_tbl")
    check(skip[0] == 0xFF, "skip list %s" % list(skip))

    names = ("menu_up_tbl", "menu_down_tbl", "menu_left_tbl", "menu_right_tbl")
    udlr = struct.unpack("<4I", b.symbol("mode_udlr_tbl"))
    check(list(udlr) == [disc.address(n) for n in names], "mode_udlr_tbl does not name the four tables")
    # Up and down each walk round every entry of the extended list and back.
    for name in ("menu_up_tbl", "menu_down_tbl"):
        table = b.symbol(name)
        seen, e = [], 0
        for _ in range(9):
            seen.append(e)
            e = table[e]
        check(e == 0 and sorted(seen) == list(range(9)), "%s walks %s" % (name, seen))

    words = struct.unpack("<16I", b.symbol("menu_mes_tbl"))
    pairs = list(range(14))
    for i in pairs:
        for line in struct.unpack("<2I", b.read(words[i], 8)):
            t = b.text(line)
            check(0 < len(t) <= 55, "description %d line %r" % (i, t))
    for i in (14, 15):
        for line in struct.unpack("<3I", b.read(words[i], 12)):
            check(0 < len(b.text(line)) <= 55, "window %d" % i)
    check(b.text(struct.unpack("<I", b.symbol("mes_yn_tbl0"))[0]) == "YES", "first answer")
    check(b.text(struct.unpack("<I", b.symbol("mes_yn_tbl1"))[0]) == "NO", "second answer")
    check(b.symbol("anon_750_003CCA98")[:2] == b"/\0", "separator")

    logo = b.symbol("dm15_00_data")
    check(sum(1 for i in range(8) if logo[8 * i + 7] == 0) == 4, "four logo records for list 1")
    colour = struct.unpack("<I", b.read(disc.address("bg_color_tbl") + 4, 4))[0]
    check(colour & 0xFFFFFF != 0, "the title's clear colour is black")
    o = b.symbol("option_init_tbl")
    check((o[5], o[8], o[11], o[12], o[13], o[78]) == (1, 0, 1, 1, 0, 0), "default options %s" % list(o[:16]))
    check(all(v <= 12 for v in struct.unpack("<16H", o[32:64])), "button assignments past function 12")

    # The mode select's models: records the handler table can dispatch, positions of the table
    # on the 640 x 448 screen, 14 colour rows with row 0 white and row 5 dimmed.
    records = b.symbol("menu_model_set00_tbl")
    for i in range(3):
        r = records[5 * i:5 * i + 5]
        check(r[0] <= 7 and r[1] < 50 and r[4] < disc.size("cs_menu_pos") // 12, "model record %d %s" % (i, list(r)))
    for name in ("cs_menu_pos", "cs_menu_001_pos", "cs_menu_001_pos2", "cs_submenu_pos2", "cs_submenu_pos3"):
        v = struct.unpack("<%df" % (disc.size(name) // 4), b.symbol(name))
        check(all(0 <= v[k] <= 640 and 0 <= v[k + 1] <= 448 and -100 < v[k + 2] < 0 for k in range(0, len(v), 3)),
              "%s off the screen" % name)
    check(list(b.symbol("set01_arc_id")) == [0, 1, 2], "play styles of the panels")
    argb = struct.unpack("<56f", b.symbol("op_argb_tbl"))
    check(argb[0:4] == (1.0, 1.0, 1.0, 1.0) and argb[20:24] == (1.0, 0.5, 0.5, 0.5), "colour rows 0 and 5")
    check(all(0.0 <= v <= 1.0 for v in argb), "a colour outside 0..1")

    # The pause's button page: eight rows of the 13 functions, vibration with two values, the
    # defaults and leave rows without one; every label a text.
    key, count, top = b.symbol("p03_key"), b.symbol("p03_max"), struct.unpack("<11b", b.symbol("p03_top"))
    check(list(key[:9]) == list(range(9)) and key[9] > 8 and key[10] > 8, "button rows edit %s" % list(key[:11]))
    check(list(count[:9]) == [13] * 8 + [2] and top[9] < 0 and top[10] < 0, "button values %s %s" % (list(count), top))
    labels = struct.unpack("<%dI" % (disc.size("btn_str1") // 4), b.symbol("btn_str1"))
    values = struct.unpack("<%dI" % (disc.size("btn_str2") // 4), b.symbol("btn_str2"))
    check(all(0 < len(b.text(labels[k])) for k in key), "a button row without its label")
    check(all(0 < len(b.text(values[top[r] + v])) for r in range(9) for v in range(count[r])), "a button value label")
    # Command lists of 2-5 named entries for every character, ended by an entry without a name.
    for c, address in enumerate(struct.unpack("<48I", b.symbol("cmdlist_tbl"))):
        n = 0
        while struct.unpack("<I", b.read(address + 20 * n, 4))[0] != 0 and n < 8:
            name, first, second = struct.unpack("<3I", b.read(address + 20 * n, 12))
            check(0 < len(b.text(name)) <= 40 and all(a == 0 or b.text(a) for a in (first, second)), "command %d.%d" % (c, n))
            n += 1
        check(2 <= n <= 5, "character %d has %d commands" % (c, n))
    # The training pages: value counts that hold the defaults, seven control types, a label for
    # every row and value.
    defaults = b.symbol("train_def_tbl")
    for page, first, rows in (("p07", 0, 9), ("p08", 8, 6), ("p09", 16, 7)):
        count, top = b.symbol(page + "_max"), struct.unpack("<%db" % rows, b.symbol(page + "_top"))
        texts = struct.unpack("<%dI" % (disc.size(page + "_str") // 4), b.symbol(page + "_str"))
        for r in range(rows):
            check(0 < len(b.text(texts[r])), "%s row %d label" % (page, r))
            if top[r] >= 0:
                check(defaults[first + r] < count[r], "%s row %d: default %d of %d" % (page, r, defaults[first + r], count[r]))
                check(all(0 < len(b.text(texts[top[r] + v])) for v in range(count[r])), "%s row %d values" % (page, r))
        check(top[rows - 1] < 0 and top[rows - 2] < 0, "%s defaults and leave rows carry a value" % page)
    check(b.symbol("p07_max")[2] == 7, "the dummy's control row has %d types" % b.symbol("p07_max")[2])

    return failures


if __name__ == "__main__":
    found = main(*sys.argv[1:])
    print("\n".join(found + ["%d failed" % len(found)]))
    sys.exit(1 if found else 0)
