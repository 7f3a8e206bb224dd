#!/usr/bin/env python3
"""The fight's cockpit against the values it shows: the arcade road on the synthetic disc over the
pad pipe (main_road_run.py's presses: player 1 walks in and punches the CPU, which hits back),
through the fight it checks (the first, or with --fight N the Nth of the road: the cockpit's
data must outlast the fights before it), every fight frame's vitality and super gauge of both
players and the round timer read from their records.

    cockpit_shots_run.py GAME IMAGE WORKDIR --symbols MAP [--fight N] [--gl] [--rules WASM --scale N]

Each time the vitalities and gauges have stood still for SETTLE frames after they changed (a hit
landed, or a new round filled a vitality again), the run shoots the frame the game last drew and
reads it, with the synthetic cockpit's shapes and places (tools/make_cockpit_data.py):
- Life bars: the longest run of the bar's yellow on a row of the top band, in the side's half of
  the screen. A bar at full vitality is FULL pixels long (the first shot of the fight gives it for
  each side; the two agree within TOLERANCE); at vitality V of maximum M it must be FULL x V / M
  long within TOLERANCE pixels, so a hit that takes a share of the vitality takes the same share
  off the bar. Hits must land on both sides, and when the fight has a next round, the round's
  loser (the winner keeps its vitality) must be shot full again in it.
- Super gauge (player 1 plays the C groove, whose first segment fills with 56 points, and so does
  the CPU of the first fight; a side in another groove has no segment to read): the segment's
  purple run in the bottom band is G / 56 of the fixed piece under it (at most all of it) within
  TOLERANCE pixels, G the side's gauge; the gauge must rise on each side in the C groove.
- Round timer: the two digits, read segment by segment where the first shot's bars place them,
  show the timer's count (that of the shot's frame or the next: the count may change between),
  and the digit under them the count's tenths, ((frames left x 10 - 1) / the count's extra
  frames) mod 10, as it stands at the shot's frame or the next.
- Score: player 1's stays inside its clamps (-999,999 and 9,999,999), and its digits, read the
  same way, show its value; nothing lit follows the units digit in the digits' row (the score's
  fixed pieces are its plate and the unlit effect labels, no marks of the number); its minus
  sign, where it stands for that value (just left of the highest digit shown, kigou_pos__306), is
  lit when the value is negative and dark otherwise.

- Effect burst: the score's loss burst (tools/make_cockpit_data.py's blue "burst" quad), which
  the game flashes at the top over player 1's bar, at the x of mv05_pos_tbl__397's entry for its
  effect type and the height BURST_Y: each time penalty (the score falling by 500 at a count
  below 90) shows it in that frame and the 8 after, widening by 0.05 a frame for three frames
  and narrowing after; a request while it shows starts none, one of another type hides it.
  Where the records cannot tell whether a gain's burst shows (from a hit, points or another
  effect type until nine frames have passed without one), a burst drawn must still stand at
  one of the table's places. Besides the settled shots, the run shoots the first hit, 60
  frames later, and one whole loss burst after the first hit: its first, fifth and last frame
  and the frame after; at least one shot must show the burst and one must not.
- Effect pieces: the effects' pure green shows in the top band only where a hit's particles,
  flying from it on a slope of their own, may still be, PARTICLE_LIFE frames after it.

--gl: a second run plays the same presses on the OpenGL path (Mesa's software GL, under Xvfb),
writes its render target at the first run's shot frames (PORT_HAL_SHOTS) and is read the same way;
its values must be the first run's.

--symbols MAP: the build's data-symbol map (the effect type byte efct_req_type is read from it).

--first-hit-points N: the road plays with a data patch that makes the fight's first
hit worth N groove points (bonus_gp_pts[0]); with N = -150000 player 1's score falls below 0 and
the shots must show it so.

--rules: the road plays with a gameplay pack holding the rule module WASM, which scales every hit
by N; a run without the pack gives the first hit player 2 takes: with the pack that hit takes N
times the vitality and the bar falls N times as far (within TOLERANCE x N pixels).
"""
import argparse
import os
import shutil
import struct
import sys

from fighter_round_disc import patch_pack
from main_road_run import Game, press_for, read_ppm, scene_name, symbol_addresses
from pad_pipe_run import Failure, expect
from rules_fight_run import write_pack

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
import make_cockpit_data as cockpit  # noqa: E402
import make_effect_data  # noqa: E402
import make_match_data  # noqa: E402

