#!/usr/bin/env python3
"""Replay mode on the synthetic disc, played over the pad pipe from the mode select.

    replay_mode_run.py GAME IMAGE MAP WORKDIR     MAP: the build's data-symbol map

File flow, with replay3.sav written here from the replay record's layout (not by the game's
code): mode-select entry 7 lists one replay (one stored, four panels, the cursor on slot 3); two
confirms load it (ReplayWork then equals the file byte for byte) and the game starts in replay
mode (main mode 2, game mode 7); a shot of the list after its fade-in holds more than one colour
(its objects draw from scene load 47). The same file cut to 10 bytes: replay mode goes back to the mode
select and the cut bytes are kept as replay3.sav.bad. A whole file whose head is refused (a team of
four): its load fails with a line naming the file, and it is kept as replay3.sav.bad. Card flow with empty emulated cards: the
card screen says there is nothing to load (message 3) and a shot of it shows its models, a
confirm asks again (message 20), and a confirm and a cancel lead back to the mode select. No run reaches a hole of the card screen or
the replay screens, nor reports a damaged scene stream.
"""
import os
import re
import shutil
import struct
import sys

from main_road_run import Game, CROSS, kept_shot, shot_colours
from pad_pipe_run import Failure, expect
from hole_lines import index_holes  # noqa: E402
from soft_reset_run import Road, symbols, main_road_press

UP, LEFT, CIRCLE = 0x10, 0x80, 0x2000
BOOT_LOAD = 6                          # Sys +1 while the attract cycle runs the boot load
REPLAY_ENTRY = 7
RECORD_SIZE = 14720
MODE_SELECT, MODE_LIST = 3, 3          # Sys +0 and the mode select's list step (+1)
MODE_MAIN = 7                          # the mode select's step while a mode scene runs
# Shots every SHOT_EVERY frames of the file flow: the replay list is shot at the first of them
# after its fade-in.
SHOT_EVERY = 20
SHOTS = range(SHOT_EVERY, 4000, SHOT_EVERY)
FADE_IN = 30
# The card screen's models, fitted to its camera, cover at least this many pixels of a shot.
CARD_MODEL_PIXELS = 400
FILE_CHOOSE = 7                        # the replay file screen's list step (Sys +4)
OWN = re.compile(r'^\[boot\] frame \d+ hole (memory_card\w*|mc_card\w*|mc_saving_sub|mc_loading_sub|'
                 r'data_save_sub2?|data_load_sub2?|mc_mes_disp|no_vm_err_sub|menu_sd_14[45]|ReplayModeMain|'
                 r'cs_replay\w+|gr_data_sel|gr_decision_sub|gr_load_func|gr_vm_data_set|replay_set0\d|'
                 r'replay_work_move|gr_move\d+|gr_col_set33|gr_face_\w+)$', re.M)


def replay_record():
    """A replay of one versus fight, laid out as the replay record is: a head with its date,
    format and rules, one fighter a side, and two short key streams (hold counts in the low
    nibble, a long run's count in the next word)."""
    b = bytearray(RECORD_SIZE)
    struct.pack_into('<H', b, 0, 2026)
    b[2:8] = bytes([12, 17, 20, 30, 15, 0])
    b[8] = 0x20           # format 0; not both sides human
    b[9] = 1              # holds a replay
    b[10] = b[11] = 1     # team sizes
    b[12:15] = bytes([0x00, 0xFF, 0xFF])
    b[15:18] = bytes([0x01, 0xFF, 0xFF])
    b[19] = 0x10          # grooves 0 and 1
    b[21], b[22], b[25] = 1, 3, 1
    b[32:38] = bytes([0, 1, 2, 0, 1, 2])
    p1 = [0x0010, 600, (1 << 8) | 3, 0x0010, 2000]   # idle, a punch held 4 frames, idle
    p2 = [0x0010, 3000]
    struct.pack_into('<HH', b, 44, len(p1), len(p2))
    b[48], b[49] = 7, 9
    struct.pack_into('<%dH' % len(p1), b, 1042, *p1)
    struct.pack_into('<%dH' % len(p2), b, 7876, *p2)
    return bytes(b)


