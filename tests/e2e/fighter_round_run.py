#!/usr/bin/env python3
"""Whole-program rounds against one fighter's move: the arcade road on the synthetic disc with a
gameplay pack (tests/e2e/fighter_round_disc.py) that makes fighter C the first opponent and has
its CPU script do one move over and over, with player 1 standing in the fight.

    fighter_round_run.py GAME IMAGE SYMBOL_MAP WORKDIR ROW [--frames N]

A row (ROWS below; "frames" the least run length) names the fighter, the attack words of the CPU operation SPECIAL, the last of
which starts the move, what to watch and the routines the move reaches. Watching "shell": the first run reads
the hit-check chain every fight frame ("r" over the pad pipe) to find the first frame a shell of
the CPU player is shown, and its position; a second run with the same presses (the same state
hashes) shoots that frame and the one before it (PORT_BOOT_SHOTS, software path). Watching
"object" is the same with the attached objects of the CPU player in the work lists 0-3, found
once one is shown with a cell (the synthetic fighters draw them as a square of their own colour). Within 48
pixels of the shell's screen position the shot must hold a colour the shot before it has
nowhere: neither the stage nor the fighters' bodies draw it. Either run fails when a
"[boot] frame N hole NAME" line names one of the row's routines.

Later issues add rows: a row is (fighter, CPU move, what to watch, the routines whose holes fail
it); a new kind of watch is a new entry of WATCHES.
"""
import argparse
import os
import re
import shutil
import struct
import sys

import fighter_round_disc
from make_synth_fighters import OBJECT as OBJECT_CHARACTER  # fighter_round_disc puts tools/ on the path
from main_road_run import Game, picture, press_for, read_ppm, scene_name
from pad_pipe_run import Failure, expect

HERE = os.path.dirname(os.path.abspath(__file__))
PLW_SIZE = 1488
HITCK_SIZE = 384
CPU_SIDE = 1           # player 1 plays, player 2 is the CPU opponent
WINDOW = 48            # pixels round the watched object's screen position
OBJECT_LISTS = 4       # the work lists the attached objects live in
WORK_COUNT = 300       # works in the pool
WORK_READ = 184        # the part of a work the object watch reads, up to its character +180
HOLE = re.compile(r'^\[boot\] frame (\d+) hole (\S+)')


def special(number, strength=0):
    """The attack word of a special move: bits 4-9 the special number with bit 11 set, bits
    13-15 the strength."""
    return 0x0800 | (number & 0x3F) << 4 | (strength & 7) << 13


def super_move(number, strength=0):
    """The attack word of a super: a special's with bit 12 set."""
    return special(number, strength) | 0x1000


STRAIGHT_SHOTS = r'^(pshl(00|01|09|0d|0f|13)_\w+|pshl13_(die|ers)\w*|range13_tbl\S*|pshl(00|01|09|0d|0f|13)\w*_tbl\S*)$'

ATTACHED = r'^(pls1d|pls1f|pl20_eff|eff_move_tbl__58|eff_jmp_tbl__45|type_[0-7]000_jp__)\S*$'

SHELLS_14_22 = (r'^(pshl(14|16|17|18|22)_\w+|pshl(14|16|17|18|22)\w*_tbl\S*|type0[0-4]_\w+_002A\w+|'
                r'type0[0-4]_move_jmp_tbl\S*|ty0[01]_rate_t\S*|range17_tbl\S*|pshl2200_time_tbl\S*)$')

# name -> fighter, attack word, what to watch, the routines whose holes fail the row
ROWS = {
    'shells.round_0x00': dict(fighter=0x00, words=[special(1)], watch='shell', routines=STRAIGHT_SHOTS),
    'shells.round_0x01': dict(fighter=0x01, words=[special(1)], watch='shell', routines=STRAIGHT_SHOTS),
    'shells.round_0x09': dict(fighter=0x09, words=[special(1)], watch='shell', routines=STRAIGHT_SHOTS),
    'shells.round_0x0d': dict(fighter=0x0D, words=[special(1)], watch='shell', routines=STRAIGHT_SHOTS),
    'shells.round_0x0f': dict(fighter=0x0F, words=[special(1)], watch='shell', routines=STRAIGHT_SHOTS),
    'shells.round_0x13': dict(fighter=0x13, words=[special(1)], watch='shell', routines=STRAIGHT_SHOTS),
    # 0x1d's intro throws its prop (its win pose drops another).
    'objects.round_0x1d': dict(fighter=0x1D, words=[special(1)], watch='object', routines=ATTACHED),
    # 0x20's win pose brings its two props: its CPU wins the round first.
    'objects.round_0x20': dict(fighter=0x20, words=[special(1)], watch='object', routines=ATTACHED, frames=6000),
    # 0x14's projectile (its move 0, shell kind 0) and 0x22's (its special 1, behaviour 00).
    'shells.round_0x14': dict(fighter=0x14, words=[special(0)], watch='shell', routines=SHELLS_14_22),
    'shells.round_0x22': dict(fighter=0x22, words=[special(1)], watch='shell', routines=SHELLS_14_22),
}