PLW_SIZE = 1488
VITALITY = 324        # s16 vitality, s16 trailing vitality, s16 maximum
GAUGE, GAUGE_KIND = 482, 489
SYS_TIMER = 268       # s16 count, then s16 frames left of it
SYS_ROUND = 257       # u8 the round, from 0
SCORE = 1328          # s32 player 1's score
C_GROOVE = 0
SETTLE = 3            # frames the values stand still before they are shot
TOLERANCE = 3         # pixels
TOP_BAND = 0.2        # the share of the screen's rows, from the top, the bars lie in
BOTTOM_BAND = 0.8     # the rows from which on the super gauge lies
FRAMES = 9000         # the first fight is reached near frame 2,500
FRAMES_PER_FIGHT = 6000  # each later fight adds at most this many

LIFE_SHAPE = cockpit.SHAPE_LIST[cockpit.SHAPES['life']]
LIFE_PLACE = cockpit.places()[0][1]  # player 1's bar
DIGIT_SHAPE = cockpit.SHAPE_LIST[cockpit.SHAPES['digit']]
LETTERS = cockpit.FIGURES[8]  # every segment
DIGITS = {frozenset(v): k for k, v in cockpit.FIGURES.items() if k != cockpit.BLANK}


def is_bar(c):
    """The vitality bar's yellow (the synthetic cockpit's (230, 200, 40), however the stage's
    lights tint it: player 2's mirrored bar shows as greenish as (130, 164, 58)): red and green
    near each other and both well above blue. The trailing bar's red, the frame's grey and the
    stage are not."""
    r, g, b = c
    return r >= 100 and g >= 90 and b * 2 < min(r, g) and abs(r - g) * 3 < max(r, g)


def is_segment(c):
    """The C groove segment's purple (200, 90, 230), its two triangles lit apart: blue above red
    above green."""
    r, g, b = c
    return b > r + 15 and r > g + 5


def is_gauge(c):
    """The fixed gauge piece's cyan (40, 200, 220)."""
    r, g, b = c
    return g > r + 60 and b > r + 60


def is_lit(c):
    """A digit's segment: white, or red once the timer is low; the box behind is dark."""
    return c[0] >= 100


