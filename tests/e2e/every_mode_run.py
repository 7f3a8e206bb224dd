#!/usr/bin/env python3
"""Every mode of the mode select entered and left over the pad pipe, on the synthetic disc in file
flow.

    every_mode_run.py GAME IMAGE MAP WORKDIR WALK     MAP: the build's data-symbol map
                                                      WALK: menus or network

menus: one boot with a pack whose data patch starts the options on the extended mode list
(entries 0-4 and 6-8; the disc's own normal list has no groove edit or colour edit). In turn: the
arcade, survival and versus entries reach the select screen, and training its easy select; each
is shot and left by the soft reset (SELECT held with START), whose attract cycle
and title lead back to the mode select. The groove edit's main menu is shot and left by its exit;
the colour edit's character choice, its menu and the extras are shot and the menu's exit leads
back. Replay mode with no replay saved shows its file list and is left by cancel. The options
open every page of the list the disc offers (game, buttons, sound, display adjust, VIDEO, the save
reset, the records with a ranking view), shoot each and leave it, then EXIT. Every mode's shot
holds more than one colour and differs from the mode select's.

network: one boot on the disc's own options, which start on the normal list, where the network
mode is entry 5: the network menu (a shot), its connect choice, the network file's
no-file question answered yes and the card screen that makes the file (a shot), the modem's
recognition refused (a shot of its message window), the select menu's back item and the network
menu's leave choice back to the mode list.

Each walk ends back on the mode list and its boot reports no trap and no hole, but for the
network mode's calls of services the game lacks for good (ABSENT).
"""
import collections
import os
import re
import struct
import sys

import groove_edit_run
import network_mode_run
import replay_mode_run
from main_road_run import Game, CROSS, START, differing, kept_shot
from mode_list_pack import extended_list
from pad_pipe_run import expect
from soft_reset_run import SELECT, Road, main_road_press

UP, DOWN, LEFT, RIGHT, CIRCLE = 0x10, 0x40, 0x80, 0x20, 0x2000
MODE_SELECT, MODE_LIST, MODE_MAIN = 3, 3, 7
SHOT_EVERY = 8
DRAWN_PIXELS = 200       # a shot's least count of pixels off its background (a line of text)
COLOUR_MENU = 4          # the colour edit's menu step (Sys +4)
COLOUR_EXIT = 7          # its exit item
EXTRAS = 2               # the palette item's sub-step while the extras run (Sys +6)
REPLAY_LIST = 7          # the replay file screen's list step (Sys +4)
# The pages of the options list in the list's order (the extra page stays locked on the disc):
# game, buttons, sound, display adjust, VIDEO, the save reset, the records; then EXIT.
OPTION_PAGES = (0, 1, 2, 3, 8, 4, 5)
RECORDS, RECORDS_MENU, RANKING_VIEW = 5, 4, 8
OPTIONS_EXIT = 7
FILE_QUESTION, NO_FILE_QUESTION = 22, 32  # the network file's questions (Sys +6)
FILE_LOAD = 25           # and its load through the card screen
CARD_SCREEN = 3          # the card screen's step taking input (Sys +16)
CONNECT, MODEM_SETTINGS = 0, 1  # the network menu's choices
MODEM_LIST = b'\x01\x01'  # network_work +2/+3 while the modem settings' item list takes input
HOLE = re.compile(r'^\[boot\] frame \d+ hole (\S+)', re.M)
# What the network mode reaches of services the game lacks for good: the console's keyboard driver
# and reader, and the lobby service's list of refused users. They report themselves by design.
ABSENT = {'network': {'usbkbdm_init_0036ABF0', 'getPS2KbData', 'tk_blacklist_init'}, 'menus': set()}


class Walk:
    """Shots and the chosen mode over a run's game and road."""

    def shot(self, name, settle=2):
        """The first shot SETTLE frames on, kept as NAME.ppm: its pixels."""
        return kept_shot(self.g, self.work, lambda: self.road.step(0), self.shots, settle, name + '.ppm')

    def mode(self):
        return self.sys(71)[70]