def symbol_sizes(path):
    """name -> (module address, size) from the build's data-symbol map."""
    out = {}
    for line in open(path):
        parts = line.split()
        if len(parts) >= 4 and not line.startswith('#'):
            out[parts[0]] = (int(parts[2], 0), int(parts[3], 0))
    return out


def s16(b, at):
    return struct.unpack_from('<h', b, at)[0]


def u32(b, at):
    return struct.unpack_from('<I', b, at)[0]


def shown_shell(g, sym):
    """The first shown shell of the CPU player in the hit-check chain: (x, y), or None."""
    owner = g.players + CPU_SIDE * PLW_SIZE
    at = u32(g.read(sym['Hitck_chain_top'], 4), 0)
    for _ in range(32):
        if at == 0:
            break
        rec = g.read(at, HITCK_SIZE)
        if u32(rec, 24) == owner and rec[2] != 0:
            return s16(rec, 62), s16(rec, 66)
        at = u32(rec, 12)
    return None


def shown_object(g, sym):
    """The first attached object of the CPU player shown with a cell in the work lists 0-3: the
    first work whose +24 is the player's record, with +2 set and the synthetic fighters' object
    character at +180 (the player's dust and smoke effects share list 3 with other cells)."""
    owner = g.players + CPU_SIDE * PLW_SIZE
    for lst in range(OBJECT_LISTS):
        at = u32(g.read(sym['Work_chain_top'] + 4 * lst, 4), 0)
        for _ in range(WORK_COUNT):
            if at == 0:
                break
            w = g.read(at, WORK_READ)
            if u32(w, 24) == owner and w[2] != 0 and s16(w, 180) == OBJECT_CHARACTER:
                return s16(w, 62), s16(w, 66)
            at = u32(w, 12)
    return None


# watch -> the function that finds the watched object in a fight frame: its (x, y), or None
WATCHES = {'shell': shown_shell, 'object': shown_object}


def play(game, image, sym, work, tag, frames, row, find_until=None, shots=()):
    """The arcade road into the first fight, player 1 standing. Without FIND_UNTIL: returns the
    first fight frame whose flip shows the watched object, its position and the players' (x, y).
    With it: plays to that frame and returns None. The run's output comes second."""
    g = Game(game, image, work, tag, frames, shots, {'PORT_PLUGIN_DIR': os.path.join(work, 'plugins')})
    scene, since, fights, found = None, 0, 0, None
    watch = WATCHES[row['watch']]
    try:
        while find_until is None or g.frame < find_until:
            name = scene_name(g.read(g.sys, 4))
            if name != scene:
                scene, since = name, g.frame
                fights += name == 'fight'
            if find_until is None and scene == 'fight' and not found:
                where = watch(g, sym)
                if where is not None:
                    players = [(s16(g.read(g.players + s * PLW_SIZE + 62, 2), 0),
                                s16(g.read(g.players + s * PLW_SIZE + 66, 2), 0)) for s in range(2)]
                    found = (g.frame, where, players)
            if found and g.frame >= found[0] + 3:  # a few frames on, for the hashes to compare
                break
            g.play(press_for(scene, g.frame, since, fights, stand_from=1))
    except EOFError:
        pass
    return found, g.end()


def routine_holes(out, routines):
    pattern = re.compile(routines)
    return sorted({m.group(2) for m in map(HOLE.match, out.splitlines()) if m and pattern.match(m.group(2))})


def colours_near(path, cx, cy, radius):
    w, h, px = read_ppm(path)
    near = set()
    for y in range(max(0, cy - radius), min(h, cy + radius + 1)):
        for x in range(max(0, cx - radius), min(w, cx + radius + 1)):
            near.add(px[3 * (y * w + x):3 * (y * w + x) + 3])
    every = {px[i:i + 3] for i in range(0, len(px), 3)}
    return near, every, (w, h)


