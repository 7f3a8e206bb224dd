#!/usr/bin/env python3
"""The easy select in the whole program on the synthetic disc, driven over the pad pipe: start
presses to the mode select, three steps down to training and a confirm; then SYSTEM_WORK +296 is
set and SelectWork +31 holds game mode 3's type byte read from esel_mode_tbl in memory; list 5
holds one item per easy_sel_tbl record before its end mark (less the covers of selectable
characters, which leave at once) with kind bytes 0-25 only; a confirm every 40 frames on player
1's pad walks side 0's step index through the list to its end step, the training change
marks side 1 in and moves its step index to 1; nothing of the easy select is a hole.

    easy_select_run.py GAME IMAGE SYMBOL_MAP WORKDIR
"""
import struct
import sys

from mode_models_run import run
from pad_pipe_run import expect

CROSS, DOWN = 0x4000, 0x40
TRAINING = 3
ROUTINES = ('esel_', 'easy_sel', 'EasySelect', 'ratio_', 'cursor_id_003D71D0', 'anon_1563', 'anon_2360',
            'anon_1576', 'shot_o', 'shot_n', 'op_item_flash', 'arrow_flash_move2', 'stg_mdlmove_calc',
            'dead_check', 'dm09_sp_calc_us')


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
    works = [w for _, w in g.works(5)]
    moves = {}
    for w in works:
        moves.setdefault(struct.unpack_from('<I', w, 16)[0], []).append(w)
    items = max(moves.values(), key=len)
    expect(len(items) == len(staying), '%d items for %d records' % (len(items), len(staying)))
    expect(all(w[32] <= 25 for w in items), 'kind bytes %s' % sorted({w[32] for w in items}))
    expect(sorted({w[32] for w in items}) == sorted({r[1] for r in staying}), 'kinds of the items')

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


if __name__ == '__main__':
    sys.exit(run(check, ROUTINES, 'the easy select', unresolved=True))
