#!/usr/bin/env python3
"""The fight's effects on the synthetic disc, over the pad pipe: the main road's presses (those
of main_road_run.py) into the arcade's first fight, where a row says what player 1 does and
which work it watches.

    fight_effects_run.py ROW GAME WASM SYMBOL_MAP WORKDIR [--image ISO]
                         [--writer NAME=MODULE[:FUNCTION]] [--frames N]

The run reads the watched list over the pad pipe each fight frame and finds the first frame at
which a work of the row's move routine, owned by the row's fighter, is shown. Playing on, it has
the game write the pictures it holds of the flip after that frame and of one early in the fight,
before any effect ("s", PORT_PAD_PIPE_HELD, software path): within 64 pixels of the
watched fighter the first shot holds the effect set's colour (make_attract_data's EFFECT_RGB,
pure green, which neither the stage, the fighters nor the cockpit use) and the early shot holds
none of it anywhere. No hole line of the run, and no data-unresolved line of a 1-frame boot,
names a routine or table of the effects these rows show.

With --writer the row plays a test disc made here: tools/make_synth_disc.py with that one more
writer (fight_effects_disc.py's), on the build's SYMBOL_MAP. The move routines' slots come from
WASM, the game module (its element and name sections).
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys

from main_road_run import Game, HOLE, PLW_SIZE, RIGHT, SQUARE, picture, press_for, remove_shots, scene_name
from mode_models_run import Game as ModelsGame
from pad_pipe_run import Failure, expect

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools')
sys.path.insert(0, TOOLS)
from split_module_c import leb, wasm_names, wasm_sections  # noqa: E402

LEFT = 0x80
NEAR = 64                 # pixels beside the watched fighter's shape
EARLY = 20                # the control shot, frames into the fight
FIGHT_LIMIT = 1500        # fight frames a row may take to show its effect

P1, CPU = 0, 1


def walk_and_punch(t):
    return RIGHT | (SQUARE if t % 30 == 0 else 0)


def hold_back(t):
    return LEFT  # player 1 faces the CPU to its right


# ROW: (player 1's presses by fight frame, the watched list, the owner's side, the move routine,
# the test disc's writer or None).
DISC = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'fight_effects_disc.py')
ROWS = {
    'spark': (walk_and_punch, 3, CPU, 'set02_mv', None),
    'guard': (hold_back, 3, P1, 'ef_guard_move', None),
    'flames': (walk_and_punch, 3, CPU, 'ef_fire_move', 'burning arm=%s:write_burn' % DISC),
    'stars': (walk_and_punch, 4, CPU, 'ef_piyo_move', 'stunning arm=%s:write_stun' % DISC),
}

# The routines and tables of the effect objects, sparks, guard and defence flashes, stars and
# flames: no run may report one as a hole or unresolved.
EFFECT_NAMES = set('''
ef_char_set ef_char_move wk_chr_tbl_sd motion_float_liner motion_move type00_move_002C54D0
type01_move_002C56F0 screen_in_ck ef_tame_scl_mul hit_mark_head hit_mark_body hit_mark_foot
ef_hit_comn set02_mv ef_hit_move00 ef_hit_move01 ef_hit_move02 ef_hit_move03 set02_ef_move
ef_mark_comn ef_guard_move ef_guard_move0 ef_guard_move3 ef_just_dif_public ef_just_dif_move
ef_blocking_move ef_gcancel_move ef_gcancel_set ef_nagenuke_public ef_nagenuke_move ef_piyo_move
ef_piyo_int ef_piyo_mov ef_piyo_die ef_piyo_ers pos_set ef_fire_move ef_fire_int ef_fire_mov
ef_fire_die ef_fire_ers ef_fire_sub_ini ef2f_fire_sub_ini ef_fire_pl_die set02_jmp__172
ef_piyo_jmp_tbl__54 ef_fire_jmp_tbl__65 ef_char_set__as_i32i32i32_i32
'''.split())


def function_slots(path):
    """{function name: function-table slot} from the module's element and name sections."""
    names, _ = wasm_names(path)
    data = open(path, 'rb').read()
    slots = {}
    for sid, start, _ in wasm_sections(data):
        if sid != 9:
            continue
        count, p = leb(data, start)
        for _ in range(count):
            flags, p = leb(data, p)
            expect(flags == 0 and data[p] == 0x41, 'element segment of kind %d' % flags)
            offset, p = leb(data, p + 1)  # a small positive i32.const
            expect(data[p] == 0x0B, 'element offset is no constant')
            n, p = leb(data, p + 1)
            for k in range(n):
                index, p = leb(data, p)
                if index in names:
                    slots.setdefault(names[index], offset + k)
    expect(slots, '%s has no function table' % path)
    return slots


