#!/usr/bin/env python3
"""The network mode from the mode select and back, over the pad pipe on the synthetic disc in file
flow.

    network_mode_run.py GAME IMAGE MAP WORKDIR     MAP: the build's data-symbol map

The synthetic disc's options start with the extended mode list on, whose eight cells hold the
extras and leave no room for entry 5; the road runs with a gameplay pack made here whose one data
patch starts the options with the normal list, where the network mode follows entry 3.

1. Start presses to the mode list, down until the mode select is on entry 5, confirm opens its
   window, "no" skips the card read, and the mode select runs the chosen mode (Sys +0/+1 = 3/7).
2. The network menu comes up with its models and the screen object on lists 3 and 5, starting on
   choice 0 (a shot).
3. The modem settings: the network file's no-file question answered yes, the card screen makes
   the file; the outside line set to dialled opens the number entry (kind 7), "9" typed on the
   software keyboard and the entry ended; the done item stores GAISENTelNo "9", outline_flag 1
   and network.sav's dial settings, and the connection task starts without loading the file again.
4. The recognition: the modem module refused once, its message window held, then the select
   menu (a shot of each).
5. A registered user: yes in dialog 39, the data load, the terms accepted (yes in dialog 27); the
   connect screen reports modem_connect once, finds no connection service and shows its error
   box (a shot) with one "[net] " line until decide brings the select menu back.
6. Back on the select menu moves it to its last item, and deciding there restarts the network
   mode's menu; cancel picks the leave choice, a confirm fades out and the mode list runs again
   from its first entry.
The run ends with no trap, and no hole names a function of the network mode.
"""
import os
import re
import shutil
import struct
import sys

import fighter_round_disc
import groove_edit_run
from main_road_run import Game, CROSS, differing, shot_colours
from pad_pipe_run import Failure, expect
from soft_reset_run import Road, symbols, main_road_press

UP, DOWN, LEFT, RIGHT, CIRCLE = 0x10, 0x40, 0x80, 0x20, 0x2000
OK, BACK = CIRCLE, CROSS    # the network screens decide on circle; the card screen on cross
MODE_SELECT, MODE_LIST, MODE_MAIN = 3, 3, 7
NETWORK_ENTRY = 5
SHOTS = tuple(range(600, 6000, 8))    # kept where the road needs one, the others removed
# The software keyboard of the number entry (page 3, half width): its cells, 16 a row below the
# six function keys and the four tabs.
KEY_NINE, KEY_END = 51, 70
OWN = re.compile(r'^\[boot\] frame \d+ hole (NetworkModeMain|network_mode0\d|dcon_\w+|Dcon_Work_Init|'
                 r'net_screen_reset|net_char_load|network_\w+|netSetMenu_NetworkMode|new_connect|'
                 r'continue_connect|rules_and_regulation|change_connect|go_kiyaku|nwSetMenu_Modem\w+|'
                 r'modem_setting|ret_lobby_init|Set_DirectModemError|rival_answer_wait|'
                 r'network_mode_jmp\S*|net_jmp_tbl\S*)$', re.M)


class Run(groove_edit_run.Run):
    """The groove edit run's pad and memory helpers over a game of this run's own."""

    def __init__(self, game, image, work, sym):
        self.sym = sym
        plugins = os.path.join(work, 'plugins')
        normal_list_pack(plugins, sym)
        self.work = work
        self.g = Game(game, image, work, 'network', 9000, shots=SHOTS,
                      extra_env={'PORT_SAVE_FLOW': 'file', 'PORT_PLUGIN_DIR': plugins})
        self.road = Road(self.g, sym)

    def card_step(self):
        return struct.unpack_from('<h', self.sys(24), 16)[0]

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


def shot(r, name, settle=2):
    """The first shot SETTLE frames on, kept as NAME: its count of colours."""
    return shot_colours(r.g, r.work, lambda: r.road.step(0), SHOTS, settle, name)


def network_record(r):
    return r.read('network_work', 16)


def until(r, done, limit, what, word=0, every=0):
    """Frames until DONE, pressing WORD every EVERY frames (0: never)."""
    for i in range(limit):
        if done():
            return
        r.road.step(word if every and i % every == every - 1 else 0)
    expect(False, 'no %s within %d frames (Sys %s, network_work %s)'
           % (what, limit, r.sys(8).hex(), network_record(r).hex()))


