#!/usr/bin/env python3
"""The roster in fights: for each fighter of FIRST-LAST in turn, one boot of the synthetic disc
with the fighter round's gameplay pack (tests/e2e/fighter_round_disc.py), in which the fighter is
the arcade's first opponent and its CPU does the moves that throw its shells and make its effects
over and over (the special and super words of its rows in fighter_round_run.py, with their frame
marks and data patches, and specials 0-2 for a fighter without a shell row), against player 1's
fixed fighter, who stands.

    roster_rounds_run.py GAME IMAGE MAP WORKDIR FIRST LAST [--fight-frames N]

Each match plays FIGHT_FRAMES frames of its first fight. Every few frames the run reads whether
the CPU is in a special or a super (player record +6 = 7 or 8), the CPU's shown shells in the
hit-check chain and its works in the effect lists. Each match must start one of its moves, a
fighter with shell rows must show a shell, and no boot may trap or report a hole other than the
one the pack's opponent pool makes by design ("make_enemy_tbl_sub: no distinct opponent"). A
line per fighter gives what its match showed, and the wall time of the whole run.
"""
import argparse
import os
import re
import shutil
import sys
import time

import fighter_round_disc
import fighter_round_run as rows
from fighter_round_run import CPU_SIDE, PLW_SIZE, WORK_COUNT, cpu_shells, special, symbol_sizes, u32
from main_road_run import Game, press_for, scene_name
from pad_pipe_run import Failure, expect

FIGHT_FRAMES = 700
EVERY = 4                     # frames between two looks at the CPU's move and shells
EFFECTS_EVERY = 16            # and at its effect works (a read a work)
EFFECT_LISTS = (0, 3)         # the work lists of attached objects and character effects
MOVE_MODES = (7, 8)           # player record +6: a special, a super
PLW_MODE = 6
HOLE = re.compile(r'^\[boot\] frame \d+ hole (.+)$', re.M)
POOL_HOLE = 'make_enemy_tbl_sub: no distinct opponent'
SHELL_WATCHES = ('shell', 'clear')
DEFAULT_WORDS = [special(0), special(1), special(2)]


def fighter_moves(c):
    """The words the CPU of C runs in turn (its rows', then specials 0-2 unless it throws a shell
    of a row by itself: more moves would leave that one too few turns), the data patches, the
    frame marks of C and of player 1's fighter its rows need; whether a row of C watches a shell
    that the CPU throws by itself (not one that answers player 1's presses)."""
    words, patches, marks, shells = [], [], {}, False
    others = {}
    # The shell rows' words first: the script's first move is the one the fight surely reaches.
    for name in sorted(rows.ROWS, key=lambda n: (rows.ROWS[n]['watch'] not in SHELL_WATCHES, n)):
        row = rows.ROWS[name]
        if row['fighter'] != c or row['watch'] not in SHELL_WATCHES + ('object', 'resident'):
            continue
        shells = shells or (row['watch'] in SHELL_WATCHES and 'presses' not in row)
        words += [w for w in row['words'] if w not in words]
        patches += [p for p in row.get('patches', ()) if p not in patches]
        for held, frames in [(marks, row.get('marks', {}))] + [(others.setdefault(k, {}), v) for k, v in
                                                                row.get('player_marks', {}).items()]:
            for key, cells in frames.items():
                for i, extra in cells.items():
                    held.setdefault(key, {}).setdefault(i, {}).update(extra)
    if not shells:
        words += [w for w in DEFAULT_WORDS if w not in words]
    return words, patches, marks, others, shells


def cpu_effects(g, sym):
    """The shown works of the effect lists whose owner (+24) is the CPU's player record."""
    owner = g.players + CPU_SIDE * PLW_SIZE
    n = 0
    for lst in EFFECT_LISTS:
        at = u32(g.read(sym['Work_chain_top'] + 4 * lst, 4), 0)
        for _ in range(WORK_COUNT):
            if at == 0:
                break
            w = g.read(at, 28)
            n += u32(w, 24) == owner and w[2] != 0
            at = u32(w, 12)
    return n


