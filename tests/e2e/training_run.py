#!/usr/bin/env python3
"""The pause's pages and training on the synthetic disc, over the pad pipe.

    training_run.py CASE GAME IMAGE SYMBOL_MAP WORKDIR [--frames N]     CASE: pages, training

pages: the main road into the arcade's first fight; START opens the fight entries' menu; on the
button page a press changes player 1's first assignment in the options at once; the command list
of player 1's character scrolls as far as its entries allow.

training: from the mode select's training entry through the select screen into the fight body;
the damage display's lines each frame; START opens the training menu; on the dummy page the
control row is set to recording; after the resume the dummy records 600 frames, ends the
recording with its mark and freezes 61 frames; the button page as above.

Neither case may reach a hole that names a routine of the pause's pages or the training control,
nor report a damaged scene stream.
"""
import argparse
import os
import shutil
import struct
import sys

from main_road_run import Game, START, CROSS, scene_name
from pad_pipe_run import Failure, expect
from soft_reset_run import BODY_MAIN, Road, main_road_press, symbols

UP, RIGHT, DOWN = 0x10, 0x20, 0x40
CIRCLE = 0x2000
MODE_SELECT, MODE_LIST = 3, 3
TRAINING_ENTRY = 3
TRAINING_MENU = 1
DUMMY_PAGE_CODE, BUTTON_PAGE_CODE = 6, 2
RECORDING = 5
FIGHT_MENU = 0
COMMAND_PAGE_CODE = 3
OWN = ('CS_PauseMove03', 'CS_PauseMove04', 'CS_PauseMove07', 'CS_PauseMove08', 'CS_PauseMove09',
       'CS_PauseDraw03', 'CS_PauseDraw04', 'CS_PauseDraw07', 'CS_PauseDraw08', 'CS_PauseDraw09',
       'command_draw', 'tr_item_ck', 'train_opt_def', 'TrainingControll', 'training_disp', 'training_check',
       'TrainingTurboSet', 'training_nando_check')


class Run:
    def __init__(self, g, sym):
        self.g, self.sym = g, sym
        self.road = Road(g, sym)
        self.menu = FIGHT_MENU

    def read(self, name, offset, size):
        return self.g.read(self.sym[name] + offset, size)

    def byte(self, name, offset=0):
        return self.read(name, offset, 1)[0]

    def s16(self, name, offset):
        return struct.unpack('<h', self.read(name, offset, 2))[0]

    def press(self, word, then=4):
        self.road.step(word)
        for _ in range(then):
            self.road.step(0)

    def wait(self, done, limit, what):
        for n in range(limit):
            if done():
                return n
            self.road.step(0)
        expect(False, 'no %s within %d frames' % (what, limit))

    def menu_index(self, code):
        menu = self.read('pause_tbl', 11 * self.menu, 11)
        codes = list(menu[1:1 + menu[0]])
        expect(code in codes, 'the training menu %s has no item %d' % (codes, code))
        return codes.index(code)

    def open_item(self, code):
        """START unless paused, the main menu's cursor to the item, and confirm."""
        if self.byte('CS_Pause_Work') == 0:
            self.press(START)
        expect(self.byte('CS_Pause_Work') == 1, 'START did not pause (state %d)' % self.byte('CS_Pause_Work'))
        want = self.menu_index(code)
        for _ in range(12):
            if self.byte('CS_Pause_Work', 14) == want:
                break
            self.press(DOWN if self.byte('CS_Pause_Work', 14) < want else UP)
        expect(self.byte('CS_Pause_Work', 14) == want, 'the menu cursor is not on item %d' % want)
        self.press(CROSS)
        expect(self.byte('CS_Pause_Work', 12) == code + 1, 'item %d opened page %d'
               % (code, self.byte('CS_Pause_Work', 12)))


def fight_press(road):
    return 0 if road.scene == 'fight' else main_road_press(road)


def button_page(r):
    """Right on row 0 sets the option word of p03_key[0] to its next value at once; cancel leaves."""
    key, count = r.byte('p03_key'), r.byte('p03_max')
    before = struct.unpack('<H', r.read('CS_Option_Work', 32 + 2 * key, 2))[0]
    r.open_item(BUTTON_PAGE_CODE)
    r.press(RIGHT, 0)
    after = struct.unpack('<H', r.read('CS_Option_Work', 32 + 2 * key, 2))[0]
    expect(after == (before + 1) % count, 'option word %d -> %d (of %d values)' % (before, after, count))
    r.press(CIRCLE, 4)
    expect(r.byte('CS_Pause_Work', 12) == 0, 'the button page did not leave')


def command_list(r):
    """The list of player 1's character, counted from memory, scrolls to n - 3 and no further."""
    at = r.byte('cmd_list')
    character = r.byte('cmd_order_tbl', at)
    lst = struct.unpack('<I', r.read('cmdlist_tbl', 4 * character, 4))[0]
    n = 0
    while n < 128 and struct.unpack('<I', r.g.read(lst + 20 * n, 4))[0] != 0:
        n += 1
    expect(2 <= n <= 5, 'character %d has %d commands' % (character, n))
    r.open_item(COMMAND_PAGE_CODE)
    for _ in range(4):
        r.press(DOWN)
    top = struct.unpack('<b', r.read('cmd_top', 0, 1))[0]
    expect(top == max(0, n - 3), 'a list of %d scrolled to %d' % (n, top))
    r.press(CIRCLE, 4)
    expect(r.byte('CS_Pause_Work', 12) == 0, 'the command list did not leave')