def card_question(r):
    """No network file yet: yes creates one through the card screen, which saves on cross."""
    r.wait(lambda: r.sys(7)[6] == 32, 400, "the network file's no-file question")
    r.press(UP, 10)
    expect(r.read('Vs_Cnt_0', 2) == bytes(2), 'the question is not on yes')
    r.press(OK, 10)
    r.wait(lambda: r.card_step() == 3, 300, 'the card screen')
    r.press(0, 30)
    r.press(CROSS, 10)
    until(r, lambda: network_record(r)[2:4] == b'\x01\x01', 400, 'the modem settings list', CROSS, 20)
    expect(r.read('memory_card_use_flag', 1) == b'\x01', 'the network file is not in use')


def keyboard_key(r):
    return r.read('kb_work', 76)[75]


def type_on_keyboard(r, key, moves):
    for word in moves:
        r.press(word, 8)
    expect(keyboard_key(r) == key, 'the keyboard cursor is on key %d, not %d' % (keyboard_key(r), key))
    r.press(OK, 8)


def modem_settings(r):
    r.press(DOWN, 14)
    expect(r.sys(8)[7] == 1, 'the network menu is on choice %d, not the modem settings' % r.sys(8)[7])
    r.press(CROSS, 30)
    card_question(r)
    r.press(DOWN, 10)                       # item 1, the outside line
    r.press(OK, 30)
    expect(network_record(r)[3] == 2, 'the outside line is not being edited')
    r.press(LEFT, 10)                       # value 0: dial the outside line
    r.press(OK, 30)
    kb = r.read('kb_work', 76)
    expect(struct.unpack_from('<i', kb, 8)[0] == 7, 'no number entry (kind %d)' % struct.unpack_from('<i', kb, 8)[0])
    type_on_keyboard(r, KEY_NINE, (DOWN, DOWN, DOWN, RIGHT, RIGHT, RIGHT))
    type_on_keyboard(r, KEY_END, (DOWN, RIGHT, RIGHT, RIGHT))
    r.press(0, 20)
    expect(r.read('tmp_outside_number', 5) == b'9\0\0\0\0', 'typed %r' % r.read('tmp_outside_number', 5))
    expect(network_record(r)[2:4] == b'\x01\x01', 'the entry did not return to the item list')
    r.press(DOWN, 10)                       # the done item
    r.press(OK, 0)
    loads = r.sys(7)[6]
    until(r, lambda: r.read('dcon_tk_w', 2) == b'\x01\x01', 400, 'the connection task')
    expect(r.read('GAISENTelNo', 5) == b'9\0\0\0\0', 'GAISENTelNo %r' % r.read('GAISENTelNo', 5))
    expect(r.read('outline_flag', 1) == b'\x01', 'outline_flag %r' % r.read('outline_flag', 1))
    expect(r.sys(7)[6] == loads, 'the network file was loaded again')
    saved = open(os.path.join(r.work, 'network-save', 'network.sav'), 'rb').read()
    expect(saved[3520:3527] == b'\x00\x019\0\0\0\0', "network.sav's dial settings %r" % saved[3520:3527])


def recognition(r):
    """The modem module's refusal stays in its message window for 212 frames; then the select menu."""
    until(r, lambda: network_record(r)[2:4] == b'\x02\x01', 200, 'the recognition window')
    window = shot(r, 'recognition.ppm', 120)
    until(r, lambda: r.read('dcon_tk_w', 2) == b'\x01\x02', 400, 'the select menu')
    menu = shot(r, 'select_menu.ppm', 40)
    expect(window >= 4 and menu >= 4, 'the recognition window (%d colours) or the select menu (%d) is not drawn'
           % (window, menu))
    expect(differing(os.path.join(r.work, 'recognition.ppm'), os.path.join(r.work, 'select_menu.ppm'), 8) > 0.01,
           'the recognition window and the select menu look the same')


def question_yes(r, what):
    """A yes/no dialog of the select menu's record: once it takes input, up and decide."""
    r.wait(lambda: r.read('dcon_free_w', 2) == b'\x02\x02', 100, what)
    r.press(0, 4)
    r.press(UP, 8)
    r.press(OK, 4)


