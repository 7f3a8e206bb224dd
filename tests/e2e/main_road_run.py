#!/usr/bin/env python3
"""The game's main road on the synthetic disc, played over the pad pipe by scene: the attract
cycle, start presses to the title and the mode select, the arcade entry, the select screen's
confirms, a fight where player 1 walks in and attacks the CPU, its win demo, a second fight in
which player 1 stands and the CPU wins, the continue screen declined, game over and the attract
cycle again.

    main_road_run.py GAME IMAGE WORKDIR [--expect SCENE,...] [--whole SCENE,...] [--drawn SCENE,...]
                     [--frames N] [--stand-from N] [--gl SCENE] [--symbols MAP] [--road-pack]
                     [--endings ENDING,...]

Each scene change is a line of WORKDIR/main_road.trace: the frame, the scene bytes Sys +0/+1/+2
and the holes first reached in that scene. A scene is named from Sys +0..+3 (+3 within the
game's main): "attract", "title", "mode select", "select", "stage", "start demo", "fight",
"clear demo", "boss demo", "continue", "ending", "game over" and the rest of MAIN_SCENES. --expect lists the scenes that must be reached, in this
order; --whole the scenes in which no hole may be first reached (those whose routines are all
built). Two runs with the same presses must take the same road and give byte-identical
state-hash files (WORKDIR/run1.hash, run2.hash). The second run takes a shot a second into each
scene (WORKDIR/shot_N.png); those of --drawn scenes must hold more than one colour, the
fight's must show two fighter shapes, and with --storm the game over's the sand storm over a
tenth of the screen. With --gl (under Xvfb) a third run plays the OpenGL path up to the first shot of SCENE,
and each of its shots must agree with the software path's.

Every fight frame is read (FightLog): the trace ends with a line a fight, the hits each player
landed and how each round ended (knock-out, double knock-out, equal vitality, time) with both
vitalities. With --road-pack (and --symbols) the road plays with its own pack (ROAD_PACK below:
longer rounds, player 1's straight shot, which it throws now and then). --endings names how each
fight's last round must end; hits must then land on both sides, the player knocked out first
must have its KO voice requested (its knock-out step +503 reaches 4), and the second run also shoots
the first shell in flight (which must show a colour the shot before it has nowhere), the first
hit's spark and the first knock-out's call (both must show the effects' pure green).
"""
import argparse
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import threading
import time

