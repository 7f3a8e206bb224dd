#!/usr/bin/env python3
"""A scripted round on the synthetic disc in which each fighter's drawn arm must lie on the side
of its active hit box: for player 1 and for the CPU, before the fighters cross and after player 1
has jumped over the CPU.

    fighter_facing_run.py GAME IMAGE SYMBOL_MAP WORKDIR [--gl]

The arcade road (main_road_run's presses) leads to the first fight. There player 1 walks up to
the CPU and punches, lets the CPU punch back, jumps over it and does the same from the other side
(script below); the CPU plays its own script, which walks in and punches. Every fight frame both
player records are read over the pad pipe: the integer x (+62), the facing (+164), the sprite
character (+180) and the current frame (+184), whose byte 9 names the attack record that is live
(0 none) in the 32-byte attack table at +368, whose s16 at 0 is the box's x offset, mirrored by
the facing. A case is the first frame of each side and each order of the two fighters where that
side is in the attack pose with its box live while the other is not in the attack pose.

Each case's picture is taken from the software path (the held flips, "s") and, with --gl, from a
second run on the OpenGL path (PORT_HAL_SHOTS, under Xvfb) that must draw the same state at those
flips, in pictures that agree with the software path's (main_road_run's tolerance). In a picture
a fighter's body is a group of neighbouring columns that cross one (main_road_run.body_columns: a
one-colour stretch of 100 rows or more); the attacker's stands on the floor, on the left of two
when it stands at smaller x (the camera does not mirror). Its arm is the most common colour in the
band beside the body at chest height among the colours that the picture of the last frame before
the attack holds nowhere, that no body has and that are not the effects' pure green: it must show
on one side only, that of the box's centre.
"""
import argparse
import os
import shutil
import struct
import sys
from collections import Counter

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), 'tools'))

from make_synth_fighters import AIR, ATTACK as ATTACK_POSE, CROUCH  # noqa: E402
from fight_effects_run import effect_pixels  # noqa: E402
from fighter_round_disc import patch_pack  # noqa: E402
from main_road_run import (GL_SHARE, GL_TOLERANCE, SHAPE_COLUMNS, Game, PLW_SIZE, RIGHT, SQUARE,  # noqa: E402
                           body_columns, differing, press_for, read_ppm, scene_name, symbol_addresses)
from pad_pipe_run import Failure, expect  # noqa: E402

UP, LEFT = 0x10, 0x80
PLW_READ = 372         # a player record up to its attack table pointer
PLW_X, PLW_Y, PLW_FACING, PLW_CHAR, PLW_FRAME, PLW_ATTACKS = 62, 66, 164, 180, 184, 368
FRAME_ATTACK = 9       # a frame record's byte naming its live attack record
ATTACK_RECORD = 32     # bytes of an attack record
REACH = 88             # player 1 punches from this gap or nearer
JUMP_FROM = (56, 80)   # the gaps player 1 jumps over the CPU from: a jump goes 128 units across
ROUND_COUNTS = 99      # the disc's rounds of 20 counts end before the crossing
LEAST_GAP = 64         # a case's fighters stand apart, so that the arm is clear of the other body
HELD = 16              # flips the software path keeps for "s"
FIGHT_FRAMES = 1500    # the case search gives up after these fight frames
# The arm of a 32 x 64 body drawn twice its size: its 8-texel cell lies 16 to 24 texels under the
# body's top; the band round it and the columns beside the body in which it is looked for.
BAND = (16, 64)        # rows under the body's top
BESIDE = 110           # columns beside the body's span
ARM_PIXELS = 200       # an arm shows at least this many pixels
STRAY_SHARE = 0.25     # the other side may show this share of that count at the most
SHORT_POSES = (CROUCH, AIR)  # poses whose body is too short to be found in a picture
BODY_GAP = 8           # columns of a body that something drawn over it may hide
FLOOR_SLACK = 6        # rows by which the bottoms of bodies on the floor may differ


class Fighter:
    def __init__(self, raw, attack_dx):
        self.x = struct.unpack_from('<h', raw, PLW_X)[0]
        self.y = struct.unpack_from('<h', raw, PLW_Y)[0]
        self.facing = raw[PLW_FACING]
        self.char = struct.unpack_from('<h', raw, PLW_CHAR)[0]
        self.attack_dx = attack_dx  # the live box's x offset, None without one

    def box_x(self):
        """The live box's centre in the world: its offset negated when the fighter faces larger x."""
        return self.x - self.attack_dx if self.facing else self.x + self.attack_dx

    def key(self):
        return (self.x, self.y, self.facing, self.char, self.attack_dx)


def read_fighters(g):
    out = []
    for side in range(2):
        raw = g.read(g.players + side * PLW_SIZE, PLW_READ)
        frame, table = struct.unpack_from('<I', raw, PLW_FRAME)[0], struct.unpack_from('<I', raw, PLW_ATTACKS)[0]
        dx = None
        if frame and table:
            live = g.read(frame + FRAME_ATTACK, 1)[0]
            if live:
                dx = struct.unpack('<h', g.read(table + ATTACK_RECORD * live, 2))[0]
        out.append(Fighter(raw, dx))
    return out