class Shot:
    def __init__(self, path):
        self.w, self.h, px = read_ppm(path)
        self.px = px

    def at(self, x, y):
        i = 3 * (y * self.w + x)
        return self.px[i], self.px[i + 1], self.px[i + 2]

    def runs(self, rows, test):
        """For each side (left, right half), the longest run of pixels passing TEST on one of ROWS,
        as (length, first x, row)."""
        best = [(0, 0, 0), (0, 0, 0)]
        for y in rows:
            for side, (x0, x1) in enumerate(((0, self.w // 2), (self.w // 2, self.w))):
                run = 0
                for x in range(x0, x1):
                    run = run + 1 if test(self.at(x, y)) else 0
                    if run > best[side][0]:
                        best[side] = (run, x - run + 1, y)
        return best

    def bars(self):
        return self.runs(range(int(self.h * TOP_BAND)), is_bar)

    def gauges(self):
        """(segment, fixed piece) lengths of each side."""
        rows = range(int(self.h * BOTTOM_BAND), self.h)
        segment, fixed = self.runs(rows, is_segment), self.runs(rows, is_gauge)
        return [(segment[s][0], fixed[s][0]) for s in range(2)]


class Place:
    """Where the cockpit's far layer lands in a shot, from the full bars: pixels per unit, the x of
    unit 0 and the row of the bars' y."""

    def __init__(self, shot):
        (n1, x1, _), (n2, x2, _) = shot.bars()
        self.scale = (n1 + n2) / (2 * LIFE_SHAPE[1])
        self.x0 = (x1 + n1 + x2) / 2
        rows = [y for y in range(int(shot.h * TOP_BAND))
                if Shot.runs(shot, [y], is_bar)[0][0] >= n1 - TOLERANCE]
        self.row0 = (rows[0] + rows[-1]) / 2

    def pixel(self, x, y):
        return (int(round(self.x0 + x * self.scale)), int(round(self.row0 - (y - LIFE_PLACE[1]) * self.scale)))


def drawn_digits(shot, place, centres, shift=(0, 0)):
    """The digits drawn at CENTRES, moved by SHIFT pixels (None for a figure that is no digit or a
    hidden one)."""
    out = []
    for cx, cy in centres:
        lit = set()
        for letter, (x, y, _, _) in zip(LETTERS, cockpit.segments(8, DIGIT_SHAPE[1], DIGIT_SHAPE[2])):
            # The places come from the bars' ends, which the filter softens: a pixel either way.
            px, py = place.pixel(cx + x, cy + y)
            px, py = px + shift[0], py + shift[1]
            if any(is_lit(shot.at(px + dx, py + dy)) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                lit.add(letter)
        out.append(DIGITS.get(frozenset(lit)))
    return tuple(out)


def timer_digits(shot, place):
    """The round timer's two digits and the tenths under them, as drawn."""
    return drawn_digits(shot, place, cockpit.TIMER_DIGITS)


def tenths(frames):
    """The tenths digit of a count with FRAMES frames left, in the game's integer division (toward
    zero: a count's last frame gives 0)."""
    n, d = frames * 10 - 1, make_match_data.COUNT_EXTRA_FRAMES
    return (abs(n) // d * (1 if n >= 0 else -1)) % 10


SCORE_DIGITS = [(cockpit.SCORE_X0 + cockpit.DIGIT_STEP * k, cockpit.SCORE_Y) for k in range(7)]
SCORE_SHIFT = 8  # pixels: the score counter's pieces stand a little off their table places


def score_drawn(shot, place, shift):
    """Player 1's score as its seven digits draw it (millions to units; the higher ones hidden down
    to the highest nonzero): the value, or None when a shown digit does not read as one."""
    shown = list(drawn_digits(shot, place, SCORE_DIGITS, shift))
    while shown and shown[0] is None:
        shown.pop(0)
    if not shown or None in shown:
        return None
    return int(''.join(str(d) for d in shown))


def lit_after_score(shot, place, shift):
    """The two cells right of the units digit (the groove gauge begins after them) in which a
    point of a figure's lower half (segments c, d, e and g, where the minus sign's dash and any
    digit light) is lit; the upper half is left alone, since the effect lamp stands over it."""
    out = []
    lower = [r for letter, r in zip(LETTERS, cockpit.segments(8, DIGIT_SHAPE[1], DIGIT_SHAPE[2])) if letter in 'cdeg']
    for k in range(7, 9):
        cx, cy = cockpit.SCORE_X0 + cockpit.DIGIT_STEP * k, cockpit.SCORE_Y
        for x, y, _, _ in lower:
            px, py = place.pixel(cx + x, cy + y)
            if is_lit(shot.at(px + shift[0], py + shift[1])):
                out.append(k)
                break
    return out


def minus_places():
    """The minus sign's places by entry (kigou_pos__306 as the disc has it)."""
    cells = struct.unpack('<12f', cockpit.tables()['kigou_pos__306'])
    return [cells[3 * e:3 * e + 2] for e in range(4)]


def minus_drawn(shot, place, shift, score):
    """Whether the minus sign's quad is lit at its place for SCORE: the entry of the highest digit
    place left blank (ten-thousands, hundred-thousands, millions), else the one left of them all."""
    size = abs(score)
    entry = 2 if size < 10000 else 1 if size < 100000 else 0 if size < 1000000 else 3
    px, py = place.pixel(*minus_places()[entry])
    px, py = px + shift[0], py + shift[1]
    return any(is_lit(shot.at(px + dx, py + dy)) for dx in (-1, 0, 1) for dy in (-1, 0, 1))


def score_shift(shot, place, score):
    """The shift (at most SCORE_SHIFT pixels either way) at which the first shot's digits read as
    its score SCORE; None when there is none. Of the shifts that read it, the middle one: a score
    of few figures (100000) reads at shifts that would misread others."""
    near = sorted(((dx, dy) for dx in range(-SCORE_SHIFT, SCORE_SHIFT + 1) for dy in range(-SCORE_SHIFT, SCORE_SHIFT + 1)),
                  key=lambda d: abs(d[0]) + abs(d[1]))
    reading = [d for d in near if score_drawn(shot, place, d) == abs(score)]
    if not reading:
        return None
    middle = tuple(sorted(d[k] for d in reading)[len(reading) // 2] for k in range(2))
    return middle if middle in reading else reading[0]


def fighters(g):
    """((vitality, maximum, gauge, gauge kind) of player 1, the same of player 2)."""
    out = []
    for side in range(2):
        at = g.players + side * PLW_SIZE
        vit, _, top = struct.unpack('<hhh', g.read(at + VITALITY, 6))
        gauge = struct.unpack('<h', g.read(at + GAUGE, 2))[0]
        out.append((vit, top, gauge, g.read(at + GAUGE_KIND, 1)[0]))
    return tuple(out)


BURST_SHAPE = cockpit.SHAPE_LIST[cockpit.SHAPES['burst']]
BURST_LIFE = 9        # frames a burst shows: its request's and the eight after
BURST_STEP = 0.05     # its widening (then narrowing) of scale x a frame
BURST_MOST = 1.55     # the widest a burst gets (a gain's starts at 1.4)
LOSS = 2              # the time penalty's effect type
PENALTY, PENALTY_BELOW = 500, 90
BURST_SHOTS = (0, 4, BURST_LIFE - 1, BURST_LIFE)  # the ages of the whole burst the run shoots
LATER = 60            # the shot this many frames after the first hit
HIDDEN = ('hidden',)
# The frames a hit's particles may fly after it (up to 2 faster than their group's speed, slowing
# after their hold; hidden the frame they stop): the only effect pieces that reach the top band.
PARTICLE_LIFE = max(int(hold + (speed + 2 - 1) / slowing) + 2 for speed, slowing, hold in make_effect_data.PARTICLES)


def burst_places():
    """The bursts' (x, y) by effect type: mv05_pos_tbl__397's x, as the disc has it, and the
    game's own height."""
    cells = struct.unpack('<9f', cockpit.tables()['mv05_pos_tbl__397'])
    return [(cells[3 * t], cockpit.BURST_Y) for t in range(3)]


def burst_scale(age):
    """Scale x of a loss burst AGE frames after its request."""
    return 1.0 + BURST_STEP * (age if age <= 3 else 6 - age)


class Bursts:
    """What the burst must show after each fight frame, from the records read at its prompt:
    ('shown', type, age), HIDDEN, or ('unknown', frames since the last request the records
    cannot follow)."""

    def __init__(self):
        self.state, self.last = HIDDEN, None

    def frame(self, count, score, kind, vitalities, round_no):
        last, self.last = self.last, (score, kind, vitalities, round_no)
        if last is None:
            return self.state
        was = self.state
        if was[0] == 'shown':
            self.state = ('shown', LOSS, was[2] + 1) if was[2] + 1 < BURST_LIFE else HIDDEN
        elif was[0] == 'unknown':
            self.state = ('unknown', was[1] + 1) if was[1] + 1 < BURST_LIFE else HIDDEN
        penalty = score - last[0] == -PENALTY and kind == LOSS and count < PENALTY_BELOW
        if penalty and was == HIDDEN:
            self.state = ('shown', LOSS, 0)
        elif penalty and was[0] == 'unknown':
            self.state = ('unknown', 0)  # a gain's burst hidden by it, or a loss burst begun
        elif not penalty and (score != last[0] or kind != last[1] or round_no != last[3]
                              or any(a[0] < b[0] for a, b in zip(vitalities, last[2]))):
            self.state = ('unknown', 0)
        return self.state


def is_burst(c):
    """The burst's blue, tinted and seen through over the bar, the frame or the stage: blue well
    above both and green low. The guard bars' blue has more green."""
    r, g, b = c
    return b >= g + 40 and b >= r + 60 and g <= 95


def burst_box(shot):
    """(first x, last x, first row, last row) of the burst's blue in the top band, or None."""
    xs, ys = [], []
    for y in range(int(shot.h * TOP_BAND)):
        for x in range(shot.w):
            if is_burst(shot.at(x, y)):
                xs.append(x)
                ys.append(y)
    return (min(xs), max(xs), min(ys), max(ys)) if xs else None


class Span:
    """The far layer placed by the full bars' outer ends (x -90 and 90, where LIFE_SHAPE's bars
    end), for pieces far from the middle: the bars' softened inner ends would scale them a few
    pixels off."""

    def __init__(self, shot, place):
        (n1, x1, _), (n2, x2, _) = shot.bars()
        reach = abs(LIFE_PLACE[0]) + LIFE_SHAPE[1] / 2
        self.scale = (x2 + n2 - x1) / (2 * reach)
        self.mid = (x2 + n2 + x1) / 2
        self.row0 = place.row0

    def pixel(self, x, y):
        return self.mid + x * self.scale, self.row0 - (y - LIFE_PLACE[1]) * self.scale


def burst_fault(shot, place, state):
    """What is wrong with the burst drawn in SHOT for the expected STATE (PLACE a Span), or
    None."""
    box = burst_box(shot)
    if state == HIDDEN:
        return box and 'a burst is drawn at columns %d-%d, rows %d-%d, where none shows' % box
    if box is None:
        return state[0] == 'shown' and 'no burst is drawn %d frames after the penalty' % state[2]
    centre, row = (box[0] + box[1]) / 2, (box[2] + box[3]) / 2
    width, height = box[1] - box[0] + 1, box[3] - box[2] + 1
    unit = place.scale
    if state[0] == 'shown':
        wanted = [place.pixel(*burst_places()[state[1]])]
        widths = [BURST_SHAPE[1] * burst_scale(state[2]) * unit]
    else:
        wanted = [place.pixel(*p) for p in burst_places()]
        widths = [BURST_SHAPE[1] * k * unit for k in (1.0 - 3 * BURST_STEP, BURST_MOST)]
    if not any(abs(centre - x) <= TOLERANCE and abs(row - y) <= TOLERANCE for x, y in wanted):
        return 'the burst is drawn at columns %d-%d, rows %d-%d, not centred on %s' % (
            box + (', '.join('(%.0f, %.0f)' % p for p in wanted),))
    if not (min(widths) - TOLERANCE <= width <= max(widths) + TOLERANCE
            and abs(height - BURST_SHAPE[2] * unit) <= TOLERANCE):
        return 'the burst is %d x %d pixels, not %s wide and %.1f high' % (
            width, height, ' to '.join('%.1f' % w for w in widths), BURST_SHAPE[2] * unit)
    return None


class Taken:
    def __init__(self, frame, path, values, timers, why, round_no=0, scores=(), burst=HIDDEN, since_hit=None):
        self.frame, self.path, self.values, self.timers, self.why = frame, path, values, timers, why
        self.round_no, self.scores, self.burst, self.since_hit = round_no, scores, burst, since_hit


def play(game, image, work, tag, rules, symbols, gl_frames=None, first_hit_only=False, fight=1, patches=()):
    """Plays the road through fight FIGHT, player 1 attacking in every fight. Returns the shots
    (Taken) of that fight, by frame; the software run shoots where the values settle, the first
    hit, LATER frames on and one whole loss burst after it, the OpenGL run (GL_FRAMES given) at
    those frames. FIRST_HIT_ONLY: stop after the first settled hit on player 2. PATCHES: (module
    address, bytes) the road plays with as a data-patch pack, in place of RULES."""
    work = os.path.join(work, tag)  # each run's shots in a folder of its own
    os.makedirs(work)
    plugins = os.path.join(work, 'plugins')
    packs = write_pack(plugins, None if patches else rules)
    if patches:
        patch_pack(plugins, 'cockpit-points', 'Cockpit points', patches)
        packs = ['cockpit-points']
    env = {'PORT_PLUGIN_DIR': plugins, 'PORT_PAD_PIPE_HELD': '2'}
    last_frame = FRAMES + (fight - 1) * FRAMES_PER_FIGHT
    if gl_frames is not None:
        env = {'PORT_PLUGIN_DIR': plugins, 'PORT_GPU': '1', 'LIBGL_ALWAYS_SOFTWARE': '1', 'LP_NUM_THREADS': '1',
               'PORT_HAL_SHOTS': ','.join(str(f) for f in sorted(gl_frames))}
        env.update({k: os.environ[k] for k in ('DISPLAY', 'XAUTHORITY') if k in os.environ})
        last_frame = max(gl_frames) + 10
    effect_type = symbol_addresses(symbols)['efct_req_type']
    g = Game(game, image, work, tag, last_frame, extra_env=env, packs=packs)
    shots, fights = [], 0
    scene, since = None, 0
    history, timers, scores, shot_of = [], [], [], None
    bursts, first_hit, burst_shots, last_hit = None, None, None, None
    try:
        while True:
            name = scene_name(g.read(g.sys, 4))
            if name != scene:
                if name == 'fight':
                    fights += 1
                    history, timers, scores, shot_of = [], [], [], None
                    bursts, first_hit, burst_shots, last_hit = Bursts(), None, [], None
                scene, since = name, g.frame
            if fights > fight or (fights == fight and scene != 'fight'):
                break
            if scene == 'fight' and fights == fight:
                v = fighters(g)
                count, frames = struct.unpack('<hh', g.read(g.sys + SYS_TIMER, 4))
                timers.append((count, frames))
                scores.append(struct.unpack('<i', g.read(g.players + SCORE, 4))[0])
                round_no = g.read(g.sys + SYS_ROUND, 1)[0]
                burst = bursts.frame(count, scores[-1], g.read(effect_type, 1)[0], [f[:2] for f in v], round_no)
                flip = g.frame - 1
                if first_hit is None and history and any(
                        0 < a[0] < b[0] and a[1] == b[1] for a, b in zip(v, history[-1])):
                    first_hit = flip
                if history and any(a[0] < b[0] and a[1] == b[1] for a, b in zip(v, history[-1])):
                    last_hit = flip
                history.append(v)

                def taken(why, path=None):
                    return Taken(flip, path or g.shoot(flip), v, timers[-2:], why, round_no, scores[-2:], burst,
                                 None if last_hit is None else flip - last_hit)
                if gl_frames is not None:
                    if flip in gl_frames:
                        shots.append(taken('gl', os.path.join(work, 'hal_%d.ppm' % flip)))
                    if flip >= max(gl_frames):
                        break
                    g.play(press_for(scene, g.frame, since, fights, stand_from=0))
                    continue
                if flip in (first_hit, (first_hit or 0) + LATER):
                    shots.append(taken('first hit' if flip == first_hit else 'first hit + %d' % LATER))
                if first_hit is not None and burst_shots is not None:
                    # One loss burst after the first hit, from its first frame to the one after its
                    # last, taken again from the next when a request the records cannot follow
                    # comes before its end.
                    age = burst[2] if burst[0] == 'shown' else BURST_LIFE if burst == HIDDEN and burst_shots else None
                    if age is None or (age > 0 and not burst_shots):
                        burst_shots = []
                    elif age in BURST_SHOTS:
                        burst_shots.append(taken('burst'))
                        if age == BURST_LIFE:
                            shots += burst_shots
                            burst_shots = None
                if (len(history) > SETTLE and all(h == v for h in history[-SETTLE - 1:])
                        and v != shot_of and all(0 <= f[0] <= f[1] and f[1] > 0 for f in v)):
                    why = 'start' if shot_of is None else 'hit' if any(
                        a[0] < b[0] for a, b in zip(v, shot_of)) else 'refill' if any(
                        a[0] > b[0] for a, b in zip(v, shot_of)) else 'gauge'
                    shots.append(taken(why))
                    if first_hit_only and why == 'hit' and v[1][0] < v[1][1]:
                        break
                    shot_of = v
            g.play(press_for(scene, g.frame, since, fights, stand_from=0))
    except (EOFError, BrokenPipeError):
        pass
    g.end()
    return sorted(shots, key=lambda s: s.frame)


def read_shots(shots):
    """What each shot shows: (bars, gauges, timer digits), placed by the first shot."""
    expect(shots, 'no frame of the fight was shot')
    expect(os.path.exists(shots[0].path), 'no shot of frame %d' % shots[0].frame)
    first = Shot(shots[0].path)
    place = Place(first)
    shift = score_shift(first, place, shots[0].scores[-1])
    expect(shift is not None, 'the first shot\'s score digits do not read as %d' % shots[0].scores[-1])
    out = []
    for s in shots:
        expect(os.path.exists(s.path), 'no shot of frame %d' % s.frame)
        shot = Shot(s.path)
        out.append(([n for n, _, _ in shot.bars()], shot.gauges(), timer_digits(shot, place), score_drawn(shot, place, shift),
                    lit_after_score(shot, place, shift)))
        s.minus = [minus_drawn(shot, place, shift, x) for x in s.scores]
    return out


BURST_ONLY = ('first hit', 'first hit + %d' % LATER, 'burst')  # shot for the burst alone


def effect_pixels(shot):
    """The effects' pure green (make_attract_data's EFFECT_RGB, darkened as they fade) in the top
    band, as (x, y)."""
    out = []
    for y in range(int(shot.h * TOP_BAND)):
        for x in range(shot.w):
            r, g, b = shot.at(x, y)
            if g >= 48 and 4 * r <= g and 4 * b <= g:
                out.append((x, y))
    return out


def check_bursts(shots):
    """Every shot's effect burst against what the records say it shows (placed by the first
    shot); at least one shot must show it and one must not. The only other pieces of the effects'
    green the top band may show are a hit's particles, within PARTICLE_LIFE frames of it."""
    expect(shots and os.path.exists(shots[0].path), 'no shot of the fight\'s start')
    first = Shot(shots[0].path)
    place = Span(first, Place(first))
    lines = []
    for s in shots:
        expect(os.path.exists(s.path), 'no shot of frame %d' % s.frame)
        shot = Shot(s.path)
        fault = burst_fault(shot, place, s.burst)
        green = effect_pixels(shot)
        lines.append('frame %d (%s): burst %s; %d pixels of the effects\' green at the top, %s frames after a hit'
                     % (s.frame, s.why, ' '.join(str(v) for v in s.burst), len(green), s.since_hit))
        expect(not fault, 'frame %d: %s\n%s' % (s.frame, fault, '\n'.join(lines)))
        expect(not green or (s.since_hit is not None and s.since_hit <= PARTICLE_LIFE),
               'frame %d: the effects\' green at %s in the top band, and no hit in the %d frames before\n%s'
               % (s.frame, green[:3], PARTICLE_LIFE, '\n'.join(lines)))
    states = [s.burst[0] for s in shots]
    expect('shown' in states and 'hidden' in states,
           'no shot in which the burst must %s\n%s' % ('show' if 'shown' not in states else 'be hidden', '\n'.join(lines)))
    for s in shots:
        if s.why in BURST_ONLY:
            print(lines[shots.index(s)])
    print('the effect burst shows where and when it must in %d shots, %d of them with the burst'
          % (len(shots), states.count('shown')))


def check_shots(shots):
    """Every shot's cockpit against the values it shows (the shots for the burst alone read for
    it only); returns each side's full bar length and what the settled shots show."""
    check_bursts(shots)
    shots = [s for s in shots if s.why not in BURST_ONLY]
    seen = read_shots(shots)
    lines, full = [], None
    expect(shots and shots[0].values[0][3] == C_GROOVE, 'player 1 does not play the C groove')
    grooved = [side for side in range(2) if shots[0].values[side][3] == C_GROOVE]
    for s, (bars, gauges, digits, score, after) in zip(shots, seen):
        v = s.values
        lines.append('frame %d (%s, round %d): vitality %d/%d, %d/%d, bars %d, %d; gauge %d, %d drawn %r; timer %r '
                     'drawn %r; score %r drawn %r, minus %s' % (s.frame, s.why, s.round_no + 1, v[0][0], v[0][1], v[1][0],
                                                                 v[1][1], bars[0], bars[1], v[0][2], v[1][2], gauges,
                                                                 s.timers, digits, s.scores, score,
                                                                 'lit' if s.minus[-1] else 'dark'))
        fail = 'frame %d: %%s\n%s' % (s.frame, '\n'.join(lines))
        if full is None:
            expect(s.why == 'start' and all(f[0] == f[1] for f in v), 'the first shot is not of full bars')
            full = bars
            expect(min(full) > 100 and abs(full[0] - full[1]) <= TOLERANCE,
                   'the full bars are %d and %d pixels long' % tuple(full))
        for side in range(2):
            vit, top, gauge, kind = v[side]
            wanted = full[side] * vit / top
            expect(abs(bars[side] - wanted) <= TOLERANCE,
                   fail % 'player %d\'s bar is %d pixels at vitality %d/%d, not %.1f' % (side + 1, bars[side], vit, top,
                                                                                       wanted))
            if side not in grooved:
                continue
            expect(kind == C_GROOVE, fail % 'player %d plays gauge kind %d, not the C groove' % (side + 1, kind))
            segment, fixed = gauges[side]
            wanted = fixed * min(gauge, cockpit.SEGMENT_POINTS) / cockpit.SEGMENT_POINTS
            expect(fixed > 50 and abs(segment - wanted) <= TOLERANCE,
                   fail % 'player %d\'s segment is %d pixels of %d at gauge %d, not %.1f' % (side + 1, segment, fixed,
                                                                                         gauge, wanted))
        counts = [(t // 10, t % 10, tenths(f)) for t, f in s.timers if 0 <= t <= 99]
        expect(not counts or digits in counts, fail % 'the timer shows %r, not one of %r' % (digits, counts))
        # A human's score starts at 100,000 and moves by its points and the time penalty; it never
        # reaches the clamps, and the counter draws it as it is (that of the shot's frame or the one
        # before: the penalty is taken after the digits are built).
        expect(all(-999999 < x < 9999999 for x in s.scores), fail % 'player 1\'s score is %r' % (s.scores,))
        expect(score in [abs(x) for x in s.scores], fail % 'the score shows %r, not one of %r' % (score, s.scores))
        expect(not after, fail % 'figures are lit in the score\'s cells %r after its units digit' % after)
        expect(any(lit == (x < 0) for lit, x in zip(s.minus, s.scores)),
               fail % 'the minus sign is %s for the score %r' % ('lit' if s.minus[-1] else 'dark', s.scores))
    print('\n'.join(lines))
    print('the super gauge read for player %s' % ' and '.join(str(side + 1) for side in grooved))
    refilled = []
    for side in range(2):
        hit = [i for i, s in enumerate(shots) if s.why == 'hit' and s.values[side][0] < s.values[side][1]]
        expect(hit, 'no shot of player %d after a hit' % (side + 1))
        if any(s.values[side][0] == s.values[side][1] for s in shots[hit[0]:]):
            refilled.append(side)
        expect(side not in grooved or any(s.values[side][2] > 0 for s in shots),
               'player %d\'s gauge never rose' % (side + 1))
    # The round's winner keeps its vitality into the next round; the loser starts it full.
    expect(refilled or len({s.round_no for s in shots}) == 1, 'no bar that fell was shot full again in a next round')
    expect(len({d for _, _, d, _, _ in seen}) > 2, 'the timer was read as %r only' % {d for _, _, d, _, _ in seen})
    return full, seen


def first_hit(shots):
    """The first shot after a hit on player 2."""
    hits = [s for s in shots if s.why == 'hit' and s.values[1][0] < s.values[1][1]]
    expect(hits, 'no shot of a hit on player 2')
    return hits[0]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('game')
    ap.add_argument('image')
    ap.add_argument('work')
    ap.add_argument('--fight', type=int, default=1)
    ap.add_argument('--gl', action='store_true')
    ap.add_argument('--rules')
    ap.add_argument('--scale', type=int, default=1)
    ap.add_argument('--first-hit-points', type=int)
    ap.add_argument('--symbols', required=True)
    a = ap.parse_args()
    game, image, work = map(os.path.abspath, (a.game, a.image, a.work))
    rules = a.rules and os.path.abspath(a.rules)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        patches = []
        if a.first_hit_points is not None:
            patches = [(symbol_addresses(a.symbols)['bonus_gp_pts'], struct.pack('<i', a.first_hit_points))]
        shots = play(game, image, work, 'software', rules, a.symbols, fight=a.fight, patches=patches)
        full, seen = check_shots(shots)
        if patches:
            expect(any(x < 0 for s in shots for x in s.scores) == (a.first_hit_points < -100000),
                   'player 1\'s scores at the shots: %r' % [s.scores for s in shots])
        if a.gl:
            gl = play(game, image, work, 'opengl', rules, a.symbols, gl_frames={s.frame for s in shots}, fight=a.fight)
            expect([(s.frame, s.values) for s in gl] == [(s.frame, s.values) for s in shots],
                   'the OpenGL run shows other values at the shots: %r' % [(s.frame, s.values) for s in gl])
            for s, o in zip(gl, shots):
                s.why = o.why
            _, gl_seen = check_shots(gl)
            settled = [s for s in gl if s.why not in BURST_ONLY]
            for s, (bars, gauges, digits, _, _), (soft_bars, soft_gauges, soft_digits, _, _) in zip(settled, gl_seen, seen):
                expect(all(abs(x - y) <= TOLERANCE for x, y in zip(bars, soft_bars)) and digits == soft_digits,
                       'frame %d: the OpenGL path draws bars %r and timer %r, the software path %r and %r'
                       % (s.frame, bars, digits, soft_bars, soft_digits))
            print('the OpenGL path draws the cockpit as the software path at %d shots' % len(gl))
        if rules:
            plain = first_hit(play(game, image, work, 'plain', None, a.symbols, first_hit_only=True, fight=a.fight))
            hit = first_hit(shots)
            lost_plain, lost = [s.values[1][1] - s.values[1][0] for s in (plain, hit)]
            expect(lost == a.scale * lost_plain, 'the first hit took %d with the rule, %d without' % (lost, lost_plain))
            fell_plain, fell = [full[1] - Shot(s.path).bars()[1][0] for s in (plain, hit)]
            expect(abs(fell - a.scale * fell_plain) <= TOLERANCE * a.scale,
                   'the bar fell %d pixels with the rule, %d without' % (fell, fell_plain))
            print('the first hit took %d (%d pixels) without the rule, %d (%d pixels) with it'
                  % (lost_plain, fell_plain, lost, fell))
    except Failure as e:
        print('FAIL %s' % e)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