class Run(Walk, groove_edit_run.Run):
    """The groove edit run's pad and memory helpers over a game of this walk's own, with a shot
    every SHOT_EVERY frames (all but the kept ones removed as the walk goes)."""

    def __init__(self, game, image, work, sym, frames):
        self.sym, self.work = sym, work
        self.shots = tuple(range(SHOT_EVERY, frames, SHOT_EVERY))
        env, packs = extended_list(work, sym)
        self.g = Game(game, image, work, 'modes', frames, shots=self.shots, extra_env=env, packs=packs)
        self.road = Road(self.g, sym)


class NetworkRun(Walk, network_mode_run.Run):
    """The network mode run's game on the disc's own options, and its shots."""
    shots = network_mode_run.SHOTS


def at_mode_list(r):
    return r.sys(2) == bytes([MODE_SELECT, MODE_LIST])


def to_mode_list(r, limit, what):
    """The main road's presses (START through the attract cycle and the title) until the mode
    select takes input on its list."""
    r.road.scene = None
    r.road.until(lambda: at_mode_list(r), limit, what, lambda road: 0 if road.scene == 'mode select'
                 else main_road_press(road))
    for _ in range(20):
        r.road.step(0)


def choose(r, entry):
    """Down through the list until the cursor is on ENTRY."""
    for _ in range(12):
        if r.mode() == entry:
            return
        r.press(DOWN)
    expect(r.mode() == entry, 'the mode select never reached entry %d (on %d)' % (entry, r.mode()))


def drawn(r, name, settle, reference):
    """A shot of the mode's first screen: more than one colour, DRAWN_PIXELS or more of them not the
    background (the most common colour), and not the REFERENCE shot."""
    counts = collections.Counter(r.shot(name, settle))
    shown = sum(counts.values()) - counts.most_common(1)[0][1]
    expect(len(counts) > 1 and shown >= DRAWN_PIXELS, 'the %s shot has %d colours, %d pixels off the background'
           % (name, len(counts), shown))
    if reference:
        expect(differing(os.path.join(r.work, name + '.ppm'), os.path.join(r.work, reference + '.ppm'), 8) > 0.01,
               'the %s shot looks like the %s shot' % (name, reference))


def soft_reset(r):
    """SELECT held with START: the attract cycle, then the title's start presses to the mode list."""
    r.road.step(SELECT)
    r.road.step(SELECT | START)
    r.wait(lambda: r.sys(1)[0] == 1, 60, 'the attract cycle after the soft reset')
    to_mode_list(r, 1500, 'the mode list after the soft reset')


def fight_mode(r, entry, name, confirms):
    """A fight entry: CONFIRMS presses (the entry, its play style) hand over to the game, whose
    select screen is shot as it first draws; the soft reset leaves."""
    choose(r, entry)
    for _ in range(confirms - 1):
        r.press(CROSS, 40)
    r.press(CROSS, 0)
    r.wait(lambda: r.sys(3) == bytes([2, 1, 1]), 300, 'the select screen of %s' % name)
    expect(r.mode() == entry, '%s started game mode %d' % (name, r.mode()))
    drawn(r, name, 40, 'mode_select')
    soft_reset(r)


def groove_edit(r):
    """The main menu, shot; up to its exit and confirm."""
    choose(r, 4)
    r.press(CROSS, 40)      # the window takes input after 30 frames
    r.press(CROSS, 0)
    r.wait(lambda: r.scene() == (1, 2), 400, 'the groove edit main menu')
    drawn(r, 'groove_edit', 30, 'mode_select')
    r.press(UP)
    expect(r.sys(6)[5] == 3, 'the menu cursor is not on exit')
    r.press(CROSS, 0)
    r.wait(lambda: at_mode_list(r), 400, 'the mode list after the groove edit')


