#!/usr/bin/env python3
"""The network mode from the mode select and back, over the pad pipe on the synthetic disc in file
flow.

    network_mode_run.py GAME IMAGE MAP WORKDIR     MAP: the build's data-symbol map

The synthetic disc's options start on the normal mode list, where the network mode follows entry
3; the road runs on the disc as it is, with no pack.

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

    network_mode_run.py GAME IMAGE MAP WORKDIR ROAD

takes one of the select menu's own roads after step 4 instead of steps 5 and 6 (then back to the
mode list as in step 6):
- new-user: yes in dialog 39 opens the user information form; its fields filled through text
  entries (number1 "0123", text1, age 7, code7 "123", text3), page 0 shot with its pictures, the
  next page, a mail address, register and yes in dialog 2; user_prof holds what was typed, and the
  data load and the terms follow as for a registered user.
- messages: the balloon grid (a shot), message 0 typed with a word of the forbidden list, done;
  the masked message is in SerifuWork and in system.sav's bytes 4920-4935, read from the file.
- rules: the index (a shot) whose cursor stops at section 15, a section of three pages opened and
  paged, back to the index and back again, which closes the screen with a 40-frame fade.
"""
import os
import re
import shutil
import struct
import sys

import fighter_round_disc  # noqa: F401  (puts tools/ on the path for the two below)
import groove_edit_run
import make_save_data
import make_text_input_data
from main_road_run import Game, CROSS, differing, read_ppm, shot_colours
from pad_pipe_run import Failure, expect
from hole_lines import index_holes  # noqa: E402
from soft_reset_run import Road, symbols, main_road_press

UP, DOWN, LEFT, RIGHT, CIRCLE = 0x10, 0x40, 0x80, 0x20, 0x2000
OK, BACK = CIRCLE, CROSS    # the network screens decide on circle; the card screen on cross
MODE_SELECT, MODE_LIST, MODE_MAIN = 3, 3, 7
NETWORK_ENTRY = 5
ITEM_NEW_USER, ITEM_REGISTERED, ITEM_RULES, ITEM_MESSAGES = 0, 1, 2, 4
SHOTS = tuple(range(600, 6000, 8))    # kept where the road needs one, the others removed
# The software keyboard of the number entry (page 3, half width): its cells, 16 a row below the
# six function keys and the four tabs.
KEY_NINE, KEY_END = 51, 70
OWN = re.compile(r'^\[boot\] frame \d+ hole (NetworkModeMain|network_mode0\d|dcon_\w+|Dcon_Work_Init|'
                 r'net_screen_reset|net_char_load|network_\w+|netSetMenu_NetworkMode|new_connect|'
                 r'continue_connect|rules_and_regulation|change_connect|go_kiyaku|'
                 r'modem_setting|ret_lobby_init|Set_DirectModemError|rival_answer_wait|'
                 r'network_mode_jmp\S*|net_jmp_tbl\S*|netEnter_UserInfomarion|entry_\w+|Check_\w+|str2money|'
                 r'mess_setting|nwSetMenu_\w+|nwSetChar_\w+|net_time_\w+|set_rest_time)$', re.M)


class Run(groove_edit_run.Run):
    """The groove edit run's pad and memory helpers over a game of this run's own."""

    def __init__(self, game, image, work, sym):
        self.sym = sym
        self.work = work
        self.g = Game(game, image, work, 'network', 9000, shots=SHOTS, extra_env={'PORT_SAVE_FLOW': 'file'})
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


def select_item(r, item):
    """Down to ITEM of the select menu and decide."""
    r.wait(lambda: r.read('dcon_free_w', 2) == b'\x01\x00', 120, 'the select menu taking input')
    for _ in range(item):
        r.press(DOWN, 8)
    expect(r.read('dcon_free_w', 11)[10] == item, 'the select menu is on item %d, not %d'
           % (r.read('dcon_free_w', 11)[10], item))
    r.press(OK, 0)