from enabled_packs import enable_packs
from pad_pipe_run import Failure, expect
from hole_lines import index_holes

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
    """PACKS: ids of packs (in the folder PORT_PLUGIN_DIR of EXTRA_ENV) turned on for the run."""
    def __init__(self, game, image, work, tag, frames, shots=(), extra_env=None, prefix=(), packs=()):
        base = os.path.join(work, tag)
        for end in ('.in', '.out'):
            if os.path.exists(base + end):
                os.remove(base + end)
            os.mkfifo(base + end)
        # PORT_READ_TRACE: the read-trace build's record folder (tools/unwritten_reads.py).
        env = {k: os.environ[k] for k in ('PATH', 'HOME', 'PORT_READ_TRACE') if k in os.environ}
        save = os.path.join(work, tag + '-save')
        if packs:
            enable_packs(save, packs)
        env.update({'PORT_HEADLESS': '1', 'PORT_NO_DIALOG': '1', 'PORT_DISC_IMAGE': image, 'PORT_BOOT_PAST_TITLE': '1',
                    'PORT_NO_PACE': '1', 'PORT_FIXED_CLOCK': '1', 'PORT_BOOT_FRAMES': str(frames),
                    'PORT_STALL_SECONDS': '0', 'PORT_PAD_PIPE': base, 'PORT_SAVE_FLOW': 'file',
                    'PORT_SAVE_DIR': save,
                    'PORT_BOOT_STATE_HASH': os.path.join(work, tag + '.hash')})
        if shots:
            env['PORT_BOOT_SHOTS'] = ','.join(str(f) for f in shots)
        env.update(extra_env or {})
        self.work = work
        self.log_path = os.path.join(work, tag + '.log')
        self.log = open(self.log_path, 'w')
        self.proc = subprocess.Popen(list(prefix) + [game], cwd=work, env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.out = self.open_pipe(base + '.out', 'r')
        self.inp = self.open_pipe(base + '.in', 'w')
        hello = self.line()
        m = re.match(r'hello Sys=([0-9a-f]+) player_work=([0-9a-f]+) ', hello)
        expect(m, 'hello line %r' % hello)
        self.sys, self.players = int(m.group(1), 16), int(m.group(2), 16)
        self.frame = int(self.line().split()[1])
        self.ended = False

    def open_pipe(self, path, mode):
        """PATH opened as MODE once the game opens its end; a game that ends before it does (a
        disc it refuses, a crash at start) fails the run with its log instead of hanging it."""
        opened = {}
        opener = threading.Thread(target=lambda: opened.setdefault('file', open(path, mode)), daemon=True)
        opener.start()
        while opener.is_alive():
            opener.join(0.2)
            if opener.is_alive() and self.proc.poll() is not None:
                # Our own other end lets the waiting open return.
                other = os.open(path, os.O_RDWR | os.O_NONBLOCK)
                opener.join(5)
                os.close(other)
                self.log.flush()
                tail = open(self.log_path, errors='replace').read()[-600:]
                expect(False, 'the game ended (status %d) before opening its pad pipe; its log ends: %s'
                       % (self.proc.returncode, tail))
        return opened['file']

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

    def shoot(self, flip):
        """Writes the held picture of FLIP (PORT_PAD_PIPE_HELD; at the prompt of frame F the
        latest is flip F - 1) to shot_FLIP.ppm in the run's folder, the file PORT_BOOT_SHOTS
        would write. Returns its path."""
        name = 'shot_%04d.ppm' % flip
        self.inp.write('s %d %s\n' % (flip, name))
        self.inp.flush()
        answer = self.line()
        expect(answer == 'ok', 'the shot of flip %d: %s' % (flip, answer))
        return os.path.join(self.work, name)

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


def press_for(scene, frame, since, fights=1, stand_from=2, attack=None):
    """The pad word player 1 holds this frame: by scene, never by frame counts alone. Player 1
    walks in and punches (or presses ATTACK(fight frame) when given) in each fight before fight
    STAND_FROM (0: in every fight) and stands in the others, so that the CPU wins them."""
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
        if stand_from and fights >= stand_from:
            return 0
        # Walk in, and now and then a punch.
        return attack(t) if attack else RIGHT | (SQUARE if t % 30 == 0 else 0)
    if scene == 'continue':
        return 0  # decline: let its count run out
    return 0


# The road's own gameplay pack (--road-pack): the disc's rounds of 20 counts end by time before
# player 1's punches could knock the CPU out, so the pack's rounds last ROAD_COUNTS counts; and the
# disc leaves player 1's straight shot without its motion and flying backward, so the pack gives
# it both (fighter_round_run's patches), and player 1 throws it now and then.
ROAD_PACK = 'main-road'
ROAD_COUNTS = 99
PUNCH_EVERY = 16


def road_pack(folder, symbols, under=()):
    """Writes the road's pack into the plugin folder FOLDER, turned on; SYMBOLS: name -> address.
    UNDER: more (address, bytes) patches, laid before the road's own."""
    from fighter_round_disc import patch_pack
    from fighter_round_run import SHOT_FORWARD, SHOT_PATTERN
    records = list(under) + [(symbols['round_timer_type_tbl'], struct.pack('<4h', *[ROAD_COUNTS] * 4))]
    records += [(symbols[name] + offset, payload) for name, offset, payload in (SHOT_PATTERN, SHOT_FORWARD)]
    patch_pack(folder, ROAD_PACK, 'Main road', records)


def throws_and_punches(t):
    """Player 1 with the road's pack: its straight shot now and then, otherwise walking in with a
    punch every PUNCH_EVERY frames."""
    from fighter_round_run import throws_shots
    return throws_shots(t) or RIGHT | (SQUARE if t % PUNCH_EVERY == 0 else 0)


def symbol_addresses(path):
    """name -> module address from the build's data-symbol map."""
    from fighter_round_run import symbol_sizes
    return {name: at for name, (at, _) in symbol_sizes(path).items()}


# A player record read from its vitality (+324) for 62 bytes: the vitality, its maximum (+328)
# and the round's result (+384: 0 while the round runs, 1 win, 2 lose, 255 draw).
FIGHT_AT, FIGHT_READ = 324, 62
VITALITY, VITALITY_MAX, ROUND_RESULT = 0, 4, 60
SYS_RESULT = 323  # how the round was decided: 0 knock-out, 1 double knock-out, 2 equal vitality, 3 time
ENDINGS = {0: 'knock-out', 1: 'double knock-out', 2: 'equal vitality', 3: 'time'}
SPARK_AFTER = 2   # the hit's spark shows in the flips after the hit's frame
CALL_AFTER = 30   # the knock-out's call is on the screen half a second after the round is decided
SHELL_AFTER, SHELL_BEFORE = 1, 4  # the shell's shot and the one before it was made
CALL_LIST = 6     # the work list of the fight presentation's pieces (the round's calls)
HITCK_READ = 28   # a hit-check record's +2 shown byte, +12 next record and +24 owner
HITCK_LIMIT = 32  # records in the hit-check chain at the most
WORK_LIMIT = 300  # works in the pool
PLW_KO_SEQUENCE = 503  # a player's knock-out steps: 3 the slow motion, 4 once its KO voice is requested
KO_VOICED = 4


class FightLog:
    """What the fights of a run did, read from state every fight frame: the hits each side landed
    (a fall of the other side's vitality while its maximum stays), how each round ended (player
    1's round result set: the system record's result and both vitalities), and the first frame
    a hit landed and a shell of either player was in flight (with HITCK, the address of the
    hit-check chain's head)."""

    def __init__(self, hitck=None, works=None):
        # {'hits': [player 1's, player 2's], 'taken': [(side hit, vitality before, amount)],
        #  'rounds': [(frame, ending, vitality 1, vitality 2, maximum 1, maximum 2)]}
        self.fights = []
        self.hitck, self.works = hitck, works
        self.last = None
        self.first_hit = self.first_shell = None
        # The shown works of the presentation's list CALL_AFTER frames after the first knock-out,
        # and the first frame the player knocked out has its KO voice requested
        self.call_pieces = self.ko_voice = None

    def begin(self):
        self.fights.append({'hits': [0, 0], 'taken': [], 'rounds': []})
        self.last = None

    def frame(self, g):
        """Reads the state after frame g.frame (drawn by the flip of frame g.frame + 1)."""
        rec = [g.read(g.players + side * PLW_SIZE + FIGHT_AT, FIGHT_READ) for side in range(2)]
        vit = [struct.unpack_from('<h', r, VITALITY)[0] for r in rec]
        top = [struct.unpack_from('<h', r, VITALITY_MAX)[0] for r in rec]
        result = rec[0][ROUND_RESULT]
        fight = self.fights[-1]
        if self.last is not None:
            last_vit, last_top, last_result = self.last
            for side in range(2):
                if top[side] > 0 and top[side] == last_top[side] and vit[side] < last_vit[side]:
                    fight['hits'][1 - side] += 1
                    fight['taken'].append((side, last_vit[side], last_vit[side] - vit[side]))
                    if self.first_hit is None:
                        self.first_hit = g.frame + 1
            if result and not last_result:
                code = g.read(g.sys + SYS_RESULT, 1)[0]
                ending = ENDINGS.get(code, 'result %d' % code)
                fight['rounds'].append((g.frame + 1, ending, vit[0], vit[1], top[0], top[1]))
        self.last = (vit, top, result)
        if self.hitck is not None and self.first_shell is None and self.shell_shown(g):
            self.first_shell = g.frame + 1
        kos = self.knock_outs()
        if self.works is not None and kos and g.frame + 1 == kos[0] + CALL_AFTER:
            self.call_pieces = self.shown_works(g, CALL_LIST)
        if kos and self.ko_voice is None:
            out = next(r for f in self.fights for r in f['rounds'] if r[1] == 'knock-out')
            side = 0 if out[2] < 0 else 1
            if g.read(g.players + side * PLW_SIZE + PLW_KO_SEQUENCE, 1)[0] == KO_VOICED:
                self.ko_voice = g.frame + 1

    def shown_works(self, g, lst):
        at, n = struct.unpack('<I', g.read(self.works + 4 * lst, 4))[0], 0
        for _ in range(WORK_LIMIT):
            if at == 0:
                break
            w = g.read(at, 16)
            n += w[2] != 0
            at = struct.unpack_from('<I', w, 12)[0]
        return n

    def shell_shown(self, g):
        at = struct.unpack('<I', g.read(self.hitck, 4))[0]
        for _ in range(HITCK_LIMIT):
            if at == 0:
                return False
            rec = g.read(at, HITCK_READ)
            owner = struct.unpack_from('<I', rec, 24)[0]
            if rec[2] and owner in (g.players, g.players + PLW_SIZE):
                return True
            at = struct.unpack_from('<I', rec, 12)[0]
        return False

    def knock_outs(self):
        return [r[0] for f in self.fights for r in f['rounds'] if r[1] == 'knock-out']

    def lines(self):
        out = []
        for n, f in enumerate(self.fights, 1):
            rounds = '; '.join('round %d %s at %d, vitality %d/%d and %d/%d' % ((i, ending, frame) + (v1, m1, v2, m2))
                               for i, (frame, ending, v1, v2, m1, m2) in enumerate(f['rounds'], 1))
            out.append('fight %d: hits landed %d by player 1, %d by player 2; %s'
                       % (n, f['hits'][0], f['hits'][1], rounds or 'no round ended'))
        return out


def run(game, image, work, tag, frames, shots=(), extra_env=None, prefix=(), timing=None, stand_from=2, attack=None,
        log=None, packs=()):
    """Plays the road; returns the trace, the run's output and the players' x at the shots. With
    TIMING a list, each frame's (frame, seconds from its press to the game's next frame line) is
    appended: the frame's work plus one pipe round trip. ATTACK: player 1's presses by fight
    frame in the fights it is to win; LOG: a FightLog that reads every fight frame."""
    g = Game(game, image, work, tag, frames, shots, extra_env, prefix, packs)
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
                if log is not None and name == 'fight':
                    log.begin()
            if log is not None and scene == 'fight':
                log.frame(g)
            word = press_for(scene, g.frame, since, sum(1 for _, _, n in trace if n == 'fight'), stand_from, attack)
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


# A flat fighter body drawn twice its size is taller than BODY_RUN rows; what is drawn across it
# (another fighter's arm, 16 rows, and the hit's spark on it) may hide BODY_BREAK rows of it.
BODY_RUN = 100
BODY_BREAK = 32
# A fighter shape is a third of a body's 64 columns wide at the least: narrower groups are slivers
# of a body split by what is drawn across it, or stage quads that overlap in one colour.
SHAPE_COLUMNS = 24


def body_columns(w, h, px, background):
    """The columns of the picture PX (W x H, 3 bytes a pixel) that cross a stand-in fighter's body:
    (x, first row, last row, colour) of the first stretch of BODY_RUN rows or more of one colour
    other than BACKGROUND, broken by gaps of BODY_BREAK rows at the most."""
    out = []
    for x in range(w):
        stretch = {}  # colour -> (first, last row) of its latest stretch
        start, last = 0, None
        for y in range(h + 1):
            c = px[3 * (y * w + x):3 * (y * w + x) + 3] if y < h else None
            if c == last:
                continue
            if last is not None and last != background:
                first, end = stretch.get(last, (start, -BODY_BREAK - 2))
                if start - end - 1 > BODY_BREAK:
                    first = start
                stretch[last] = (first, y - 1)
                if y - first >= BODY_RUN:
                    out.append((x, first, y - 1, last))
                    break
            start, last = y, c
    return out


def picture(path):
    """The shot's count of colours, and the x spans of the stand-in fighters: SHAPE_COLUMNS or more
    neighbouring columns that cross a body (body_columns; the background is the most common
    colour). The PNG is written beside the shot."""
    subprocess.run(['convert', path, path[:-4] + '.png'], check=True)
    w, h, px = read_ppm(path)
    counts = {}
    for i in range(0, len(px), 3):
        counts[px[i:i + 3]] = counts.get(px[i:i + 3], 0) + 1
    background = max(counts, key=counts.get)
    spans = []
    for x, _, _, _ in body_columns(w, h, px, background):
        if spans and spans[-1][1] == x - 1:
            spans[-1] = (spans[-1][0], x)
        else:
            spans.append((x, x))
    return len(counts), [(a, b) for a, b in spans if b - a + 1 >= SHAPE_COLUMNS]


# A shot with an effect holds EFFECT_PIXELS of its pure green or more; one with a shell SHELL_PIXELS
# of a colour the shot before it has nowhere (the shell's square, partly behind the stage's quads).
EFFECT_PIXELS = 20
SHELL_PIXELS = 400


def new_colour_pixels(path, before):
    """The pixels of PATH whose colour BEFORE holds nowhere."""
    _, _, old = read_ppm(before)
    seen = {old[i:i + 3] for i in range(0, len(old), 3)}
    _, _, px = read_ppm(path)
    return sum(1 for i in range(0, len(px), 3) if px[i:i + 3] not in seen)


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
    ap.add_argument('--storm', action='store_true',
                    help="the game over's shot must show its sand storm (the plain game over: a road that "
                         "scores enough for the ranking's name entry sees another one)")
    ap.add_argument('--frames', type=int, default=6000)
    ap.add_argument('--stand-from', type=int, default=2, help='the first fight in which player 1 stands (0: none)')
    ap.add_argument('--gl', default='', metavar='SCENE',
                    help='also play on the OpenGL path (under Xvfb) up to the first shot of SCENE and compare the shots')
    ap.add_argument('--symbols', help="the build's data-symbol map: the fights' shells are watched, and "
                    "--road-pack's patches placed, by it")
    ap.add_argument('--road-pack', action='store_true', help="play with the road's own pack (needs --symbols)")
    ap.add_argument('--endings', default='', help='how each fight must end, in order (its last round: knock-out, '
                    'time, ...); with it hits must land on both sides and the fights\' shots are taken')
    a = ap.parse_args()
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    symbols = symbol_addresses(a.symbols) if a.symbols else {}
    road_env, attack, packs = {}, None, ()
    if a.road_pack:
        packs = (ROAD_PACK,)
        road_pack(os.path.join(a.work, 'plugins'), symbols)
        road_env['PORT_PLUGIN_DIR'] = os.path.join(a.work, 'plugins')
        attack = throws_and_punches
    log = FightLog(symbols.get('Hitck_chain_top'), symbols.get('Work_chain_top'))
    trace, out, _ = run(a.game, a.image, a.work, 'run1', a.frames, extra_env=road_env, stand_from=a.stand_from,
                        attack=attack, log=log, packs=packs)
    holes = holes_by_scene(trace, out)
    lines = ['%d %s %s holes: %s' % (f, ' '.join(str(x) for x in b), name, ', '.join(h) or '-')
             for (f, b, name), h in zip(trace, holes)] + log.lines()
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
        expect(not index_holes(out), 'index holes: %s' % ', '.join(index_holes(out)))
        endings = [s for s in a.endings.split(',') if s]
        if endings:
            got = [f['rounds'][-1][1] if f['rounds'] else 'none' for f in log.fights]
            expect(got == endings, 'the fights ended by %s, not %s' % (', '.join(got), ', '.join(endings)))
            for side in range(2):
                expect(sum(f['hits'][side] for f in log.fights), 'player %d landed no hit' % (side + 1))
        # The second run takes a shot a second into each scene that lasts that long, and in the
        # fights of the first shell in flight, of the first hit's spark and of the first
        # knock-out's call.
        shots = {}
        for i, (frame, _, name) in enumerate(trace):
            until = trace[i + 1][0] if i + 1 < len(trace) else a.frames
            if until - frame > 60:
                shots[frame + 60] = name
        if endings:
            expect(log.first_shell, 'no shell was in flight in the fights')
            expect(log.first_hit and log.knock_outs(), 'no hit or no knock-out to shoot')
            expect(log.call_pieces, 'no piece of the knock-out\'s call was shown %d frames after it' % CALL_AFTER)
            expect(log.ko_voice, 'the player knocked out never had its KO voice requested')
            print('the first knock-out at frame %d, its KO voice requested at %d' % (log.knock_outs()[0], log.ko_voice))
            shots[log.first_shell - SHELL_BEFORE] = 'before the shell'
            shots[log.first_shell + SHELL_AFTER] = 'shell'
            shots[log.first_hit + SPARK_AFTER] = 'hit spark'
            shots[log.knock_outs()[0] + CALL_AFTER] = 'knock-out call'
        log2 = FightLog(symbols.get('Hitck_chain_top'), symbols.get('Work_chain_top'))
        trace2, _, fighters_x = run(a.game, a.image, a.work, 'run2', a.frames, sorted(shots), extra_env=road_env,
                                    stand_from=a.stand_from, attack=attack, log=log2, packs=packs)
        expect(trace2 == trace, 'the second run took another road')
        expect(log2.fights == log.fights, 'the second run\'s fights went otherwise')
        drawn = {s for s in a.drawn.split(',') if s}
        for frame, name in sorted(shots.items()):
            colours, fighters = picture(os.path.join(a.work, 'shot_%04d.ppm' % frame))
            print('shot %d (%s): %d colours%s' % (frame, name, colours,
                                                  ', fighters at x %s' % fighters if name == 'fight' else ''))
            expect(name not in drawn or colours > 1, 'the shot of "%s" has one colour' % name)
            if name in ('hit spark', 'knock-out call'):
                # The effects' pieces are pure green, which nothing else on the disc draws.
                from fight_effects_run import effect_pixels  # it imports this file
                green = len(effect_pixels(os.path.join(a.work, 'shot_%04d.ppm' % frame)))
                print('shot %d (%s): %d pixels of the effects\' green' % (frame, name, green))
                expect(green >= EFFECT_PIXELS, 'the shot of "%s" shows no effect (%d green pixels)' % (name, green))
            if name == 'shell':
                made = new_colour_pixels(os.path.join(a.work, 'shot_%04d.ppm' % frame),
                                         os.path.join(a.work, 'shot_%04d.ppm' % (log.first_shell - SHELL_BEFORE)))
                print('shot %d (shell): %d pixels of a colour the shot before the shell has nowhere' % (frame, made))
                expect(made >= SHELL_PIXELS, 'the shell\'s shot shows nothing new (%d pixels)' % made)
            if name == 'game over' and a.storm:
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
            extra.update(road_env)
            trace3, out3, _ = run(a.game, a.image, a.work, 'run3', gl_until + 1, extra_env=extra, stand_from=a.stand_from,
                                  attack=attack, packs=packs)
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
