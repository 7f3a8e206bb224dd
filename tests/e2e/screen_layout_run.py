#!/usr/bin/env python3
"""Three screens of the main road read from their shots: the mode select's exit line, player 1's
name over the fight, and the pause menu's cursor.

    screen_layout_run.py GAME IMAGE SYMBOL_MAP WORKDIR [--gl]

Over the pad pipe the run plays the road (main_road_run's presses) to the mode list, shoots it a
second in, plays on into the fight body, stands a second and shoots, pauses with START and shoots
the pause menu. The shots must show:
- Mode select: "SELECT: EXIT GAME", drawn from x 462 at 10 pixels a character, lies inside the
  640 columns: each character's cell holds ink exactly when it is no space, and no ink stands
  right of the last one.
- Fight: player 1's name (from x 32, its line at y 60 plus the system record's line offset, the
  system font's sprites reaching 16 above it) is drawn, and none of the team pictures' colour
  lies in its box, while the pictures show elsewhere in the top left; its trailing spaces leave
  the scene behind them as it is, with no dark cells. Player 2's name, placed at
  608 - 14 x its length, ends at x 608: its ink starts and ends where its first and last letters
  stand at 14 pixels a character.
- Pause: the cursor's bar (drawn behind the chosen row, 6 to 10 pixels below the line's top)
  shows beside the row's text and nowhere between the cursor mark and the text's end; the title
  "PLAYER 1 PAUSE", placed at 320 - 7 x its length, is centred on x 320 at 14 pixels a character.

--gl: a second run plays the same pad words on the OpenGL path (Mesa's software GL, under Xvfb),
writes its render target at the same frames (PORT_HAL_SHOTS) and is read the same way.
"""
import argparse
import os
import shutil
import struct
import sys

from main_road_run import Game, START, read_ppm, scene_name
from pad_pipe_run import Failure, expect
from soft_reset_run import BODY_MAIN, Road, main_road_press, symbols

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
import make_cockpit_data as cockpit  # noqa: E402
import make_font_data  # noqa: E402

LIST_STEP = bytes([3, 3])  # mode select, its main list
SETTLE = 60
HINT, HINT_X, HINT_TOP, HINT_BOTTOM = 'SELECT: EXIT GAME', 462, 1, 23
HINT_STEP = 10  # the game lays its texts out at 10 pixels a half-width character
WIDTH = 640
NAME_X, NAME_LINE, NAME_CHARS = 32, 60, 8
SYS_NAME_OFFSET = 275
GLYPH = 16  # the system font's sprite, which reaches this far above its line
FIGHT_MENU = 0
MENU_CURSOR = 14  # CS_Pause_Work: the main menu's cursor
MARK_X, WINDOW_X0, WINDOW_X1 = 173, 160, 480
BAR_INSET = 4
SYS_STEP = 14  # the game lays out player 2's name and the pause titles at 14 pixels a character
NAME2_END = 608
PLW_SIZE, PLW_CHAR, PLW_COLOUR, PLW_SIDE = 1488, 1, 37, 1352
SIDE_NAMES = 452  # SYSTEM_WORK: each side's entered name
TITLE_TEXT, TITLE_CENTRE = 'anon_985', 320
EDGE = 2  # pixels a text's ink may lie off its place (the OpenGL path's filtering)
DARK = 24  # the system font's ground: every channel at most this


def ink(c):
    """A text's white (the Shift JIS font's colour 1 of palette 0, the system font's letter), also
    where it is drawn half covering: every channel well up, unlike the stage, the pictures and
    the cursor's bar."""
    return min(c) >= 100


# The cockpit's far layer in shot pixels: 3.2 a unit from the screen's centre, y up.
FAR_SCALE = 3.2
PICTURE = 50  # player 1's first team picture
COLOUR_NEAR = 30  # the sum of the channels' differences within which a pixel shows a colour


def far_pixel(x, y):
    return int(round(WIDTH / 2 + x * FAR_SCALE)), int(round(224 - y * FAR_SCALE))


def bar_colour(c):
    """The cursor's bar: full red, no green, its blue pulsing."""
    return c[0] >= 200 and c[1] <= 60


class Shot:
    def __init__(self, path):
        expect(os.path.exists(path), 'no shot %s' % path)
        self.w, self.h, self.px = read_ppm(path)

    def at(self, x, y):
        i = 3 * (y * self.w + x)
        return tuple(self.px[i:i + 3])

    def where(self, x0, y0, x1, y1, test):
        return [(x, y) for y in range(max(0, y0), min(self.h, y1)) for x in range(max(0, x0), min(self.w, x1))
                if test(self.at(x, y))]


