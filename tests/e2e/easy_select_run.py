#!/usr/bin/env python3
"""The easy select in the whole program on the synthetic disc, driven over the pad pipe: start
presses to the mode select, three steps down to training and a confirm; then SYSTEM_WORK +296 is
set and SelectWork +31 holds game mode 3's type byte read from esel_mode_tbl in memory; list 5
holds one item per easy_sel_tbl record before its end mark (less the covers of selectable
characters, which leave at once) with kind bytes 0-25 only; a shot of the board after its fade-in
holds more than one colour (the board's models come from scene load 48, whose stream the run
does not refuse) and every shown item names a model of that set; a confirm every 40 frames on player
1's pad walks side 0's step index through the list to its end step, the training change
marks side 1 in and moves its step index to 1; nothing of the easy select is a hole.

    easy_select_run.py GAME IMAGE SYMBOL_MAP WORKDIR
"""
import struct
import sys

from main_road_run import remove_shots, shot_colours
from mode_models_run import run
from pad_pipe_run import expect

CROSS, DOWN = 0x4000, 0x40
TRAINING = 3
ROUTINES = ('esel_', 'easy_sel', 'EasySelect', 'ratio_', 'cursor_id_003D71D0', 'anon_1563', 'anon_2360',
            'anon_1576', 'shot_o', 'shot_n', 'op_item_flash', 'arrow_flash_move2', 'stg_mdlmove_calc',
            'dead_check', 'dm09_sp_calc_us')
# Shots every SHOT_EVERY frames over the whole road: the board is shot at the first of them a
# fade-in (30 frames) and a little after its items are made, whatever frame that falls on.
SHOT_EVERY = 20
SHOTS = range(SHOT_EVERY, 3000, SHOT_EVERY)
FADE_IN = 30


def board_shot(g):
    """The colours of the first shot after the fade-in that follows this frame, kept as board.ppm;
    the other shots are removed."""
    return shot_colours(g, g.work, lambda: g.play(0), SHOTS, FADE_IN + 5, 'board.ppm')


def board_items(g):
    """The works of list 5 with the move slot most of them share: the items."""
    moves = {}
    for _, w in g.works(5):
        moves.setdefault(struct.unpack_from('<I', w, 16)[0], []).append(w)
    return max(moves.values(), key=len)


def models_named(g, symbols):
    """Every shown item draws from the scene model set, and that set has a tree for its model."""
    record = symbols['model_work'] + 64
    trees = struct.unpack('<i', g.read(record + 24, 4))[0]
    shown = [w for w in board_items(g) if w[2]]
    expect(shown, 'no item is shown')
    expect(all(struct.unpack_from('<I', w, 44)[0] == record for w in shown), 'an item draws from another set')
    named = sorted({struct.unpack_from('<h', w, 136)[0] for w in shown})
    expect(0 <= named[0] and named[-1] < trees, 'items name models %s of a set of %d' % (named, trees))


def check(g, symbols):
    g.to_mode_list()
    for _ in range(3):
        g.play(DOWN)
        g.play(0, 8)
    g.play(CROSS)
    select = symbols['SelectWork']
    for _ in range(400):
        g.play(0)
        s = g.sys_bytes(0, 300)
        if s[2] == 1 and s[3] == 1 and g.read(select, 1)[0] == 2:
            break
    s = g.sys_bytes(0, 300)
    expect(s[70] == TRAINING, 'game mode %d' % s[70])
    expect(s[296] != 0, 'SYSTEM_WORK +296 is 0')
    sw = g.read(select, 32)
    want_type = g.read(symbols['esel_mode_tbl'] + TRAINING, 1)[0]
    expect(sw[0] == 2 and sw[31] == want_type, 'SelectWork %s, type byte %d' % (sw.hex(), want_type))

    table = g.read(symbols['easy_sel_tbl'], 752)
    records = []
    for i in range(188):
        if table[4 * i] & 0x80:
            break
        records.append(table[4 * i:4 * i + 4])
    unlock = struct.unpack('<Q', g.sys_bytes(356, 8))[0]
    staying = [r for r in records if not (r[1] == 0x0e and (unlock >> r[2]) & 1)]
    items = board_items(g)
    expect(len(items) == len(staying), '%d items for %d records' % (len(items), len(staying)))
    expect(all(w[32] <= 25 for w in items), 'kind bytes %s' % sorted({w[32] for w in items}))
    expect(sorted({w[32] for w in items}) == sorted({r[1] for r in staying}), 'kinds of the items')
    colours = board_shot(g)
    expect(colours > 1, 'the shot of the board has %d colour' % colours)
    models_named(g, symbols)

    # Confirms every 40 frames: stage, groove, character (and the end cell), training ratio,
    # then the change to side 1.
    for f in range(1200):
        g.play(CROSS if f % 40 == 39 else 0)
        sw = g.read(select, 32)
        if sw[4] >= 5 and sw[28] == 3:
            break
    sw = g.read(select, 32)
    expect(sw[4] == 5, 'side 0 at step %d' % sw[4])
    expect(sw[28] == 3 and sw[5] >= 1, 'after the change: sides %d, side 1 at step %d' % (sw[28], sw[5]))
    players = symbols['player_work']
    team = g.read(players + 1308, 4)
    expect(team[0] < 48 and team[1] == 255, 'side 0 team %s' % team.hex())
    models_named(g, symbols)
    remove_shots(g.work)


if __name__ == '__main__':
    sys.exit(run(check, ROUTINES, 'the easy select', unresolved=True,
                 extra_env={'PORT_BOOT_SHOTS': ','.join(str(f) for f in SHOTS)}, refused=('Meltw:', 'AR_set_')))