def connect_error(r):
    """A registered user: yes in dialog 39, the data load and the terms accepted with yes in dialog
    27; the connect screen finds no connection service and shows its error box until decide."""
    select_item(r, ITEM_REGISTERED)
    question_yes(r, 'dialog 39')
    terms_and_error(r)


def terms_and_error(r):
    """The data load and the terms accepted with yes in dialog 27; the connect screen's error box
    until decide brings the select menu back."""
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


# The software keyboard: its keys' neighbours by lever (left, right, up, down), the tab of the
# full-width alphanumeric page and the half-width key; a character key is 10 on from
# the character's place on its page.
KEY_MOVES = (LEFT, RIGHT, UP, DOWN)
KEY_TAB_ALPHANUMERIC, KEY_HALF = 2, 71
KEY_BEFORE_CHARACTERS = 10


def key_of(character, page):
    """The key of CHARACTER on half-width page 2 or 3 (page 2's full-width forms stand at the same
    keys)."""
    return KEY_BEFORE_CHARACTERS + make_text_input_data.HALF_PAGES[page - 2].index(character)


def key_path(neighbours, start, goal):
    """The lever presses from key START to key GOAL over the game's neighbour table."""
    ways, todo = {start: []}, [start]
    for key in todo:
        for d, word in enumerate(KEY_MOVES):
            nxt = neighbours[4 * key + d]
            if nxt < len(neighbours) // 4 and nxt not in ways:
                ways[nxt] = ways[key] + [word]
                todo.append(nxt)
    expect(goal in ways, 'key %d cannot be reached from key %d' % (goal, start))
    return ways[goal]


def press_key(r, key):
    neighbours = r.read('csr_next', 296)
    type_on_keyboard(r, key, key_path(neighbours, keyboard_key(r), key))


def keyboard_mode(r):
    return r.read('kb_work', 72)[71]


def type_text(r, text, page):
    for c in text:
        press_key(r, key_of(c, page))


def end_entry(r):
    """The end key: it commits a composition first, then ends the entry."""
    for _ in range(2):
        press_key(r, KEY_END)
        if struct.unpack_from('<i', r.read('kb_work', 8), 4)[0] != 0:
            return
    expect(False, 'the end key did not end the entry')


# The place tables of tk_eff_set's first argument.
PLACE_TABLES = {0: 'dc20_model_pos_tbl__56', 1: 'dc21_model_pos_tbl__57', 6: 'dc26_model_pos_tbl__61'}


def piece_box(r, table, part, place=None):
    """The screen box of a piece of PART at PLACE (or its place table's): the disc's pieces are
    40 x 24 quads, the network camera about a unit a pixel with y up and the centre at (320, 224)."""
    x, y = place or struct.unpack('<2f', r.g.read(r.sym[PLACE_TABLES[table]] + 12 * part, 8))
    return (320 + x - 20, 224 - y - 12, 320 + x + 20, 224 - y + 12)


def text_box(x, y, characters):
    """The screen box of a line of text drawn at (X, Y), 12 pixels a character."""
    return (x, y - 14, x + 12 * characters, y + 8)


def drawn(path, boxes):
    """For each box the count of its pixels other than the shot's background (its commonest colour)."""
    w, h, px = read_ppm(path)
    counts = {}
    for i in range(0, len(px), 3):
        counts[px[i:i + 3]] = counts.get(px[i:i + 3], 0) + 1
    background = max(counts, key=counts.get)
    found = []
    for box in boxes:
        x0, y0, x1, y1 = (int(round(v)) for v in box)
        found.append(sum(px[3 * (y * w + x):3 * (y * w + x) + 3] != background
                         for y in range(max(0, y0), min(h, y1)) for x in range(max(0, x0), min(w, x1))))
    return found