def match(game, image, sizes, sym, work, c, fight_frames):
    """One boot: the arcade road into the first fight against C, FIGHT_FRAMES frames of it with
    player 1 standing. Returns (frames in a move, frames with a shell shown, the most effect
    works at once, the run's output)."""
    words, patches, marks, others, _ = fighter_moves(c)
    plugins = os.path.join(work, 'plugins')
    shutil.rmtree(plugins, ignore_errors=True)
    fighter_round_disc.pack(plugins, sizes, c, words, patches, marks, others)
    tag = 'fighter_%02x' % c
    g = Game(game, image, work, tag, 4000, extra_env={'PORT_PLUGIN_DIR': plugins}, packs=[fighter_round_disc.PACK])
    scene, since, fights, fought = None, 0, 0, 0
    moving = shown = effects = 0
    try:
        while fought < fight_frames:
            name = scene_name(g.read(g.sys, 4))
            if name != scene:
                scene, since = name, g.frame
                fights += name == 'fight'
            if scene == 'fight' and fights == 1:
                fought += 1
                if fought % EVERY == 0:
                    cpu = g.read(g.players + CPU_SIDE * PLW_SIZE, 8)
                    moving += cpu[PLW_MODE] in MOVE_MODES
                    shown += any(True for _ in cpu_shells(g, sym))
                if fought % EFFECTS_EVERY == 0:
                    effects = max(effects, cpu_effects(g, sym))
                g.play(0)
            else:
                expect(fights <= 1, 'the first fight against 0x%02x ended before %d frames' % (c, fight_frames))
                g.play(press_for(scene, g.frame, since, fights, stand_from=1))
    except EOFError:
        pass
    out = g.end()
    expect(fought >= fight_frames, 'the boot against 0x%02x ended after %d fight frames' % (c, fought))
    for end in ('.log', '.hash'):
        if os.path.exists(os.path.join(work, tag + end)):
            os.remove(os.path.join(work, tag + end))
    return moving, shown, effects, out


def main():
    ap = argparse.ArgumentParser()
    for path in ('game', 'image', 'map', 'work'):
        ap.add_argument(path)
    ap.add_argument('first', type=lambda s: int(s, 0))
    ap.add_argument('last', type=lambda s: int(s, 0))
    ap.add_argument('--fight-frames', type=int, default=FIGHT_FRAMES)
    a = ap.parse_args()
    a.game, a.image, a.map, a.work = (os.path.abspath(p) for p in (a.game, a.image, a.map, a.work))
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    sizes = symbol_sizes(a.map)
    sym = {name: at for name, (at, _) in sizes.items()}
    started = time.monotonic()
    faults = []
    for c in range(a.first, a.last + 1):
        try:
            moving, shown, effects, out = match(a.game, a.image, sizes, sym, a.work, c, a.fight_frames)
        except (Failure, EOFError) as e:
            faults.append('0x%02x: %s' % (c, e if isinstance(e, Failure) else 'the game ended early'))
            continue
        holes = sorted({h for h in HOLE.findall(out) if h != POOL_HOLE})
        shells = fighter_moves(c)[4]
        print('fighter 0x%02x: %d of %d looks in a move, %d with a shell shown, at most %d effect works; '
              'holes %s' % (c, moving, a.fight_frames // EVERY, shown, effects, holes or 'none'))
        if 'trap' in out.lower():
            faults.append('0x%02x trapped' % c)
        if holes:
            faults.append('0x%02x reached %s' % (c, ', '.join(holes)))
        if not moving:
            faults.append('0x%02x never started a move' % c)
        if shells and not shown:
            faults.append('0x%02x showed no shell' % c)
    print('%d matches in %.0f s' % (a.last - a.first + 1, time.monotonic() - started))
    print('FAIL %s' % '; '.join(faults) if faults else 'ok')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
