#!/usr/bin/env python3
"""The game's main road on the synthetic disc, played over the pad pipe by scene: the attract
cycle, start presses to the title and the mode select, the arcade entry, the select screen's
confirms, a fight where player 1 walks in and attacks the CPU, its win demo, a second fight in
which player 1 stands and the CPU wins, the continue screen declined, game over and the attract
cycle again.

    main_road_run.py GAME IMAGE WORKDIR [--expect SCENE,...] [--whole SCENE,...] [--drawn SCENE,...]
                     [--frames N] [--stand-from N] [--gl SCENE]

Each scene change is a line of WORKDIR/main_road.trace: the frame, the scene bytes Sys +0/+1/+2
and the holes first reached in that scene. A scene is named from Sys +0..+3 (+3 within the
game's main): "attract", "title", "mode select", "select", "stage", "start demo", "fight",
"clear demo", "boss demo", "continue", "ending", "game over" and the rest of MAIN_SCENES. --expect lists the scenes that must be reached, in this
order; --whole the scenes in which no hole may be first reached (those whose routines are all
built). Two runs with the same presses must take the same road and give byte-identical
state-hash files (WORKDIR/run1.hash, run2.hash). The second run takes a shot a second into each
scene (WORKDIR/shot_N.png); those of --drawn scenes must hold more than one colour, the
fight's must show two fighter shapes and the game over's the sand storm over a tenth of the
screen. With --gl (under Xvfb) a third run plays the OpenGL path up to the first shot of SCENE,
and each of its shots must agree with the software path's.
"""
import argparse
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import time

from pad_pipe_run import Failure, expect

START, CROSS, SQUARE = 0x8, 0x4000, 0x8000
RIGHT = 0x20
PLW_SIZE = 1488

# Sys +0 main mode, +1 its step, +2 the game root's step (mode 2; step 2, the game's main, is
# named by MAIN_SCENES).
ROOT_SCENES = {1: 'select', 3: 'continue', 4: 'ending', 5: 'game over'}
# Sys +3 within the game's main (root step 2), the cells of its step table.
MAIN_SCENES = {0: 'stage', 1: 'start demo', 2: 'fight', 3: 'clear demo', 4: 'boss demo', 5: 'replay save',
               6: 'network wait', 7: 'rival demo', 8: 'replay resave'}


def scene_name(b):
    mode, step, root, main = b[0], b[1], b[2], b[3]
    if mode == 0:
        return 'start-up'
    if mode == 1:
        return 'title' if step == 5 else 'attract'
    if mode == 3:
        return 'mode select'
    if mode == 2 and step == 1:
        if root == 2:
            return MAIN_SCENES.get(main, 'game main %d' % main)
        return ROOT_SCENES.get(root, 'game %d' % root)
    return 'mode %d' % mode