def form_cursor_to(r, position):
    """The form's cursor moved down (or right, to the register button) to POSITION."""
    for _ in range(12):
        at = network_record(r)[8]
        if at == position:
            return
        r.press(RIGHT if (at, position) == (10, 11) else DOWN if at < position else UP, 8)
    expect(False, 'the form cursor is on %d, not %d' % (network_record(r)[8], position))


def form_field(r, position, typing):
    """Decide on the form's POSITION, type with TYPING() and end the entry."""
    form_cursor_to(r, position)
    r.press(OK, 0)
    until(r, lambda: network_record(r)[3] == 3, 40, 'the text entry of form position %d' % position)
    r.press(0, 8)
    typing()
    end_entry(r)
    until(r, lambda: network_record(r)[3:5] == b'\x00\x01', 40, 'the form after the entry of position %d' % position)


def new_user(r):
    """Yes in dialog 39, the form filled on both pages, register and yes in dialog 2."""
    select_item(r, ITEM_NEW_USER)
    question_yes(r, 'dialog 39')
    until(r, lambda: r.read('dcon_tk_w', 4) == b'\x01\x02\x02\x00' and network_record(r)[2:5] == b'\x01\x00\x01',
          200, 'the user information form')
    r.press(0, 60)                          # the fade-in
    form_field(r, 0, lambda: type_text(r, '0123', 2))
    form_field(r, 1, lambda: (press_key(r, KEY_HALF), type_text(r, 'ken', 3)))
    form_field(r, 2, lambda: type_text(r, '7', 2))
    form_field(r, 3, lambda: type_text(r, '123', 2))
    form_field(r, 4, lambda: (press_key(r, KEY_HALF), type_text(r, 'hello', 3)))
    r.press(0, 20)
    path = os.path.join(r.work, 'user_form.ppm')
    shot(r, 'user_form.ppm', 2)
    # The page's picture (14) and its placed second part (31), then the five fields' texts: the
    # one-digit age one character further right.
    xs = struct.unpack('<12f', r.read('string_x_tbl', 48))
    ys = struct.unpack('<12f', r.read('string_y_tbl', 48))
    texts = [text_box(xs[p] + (12.0 if p == 2 else 0.0), ys[p], n) for p, n in enumerate((4, 3, 1, 3, 5))]
    boxes = drawn(path, [piece_box(r, 0, 14), piece_box(r, 0, 31, (68.77, -0.5))] + texts)
    expect(all(n > 0 for n in boxes), 'the form page 0 lacks pictures or texts: %s' % boxes)
    expect(drawn(path, [text_box(xs[2], ys[2], 1)])[0] == 0, 'the one-digit age is drawn at the two-digit place')
    expect(differing(path, os.path.join(r.work, 'select_menu.ppm'), 8) > 0.01, 'the form looks like the select menu')
    form_cursor_to(r, 5)
    r.press(OK, 0)
    until(r, lambda: network_record(r)[7:9] == b'\x01\x06', 40, 'page 1 of the form')
    form_field(r, 7, lambda: type_text(r, 'a@b.c', 3))
    form_cursor_to(r, 11)
    r.press(OK, 0)
    until(r, lambda: network_record(r)[3:5] == b'\x06\x02', 80, 'dialog 2 taking input')
    r.press(UP, 8)
    expect(network_record(r)[10] == 0, 'dialog 2 is not on yes')
    r.press(OK, 0)
    prof = r.read('user_prof', 652)
    fields = {'number1': prof[0:5], 'mail_address': prof[256:262], 'text1': prof[384:388], 'code7': prof[512:522],
              'text3': prof[522:528], 'age': prof[650:651], 'tmp_age': r.read('tmp_age', 4)}
    expect(fields == {'number1': b'0123\0', 'mail_address': b'a@b.c\0', 'text1': b'ken\0', 'code7': b'123' + bytes(7),
                      'text3': b'hello\0', 'age': b'\x07', 'tmp_age': b'7\0\0\0'}, 'user_prof holds %r' % fields)
    # The register answer ends the form: the 40-frame fade, then the data load and the terms.
    until(r, lambda: r.read('dcon_tk_w', 4)[2:4] == b'\x02\x01', 120, 'the form ending as registered')
    terms_and_error(r)


