#!/usr/bin/env python3
"""The network mode from the mode select and back, over the pad pipe on the synthetic disc in file
flow.

    network_mode_run.py GAME IMAGE MAP WORKDIR     MAP: the build's data-symbol map

Start presses to the mode list, down until the mode select is on entry 5, confirm opens its
window, "no" skips the card read, and the mode select runs the chosen mode (Sys +0/+1 = 3/7); the
network menu comes up with its models and the screen object on lists 3 and 5, starting on choice
0; cancel picks the leave choice, a confirm fades out and the mode list runs again with entry 5
highlighted. The modem settings, the recognition, the select menu, the terms and the connect
screen's error box follow once the network screens' building blocks, the text entry and the
connection layer are in (they are holes without them).
The run ends with no trap, and no hole names a function of the network mode.
"""
import os
import re
import shutil
import struct
import sys

import groove_edit_run
from main_road_run import Game, CROSS
from pad_pipe_run import Failure, expect
from soft_reset_run import Road, symbols, main_road_press

DOWN, CIRCLE = 0x40, 0x2000
MODE_SELECT, MODE_LIST, MODE_MAIN = 3, 3, 7
NETWORK_ENTRY = 5
OWN = re.compile(r'^\[boot\] frame \d+ hole (NetworkModeMain|network_mode0\d|dcon_\w+|Dcon_Work_Init|'
                 r'net_screen_reset|net_char_load|network_\w+|netSetMenu_NetworkMode|new_connect|'
                 r'continue_connect|rules_and_regulation|change_connect|go_kiyaku|nwSetMenu_Modem\w+|'
                 r'modem_setting|ret_lobby_init|Set_DirectModemError|rival_answer_wait|'
                 r'network_mode_jmp\S*|net_jmp_tbl\S*)$', re.M)


class Run(groove_edit_run.Run):
    """The groove edit run's pad and memory helpers over a game of this run's own."""

    def __init__(self, game, image, work, sym):
        self.sym = sym
        self.g = Game(game, image, work, 'network', 9000, extra_env={'PORT_SAVE_FLOW': 'file'})
        self.road = Road(self.g, sym)

    def list_count(self, n):
        return struct.unpack('<h', self.read('Work_chain_ctr', 2 * (n + 1))[2 * n:2 * n + 2])[0]


def enter(r):
    r.road.until(lambda: r.sys(2) == bytes([MODE_SELECT, MODE_LIST]), 2500, 'mode select list', main_road_press)
    for _ in range(20):
        r.road.step(0)
    for _ in range(12):
        if r.sys(71)[70] == NETWORK_ENTRY:
            break
        r.press(DOWN)
    expect(r.sys(71)[70] == NETWORK_ENTRY, 'the mode select never reached entry 5 (on %d)' % r.sys(71)[70])
    r.press(CROSS, 40)      # the window takes input after 30 frames
    r.press(DOWN, 10)       # "no": no card read
    r.press(CROSS, 60)
    r.wait(lambda: r.sys(2) == bytes([MODE_SELECT, MODE_MAIN]), 200, 'the chosen mode running')
    expect(r.sys(71)[70] == NETWORK_ENTRY, 'game mode %d' % r.sys(71)[70])


def network_menu(r):
    r.wait(lambda: r.sys(5)[3] == 1, 60, 'the network menu')
    for _ in range(20):
        r.road.step(0)
    expect(r.list_count(3) + r.list_count(5) >= 12, 'the menu objects are missing')
    expect(r.sys(8)[7] == 0, 'the menu starts on choice %d' % r.sys(8)[7])


def leave(r):
    r.press(CIRCLE)
    expect(r.sys(8)[7] == 2, 'cancel left choice %d' % r.sys(8)[7])
    r.press(CROSS, 0)
    r.wait(lambda: r.sys(2) == bytes([MODE_SELECT, 1]) or r.sys(2) == bytes([MODE_SELECT, MODE_LIST]), 200,
           'the way back to the mode select')
    r.wait(lambda: r.sys(2) == bytes([MODE_SELECT, MODE_LIST]), 400, 'the mode list again')
    expect(r.sys(71)[70] == NETWORK_ENTRY, 'the mode list is on entry %d, not 5' % r.sys(71)[70])


def play(game, image, sym, work):
    r = Run(game, image, work, sym)
    try:
        enter(r)
        network_menu(r)
        leave(r)
    finally:
        out = r.g.end()
    expect('trap' not in out.lower(), 'the run trapped')
    holes = OWN.findall(out)
    expect(not holes, 'holes of the network mode: %s' % sorted(set(holes)))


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
