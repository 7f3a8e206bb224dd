#!/usr/bin/env python3
"""The colour edit entered from the mode select on the synthetic disc, over the pad pipe.

    colour_edit_run.py GAME IMAGE MAP WORKDIR     MAP: the build's data-symbol map

With a pack that starts the options on the extended mode list (mode_list_pack; the disc's own
normal list has no entry 6), from the mode list up three times to entry 6 and a confirm: the mode
select hands the frames to the colour edit, whose first frame marks the visit (Sys +12) and which then waits in its character
choice (Sys +4 = 0), running the easy select each frame. Confirms there choose the character, and
the colour edit goes on to its menu (Sys +4 = 4) with the menu cursor's row on the palette item
(color_edit_work +2 = 2). There confirm, confirm and up raise component 0 of colour 1 of the
edited palette by one (or keep 31), and a confirm marks the edit changed (+9 bit 0x01); START
opens the extras (Sys +6 = 2), where down twice and right turn monochrome on: colours 1-15 then
have three equal components and bit 15. No hole the run reports names a routine of the colour edit, its names,
message windows, objects or extras, or of the easy select, and the run reports no damaged scene
stream.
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

UP, DOWN, RIGHT, START = 0x10, 0x40, 0x20, 0x8
COLOUR_RAM_HEAD = 16  # palette number, count, flags; then 16 colours


def palette(g, sym):
    """Colours 0-15 of ColorRam slot 0, the palette being edited."""
    return struct.unpack('<16H', g.read(sym['ColorRam'] + COLOUR_RAM_HEAD, 32))


def press(road, word):
    road.step(word)
    for _ in range(12):
        road.step(0)
COLOUR_EDIT_ENTRY = 6
MODE_SELECT, MODE_LIST = 3, 3
OWN = re.compile(r'^\[boot\] frame \d+ hole (ColorEditModeMain|color_edit_mode_main|cs_c_edit\w*|ce_\w+|'
                 r'set_col_flag|ck_col_flag|edit_player\w*|EditNameSlangCheck|mes_window\w*|mes_yesno_put|'
                 r'omake\w*|edit_sp_set_0[01]|cs_c_edit_main_jmp__46\S*|cedit_\w+\S*|'
                 r'EasySelectMainMove\w*|esel_\w+\S*)$', re.M)
MENU_STEP = 4


def main():
    if len(sys.argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    game, image, sym, work = sys.argv[1], sys.argv[2], symbols(sys.argv[3]), sys.argv[4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env, packs = extended_list(work, sym)
    g = Game(game, image, work, 'colour', 3000, extra_env=env, packs=packs)
    road = Road(g, sym)
    out = ''
    try:
        road.until(lambda: road.sys(2) == bytes([MODE_SELECT, MODE_LIST]), 2500, 'mode select list', main_road_press)
        for _ in range(20):
            road.step(0)
        for _ in range(3):
            road.step(UP)
            for _ in range(12):
                road.step(0)
        expect(road.sys(71)[70] == COLOUR_EDIT_ENTRY, 'the mode select is on entry %d, not 6' % road.sys(71)[70])
        entered = False
        for n in range(400):
            b = road.sys(14)
            if struct.unpack_from('<h', b, 12)[0] == 1:
                entered = True
                break
            road.step(CROSS if n % 40 == 0 else 0)
        expect(entered, 'the colour edit never ran (Sys %s)' % road.sys(14).hex())
        for _ in range(30):
            road.step(0)
        b = road.sys(14)
        expect(b[4] == 0, 'the colour edit left its character choice early: step %d' % b[4])
        expect(struct.unpack_from('<h', b, 12)[0] == 1, 'the visit flag is %d' % struct.unpack_from('<h', b, 12)[0])
        for n in range(1200):
            if road.sys(14)[4] == MENU_STEP:
                break
            road.step(CROSS if n % 20 == 0 else 0)
        b = road.sys(14)
        expect(b[4] == MENU_STEP, 'the easy select never handed the character to the colour edit: step %d' % b[4])
        for _ in range(10):
            road.step(0)
        w = g.read(sym['color_edit_work'], 4)
        expect(w[2] == 2, 'the menu row is %d, not the palette row 2' % w[2])
        # Palette editing: confirm, confirm, up raises component 0 of colour 1 (shift 10).
        before = palette(g, sym)[1]
        for word in (CROSS, CROSS, UP):
            press(road, word)
        after = palette(g, sym)[1]
        want = min(31, (before >> 10 & 31) + 1)
        expect(after >> 10 & 31 == want, 'colour 1 went from %04x to %04x, not component %d' % (before, after, want))
        press(road, CROSS)
        expect(g.read(sym['color_edit_work'], 10)[9] & 1, 'the confirmed colour did not mark the edit changed')
        # The extras: START, down twice to the monochrome row and right turns it on.
        press(road, START)
        b = road.sys(14)
        expect(b[6] == 2, 'START did not open the extras: Sys +6 = %d' % b[6])
        for word in (DOWN, DOWN, RIGHT):
            press(road, word)
        grey = [c for c in palette(g, sym)[1:16] if not (c & 0x8000 and c & 31 == c >> 5 & 31 == c >> 10 & 31)]
        expect(not grey, 'monochrome left colours %s' % ['%04x' % c for c in grey])
    except (Failure, EOFError) as e:
        g.end()
        print('FAIL %s' % (e if isinstance(e, Failure) else 'the game ended early'))
        return 1
    out = g.end()
    holes = sorted(set(OWN.findall(out))) + index_holes(out)
    if holes:
        print('FAIL holes of the colour edit: %s' % holes)
        return 1
    # The edit's scene load 45 and the character's colour file are on the disc whole.
    refused = sorted({l for l in out.splitlines() if l.startswith('Meltw:')})
    if refused:
        print('FAIL the run reports %s' % refused)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