# A word of the synthetic disc's forbidden list, in full-width letters, and what the filter makes
# of it: a full-width asterisk a character.
FORBIDDEN = 'QZ'
MASKED = b'\x81\x96\x81\x96'
SYSTEM_SAVE_MESSAGES = 4920


def balloon_messages(r):
    """The grid; message 0 emptied and typed with a forbidden word, then done: the masked message
    is stored with the system data through the card screen."""
    select_item(r, ITEM_MESSAGES)
    until(r, lambda: r.read('dcon_tk_w', 5) == b'\x01\x02\x02\x04\x01' and network_record(r)[2:4] == b'\x01\x01',
          200, 'the balloon grid')
    r.press(0, 10)
    path = os.path.join(r.work, 'balloon_grid.ppm')
    shot(r, 'balloon_grid.ppm', 2)
    # The grid cursor (26) on the first cell, and the six messages at their places.
    cell = struct.unpack('<2f', r.read('mess_in_pos_tbl', 8))
    places = struct.unpack('<12f', r.read('net_mess_pos_tbl', 48))
    messages = [r.read('SerifuWork', 96)[16 * m:16 * m + 16].rstrip(b'\0') for m in range(6)]
    expect(all(messages), 'the messages start empty: %r' % messages)
    texts = [text_box(places[2 * m], places[2 * m + 1], len(messages[m])) for m in range(6)]
    boxes = drawn(path, [piece_box(r, 1, 26, cell)] + texts)
    expect(all(n > 0 for n in boxes), 'the balloon grid lacks its cursor or a message: %s' % boxes)
    expect(differing(path, os.path.join(r.work, 'select_menu.ppm'), 8) > 0.01, 'the grid looks like the select menu')
    r.press(OK, 0)
    until(r, lambda: network_record(r)[3] == 3 and r.read('kbd_act_flag', 1) == b'\x01', 60,
          'the text entry of message 0')
    r.press(0, 8)
    for _ in range(18):                     # cancel on the keyboard is backspace: the old text goes
        r.press(BACK, 4)
    expect(r.read('kb_work', 77)[76] == 0, 'message 0 was not emptied')
    press_key(r, KEY_TAB_ALPHANUMERIC)
    expect(keyboard_mode(r) & 7 == 6, 'the keyboard is in mode %d, not the full-width letters' % keyboard_mode(r))
    type_text(r, FORBIDDEN, 2)
    end_entry(r)
    until(r, lambda: network_record(r)[3] == 1, 40, 'the grid after the entry')
    expect(r.read('edit_serifu_work', 18)[:5] == MASKED + b'\0', 'message 0 is %r' % r.read('edit_serifu_work', 18))
    for _ in range(3):
        r.press(DOWN, 8)
    expect(r.read('mess_cur_y', 1) == b'\x03' and r.read('mess_cur_x', 1) == b'\x00', 'the grid cursor is not on done')
    r.press(OK, 0)
    until(r, lambda: r.read('dcon_tk_w', 5)[4] == 3, 200, 'the system data store', CROSS, 20)
    until(r, lambda: r.read('dcon_tk_w', 4) == b'\x01\x02\x01\x00', 600, 'the select menu after the store', CROSS, 20)
    stored = r.read('SerifuWork', 16)
    expect(stored == MASKED + bytes(12), 'SerifuWork holds %r' % stored)
    # The file is sealed and scrambled: the save oracle checks and clears it.
    saved = make_save_data.check(open(os.path.join(r.work, 'network-save', 'system.sav'), 'rb').read())
    expect(saved is not None, 'system.sav does not hold a valid system image')
    expect(saved[SYSTEM_SAVE_MESSAGES:SYSTEM_SAVE_MESSAGES + 16] == stored,
           "system.sav's message 0 is %r" % saved[SYSTEM_SAVE_MESSAGES:SYSTEM_SAVE_MESSAGES + 16])