def feet_row(path, spans):
    """The lowest row of the longest run of one colour other than the most common one in the
    middle column of each fighter shape: where the bodies stand."""
    w, h, px = read_ppm(path)
    counts = {}
    for i in range(0, len(px), 3):
        counts[px[i:i + 3]] = counts.get(px[i:i + 3], 0) + 1
    background = max(counts, key=counts.get)
    feet = 0
    for start, end in spans:
        x = (start + end) // 2
        best, run, last = (0, 0), 0, None
        for y in range(h):
            c = px[3 * (y * w + x):3 * (y * w + x) + 3]
            run = run + 1 if c == last else 1
            last = c
            if c != background:
                best = max(best, (run, y))
        feet = max(feet, best[1])
    return feet


def screen_position(path, players, where):
    """The watched object's place in the shot, from the two fighters' shapes: x scaled between
    their centres, y up from the row their bodies stand on at the same scale."""
    _, spans = picture(path)
    expect(len(spans) == 2, 'the shot shows %d fighter shapes' % len(spans))
    feet = feet_row(path, spans)
    (ax, ay), (bx, by) = players
    expect(ax != bx, 'both fighters at x %d' % ax)
    ca, cb = [(s + e) / 2 for s, e in spans]
    if ax > bx:
        ca, cb = cb, ca
    scale = (cb - ca) / (bx - ax)
    x = ca + (where[0] - ax) * scale
    y = feet - (where[1] - min(ay, by)) * abs(scale)
    return int(round(x)), int(round(y))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('game')
    ap.add_argument('image')
    ap.add_argument('map')
    ap.add_argument('work')
    ap.add_argument('row', choices=sorted(ROWS))
    ap.add_argument('--frames', type=int, default=4000)
    a = ap.parse_args()
    row = ROWS[a.row]
    a.frames = max(a.frames, row.get('frames', 0))
    a.game, a.image, a.map, a.work = (os.path.abspath(p) for p in (a.game, a.image, a.map, a.work))
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    sizes = symbol_sizes(a.map)
    sym = {name: at for name, (at, _) in sizes.items()}
    fighter_round_disc.pack(os.path.join(a.work, 'plugins'), sizes, row['fighter'], row['words'])
    image = a.image
    try:
        found, out1 = play(a.game, image, sym, a.work, 'run1', a.frames, row)
        holes = routine_holes(out1, row['routines'])
        expect(not holes, 'holes of the row\'s routines: %s' % ', '.join(holes))
        expect(found, 'no %s of fighter 0x%02x shown within %d frames' % (row['watch'], row['fighter'], a.frames))
        frame, where, players = found
        # What the pipe reads before playing frame N is what the shot of flip N - 1 shows.
        shot = frame - 1
        print('%s of fighter 0x%02x first shown in the flip of frame %d at x %d y %d; players at %s'
              % (row['watch'], row['fighter'], shot, where[0], where[1], players))
        _, out2 = play(a.game, image, sym, a.work, 'run2', shot + 2, row, find_until=shot + 1, shots=(shot - 1, shot))
        expect(not routine_holes(out2, row['routines']), 'the second run reached holes of the row\'s routines')
        hashes = [open(os.path.join(a.work, t + '.hash')).read().splitlines() for t in ('run1', 'run2')]
        common = min(len(hashes[0]), len(hashes[1]))
        expect(common > shot and hashes[0][:common] == hashes[1][:common], 'the two runs\' state hashes differ')
        before = os.path.join(a.work, 'shot_%04d.ppm' % (shot - 1))
        at = os.path.join(a.work, 'shot_%04d.ppm' % shot)
        expect(os.path.exists(at) and os.path.exists(before), 'no shots of frames %d and %d' % (shot - 1, shot))
        cx, cy = screen_position(at, players, where)
        near, _, size = colours_near(at, cx, cy, WINDOW)
        _, seen_before, _ = colours_near(before, 0, 0, 0)
        own = near - seen_before
        print('screen position %d, %d of %s; %d colours within %d pixels, %d of them new'
              % (cx, cy, size, len(near), WINDOW, len(own)))
        expect(own, 'no colour of its own within %d pixels of the %s at %d, %d' % (WINDOW, row['watch'], cx, cy))
    except Failure as e:
        print('FAIL %s' % e)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