def connect_error(r):
    """A registered user: yes in dialog 39, the data load and the terms accepted with yes in dialog
    27; the connect screen finds no connection service and shows its error box until decide."""
    r.wait(lambda: r.read('dcon_free_w', 2) == b'\x01\x00', 120, 'the select menu taking input')
    r.press(DOWN, 8)
    r.press(OK, 0)
    question_yes(r, 'dialog 39')
    r.wait(lambda: r.read('dcon_tk_w', 2) == b'\x01\x04' and r.read('dcon_free_w', 2) == b'\x01\x00', 300,
           'the terms')
    expect(r.read('dcon_free_w', 14)[13] == 1, 'the terms do not start on decline')
    r.press(LEFT, 8)
    r.press(OK, 0)
    question_yes(r, 'dialog 27')
    r.wait(lambda: r.read('dcon_tk_w', 6)[1] == 5 and r.read('dcon_tk_w', 6)[4] == 4, 200, 'the connect error')
    task = r.read('dcon_tk_w', 11)
    expect(task[10] == 255, 'the connect error shows dialog %d, not the no-service box' % task[10])
    box = shot(r, 'connect_error.ppm', 20)
    expect(box >= 4, 'the error box shot has %d colours' % box)
    expect(differing(os.path.join(r.work, 'connect_error.ppm'), os.path.join(r.work, 'select_menu.ppm'), 8) > 0.01,
           'the error box looks like the select menu')
    r.wait(lambda: struct.unpack_from('<h', r.read('dcon_tk_w', 10), 8)[0] > 70, 200, 'the error box taking input')
    r.press(OK, 0)
    r.wait(lambda: r.read('dcon_tk_w', 2) == b'\x01\x02', 100, 'the select menu after the error')


def select_menu_back(r):
    """Back moves the select menu to its last item; deciding there restarts the network mode."""
    r.wait(lambda: r.read('dcon_free_w', 2) == b'\x01\x00', 120, 'the select menu taking input')
    r.press(BACK, 4)
    expect(r.read('dcon_free_w', 11)[10] == 5, 'back left the select menu on item %d' % r.read('dcon_free_w', 11)[10])
    r.press(OK, 0)
    r.wait(lambda: r.sys(5)[3] == 1, 300, 'the network menu again')


def leave(r):
    r.press(CIRCLE)
    expect(r.sys(8)[7] == 2, 'cancel left choice %d' % r.sys(8)[7])
    r.press(CROSS, 0)
    r.wait(lambda: r.sys(2) == bytes([MODE_SELECT, 1]) or r.sys(2) == bytes([MODE_SELECT, MODE_LIST]), 200,
           'the way back to the mode select')
    r.wait(lambda: r.sys(2) == bytes([MODE_SELECT, MODE_LIST]), 400, 'the mode list again')
    # The mode select's set-up starts on the first entry of its list.
    expect(r.sys(71)[70] == 0, 'the mode list is on entry %d, not 0' % r.sys(71)[70])


def play(game, image, sym, work):
    r = Run(game, image, work, sym)
    try:
        enter(r)
        network_menu(r)
        menu = shot(r, 'network_menu.ppm', 20)
        expect(menu >= 4, 'the network menu shot has %d colours' % menu)
        modem_settings(r)
        recognition(r)
        connect_error(r)
        select_menu_back(r)
        network_menu(r)
        leave(r)
    finally:
        out = r.g.end()
    expect('trap' not in out.lower(), 'the run trapped')
    holes = OWN.findall(out)
    expect(not holes, 'holes of the network mode: %s' % sorted(set(holes)))
    for line in ('[refused] modem_module_initialize', 'hole modem_connect\n', '[net] no connection service'):
        expect(out.count(line) == 1, '%r printed %d times' % (line.strip(), out.count(line)))


EXTENDED_LIST = 13  # option_init_tbl's byte for the extended mode list
PACK = 'normal-mode-list'


def normal_list_pack(folder, sym):
    fighter_round_disc.patch_pack(folder, PACK, 'Normal mode list', [(sym['option_init_tbl'] + EXTENDED_LIST, bytes([0]))])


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