def script(t, f, missing):
    """Player 1's pad word in fight frame T with the fighters F: with a case of this order of the
    fighters still MISSING, walk up and punch (player 1's), or stand and be punched (the CPU's);
    with none, walk up and jump over the CPU while it is not attacking."""
    gap = f[1].x - f[0].x
    forward = RIGHT if gap > 0 else LEFT
    here = [side for side, crossed in missing if crossed == (gap < 0)]
    if not here:
        if abs(gap) > JUMP_FROM[1]:
            return forward
        if abs(gap) >= JUMP_FROM[0] and f[0].y == 0 and f[1].char != ATTACK_POSE:
            return UP | forward
        return 0
    if abs(gap) > REACH:
        return forward
    return SQUARE if 0 in here and t % 24 == 0 else 0


PACK = 'facing-round'


def pack(folder, symbols):
    """The round's pack in the plugin folder FOLDER: rounds of ROUND_COUNTS counts."""
    patch_pack(folder, PACK, 'Facing round',
               [(symbols['round_timer_type_tbl'], struct.pack('<4h', *[ROUND_COUNTS] * 4))])


def run(game, image, work, tag, extra_env, flips=None):
    """Plays the road to the first fight and the script in it. The state read at the prompt of
    frame F is the one the flip F - 1 drew. Returns {case: (flip, baseline flip, fighters)} and
    {flip: the fighters' state it drew}. The software run (FLIPS None) shoots each case's flip and
    its baseline's from the held flips; a run given FLIPS stops once it has played them all."""
    env = dict(extra_env)
    if flips is None:
        env['PORT_PAD_PIPE_HELD'] = str(HELD)
    g = Game(game, image, work, tag, 1 << 20, extra_env=env, packs=[PACK])
    cases, shot, state = {}, set(), {}
    scene, since, fights, quiet = None, 0, 0, None

    def shoot(flip):
        if flips is None and flip not in shot:
            g.shoot(flip)
            shot.add(flip)

    try:
        while len(cases) < len(CASES) if flips is None else g.frame <= max(flips) + 1:
            name = scene_name(g.read(g.sys, 4))
            if name != scene:
                scene, since = name, g.frame
                fights += name == 'fight'
            if scene != 'fight':
                expect(fights == 0, 'the first fight ended before every case was seen: %s' % sorted(cases))
                g.play(press_for(scene, g.frame, since))
                continue
            t = g.frame - since
            expect(t < FIGHT_FRAMES, 'after %d fight frames the cases %s are still missing'
                   % (t, sorted(set(CASES) - set(cases))))
            f = read_fighters(g)
            flip = g.frame - 1
            state[flip] = [x.key() for x in f]
            if all(x.char != ATTACK_POSE for x in f):
                quiet = flip
            elif quiet == flip - 1:
                # The last picture before an attack, the baseline of a case it may bring.
                shoot(quiet)
            crossed = f[0].x > f[1].x
            for side in range(2):
                a, o = f[side], f[1 - side]
                case = (side, crossed)
                if (case not in cases and a.char == ATTACK_POSE and a.attack_dx is not None and a.y == 0
                        and o.char != ATTACK_POSE and abs(a.x - o.x) >= LEAST_GAP and quiet is not None):
                    cases[case] = (flip, quiet, f)
                    shoot(flip)
            g.play(script(t, f, [c for c in CASES if c not in cases]))
    except EOFError:
        expect(False, 'the game ended: %s' % g.end()[-2000:])
    g.end()
    return cases, state


CASES = [(0, False), (1, False), (0, True), (1, True)]


def case_name(case):
    side, crossed = case
    return '%s %s crossing' % ('player 1' if side == 0 else 'the CPU', 'after' if crossed else 'before')


def bodies(w, h, px):
    """The stand-in fighters' bodies the picture shows, (first column, last column, top row,
    bottom row): SHAPE_COLUMNS or more neighbouring columns that cross one (main_road_run's
    body_columns; a few may be hidden by something drawn over them). Also the colours of the
    bodies."""
    background = Counter(px[i:i + 3] for i in range(0, len(px), 3)).most_common(1)[0][0]
    found, colours = [], set()
    for x, top, bottom, colour in body_columns(w, h, px, background):
        colours.add(colour)
        if found and x - found[-1][1] <= BODY_GAP:
            b = found[-1]
            b[1], b[2], b[3] = x, min(b[2], top), max(b[3], bottom)
        else:
            found.append([x, x, top, bottom])
    return [tuple(b) for b in found if b[1] - b[0] + 1 >= SHAPE_COLUMNS], colours


def attacker_body(path, found, attacker, other):
    """The attacker's body among the bodies FOUND in the picture PATH: one standing on the floor
    (the lowest bottom row), the one on the left of two when the attacker stands at smaller x (the
    camera does not mirror)."""
    floor = max(b[3] for b in found) if found else 0
    ground = [b for b in found if b[3] >= floor - FLOOR_SLACK]
    if other.y == 0 and other.char not in SHORT_POSES:
        expect(len(ground) == 2, '%s shows %d fighter bodies on the floor, not 2' % (path, len(ground)))
        return ground[0] if attacker.x < other.x else ground[1]
    expect(len(ground) == 1, '%s shows %d fighter bodies on the floor, not 1' % (path, len(ground)))
    return ground[0]