def colour_edit(r):
    """The character choice (the easy select), the menu and the extras, each shot; cancel puts the
    menu's cursor on exit, and confirm leaves."""
    choose(r, 6)
    for n in range(400):
        if struct.unpack_from('<h', r.sys(14), 12)[0] == 1:
            break
        r.road.step(CROSS if n % 40 == 0 else 0)
    expect(struct.unpack_from('<h', r.sys(14), 12)[0] == 1, 'the colour edit never ran (Sys %s)' % r.sys(14).hex())
    expect(r.sys(5)[4] == 0, 'the colour edit left its character choice early')
    drawn(r, 'colour_choice', 30, 'mode_select')
    for n in range(1200):
        if r.sys(5)[4] == COLOUR_MENU:
            break
        r.road.step(CROSS if n % 20 == 0 else 0)
    expect(r.sys(5)[4] == COLOUR_MENU, 'the character choice never handed over to the menu')
    drawn(r, 'colour_menu', 30, 'colour_choice')
    r.press(CROSS)          # the palette item
    r.press(START)
    expect(r.sys(7)[6] == EXTRAS, 'START did not open the extras (Sys +6 = %d)' % r.sys(7)[6])
    drawn(r, 'extras', 10, None)
    r.press(START)
    expect(r.sys(7)[6] != EXTRAS, 'START did not leave the extras')
    r.press(CIRCLE)         # the palette item back to the menu
    r.wait(lambda: r.sys(6)[5] == 0, 60, 'the colour edit menu again')
    r.press(CIRCLE)
    expect(r.read('color_edit_work', 3)[2] == COLOUR_EXIT, 'cancel left the menu on item %d'
           % r.read('color_edit_work', 3)[2])
    r.press(CROSS, 0)
    r.wait(lambda: at_mode_list(r), 400, 'the mode list after the colour edit')


def replay(r):
    """The file list of the replay saved before the boot, shot; cancel leaves."""
    choose(r, 7)
    r.press(CROSS, 0)
    r.wait(lambda: r.sys(5)[4] == REPLAY_LIST, 300, 'the replay list')
    drawn(r, 'replay', 35, 'mode_select')
    r.press(CIRCLE, 0)
    r.wait(lambda: at_mode_list(r), 300, 'the mode list after replay mode')


def options_step(r):
    """Sys +3 (the options step), +4 (the list's step), +5 (the page), +6 (the page's step)."""
    return tuple(r.sys(7)[3:7])


def option_page(r, page, leave):
    """Down the list to PAGE, open it, shoot it once it takes input and leave it by LEAVE."""
    for _ in range(10):
        if options_step(r)[2] == page:
            break
        r.press(DOWN)
    expect(options_step(r)[2] == page, 'the options list never reached page %d' % page)
    r.press(CROSS, 0)
    r.wait(lambda: options_step(r)[0] == 2, 100, 'options page %d' % page)
    r.wait(lambda: options_step(r)[3] >= 3, 200, 'options page %d taking input' % page)
    drawn(r, 'options_page_%d' % page, 30, 'options_list')
    leave(r)
    r.wait(lambda: options_step(r)[:2] == (1, 3), 200, 'the options list after page %d' % page)
    r.road.step(0)


def cancel_then_confirm(r):
    r.press(CIRCLE)
    r.press(CROSS, 0)


def records_leave(r):
    """A ranking view of the records' first row, shot; back to the records' menu and out."""
    r.wait(lambda: options_step(r)[3] == RECORDS_MENU, 60, "the records' menu")
    r.press(CROSS, 0)
    r.wait(lambda: options_step(r)[3] == RANKING_VIEW, 120, 'the ranking view')
    drawn(r, 'ranking', 10, 'options_page_5')
    r.press(CIRCLE, 0)
    r.wait(lambda: options_step(r)[3] == RECORDS_MENU, 120, "the records' menu again")
    cancel_then_confirm(r)


def options(r):
    choose(r, 8)
    r.press(CROSS, 0)
    r.wait(lambda: options_step(r)[:2] == (1, 3), 300, 'the options list taking input')
    drawn(r, 'options_list', 2, 'mode_select')
    for page in OPTION_PAGES:
        option_page(r, page, records_leave if page == RECORDS else cancel_then_confirm)
    for _ in range(10):
        if options_step(r)[2] == OPTIONS_EXIT:
            break
        r.press(DOWN)
    r.press(CROSS, 0)
    r.wait(lambda: at_mode_list(r), 400, 'the mode list after the options')