def rules(r):
    """The index stops at 15; section 14's three pages; back twice closes with a 40-frame fade."""
    select_item(r, ITEM_RULES)
    until(r, lambda: r.read('dcon_tk_w', 4) == b'\x01\x02\x02\x02' and network_record(r)[2:5] == b'\x01\x00\x01',
          200, 'the rules index')
    r.press(0, 60)                          # the fade-in
    for _ in range(20):
        r.press(DOWN, 6)
    expect(network_record(r)[7] == 15, 'the index cursor is on %d, not 15' % network_record(r)[7])
    path = os.path.join(r.work, 'rules_index.ppm')
    shot(r, 'rules_index.ppm', 2)
    # The index picture (2) and its frame (4), in the place table of the rules screen's pieces.
    boxes = drawn(path, [piece_box(r, 6, 2), piece_box(r, 6, 4)])
    expect(all(n > 0 for n in boxes), 'the rules index lacks its pictures: %s' % boxes)
    expect(differing(path, os.path.join(r.work, 'select_menu.ppm'), 8) > 0.01, 'the index looks like the select menu')
    r.press(UP, 6)
    r.press(OK, 0)
    until(r, lambda: network_record(r)[3:5] == b'\x01\x01', 40, 'section 14')
    expect(network_record(r)[8:10] == b'\x03\x00', 'section 14 opened as %r' % network_record(r)[8:10])
    pages = []
    for _ in range(3):
        r.press(DOWN, 6)
        pages.append(network_record(r)[9])
    expect(pages == [1, 2, 2], 'the pages went %s' % pages)
    r.press(BACK, 6)
    expect(network_record(r)[2:5] == b'\x01\x00\x01', 'back left the section as %r' % network_record(r)[2:5])
    r.press(BACK, 0)
    frames = 0
    while network_record(r)[2] == 2:
        r.road.step(0)
        frames += 1
        expect(frames < 100, 'the rules screen never closed')
    expect(abs(frames - 40) <= 2, 'the rules screen closed in %d frames' % frames)
    r.wait(lambda: r.read('dcon_tk_w', 3) == b'\x01\x02\x01', 200, 'the select menu after the rules')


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


ROADS = {'registered': connect_error, 'new-user': new_user, 'messages': balloon_messages, 'rules': rules}


def play(game, image, sym, work, road='registered'):
    r = Run(game, image, work, sym)
    try:
        enter(r)
        network_menu(r)
        menu = shot(r, 'network_menu.ppm', 20)
        expect(menu >= 4, 'the network menu shot has %d colours' % menu)
        modem_settings(r)
        recognition(r)
        ROADS[road](r)
        select_menu_back(r)
        network_menu(r)
        leave(r)
    finally:
        out = r.g.end()
    expect('trap' not in out.lower(), 'the run trapped')
    holes = OWN.findall(out) + index_holes(out)
    expect(not holes, 'holes of the network mode: %s' % sorted(set(holes)))
    connects = 1 if road in ('registered', 'new-user') else 0
    for line, count in (('[refused] modem_module_initialize', 1), ('hole modem_connect\n', connects),
                        ('[net] no connection service', connects)):
        expect(out.count(line) == count, '%r printed %d times' % (line.strip(), out.count(line)))


def main():
    if len(sys.argv) not in (5, 6) or (len(sys.argv) == 6 and sys.argv[5] not in ROADS):
        sys.stderr.write(__doc__)
        return 2
    game, image, sym, work = sys.argv[1], sys.argv[2], symbols(sys.argv[3]), sys.argv[4]
    road = sys.argv[5] if len(sys.argv) == 6 else 'registered'
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        play(game, image, sym, work, road)
    except (Failure, EOFError) as e:
        print('FAIL %s' % (e if isinstance(e, Failure) else 'the game ended early'))
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