class Game:
    def __init__(self, game, image, work, tag, frames, shots=(), extra_env=None, prefix=()):
        base = os.path.join(work, tag)
        for end in ('.in', '.out'):
            if os.path.exists(base + end):
                os.remove(base + end)
            os.mkfifo(base + end)
        env = {k: os.environ[k] for k in ('PATH', 'HOME') if k in os.environ}
        env.update({'PORT_HEADLESS': '1', 'PORT_NO_DIALOG': '1', 'PORT_DISC_IMAGE': image, 'PORT_BOOT_PAST_TITLE': '1',
                    'PORT_NO_PACE': '1', 'PORT_FIXED_CLOCK': '1', 'PORT_BOOT_FRAMES': str(frames),
                    'PORT_STALL_SECONDS': '0', 'PORT_PAD_PIPE': base, 'PORT_SAVE_FLOW': 'file',
                    'PORT_SAVE_DIR': os.path.join(work, tag + '-save'),
                    'PORT_BOOT_STATE_HASH': os.path.join(work, tag + '.hash')})
        if shots:
            env['PORT_BOOT_SHOTS'] = ','.join(str(f) for f in shots)
        env.update(extra_env or {})
        self.log_path = os.path.join(work, tag + '.log')
        self.log = open(self.log_path, 'w')
        self.proc = subprocess.Popen(list(prefix) + [game], cwd=work, env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.out = open(base + '.out', 'r')
        self.inp = open(base + '.in', 'w')
        hello = self.line()
        m = re.match(r'hello Sys=([0-9a-f]+) player_work=([0-9a-f]+) ', hello)
        expect(m, 'hello line %r' % hello)
        self.sys, self.players = int(m.group(1), 16), int(m.group(2), 16)
        self.frame = int(self.line().split()[1])
        self.ended = False

    def line(self):
        line = self.out.readline()
        if not line:
            self.ended = True
            raise EOFError
        return line.rstrip('\n')

    def read(self, address, size):
        self.inp.write('r %x %x\n' % (address, size))
        self.inp.flush()
        return bytes.fromhex(self.line())

    def play(self, word=0):
        self.inp.write('p %x 0\n' % word)
        self.inp.flush()
        self.frame = int(self.line().split()[1])

    def end(self):
        try:
            if not self.ended:
                self.inp.write('q\n')
            self.inp.close()
        except BrokenPipeError:
            pass
        try:
            self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.log.close()
        return open(self.log_path, errors='replace').read()


def press_for(scene, frame, since, fights=1, stand_from=2):
    """The pad word player 1 holds this frame: by scene, never by frame counts alone. Player 1
    walks in and punches in each fight before fight STAND_FROM (0: in every fight) and stands in
    the others, so that the CPU wins them."""
    t = frame - since
    if scene == 'title':  # after the shot a second in
        return START if t > 70 and frame % 50 == 0 else 0
    if scene in ('attract', 'start-up'):
        return START if frame % 50 == 0 else 0
    if scene == 'mode select':
        return CROSS if t > 40 and t % 70 == 0 else 0
    if scene == 'select':
        return CROSS if t % 40 == 0 else START if t % 40 == 20 else 0
    if scene == 'fight':
        # Walk in, and now and then a punch.
        return RIGHT | (SQUARE if t % 30 == 0 else 0) if stand_from == 0 or fights < stand_from else 0
    if scene == 'continue':
        return 0  # decline: let its count run out
    return 0


def run(game, image, work, tag, frames, shots=(), extra_env=None, prefix=(), timing=None, stand_from=2):
    """Plays the road; returns the trace, the run's output and the players' x at the shots. With
    TIMING a list, each frame's (frame, seconds from its press to the game's next frame line) is
    appended: the frame's work plus one pipe round trip."""
    g = Game(game, image, work, tag, frames, shots, extra_env, prefix)
    trace = []
    scene, since = None, 0
    g.fighters_x = {}
    try:
        while True:
            if g.frame + 1 in shots:  # the shot is of the frame the next flip ends
                g.fighters_x[g.frame + 1] = [struct.unpack('<h', g.read(g.players + side * PLW_SIZE + 62, 2))[0]
                                             for side in range(2)]
            b = g.read(g.sys, 4)
            name = scene_name(b)
            if name != scene:
                trace.append((g.frame, b[:3], name))
                scene, since = name, g.frame
            word = press_for(scene, g.frame, since, sum(1 for _, _, n in trace if n == 'fight'), stand_from)
            if timing is None:
                g.play(word)
            else:
                t0 = time.perf_counter()
                g.play(word)
                timing.append((g.frame, time.perf_counter() - t0))
    except EOFError:
        pass
    return trace, g.end(), g.fighters_x


# The two paths' pictures agree when no more than GL_SHARE of the pixels differ by more than
# GL_TOLERANCE in a channel (sprite edges at half-pixel corners cover different pixels).
GL_TOLERANCE = 8
GL_SHARE = 0.01

HOLE = re.compile(r'^\[boot\] frame (\d+) hole (.+)$')


def holes_by_scene(trace, out):
    """For each trace entry, the holes first reached while it was the scene."""
    firsts = [(int(m.group(1)), m.group(2)) for m in map(HOLE.match, out.splitlines()) if m]
    per = []
    for i, (frame, _, _) in enumerate(trace):
        end = trace[i + 1][0] if i + 1 < len(trace) else 1 << 30
        per.append([name for f, name in firsts if frame <= f < end])
    return per


def read_ppm(path):
    data = open(path, 'rb').read()
    m = re.match(rb'P6\n(\d+) (\d+)\n255\n', data)
    expect(m, '%s is no shot' % path)
    return int(m.group(1)), int(m.group(2)), data[m.end():]


def kept_shot(g, work, step, shots, settle, keep):
    """Steps the game (STEP plays one frame of G) to the first of SHOTS at least SETTLE frames on,
    keeps that shot in WORK as KEEP, removes the other shots and returns the shot's pixels, one
    3-byte colour each."""
    frame = min(f for f in shots if f >= g.frame + settle)
    while g.frame <= frame:
        step()
    path = os.path.join(work, 'shot_%04d.ppm' % frame)
    expect(os.path.exists(path), 'no shot of frame %d' % frame)
    _, _, px = read_ppm(path)
    os.rename(path, os.path.join(work, keep))
    remove_shots(work)
    return [px[i:i + 3] for i in range(0, len(px), 3)]


def shot_colours(g, work, step, shots, settle, keep):
    """As kept_shot, but returns the shot's count of colours."""
    return len(set(kept_shot(g, work, step, shots, settle, keep)))


def remove_shots(work):
    for other in glob.glob(os.path.join(work, 'shot_*.ppm')):
        os.remove(other)


def picture(path):
    """The shot's count of colours, and the x spans of the stand-in fighters: columns that hold a
    run of 100 pixels or more of one colour other than the background (the most common colour),
    as a flat fighter body drawn twice its size does. The PNG is written beside the shot."""
    subprocess.run(['convert', path, path[:-4] + '.png'], check=True)
    w, h, px = read_ppm(path)
    counts = {}
    for i in range(0, len(px), 3):
        counts[px[i:i + 3]] = counts.get(px[i:i + 3], 0) + 1
    background = max(counts, key=counts.get)
    spans, start = [], None
    for x in range(w + 1):
        on = False
        if x < w:
            run, last = 0, None
            for y in range(h):
                c = px[3 * (y * w + x):3 * (y * w + x) + 3]
                run = run + 1 if c == last else 1
                last = c
                if run >= 100 and c != background:
                    on = True
                    break
        if on and start is None:
            start = x
        elif not on and start is not None:
            spans.append((start, x - 1))
            start = None
    return len(counts), spans


# The game over's sand storm on the synthetic disc: a see-through sand-coloured quad over the
# dark scene, so its pixels are a warm brown, red over green over blue, which no other piece of
# that scene shows.
def sand_share(path):
    """The share of the shot's pixels of the sand storm's warm brown."""
    w, h, px = read_ppm(path)
    hits = 0
    for i in range(0, len(px), 3):
        r, g, b = px[i], px[i + 1], px[i + 2]
        if r >= 40 and r > g > b and 0.2 * r <= r - b <= 0.5 * r:
            hits += 1
    return hits / (w * h)


def differing(a, b, tolerance):
    """The share of pixels of two shots of one size whose red, green or blue differ by more than
    TOLERANCE."""
    wa, ha, pa = read_ppm(a)
    wb, hb, pb = read_ppm(b)
    expect((wa, ha) == (wb, hb), '%s is %d x %d, %s %d x %d' % (a, wa, ha, b, wb, hb))
    bad = 0
    for i in range(0, len(pa), 3):
        if (abs(pa[i] - pb[i]) > tolerance or abs(pa[i + 1] - pb[i + 1]) > tolerance
                or abs(pa[i + 2] - pb[i + 2]) > tolerance):
            bad += 1
    return bad / (wa * ha)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('game')
    ap.add_argument('image')
    ap.add_argument('work')
    ap.add_argument('--expect', default='')
    ap.add_argument('--whole', default='')
    ap.add_argument('--drawn', default='')
    ap.add_argument('--frames', type=int, default=6000)
    ap.add_argument('--stand-from', type=int, default=2, help='the first fight in which player 1 stands (0: none)')
    ap.add_argument('--gl', default='', metavar='SCENE',
                    help='also play on the OpenGL path (under Xvfb) up to the first shot of SCENE and compare the shots')
    a = ap.parse_args()
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    trace, out, _ = run(a.game, a.image, a.work, 'run1', a.frames, stand_from=a.stand_from)
    holes = holes_by_scene(trace, out)
    lines = ['%d %s %s holes: %s' % (f, ' '.join(str(x) for x in b), name, ', '.join(h) or '-')
             for (f, b, name), h in zip(trace, holes)]
    with open(os.path.join(a.work, 'main_road.trace'), 'w') as f:
        f.write('\n'.join(lines) + '\n')
    end = [l for l in out.splitlines() if l.startswith('[boot] ') and 'data unresolved' not in l and ' hole ' not in l]
    try:
        wanted = [s for s in a.expect.split(',') if s]
        at = 0
        for want in wanted:
            while at < len(trace) and trace[at][2] != want:
                at += 1
            expect(at < len(trace), 'the road never reached "%s" after the scenes before it' % want)
        whole = {s for s in a.whole.split(',') if s}
        for (_, _, name), h in zip(trace, holes):
            expect(name not in whole or not h, 'holes first reached in "%s": %s' % (name, ', '.join(h)))
        # The second run takes a shot a second into each scene that lasts that long.
        shots = {}
        for i, (frame, _, name) in enumerate(trace):
            until = trace[i + 1][0] if i + 1 < len(trace) else a.frames
            if until - frame > 60:
                shots[frame + 60] = name
        trace2, _, fighters_x = run(a.game, a.image, a.work, 'run2', a.frames, sorted(shots), stand_from=a.stand_from)
        expect(trace2 == trace, 'the second run took another road')
        drawn = {s for s in a.drawn.split(',') if s}
        for frame, name in sorted(shots.items()):
            colours, fighters = picture(os.path.join(a.work, 'shot_%04d.ppm' % frame))
            print('shot %d (%s): %d colours%s' % (frame, name, colours,
                                                  ', fighters at x %s' % fighters if name == 'fight' else ''))
            expect(name not in drawn or colours > 1, 'the shot of "%s" has one colour' % name)
            if name == 'game over' and 'game over' in drawn:
                # The storm's quad covers about a fifth of the screen.
                share = sand_share(os.path.join(a.work, 'shot_%04d.ppm' % frame))
                print('shot %d (game over): %.2f %% of pixels of the sand storm\'s colour' % (frame, 100 * share))
                expect(share >= 0.1, 'the game over\'s shot does not show the sand storm')
            if name == 'fight':
                expect(len(fighters) == 2, 'the fight shows %d fighter shapes' % len(fighters))
                x = fighters_x[frame]
                expect(x[0] != x[1], 'both fighters at x %d' % x[0])
                # The shapes lie as far apart as the players do, at the fight camera's scale
                # (1.625 screen units a unit, a little more in perspective).
                apart = (fighters[1][0] + fighters[1][1] - fighters[0][0] - fighters[0][1]) / 2
                scale = apart / abs(x[1] - x[0])
                print('fighters at x %s in the game, %.1f pixels apart (%.2f a unit)' % (x, apart, scale))
                expect(1.4 <= scale <= 2.6, 'the shapes are %.1f pixels apart for players %d units apart'
                       % (apart, abs(x[1] - x[0])))
        if a.gl:
            # The OpenGL path plays the same road (Mesa's software GL is slow, so only up to the
            # first shot of the scene named); its render target at each shot frame must agree
            # with the software path's picture.
            gl_until = min([f for f, n in shots.items() if n == a.gl] or [0])
            expect(gl_until > 0, 'no shot of "%s" to play the OpenGL path to' % a.gl)
            compared = {f: n for f, n in shots.items() if f <= gl_until}
            extra = {k: os.environ[k] for k in ('DISPLAY', 'XAUTHORITY') if k in os.environ}
            # One rasteriser thread, so that Mesa does not take every core from the tests beside it.
            extra.update(PORT_GPU='1', LIBGL_ALWAYS_SOFTWARE='1', LP_NUM_THREADS='1', PORT_HAL_SHOTS=','.join(str(f) for f in sorted(compared)))
            trace3, out3, _ = run(a.game, a.image, a.work, 'run3', gl_until + 1, extra_env=extra, stand_from=a.stand_from)
            expect('[gpu] backend create failed' not in out3, 'the OpenGL back end did not start')
            expect(trace3 == trace[:len(trace3)], 'the OpenGL run took another road')
            for frame, name in sorted(compared.items()):
                gl = os.path.join(a.work, 'hal_%d.ppm' % frame)
                expect(os.path.exists(gl), 'the OpenGL run wrote no shot of frame %d (%s)' % (frame, name))
                share = differing(os.path.join(a.work, 'shot_%04d.ppm' % frame), gl, GL_TOLERANCE)
                print('shot %d (%s): %.2f %% of pixels differ on the OpenGL path' % (frame, name, 100 * share))
                expect(share <= GL_SHARE, 'the OpenGL shot of "%s" differs in %.2f %% of its pixels' % (name, 100 * share))
        one = open(os.path.join(a.work, 'run1.hash'), 'rb').read()
        two = open(os.path.join(a.work, 'run2.hash'), 'rb').read()
        expect(one and one == two, 'the two runs\' state hashes differ')
    except Failure as e:
        print('FAIL %s' % e)
        print('\n'.join(lines))
        print('\n'.join(end))
        return 1
    print('\n'.join(lines))
    print('\n'.join(end))
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
