#!/usr/bin/env python3
"""The options scene in the whole program on the synthetic disc, in file flow over the pad pipe:
entry 8 of the mode select opens the page list, down presses visit the pages in the port's order
(VIDEO after the display adjust, the locked extra page passed), the game page's right press on
item 0 changes option byte 0 at once, EXIT on the list then goes through the save step and back
to the mode select; a second visit without changes never reaches the save step; no hole names a
routine of the options.

With "video" last, a player run (--play, software path) instead: the VIDEO page's render scale
raised to 2 and left by EXIT writes game.ini in the save folder, the display page's adjusting
moves option float +16 and the display offset takes it after the page, and the sound page's
effects switch flips option byte 12 at once.

    options_scene_run.py GAME IMAGE SYMBOL_MAP WORKDIR [video]
"""
import os
import shutil
import struct
import sys

import mode_models_run
from mode_models_run import Game
from pad_pipe_run import Failure, expect, symbol_addresses

START, CROSS, CIRCLE = 0x8, 0x4000, 0x2000
UP, DOWN, RIGHT = 0x10, 0x40, 0x20
PORT_ORDER = [1, 2, 3, 8, 4, 5, 7, 0]


def scene(g):
    """Sys +0, +1 (mode select step), +3 (options step), +4 (list step), +5 (page), +6 (page step)."""
    b = g.sys_bytes(0, 7)
    return b[0], b[1], b[3], b[4], b[5], b[6]


def until(g, test, what, limit=400):
    for _ in range(limit):
        if test(scene(g)):
            return
        g.play(0)
    expect(False, 'no %s by frame %d (scene %s)' % (what, g.frame, scene(g)))


def press(g, word, after=12):
    g.play(word)
    g.play(0, after)


def open_options(g):
    until(g, lambda s: s[0] == 3 and s[1] == 3, 'mode list')
    for _ in range(12):
        if g.sys_bytes(70, 1)[0] == 8:
            break
        press(g, DOWN, 16)
    expect(g.sys_bytes(70, 1)[0] == 8, 'the mode select never reached entry 8')
    press(g, CROSS, 0)
    until(g, lambda s: s[2] == 1 and s[3] == 3, 'options list input')
    g.play(0, 2)


def save_stamp(g):
    path = os.path.join(g.work, 'save', 'system.sav')
    return os.stat(path).st_mtime_ns if os.path.exists(path) else None


def leave(g, symbols, saves):
    before = save_stamp(g)
    press(g, CIRCLE)
    expect(scene(g)[4] == 7, 'cancel left the cursor on %d' % scene(g)[4])
    press(g, CROSS, 0)
    seen_save = False
    for _ in range(300):
        s = scene(g)
        seen_save = seen_save or s[2] == 3
        if s[0] == 3 and s[1] == 3:
            break
        g.play(0)
    expect(scene(g)[:2] == (3, 3), 'the mode list did not come back (scene %s)' % (scene(g),))
    expect(seen_save == saves, 'the save step %s' % ('was not reached' if saves else 'was reached'))
    written = save_stamp(g) != before
    expect(written == saves, 'system.sav %s' % ('was not written' if saves else 'was written'))


def check(g, symbols):
    while True:
        mode, step = g.sys_bytes(0, 2)
        if mode == 3 and step == 3:
            break
        expect(g.frame < 2000, 'no mode list by frame %d' % g.frame)
        g.play(START if g.frame % 50 == 0 and mode != 3 else 0)
    options = symbols['CS_Option_Work']
    expect(g.read(options + 78, 1)[0] == 0, 'the extra page is unlocked on the synthetic disc')
    open_options(g)
    visited = []
    for _ in PORT_ORDER:
        press(g, DOWN)
        visited.append(scene(g)[4])
    expect(visited == PORT_ORDER, 'down presses visit %s' % visited)

    press(g, CROSS, 0)
    until(g, lambda s: s[2] == 2 and s[5] == 3, 'game page input')
    value = g.read(options, 1)[0]
    count = struct.unpack('<b', g.read(symbols['game_option_max'], 1))[0]
    press(g, RIGHT)
    after = g.read(options, 1)[0]
    expect(after == (value + 1) % max(count, 1), 'byte 0 %d -> %d with %d values' % (value, after, count))
    press(g, CIRCLE)
    press(g, CROSS, 0)
    until(g, lambda s: s[2] == 1 and s[3] == 3, 'list after the game page')
    g.play(0, 2)
    expect(scene(g)[4] == 0, 'the list came back on page %d' % scene(g)[4])
    leave(g, symbols, True)

    g.play(0, 20)
    open_options(g)
    leave(g, symbols, False)


def f32(g, address):
    return struct.unpack('<f', g.read(address, 4))[0]