class EffectGame(Game):
    """main_road_run's Game, keeping the hello line for the work-list heads."""

    def line(self):
        text = super().line()
        if text.startswith('hello '):
            m = re.search(r' Work_chain_top=([0-9a-f]+)', text)
            expect(m, 'hello line %r' % text)
            self.chain_top = int(m.group(1), 16)
        return text

    works = ModelsGame.works


def road(g, press, watch=None):
    """Plays the main road into the first fight and on with PRESS by fight frame. With WATCH a
    function of the game, returns the first frame number at which it holds (or None at the end
    of the run); without, plays to the end of the run. Returns (frame, fight start)."""
    scene, since, fight = None, 0, None
    try:
        while True:
            name = scene_name(g.read(g.sys, 4))
            if name != scene:
                scene, since = name, g.frame
                if name == 'fight' and fight is None:
                    fight = g.frame
            if scene == 'fight' and fight is not None:
                if watch is not None and watch(g):
                    return g.frame, fight
                expect(g.frame - fight < FIGHT_LIMIT, 'nothing watched within %d fight frames' % FIGHT_LIMIT)
                g.play(press(g.frame - since))
            else:
                expect(fight is None, 'the first fight ended before the watched work was shown')
                g.play(press_for(scene, g.frame, since))
    except EOFError:
        return None, fight


def effect_pixels(path, columns=None):
    """The pixels of the effect set's pure green, (x, y), within COLUMNS (all by default)."""
    data = open(path, 'rb').read()
    m = re.match(rb'P6\n(\d+) (\d+)\n255\n', data)
    expect(m, '%s is no shot' % path)
    w, h, px = int(m.group(1)), int(m.group(2)), data[m.end():]
    lo, hi = columns or (0, w - 1)
    found = []
    for y in range(h):
        row = 3 * y * w
        for x in range(max(lo, 0), min(hi, w - 1) + 1):
            r, g, b = px[row + 3 * x:row + 3 * x + 3]
            if g >= 48 and 4 * r <= g and 4 * b <= g:
                found.append((x, y))
    return found


def make_disc(writer, symbols, work):
    folder, iso = os.path.join(work, 'disc'), os.path.join(work, 'effects.iso')
    run = subprocess.run([sys.executable, os.path.join(TOOLS, 'make_synth_disc.py'), '--folder', folder, '--iso', iso,
                          '--symbols', symbols, '--writer', writer], capture_output=True, text=True)
    expect(run.returncode == 0, 'the test disc was not made: %s' % run.stderr[-800:])
    return iso


