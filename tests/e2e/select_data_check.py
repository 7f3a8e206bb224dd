#!/usr/bin/env python3
"""Checks the select screen's tables that tools/make_select_data.py puts on the synthetic disc
against what the screen relies on: every cell a point can reach rests on a half or split cell
whose entry has a grid place holding it, the grid holds all 48 characters and both random and
end cells, walls push toward resting cells, side 0's starting point held right reaches an end
cell, the roulette is a permutation, the ratio levels differ by pattern, and the character
phase's model items keep their table indexes inside their tables.

    select_data_check.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import make_select_data as sd  # noqa: E402

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL " + what)


cells, id_cursor = sd.grid()
kinds, ids = sd.maps()
check(sorted(c for c in cells if c < 48) == list(range(48)), "the grid holds each character once")
for special in (48, 49, 50, 51):
    check(special in cells, "the grid holds entry %d" % special)

# Walls lead to a resting cell within a few pushes from every cell.
for k in range(360):
    seen, at = 0, k
    while kinds[at] in (1, 2, 3, 4) and seen < 4:
        cx, cy = at % 20, at // 20
        cx += {1: 1, 2: -1}.get(kinds[at], 0)
        cy += {3: 1, 4: -1}.get(kinds[at], 0)
        check(0 <= cx < 20 and 0 <= cy < 18, "wall %d pushes off the map" % k)
        at = cy * 20 + cx
        seen += 1
    check(9 <= kinds[at] <= 14, "cell %d leads to a resting cell" % k)
    entry = ids[at]
    check(entry != sd.EMPTY and entry <= 51, "resting cell %d has an entry" % at)
    column, row = id_cursor[2 * entry], id_cursor[2 * entry + 1]
    check(cells[row * 16 + column] in (entry, 128, 255), "entry %d's grid place holds it" % entry)

# Held right from (96, 224), 4 units a frame: the last resting cell before the wall is an end cell.
x, y, last = 96, 224, None
for _ in range(200):
    x += 4
    k = x // 32 + 20 * (y // 32)
    if kinds[k] == 2:
        x = x - x % 32 - 1
        k = x // 32 + 20 * (y // 32)
    last = ids[k]
check(last in (49, 51), "side 0 held right ends on an end cell (%s)" % last)

check(sorted(sd.roulette()) == list(range(48)), "the roulette is a permutation of 0-47")
levels = sd.ratio_levels()
for size in range(3):
    patterns = [levels[size * 9 + p * 3:size * 9 + p * 3 + 3] for p in range(3)]
    check(len(set(patterns)) == 3, "team size %d's patterns differ" % (size + 1))

# The backdrop's pulse steps are positive, so each reaches 90; the groove properties are 0/1 rows
# of six grooves, every groove with some and without others.
check(len(sd.FADE_STEPS) == 15 and all(0 < v < 90 for v in sd.FADE_STEPS), "pulse steps %s" % sd.FADE_STEPS)
props = sd.properties()
check(len(props) == 10 and all(len(r) == 6 and set(r) <= {0, 1} for r in props), "property rows")
check(all(0 < sum(r[g] for r in props) < 10 for g in range(6)), "a groove with all or no properties")
# The character phase's model items: every kind, each table index inside its table, end points
# on screen and start points beside it, colours in 0-1.
items = sd.ITEMS
check(len(items) == 47 and len(sd.item_records()) == 376, "47 model items of 8 bytes")
check(sorted(set(kind for _m, kind, *_rest in items)) == list(range(13)), "every item kind 0-12")
for kind in (2, 4, 5, 6, 7, 10, 11, 12):
    check({side for _m, k, _s, _t, side, _g in items if k == kind} == {0, 1}, "kind %d for both sides" % kind)
for model, kind, sub, t, side, gate in items:
    if kind in (0, 1, 2, 3, 4, 6, 7, 9, 10, 11):
        check(0 <= t <= 31, "item of kind %d: position index %d" % (kind, t))
    if kind == 0:
        check(t <= 7, "board piece: rotation index %d" % t)
    if kind == 1:
        check(0 <= (t if t < 29 else t - 24) <= 7, "tinted piece: rotation index of %d" % t)
    if kind in (3, 8, 9):
        check(sub <= 2, "member slot %d" % sub)
    check(side in (0, 1), "side %d" % side)
check(any(kind == 0 and gate for _m, kind, _s, _t, _side, gate in items), "a gated board piece")
import struct  # noqa: E402
starts, ends = sd.item_points()
for i in range(32):
    x0, y0, z0 = struct.unpack_from("<fff", starts, 12 * i)
    x1, y1, z1 = struct.unpack_from("<fff", ends, 12 * i)
    check(-10 <= x1 <= 10 and -10 <= y1 <= 4 and -15 <= z1 <= -13, "end point %d on screen" % i)
    check(abs(x0) > 20, "start point %d off screen" % i)
check(all(0.0 <= c <= 1.0 for c in sd.HIGHLIGHT_COLOURS) and len(sd.HIGHLIGHT_COLOURS) == 24, "highlight colours")
points = sd.cell_points(id_cursor)
check(len(points) == 52 * 12, "a point per cell id")

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