def open_page(g, page):
    press(g, CROSS, 0)
    until(g, lambda s: s[2] == 2 and s[4] == page and s[5] == 3, 'page %d input' % page)
    g.play(0, 2)


def back_to_list(g):
    until(g, lambda s: s[2] == 1 and s[3] == 3, 'the list again')
    g.play(0, 2)


def video_save(g, symbols, work):
    """From the boot: the VIDEO page's render scale raised to 2 and left by EXIT, which writes
    game.ini; back on the page list."""
    while True:
        mode, step = g.sys_bytes(0, 2)
        if mode == 3 and step == 3:
            break
        expect(g.frame < 2000, 'no mode list by frame %d' % g.frame)
        g.play(START if g.frame % 50 == 0 and mode != 3 else 0)
    open_options(g)
    for _ in range(4):
        press(g, DOWN)
    expect(scene(g)[4] == 8, 'four downs reach page %d' % scene(g)[4])
    open_page(g, 8)
    word = struct.unpack('<I', g.read(symbols['port_video_menu_word'], 4))[0]
    expect(word & 0xFF == 1, 'the VIDEO page opened with scale %d' % (word & 0xFF))
    press(g, DOWN)
    press(g, RIGHT)
    for _ in range(4):
        press(g, DOWN)
    press(g, CROSS, 0)
    back_to_list(g)
    ini = open(os.path.join(work, 'save', 'game.ini')).read()
    expect('render_scale=2' in ini, 'game.ini: %r' % ini)
    expect('texture_filter=sprite=native,poly=native' in ini, 'game.ini: %r' % ini)


def check_video(g, symbols, work):
    video_save(g, symbols, work)
    options = symbols['CS_Option_Work']
    press(g, UP)
    expect(scene(g)[4] == 3, 'up from VIDEO reaches page %d' % scene(g)[4])
    open_page(g, 3)
    start = f32(g, options + 16)
    press(g, CROSS)
    press(g, RIGHT)
    moved = f32(g, options + 16)
    expect(moved == start + 1, 'adjusting moved +16 from %f to %f' % (start, moved))
    for word in (CROSS, DOWN, DOWN):
        press(g, word)
    press(g, CROSS, 0)
    back_to_list(g)
    offset = f32(g, symbols['CS_Adjust_X'])
    expect(offset == moved, 'CS_Adjust_X %f after the page, option %f' % (offset, moved))

    press(g, UP)
    open_page(g, 2)
    effects = g.read(options + 12, 1)[0]
    press(g, DOWN)
    press(g, DOWN)
    press(g, RIGHT)
    expect(g.read(options + 12, 1)[0] == effects ^ 1, 'the effects switch did not flip')


ROUTINES = ('OptionModeMain', 'cs_option_', 'op_mode_move', 'op_model_', 'option_set', 'op_menu_set00',
            'option_bg_set', 'option_menu_return', 'op_change_ck', 'op_buff_set', 'game_option_move',
            'restore_game_option', 'button_config_move', 'bt_mode_move', 'bt_model_', 'port_video_',
            'display_adjust_move', 'AdjustScreen', 'restore_display_adjust', 'display_set0', 'adj_mode_move',
            'adj_model_', 'sound_option_move', 'op_sound_', 'sound_window_set', 'memorycard_option_move',
            'extra_option_move', 'extra_op_set00', 'restore_extra_option', 'ex_mode_move', 'ex_model_')


def player_run(game, image, work, changes=None):
    """A Game started with --play, on the software path unless CHANGES (variables set over the
    Game's) say otherwise."""
    real = mode_models_run.subprocess.Popen

    def popen(args, env=None, **kw):
        env = dict(env or {})
        env.update(changes or {'PORT_GPU': '0'})
        return real(list(args) + ['--play'], env=env, **kw)

    mode_models_run.subprocess.Popen = popen
    try:
        return Game(game, image, work)
    finally:
        mode_models_run.subprocess.Popen = real


def main():
    game, image, symbol_map, work = sys.argv[1:5]
    video = sys.argv[5:] == ['video']
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    g = player_run(game, image, work) if video else Game(game, image, work)
    g.work = work
    try:
        if video:
            check_video(g, symbol_addresses(symbol_map), work)
        else:
            check(g, symbol_addresses(symbol_map))
        out = g.end()
        if video:
            log = os.path.join(work, 'save', 'last-run.log')
            out += open(log).read() if os.path.exists(log) else ''
            expect('[host] saved render_scale=2 ' in out, 'no save line of the VIDEO settings')
        holes = [l for l in out.splitlines() if ' hole ' in l and any(r in l for r in ROUTINES)]
        expect(not holes, 'holes of these routines: %s' % holes)
    except Failure as e:
        print('FAIL %s' % e)
        if g.proc.poll() is None:
            g.proc.kill()
        return 1
    finally:
        if g.proc.poll() is None:
            g.proc.kill()
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