def own_holes(out):
    return sorted({m.group(2) for m in map(HOLE.match, out.splitlines()) if m and m.group(2) in EFFECT_NAMES})


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('row', choices=sorted(ROWS))
    ap.add_argument('game')
    ap.add_argument('wasm')
    ap.add_argument('symbols')
    ap.add_argument('work')
    ap.add_argument('--image')
    ap.add_argument('--frames', type=int, default=5000)
    a = ap.parse_args()
    press, lst, side, routine, writer = ROWS[a.row]
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    try:
        image = make_disc(writer, a.symbols, a.work) if writer else a.image
        expect(image, 'row %s needs --image' % a.row)
        slot = function_slots(a.wasm).get(routine)
        expect(slot, 'the module has no %s in its function table' % routine)

        # A 1-frame boot: nothing of the effects is unresolved.
        g = EffectGame(a.game, image, a.work, 'boot', 1)
        try:
            while True:
                g.play(0)
        except EOFError:
            pass
        unresolved = [l.split()[-1] for l in g.end().splitlines() if l.startswith('[boot] data unresolved ')]
        expect(not EFFECT_NAMES & set(unresolved), 'unresolved: %s' % sorted(EFFECT_NAMES & set(unresolved)))

        found = {}
        shots = {}   # flip -> shot path
        xs = {}

        def watch(game):
            """Finds the work; then plays on to the frame after it, whose flip shows what was
            drawn for the state read before it was played, and shoots it. On the way it shoots
            the flip EARLY frames into the fight."""
            if 'fight' not in found:
                found['fight'] = game.frame
            if game.frame == found['fight'] + EARLY + 2:
                shots['early'] = game.shoot(game.frame - 1)
            if 'frame' in found:
                if game.frame == found['frame'] + 2:
                    shots['shot'] = game.shoot(game.frame - 1)
                    return True
                return False
            owner = game.players + side * PLW_SIZE
            for at, w in game.works(lst):
                if w[2] and struct.unpack_from('<I', w, 16)[0] == slot and struct.unpack_from('<I', w, 24)[0] == owner:
                    found['work'] = (at, struct.unpack_from('<hh', w, 62)[0], struct.unpack_from('<h', w, 66)[0])
                    found['frame'] = game.frame
                    xs['shot'] = [struct.unpack('<h', game.read(game.players + s * PLW_SIZE + 62, 2))[0] for s in range(2)]
                    return False
            return False

        g = EffectGame(a.game, image, a.work, 'run1', a.frames, extra_env={'PORT_PAD_PIPE_HELD': '2'})
        _, fight = road(g, press, watch)
        out1 = g.end()
        frame = found.get('frame')
        expect(fight is not None, 'the road never reached the first fight')
        expect(frame is not None, 'no shown list-%d work of %s owned by %s' % (lst, routine, 'the CPU' if side else 'player 1'))
        expect(frame - fight > EARLY, 'the effect was shown %d frames into the fight' % (frame - fight))
        print('%s: list %d work %x at x %d y %d shown at frame %d (%d into the fight)'
              % (routine, lst, found['work'][0], found['work'][1], found['work'][2], frame, frame - fight))

        # The shot of a frame holds what was drawn for the state read before it was played.
        shot, early = frame + 1, fight + EARLY + 1
        expect('shot' in shots and 'early' in shots, 'the run took no shots of frames %d and %d' % (early, shot))
        early_path = os.path.join(a.work, 'shot_%04d.ppm' % early)
        shot_path = os.path.join(a.work, 'shot_%04d.ppm' % shot)
        expect(os.path.exists(early_path) and os.path.exists(shot_path), 'the second run wrote no shots')
        stray = effect_pixels(early_path)
        expect(not stray, 'the early fight shot holds the effect colour at %s' % (stray[:4],))
        _, spans = picture(shot_path)
        expect(spans, 'the shot shows no fighter')
        # The shapes lie in the order of the fighters' x; one shape when they stand together.
        x = xs['shot']
        if len(spans) >= 2:
            ordered = sorted(range(2), key=lambda s: x[s])
            span = spans[0] if ordered[0] == side else spans[-1]
        else:
            span = spans[0]
        near = effect_pixels(shot_path, (span[0] - NEAR, span[1] + NEAR))
        print('fighter %d at columns %d-%d; %d effect pixels within %d' % (side, span[0], span[1], len(near), NEAR))
        expect(near, 'no effect colour within %d pixels of the fighter' % NEAR)
        holes = own_holes(out1)
        expect(not holes, 'holes of the effects: %s' % ', '.join(sorted(set(holes))))
        remove_shots(a.work)
    except Failure as e:
        print('FAIL %s' % e)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