class Run:
    def __init__(self, game, image, work, tag, sym, flow, shots=()):
        self.sym, self.work = sym, work
        self.g = Game(game, image, work, tag, 4000, shots, extra_env={'PORT_SAVE_FLOW': flow})
        self.road = Road(self.g, sym)

    def byte(self, name):
        return self.g.read(self.sym[name], 1)[0]

    def sys(self, n=5):
        return self.road.sys(n)

    def wait(self, done, limit, what):
        for _ in range(limit):
            if done():
                return
            self.road.step(0)
        expect(False, 'no %s within %d frames (Sys %s)' % (what, limit, self.sys(8).hex()))

    def press(self, word, then=12):
        self.road.step(word)
        for _ in range(then):
            self.road.step(0)

    def boot_press(self, road):
        """The main road's presses; in the card flow's boot load (attract step 6) its question
        (state 7) is answered yes, left then confirm, and its timed messages are ended."""
        b = self.sys(3)
        if b[0] == 1 and b[1] == BOOT_LOAD:
            self.question = self.question + 1 if b[2] == 7 else 0
            if b[2] == 7:
                return LEFT if self.question == 5 else CROSS if self.question == 8 else 0
            return CROSS if b[2] in (5, 11) and self.g.frame % 4 == 0 else 0
        return main_road_press(road)

    def to_replay_mode(self):
        """From boot to the mode select's list, up twice to entry 7 (the list wraps from 0 to
        options, then replay), and confirm."""
        self.question = 0
        self.road.until(lambda: self.sys(2) == bytes([MODE_SELECT, MODE_LIST]), 2500, 'mode select list',
                        self.boot_press)
        for _ in range(20):
            self.road.step(0)
        for _ in range(2):
            self.press(UP)
        expect(self.sys(71)[70] == REPLAY_ENTRY, 'the mode select is on entry %d, not 7' % self.sys(71)[70])
        self.press(CROSS, 0)

    def back_at_mode_select(self, limit, what):
        self.wait(lambda: self.sys(2) == bytes([MODE_SELECT, MODE_LIST]), limit, what)

    def end(self):
        out = self.g.end()
        holes = OWN.findall(out) + index_holes(out)
        expect(not holes, 'holes of the card or replay screens: %s' % sorted(set(holes)))
        # Every scene set on this road (the replay list's, the card screen's, the result
        # screens') is on the disc whole.
        refused = sorted({l for l in out.splitlines() if l.startswith('Meltw:')})
        expect(not refused, 'the run reports %s' % refused)
        return out


def file_flow(game, image, sym, work):
    data = replay_record()
    os.makedirs(os.path.join(work, 'load-save'))
    open(os.path.join(work, 'load-save', 'replay3.sav'), 'wb').write(data)
    r = Run(game, image, work, 'load', sym, 'file', SHOTS)
    try:
        r.to_replay_mode()
        r.wait(lambda: r.sys()[4] == FILE_CHOOSE and r.sys()[1] == MODE_MAIN, 300, 'replay list')
        colours = shot_colours(r.g, work, lambda: r.road.step(0), SHOTS, FADE_IN + 5, 'replay_list.ppm')
        expect(colours > 1, 'the shot of the replay list has %d colour' % colours)
        counts = (r.byte('gr_panel_num'), r.byte('gr_data_num'), r.byte('gr_data_cnt'))
        expect(counts == (4, 1, 3), 'panels, replays and cursor %s, not (4, 1, 3)' % (counts,))
        r.press(CROSS, 30)   # the load question, which starts on yes
        r.press(CROSS, 0)
        r.wait(lambda: r.g.read(sym['ReplayWork'], RECORD_SIZE) == data, 120, 'replay loaded byte for byte')
        r.wait(lambda: r.sys(71)[0] == 2, 400, 'game started from the replay')
        expect(r.sys(71)[70] == REPLAY_ENTRY, 'game mode %d, not replay' % r.sys(71)[70])
    finally:
        r.end()