def arm_check(path, baseline, attacker, other):
    """Checks the arm in the picture PATH of a case against the attacker's box; returns a line
    saying where it was drawn."""
    w, h, px = read_ppm(path)
    _, _, old = read_ppm(baseline)
    seen = {old[i:i + 3] for i in range(0, len(old), 3)}
    found, body_colours = bodies(w, h, px)
    green = set(effect_pixels(path))
    x0, x1, top, _ = attacker_body(path, found, attacker, other)
    colours = {'left': Counter(), 'right': Counter()}
    for y in range(top + BAND[0], min(h, top + BAND[1])):
        for side, xs in (('left', range(max(0, x0 - BESIDE), x0)), ('right', range(x1 + 1, min(w, x1 + 1 + BESIDE)))):
            for x in xs:
                c = px[3 * (y * w + x):3 * (y * w + x) + 3]
                if c not in seen and c not in body_colours and (x, y) not in green:
                    colours[side][c] += 1
    # The arm is a flat cell: the most common such colour on its side.
    counts = {side: max(counted.values(), default=0) for side, counted in colours.items()}
    drawn = max(counts, key=counts.get)
    undrawn = 'left' if drawn == 'right' else 'right'
    wanted = 'right' if attacker.box_x() > attacker.x else 'left'
    line = ('arm drawn %s of the body (%d pixels, %d on the %s), its hit box %s of it (x %d, box centre %d)'
            % (drawn, counts[drawn], counts[undrawn], undrawn, wanted, attacker.x, attacker.box_x()))
    expect(counts[drawn] >= ARM_PIXELS, '%s: no arm beside the body: %s' % (path, line))
    expect(counts[undrawn] <= STRAY_SHARE * counts[drawn], '%s: arm pixels on both sides: %s' % (path, line))
    expect(drawn == wanted, '%s: the arm points away from the hit box: %s' % (path, line))
    return line


def check_cases(cases, picture_of, path_name):
    """Checks every case's arm in the pictures PICTURE_OF(flip) gives; returns the failures."""
    failures = []
    for case in CASES:
        flip, quiet, f = cases[case]
        side, _ = case
        try:
            line = arm_check(picture_of(flip), picture_of(quiet), f[side], f[1 - side])
            print('%s, %s, flip %d: %s' % (path_name, case_name(case), flip, line))
        except Failure as e:
            failures.append('%s, %s: %s' % (path_name, case_name(case), e))
    return failures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('game')
    ap.add_argument('image')
    ap.add_argument('symbols', help="the build's data-symbol map")
    ap.add_argument('work')
    ap.add_argument('--gl', action='store_true', help='also play the round on the OpenGL path (under Xvfb)')
    a = ap.parse_args()
    # The game runs in the work folder.
    a.game, a.image, a.work = (os.path.abspath(p) for p in (a.game, a.image, a.work))
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    try:
        plugins = os.path.join(a.work, 'plugins')
        pack(plugins, symbol_addresses(a.symbols))
        env = {'PORT_PLUGIN_DIR': plugins}
        cases, state = run(a.game, a.image, a.work, 'soft', env)
        failures = check_cases(cases, lambda flip: os.path.join(a.work, 'shot_%04d.ppm' % flip), 'software')
        if a.gl:
            flips = sorted({flip for flip, quiet, _ in cases.values()} | {quiet for _, quiet, _ in cases.values()})
            gl_env = {k: os.environ[k] for k in ('DISPLAY', 'XAUTHORITY') if k in os.environ}
            # One rasteriser thread, so that Mesa does not take every core from the tests beside it.
            gl_env.update(env, PORT_GPU='1', LIBGL_ALWAYS_SOFTWARE='1', LP_NUM_THREADS='1',
                          PORT_HAL_SHOTS=','.join(str(f) for f in flips))
            _, gl_state = run(a.game, a.image, a.work, 'gl', gl_env, flips)
            for flip in flips:
                expect(gl_state.get(flip) == state[flip], 'the OpenGL run drew another state at flip %d: %s, not %s'
                       % (flip, gl_state.get(flip), state[flip]))
                gl = os.path.join(a.work, 'hal_%d.ppm' % flip)
                expect(os.path.exists(gl), 'the OpenGL run wrote no picture of flip %d' % flip)
                share = differing(os.path.join(a.work, 'shot_%04d.ppm' % flip), gl, GL_TOLERANCE)
                expect(share <= GL_SHARE, 'the OpenGL picture of flip %d differs from the software path\'s in %.2f %% '
                       'of its pixels' % (flip, 100 * share))
            failures += check_cases(cases, lambda flip: os.path.join(a.work, 'hal_%d.ppm' % flip), 'OpenGL')
        expect(not failures, '\n'.join(failures))
    except Failure as e:
        print('FAIL %s' % e)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