def network(r):
    """The network menu (shot); its modem settings, where the network file's no-file question
    answered yes opens the card screen that makes the file (shot) and cancel on the settings'
    list (shot) goes back; its connect choice, whose connection task has the modem recognition
    refused (the message window shot); the select menu's back item to the network menu and its
    leave choice."""
    network_mode_run.enter(r)
    network_mode_run.network_menu(r)
    drawn(r, 'network_menu', 20, None)
    r.press(DOWN, 14)
    expect(r.sys(8)[7] == MODEM_SETTINGS, 'the network menu is on choice %d, not the modem settings' % r.sys(8)[7])
    r.press(CROSS, 30)
    r.wait(lambda: r.sys(7)[6] == NO_FILE_QUESTION, 400, "the network file's no-file question")
    r.press(UP, 10)
    r.press(CIRCLE, 10)
    r.wait(lambda: r.card_step() == CARD_SCREEN, 300, 'the card screen')
    drawn(r, 'card_screen', 30, 'network_menu')
    r.press(CROSS, 0)
    network_mode_run.until(r, lambda: network_mode_run.network_record(r)[2:4] == MODEM_LIST, 400,
                           'the modem settings list', CROSS, 20)
    expect(os.path.exists(os.path.join(r.work, 'network-save', 'network.sav')), 'the card screen made no network.sav')
    drawn(r, 'modem_settings', 20, 'card_screen')
    r.press(CROSS, 0)
    r.wait(lambda: r.sys(5)[3] == 1, 100, 'the network menu after the modem settings')
    r.press(0, 20)
    r.press(UP, 14)
    expect(r.sys(8)[7] == CONNECT, 'the network menu is on choice %d, not connect' % r.sys(8)[7])
    r.press(CROSS, 0)
    # The file is there now: its question's first choice loads it.
    r.wait(lambda: r.sys(7)[6] == FILE_QUESTION, 400, "the network file's load question")
    r.press(0, 10)
    r.press(CIRCLE, 0)
    r.wait(lambda: r.card_step() == CARD_SCREEN, 300, 'the card screen loading the file')
    r.press(0, 30)
    network_mode_run.until(r, lambda: r.sys(7)[6] != FILE_LOAD, 400, 'the network file loaded', CROSS, 20)
    expect(r.read('memory_card_use_flag', 1) == b'\x01', 'the network file is not in use')
    network_mode_run.recognition(r)
    network_mode_run.select_menu_back(r)
    network_mode_run.network_menu(r)
    network_mode_run.leave(r)


def menus(r):
    to_mode_list(r, 2500, 'the mode list')
    drawn(r, 'mode_select', 2, None)
    fight_mode(r, 0, 'arcade', 2)         # the entry and its play style
    fight_mode(r, 1, 'survival', 2)
    fight_mode(r, 2, 'versus', 2)
    fight_mode(r, 3, 'training', 1)
    groove_edit(r)
    colour_edit(r)
    replay(r)
    options(r)


WALKS = {'menus': (menus, 9000), 'network': (network, None)}


def play(game, image, sym, work, walk):
    steps, frames = WALKS[walk]
    if walk == 'menus':
        # A replay for the replay mode's list, as the replay record lays one out.
        os.makedirs(os.path.join(work, 'modes-save'))
        with open(os.path.join(work, 'modes-save', 'replay3.sav'), 'wb') as f:
            f.write(replay_mode_run.replay_record())
        r = Run(game, image, work, sym, frames)
    else:
        r = NetworkRun(game, image, work, sym)
    try:
        steps(r)
    finally:
        out = r.g.end()
    expect('trap' not in out.lower(), 'the run trapped')
    holes = sorted(set(HOLE.findall(out)) - ABSENT[walk])
    expect(not holes, 'holes: %s' % holes)


def main():
    walk = sys.argv.pop() if len(sys.argv) == 6 else None
    if walk not in WALKS:
        sys.stderr.write(__doc__)
        return 2
    return replay_mode_run.run_cases([lambda game, image, sym, work: play(game, image, sym, work, walk)], __doc__)


if __name__ == '__main__':
    sys.exit(main())