def check_hint(shot):
    """The exit line's characters each in their own cell, inside the frame."""
    wrong = []
    for i, ch in enumerate(HINT):
        x0 = HINT_X + HINT_STEP * i
        inked = bool(shot.where(x0, HINT_TOP, x0 + HINT_STEP, HINT_BOTTOM, ink))
        if inked != (ch != ' '):
            wrong.append('%r at %d %s' % (ch, x0, 'shows no ink' if ch != ' ' else 'holds ink'))
    end = HINT_X + HINT_STEP * len(HINT)
    expect(end <= WIDTH, 'the line is laid out past the frame')
    beyond = shot.where(end, HINT_TOP, WIDTH, HINT_BOTTOM, ink)
    expect(not wrong and not beyond, 'the exit line: %s%s' % ('; '.join(wrong), '; ink right of its end at x %d'
                                                             % min(x for x, _ in beyond) if beyond else ''))


def check_name(shot, line):
    """Player 1's name drawn, clear of the team pictures."""
    box = (NAME_X, line - GLYPH, NAME_X + SYS_STEP * (NAME_CHARS - 1) + GLYPH, line)
    # The picture's colour as the stage's lights tint it, from the middle of the first picture.
    x, y, _ = cockpit.places()[PICTURE][1]
    colour = shot.at(*far_pixel(x, y))
    expect(not ink(colour) and len(set(colour)) > 1, 'no team picture at %r: %r' % (far_pixel(x, y), colour))

    def picture(c):
        return sum(abs(p - q) for p, q in zip(c, colour)) <= COLOUR_NEAR
    expect(len(shot.where(0, 0, WIDTH // 2, shot.h // 2, picture)) > 300, 'the team pictures are not seen')
    under = shot.where(*box, picture)
    expect(not under, 'the team pictures lie in player 1\'s name box %r at %d pixels, the first %r'
           % (box, len(under), under[:1]))
    cells = {(x - NAME_X) // SYS_STEP for x, _ in shot.where(*box, ink)}
    expect(len(cells) >= 4, 'player 1\'s name shows ink in %d character cells of its box %r' % (len(cells), box))


def ink_columns(text, x0):
    """The first and one past the last column of ink of TEXT drawn from X0 at SYS_STEP a
    character, from the system font's letters."""
    cols = [x0 + SYS_STEP * i + x for i, ch in enumerate(text) for x, _ in make_font_data.letter_pixels(ch, GLYPH)]
    return min(cols), max(cols) + 1


def check_span(shot, text, x0, line, area, what):
    """TEXT's ink, looked for on its line within the columns AREA, stands where the game places it."""
    found = [x for x, _ in shot.where(area[0], line - GLYPH, area[1], line, ink)]
    expect(found, 'no %s on its line at y %d' % (what, line))
    seen, want = (min(found), max(found) + 1), ink_columns(text, x0)
    expect(all(abs(a - b) <= EDGE for a, b in zip(seen, want)),
           '%s %r: ink at x %d-%d, where %d-%d is its place at %d pixels a character (its middle %.1f for %.1f)'
           % (what, text, seen[0], seen[1], want[0], want[1], SYS_STEP, sum(seen) / 2, sum(want) / 2))


def check_name_spaces(shot, line, name):
    """Player 1's trailing spaces: the columns past the last letter's cell show no dark ground."""
    length = len(name.rstrip(' '))
    x0, x1 = NAME_X + SYS_STEP * (length - 1) + GLYPH, NAME_X + SYS_STEP * (NAME_CHARS - 1) + GLYPH
    if x0 >= x1:
        return
    area = (x1 - x0) * GLYPH
    dark = shot.where(x0, line - GLYPH, x1, line, lambda c: max(c) <= DARK)
    expect(len(dark) <= area // 8, 'player 1\'s name %r: its trailing spaces show as dark cells (x %d-%d, %d of %d'
           ' pixels dark)' % (name, x0, x1, len(dark), area))


def check_cursor(shot, row):
    """The bar beside the chosen row's text, not through it."""
    bar = (row + 6 - GLYPH, row + 10 - GLYPH)
    text_rows = [y for y in range(row - GLYPH, row) if not bar[0] <= y < bar[1]]
    inked = [x for y in text_rows for x in range(MARK_X, WINDOW_X1) if ink(shot.at(x, y))]
    expect(inked, 'no text on the chosen row at y %d' % row)
    end = max(inked) + 1
    through = shot.where(MARK_X, bar[0], end, bar[1], bar_colour)
    beside = (shot.where(WINDOW_X0 + BAR_INSET, bar[0], MARK_X, bar[1], bar_colour),
              shot.where(end, bar[0], WINDOW_X1 - BAR_INSET, bar[1], bar_colour))
    expect(all(beside), 'no cursor bar beside the chosen row\'s text (rows %d-%d)' % bar)
    expect(not through, 'the cursor bar shows through the chosen row\'s text (x %d-%d) at %d pixels, the first %r'
           % (MARK_X, end, len(through), through[:1]))


class Course:
    """Plays the road and notes the pad word of every frame, or plays the words given."""

    def __init__(self, g, sym, words=None):
        self.g, self.sym, self.road = g, sym, Road(g, sym)
        self.words, self.given = ([] if words is None else None), words

    def step(self, word):
        if self.given is not None:
            word = self.given.pop(0) if self.given else 0
        else:
            self.words.append(word)
        self.road.step(word)

    def until(self, done, limit, what):
        for _ in range(limit):
            if done():
                return
            name = scene_name(self.road.sys(4))
            if name != self.road.scene:
                self.road.scene, self.road.since = name, self.g.frame
            self.step(main_road_press(self.road))
        expect(False, 'no %s within %d frames' % (what, limit))

    def stand(self, frames, word=0):
        for _ in range(frames):
            self.step(word)
            word = 0


def player_name(g, sym, side):
    """The 8 characters of a side's name as the fight shows them: the entered name for a colour
    above 7, else the character's."""
    plw = g.players + PLW_SIZE * side
    char_id, colour = g.read(plw + PLW_CHAR, 1)[0], struct.unpack('<b', g.read(plw + PLW_COLOUR, 1))[0]
    if colour > 7:
        stored = g.read(g.sys + SIDE_NAMES + 8 * g.read(plw + PLW_SIDE, 1)[0], 8)
    else:
        stored = g.read(sym['player_name_init_tbl'] + 8 * char_id, 8)
    return ''.join(chr((b + 32) & 0xFF) for b in stored)


def play(game, image, sym, work, tag, env=None, words=None, frames=None):
    """Plays the course; returns (flips of the three shots, the pad words, what the shots need:
    the name's line, the cursor's row, the shots, the two names, the pause title and its line)."""
    run_work = os.path.join(work, tag)
    os.makedirs(run_work)
    g = Game(game, image, run_work, tag, 6000, extra_env=env)
    c = Course(g, sym, words)
    flips, paths = [], []
    shoot = env is None or 'PORT_HAL_SHOTS' not in env

    def shot():
        flips.append(g.frame - 1)
        if shoot:
            paths.append(g.shoot(flips[-1]))
    try:
        if words is not None:
            for _ in range(len(words)):
                c.step(0)
            return frames, None, None
        c.until(lambda: c.road.sys(2) == LIST_STEP, 3000, 'mode list')
        c.stand(SETTLE)
        shot()
        c.until(lambda: c.road.sys() == BODY_MAIN, 4000, 'fight body')
        c.stand(SETTLE)
        shot()
        line = NAME_LINE + struct.unpack('<b', g.read(g.sys + SYS_NAME_OFFSET, 1))[0]
        names = [player_name(g, sym, side) for side in (0, 1)]
        c.stand(SETTLE // 3, START)
        expect(g.read(sym['CS_Pause_Work'], 1)[0] == 1, 'START did not pause')
        shot()
        n = g.read(sym['pause_tbl'] + 11 * FIGHT_MENU, 1)[0]
        cursor = g.read(sym['CS_Pause_Work'] + MENU_CURSOR, 1)[0]
        row = 274 - 10 * n + 20 * cursor
        title = g.read(sym[TITLE_TEXT], 32).split(b'\0')[0].decode('ascii').replace('%c', '1')
        return flips, c.words, (line, row, paths, names, (title, 218 - 10 * n + 8))
    finally:
        g.end()


def check(paths, line, row, names, title, label):
    hint, fight, pause = (Shot(p) for p in paths)
    try:
        check_hint(hint)
        check_name(fight, line)
        check_name_spaces(fight, line, names[0])
        name2 = names[1].rstrip(' ')
        check_span(fight, name2, NAME2_END - SYS_STEP * len(name2), line,
                   (NAME2_END - SYS_STEP * NAME_CHARS, WIDTH), 'player 2\'s name')
        check_cursor(pause, row)
        text, title_line = title
        check_span(pause, text, TITLE_CENTRE - SYS_STEP // 2 * len(text), title_line, (WINDOW_X0, WINDOW_X1),
                   'the pause title')
    except Failure as e:
        raise Failure('%s: %s' % (label, e))
    print('%s: the exit line inside the frame, the names clear of the pictures and ending where placed, the cursor'
          ' beside the text, the title centred' % label)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('game')
    ap.add_argument('image')
    ap.add_argument('map')
    ap.add_argument('work')
    ap.add_argument('--gl', action='store_true')
    a = ap.parse_args()
    game, image, work = map(os.path.abspath, (a.game, a.image, a.work))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    sym = symbols(a.map)
    try:
        flips, words, (line, row, paths, names, title) = play(game, image, sym, work, 'software',
                                                              {'PORT_PAD_PIPE_HELD': '2'})
        check(paths, line, row, names, title, 'software')
        if a.gl:
            env = {'PORT_GPU': '1', 'LIBGL_ALWAYS_SOFTWARE': '1', 'LP_NUM_THREADS': '1',
                   'PORT_HAL_SHOTS': ','.join(str(f) for f in flips)}
            env.update({k: os.environ[k] for k in ('DISPLAY', 'XAUTHORITY') if k in os.environ})
            play(game, image, sym, work, 'opengl', env, words, flips)
            check([os.path.join(work, 'opengl', 'hal_%d.ppm' % f) for f in flips], line, row, names, title, 'opengl')
    except (Failure, EOFError) as e:
        print('FAIL %s' % (e if isinstance(e, Failure) else 'the game ended early'))
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