def with_replay3(game, image, sym, work, tag, data):
    """A file-flow run whose save folder (TAG-save) holds DATA as replay3.sav; the run and the folder."""
    save = os.path.join(work, tag + '-save')
    os.makedirs(save)
    open(os.path.join(save, 'replay3.sav'), 'wb').write(data)
    return Run(game, image, work, tag, sym, 'file'), save


def cut_file(game, image, sym, work):
    cut = replay_record()[:10]
    r, save = with_replay3(game, image, sym, work, 'cut', cut)
    try:
        r.to_replay_mode()
        r.wait(lambda: r.sys()[1] == MODE_MAIN, 200, 'replay mode')
        r.back_at_mode_select(400, 'return to the mode select')
    finally:
        r.end()
    bad = os.path.join(save, 'replay3.sav.bad')
    expect(os.path.exists(bad) and open(bad, 'rb').read() == cut, 'replay3.sav.bad does not hold the cut file')


def refused_head(game, image, sym, work):
    """A whole file whose head names a team of four: refused like the cut one, said on standard
    error with the file's name, and kept as replay3.sav.bad."""
    data = bytearray(replay_record())
    data[10] = 4
    data = bytes(data)
    r, save = with_replay3(game, image, sym, work, 'refused', data)
    try:
        r.to_replay_mode()
        r.wait(lambda: r.sys()[4] == FILE_CHOOSE and r.sys()[1] == MODE_MAIN, 300, 'replay list')
        r.press(CROSS, 30)
        r.press(CROSS, 30)
    finally:
        out = r.end()
    line = re.search(r'^\[save\] (.*/replay3\.sav): damaged \(refused head\), kept as (.*)$', out, re.M)
    expect(line is not None, 'no line names the refused replay3.sav')
    expect(os.path.samefile(line.group(1), os.path.join(save, 'replay3.sav')) and line.group(2) == line.group(1) + '.bad',
           'the line names %s and %s' % (line.group(1), line.group(2)))
    bad = os.path.join(save, 'replay3.sav.bad')
    expect(os.path.exists(bad) and open(bad, 'rb').read() == data, 'replay3.sav.bad does not hold the refused file')


def card_flow(game, image, sym, work):
    r = Run(game, image, work, 'card', sym, 'card', SHOTS)
    try:
        r.to_replay_mode()
        r.wait(lambda: r.byte('mc_mes_no') == 3, 600, 'message 3 (nothing to load)')
        px = kept_shot(r.g, work, lambda: r.road.step(0), SHOTS, FADE_IN + 5, 'card_screen.ppm')
        background = max(set(px), key=px.count)
        drawn = sum(1 for p in px if p != background)
        expect(drawn >= CARD_MODEL_PIXELS, 'the card screen draws %d pixels' % drawn)
        r.press(CROSS, 30)
        r.wait(lambda: r.byte('mc_mes_no') == 20, 300, 'message 20 after the confirm')
        r.press(CROSS, 30)
        r.press(CIRCLE, 0)
        r.back_at_mode_select(600, 'return to the mode select')
    finally:
        r.end()


def run_cases(cases, doc):
    """The runs of a GAME IMAGE MAP WORKDIR script, in a fresh WORKDIR; prints ok or the failure."""
    if len(sys.argv) != 5:
        sys.stderr.write(doc)
        return 2
    game, image, sym, work = sys.argv[1], sys.argv[2], symbols(sys.argv[3]), sys.argv[4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        for run in cases:
            run(game, image, sym, work)
    except (Failure, EOFError) as e:
        print('FAIL %s' % (e if isinstance(e, Failure) else 'the game ended early'))
        return 1
    print('ok')
    return 0


def main():
    return run_cases((file_flow, cut_file, refused_head, card_flow), __doc__)


if __name__ == '__main__':
    sys.exit(main())