def case_pages(g, sym):
    r = Run(g, sym)
    road = r.road
    road.until(lambda: road.sys() == BODY_MAIN, 4000, 'fight body', main_road_press)
    for _ in range(30):
        road.step(0)
    expect(road.sys() == BODY_MAIN, 'the fight body left before the pause')
    button_page(r)
    command_list(r)
    r.press(START, 20)
    expect(r.byte('CS_Pause_Work') == 0, 'START on the menu did not resume')
    return 0


def case_training(g, sym):
    r = Run(g, sym)
    r.menu = TRAINING_MENU
    road = r.road
    road.until(lambda: road.sys(2) == bytes([MODE_SELECT, MODE_LIST]), 2500, 'mode select list', main_road_press)
    for _ in range(20):
        road.step(0)
    for _ in range(TRAINING_ENTRY):
        r.press(DOWN, 12)
    expect(road.sys(71)[70] == TRAINING_ENTRY, 'the mode select is on entry %d' % road.sys(71)[70])
    r.press(CROSS, 0)
    road.scene = None
    road.until(lambda: road.sys() == BODY_MAIN, 3000, 'training fight body', fight_press)
    for _ in range(30):
        road.step(0)
    expect(road.sys() == BODY_MAIN and road.sys(71)[70] == 3, 'not in a training fight: %s' % road.sys(71).hex())

    # The damage display, shown by default.
    expect(r.byte('CS_Train_Work', 16) == 0, 'the damage display is off by default')
    lines = struct.unpack('<I', r.read('game_tr_print_num', 0, 4))[0]
    expect(lines >= 5, 'the frame queued %d text lines' % lines)

    # The dummy page: row 2 to recording.
    r.open_item(DUMMY_PAGE_CODE)
    r.press(DOWN)
    r.press(DOWN)
    expect(r.byte('CS_Pause_Work', 15) == 2, 'the dummy page cursor is on row %d' % r.byte('CS_Pause_Work', 15))
    for _ in range(8):
        if r.byte('CS_Train_Work', 2) == RECORDING:
            break
        r.press(RIGHT)
    expect(r.byte('CS_Train_Work', 2) == RECORDING, 'the control row reads %d' % r.byte('CS_Train_Work', 2))
    r.press(CIRCLE)
    expect(r.byte('CS_Pause_Work', 12) == 0, 'the dummy page did not leave')

    # Resume; the first frame of the fight records with 600 frames to go.
    r.press(START, 0)
    r.wait(lambda: r.byte('CS_Pause_Work') == 0, 60, 'resume')
    r.wait(lambda: r.byte('CS_Train_Work', 24) != 0, 5, 'recording start')
    expect(road.sys(302)[301] == RECORDING, 'Sys +301 is %d' % road.sys(302)[301])
    expect(r.byte('CS_Train_Work', 24) == 1 and r.s16('CS_Train_Work', 28) == 600,
           'recording state %d, timer %d' % (r.byte('CS_Train_Work', 24), r.s16('CS_Train_Work', 28)))
    n = r.wait(lambda: r.byte('CS_Train_Work', 24) == 2, 700, 'the recording end')
    expect(598 <= n <= 601, 'the recording ended after %d frames' % n)
    mark = struct.unpack('<H', r.read('rec_buff', 2 * 600, 2))[0]
    expect(mark == 0x8000 and r.s16('CS_Train_Work', 30) == 600,
           'rec_buff[600] %04x, rec_index %d' % (mark, r.s16('CS_Train_Work', 30)))
    n = r.wait(lambda: r.byte('CS_Train_Work', 24) == 3, 100, 'the recording done')
    expect(n == 61, 'the freeze took %d frames' % n)
    button_page(r)
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('case', choices=('pages', 'training'))
    ap.add_argument('game')
    ap.add_argument('image')
    ap.add_argument('map')
    ap.add_argument('work')
    ap.add_argument('--frames', type=int, default=9000)
    a = ap.parse_args()
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    g = Game(a.game, a.image, a.work, a.case, a.frames)
    try:
        try:
            {'pages': case_pages, 'training': case_training}[a.case](g, symbols(a.map))
        finally:
            out = g.end()
        holes = [l for l in out.splitlines() if ' hole ' in l and l.split()[-1] in OWN]
        expect(not holes, 'holes of the pause pages or the training: %s' % holes)
        # Every scene set of both roads (the training fight's sprite file, load 65, among them)
        # is on the disc whole.
        refused = sorted({l for l in out.splitlines() if l.startswith('Meltw:')})
        expect(not refused, 'the run reports %s' % refused)
    except (Failure, EOFError) as e:
        print('FAIL %s' % (e if isinstance(e, Failure) else 'the game ended early'))
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
