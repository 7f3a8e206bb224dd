#!/usr/bin/env python3
"""The fonts on the synthetic disc in the whole program: the title's notice lines (the system font
picture) and the mode select's "SELECT: EXIT GAME" line and entry description (the Shift JIS
font) show where they stand.

    menu_texts_run.py GAME IMAGE SYMBOL_MAP WORKDIR

Over the pad pipe the run presses start past the attract cycle to the title (mode 1, step 5), lets
the title show, then presses start until the mode list runs (mode 3, step 3). A first run notes the
frames the two scenes begin on; a second run, with the same presses, takes a shot 30 frames into
the mode list. Each line's area must
hold pixels of the text colour (colour 1 of palette 0 in font_color_tbl, read from the game's
memory) and the band just beside it none, so a text drawn elsewhere, or not at all, fails. Prints
ok or the failure.
"""
import os
import shutil
import struct
import sys

from main_road_run import read_ppm
from mode_models_run import Game, START
from pad_pipe_run import Failure, expect, symbol_addresses

SETTLE = 30
LAST_FRAME = 2500
# (line, palette, the line's area, a band beside it that stays free of the text colour), areas as
# (x0, y0, x1, y1) in shot pixels; a sprite's top is 17 above its line: the exit line at (462, 18)
# and the arcade entry's two lines of description at y 388 and 416.
# The title's notice lines (three at x 8 from y 384, or two at x 24 from y 400; the system font's
# sprites reach 16 above their line; its characters step 14 pixels, so the longest line of 31 ends
# by x 444) and the plain background to their right.
NOTICE = ((8, 366, 450, 422), (460, 366, 640, 422))
LINES = [
    ('exit line', 0, (462, 0, 640, 26), (462, 40, 640, 70)),
    ('description', 0, (150, 350, 490, 424), (150, 300, 490, 340)),
]


def scene_of(g):
    mode, step = g.sys_bytes(0, 2)
    if mode == 1 and step == 5:
        return 'title'
    if mode == 3 and step == 3:
        return 'mode list'
    return None


def play(game, image, work, symbols, shots=()):
    """Plays to the mode list and a little past it; returns {scene: first frame}, the colours of
    the lines' palettes and the run's output."""
    os.makedirs(work, exist_ok=True)
    extra = {'PORT_BOOT_SHOTS': ','.join(str(f) for f in shots)} if shots else {}
    g = Game(game, image, work, extra)
    try:
        begun = {}
        while g.frame < LAST_FRAME:
            scene = scene_of(g)
            if scene and scene not in begun:
                begun[scene] = g.frame
            if 'mode list' in begun and g.frame > begun['mode list'] + SETTLE + 2:
                break
            # Start every 50 frames past the attract cycle and the title, once the title has shown.
            showing = 'title' in begun and g.frame <= begun['title'] + SETTLE + 5
            in_menus = g.sys_bytes(0, 1)[0] == 3
            g.play(START if not showing and not in_menus and g.frame % 50 == 0 else 0)
        expect(set(begun) == {'title', 'mode list'}, 'the run reached %s by frame %d' % (sorted(begun), g.frame))
        table = g.read(symbols['font_color_tbl'], 52 * 8)
    finally:
        out = g.end()
    colours = {p: struct.unpack_from('<4H', table, 8 * p) for p in {line[1] for line in LINES}}
    return begun, colours, out


def shot_path(work, frame):
    return os.path.join(work, 'run2', 'shot_%04d.ppm' % frame)


def colours_in(shot, area):
    """{colour: pixels} of an area of a shot."""
    w, h, px = shot
    x0, y0, x1, y1 = area
    out = {}
    for y in range(max(0, y0), min(h, y1)):
        for x in range(max(0, x0), min(w, x1)):
            i = 3 * (y * w + x)
            out[px[i:i + 3]] = out.get(px[i:i + 3], 0) + 1
    return out


def count(shot, area, rgb):
    return colours_in(shot, area).get(rgb, 0)


def main():
    game, image, symbol_map, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    symbols = symbol_addresses(symbol_map)
    try:
        first, _, _ = play(game, image, os.path.join(work, 'run1'), symbols)
        shots = {name: frame + SETTLE for name, frame in first.items()}
        second, colours, out = play(game, image, os.path.join(work, 'run2'), symbols, sorted(shots.values()))
        expect(second == first, 'the second run reached the scenes at %s, the first at %s' % (second, first))
        for name in shots:
            expect(os.path.exists(shot_path(work, shots[name])), 'no shot of the %s' % name)
        title = read_ppm(shot_path(work, shots['title']))
        plain = colours_in(title, NOTICE[1])
        expect(len(plain) == 1, 'the band beside the notice lines holds %d colours' % len(plain))
        drawn = sum(n for c, n in colours_in(title, NOTICE[0]).items() if c not in plain)
        print('title: %d pixels of the notice lines' % drawn)
        expect(drawn >= 100, 'the title shows %d pixels where its notice lines stand' % drawn)
        shot = read_ppm(shot_path(work, shots['mode list']))
        for name, palette, area, beside in LINES:
            text = colours[palette][1]
            expect(text & 0x8000, 'colour 1 of palette %d is see-through' % palette)
            rgb = bytes([(text & 0x1F) << 3, (text >> 5 & 0x1F) << 3, (text >> 10 & 0x1F) << 3])
            inside, outside = count(shot, area, rgb), count(shot, beside, rgb)
            print('%s: %d pixels of the text colour %s in the line, %d beside it' % (name, inside, rgb.hex(), outside))
            expect(inside >= 100, 'the %s shows %d pixels of its text colour where it stands' % (name, inside))
            expect(outside == 0, 'the %s shows its text colour beside it' % name)
        holes = [l for l in out.splitlines() if ' hole ' in l and ('nf' in l or 'font' in l)]
        expect(not holes, 'font holes: %s' % holes)
    except Failure as e:
        print('FAIL %s' % e)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
