#!/usr/bin/env python3
"""The groove edit on the synthetic disc, played over the pad pipe in file flow.

    groove_edit_run.py GAME IMAGE MAP WORKDIR     MAP: the build's data-symbol map

With a pack that starts the options on the extended mode list (mode_list_pack; the disc's own
normal list has no entry 4), from the mode select down to entry 4, a confirm opens its window and
a second one enters the groove edit: the main menu (Sys +3 = 1, +4 = 2). Confirm on "edit" and on slot 0: page one (Sys +3
= 2, +4 = 1) after its 21-frame fade-in. Down two rows to gauge kind 2 and confirm: the slot holds
kind 2 and its points moved by the kind's cost less the give-back cost of the kind held before
(both read from the game's tables in memory, the sum then kept within 0..30000). Up to the done
button and confirm: back on the main menu. Up to exit and confirm: the mode select's list comes
back and record 0 of CS_Groove_Work holds the kind and the points. No run reaches a hole that
names a routine of the groove edit.
"""
import os
import re
import shutil
import struct
import sys

from main_road_run import Game, CROSS
from mode_list_pack import extended_list
from pad_pipe_run import Failure, expect
from hole_lines import index_holes  # noqa: E402
from soft_reset_run import Road, symbols, main_road_press

UP, DOWN = 0x10, 0x40
MODE_SELECT, MODE_LIST = 3, 3          # Sys +0 and the mode select's list step (+1)
GROOVE_EDIT_ENTRY = 4
ROW = 2
OWN = re.compile(r'^\[boot\] frame \d+ hole (GrooveEditMain|groove_edit\w*|mode_edit\w*|mode_save|mode_load|'
                 r'gr_menu_set0\d|gr_edit_move|ge_model_\w+|gr_mode_move_jp__751\S*|groove_main_jp__75\S*|'
                 r'groove_mode_jp__190\S*|mode_edit__195\S*|copy_gr_sub\S*|restore_gr_sub\S*|possibility_buy_goods|'
                 r'subsystem_check|groove_money_limit_ck|ge_mes\w*|ge_warning\w*|ge_window_set|ge_money\w*|'
                 r'ge_018_ge|ge_pos_tbl|op_argb_tbl)$', re.M)


class Run:
    def __init__(self, game, image, work, sym):
        self.sym = sym
        env, packs = extended_list(work, sym)
        self.g = Game(game, image, work, 'groove', 6000, extra_env=dict(env, PORT_SAVE_FLOW='file'), packs=packs)
        self.road = Road(self.g, sym)

    def sys(self, n=8):
        return self.road.sys(n)

    def read(self, name, n):
        return self.g.read(self.sym[name], n)

    def wait(self, done, limit, what):
        for _ in range(limit):
            if done():
                return
            self.road.step(0)
        expect(False, 'no %s within %d frames (Sys %s)' % (what, limit, self.sys(8).hex()))

    def press(self, word, then=14):
        self.road.step(word)
        for _ in range(then):
            self.road.step(0)

    def scene(self):
        s = self.sys(5)
        return s[3], s[4]


def cost(run, page, item):
    list_address = struct.unpack('<I', run.read('ge_money_adrs', 12)[4 * page:4 * page + 4])[0]
    return struct.unpack('<h', run.g.read(list_address + 2 * item, 2))[0]


def play(game, image, sym, work):
    r = Run(game, image, work, sym)
    try:
        r.road.until(lambda: r.sys(2) == bytes([MODE_SELECT, MODE_LIST]), 2500, 'mode select list', main_road_press)
        for _ in range(20):
            r.road.step(0)
        for _ in range(GROOVE_EDIT_ENTRY):
            r.press(DOWN)
        expect(r.sys(71)[70] == GROOVE_EDIT_ENTRY, 'the mode select is on entry %d, not 4' % r.sys(71)[70])
        r.press(CROSS, 40)   # the window takes input after 30 frames
        r.press(CROSS, 0)
        r.wait(lambda: r.scene() == (1, 2), 400, 'the groove edit main menu')
        record = r.read('CS_Groove_Work', 20)
        held = record[3]
        points = struct.unpack('<h', record[0:2])[0]
        r.press(CROSS)
        expect(r.scene() == (1, 3), 'the slot menu is not open: %s' % (r.scene(),))
        r.press(CROSS, 0)
        r.wait(lambda: r.scene() == (2, 1), 100, 'page one')
        for _ in range(22):
            r.road.step(0)
        for _ in range(ROW):
            r.press(DOWN)
        expect(struct.unpack('<b', r.read('ge_no', 1))[0] == ROW, 'the cursor is not on row %d' % ROW)
        expect(held != ROW, 'the default gauge kind is the row chosen')
        tbl0 = struct.unpack('<16h', r.read('ge_money_tbl0', 32))
        expected = points + cost(r, 0, ROW) - (tbl0[held] if held < 16 else 0)
        expected = 0 if expected < 0 else 29999 if expected > 30000 else expected
        r.press(CROSS)
        gauge = struct.unpack('<b', r.read('ge_gauge', 1))[0]
        money = struct.unpack('<h', r.read('ge_money', 2))[0]
        expect(gauge == ROW, 'ge_gauge[0] is %d, not %d' % (gauge, ROW))
        expect(money == expected, 'ge_money[0] is %d, not %d' % (money, expected))
        for _ in range(ROW + 1):
            r.press(UP)
        expect(r.read('ge_no', 1)[0] == 7, 'the cursor is not on the done button')
        r.press(CROSS, 0)
        r.wait(lambda: r.scene() == (1, 2), 200, 'the main menu again')
        r.press(UP)
        expect(r.sys(6)[5] == 3, 'the menu cursor is not on exit')
        r.press(CROSS, 0)
        r.wait(lambda: r.sys(2) == bytes([MODE_SELECT, MODE_LIST]), 400, 'the mode select list again')
        record = r.read('CS_Groove_Work', 20)
        expect(record[3] == ROW, 'record 0 holds gauge kind %d' % record[3])
        expect(struct.unpack('<h', record[0:2])[0] == expected, 'record 0 holds %d points' %
               struct.unpack('<h', record[0:2])[0])
    finally:
        out = r.g.end()
    holes = OWN.findall(out) + index_holes(out)
    expect(not holes, 'holes of the groove edit: %s' % sorted(set(holes)))


def main():
    if len(sys.argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    game, image, sym, work = sys.argv[1], sys.argv[2], symbols(sys.argv[3]), sys.argv[4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        play(game, image, sym, work)
    except (Failure, EOFError) as e:
        print('FAIL %s' % (e if isinstance(e, Failure) else 'the game ended early'))
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
