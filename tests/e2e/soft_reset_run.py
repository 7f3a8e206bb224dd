#!/usr/bin/env python3
"""The soft reset on the synthetic disc, over the pad pipe: the main road's presses into the
arcade's first fight, then SELECT held with START sends the game back to the attract cycle
(SystemSleep counting down) and on to the title; the boot reports no hole of the pause or the
reset.

    soft_reset_run.py GAME IMAGE SYMBOL_MAP WORKDIR [--frames N]
"""
import argparse
import os
import shutil
import struct
import sys

from main_road_run import Game, START, press_for, scene_name
from pad_pipe_run import Failure, expect

SELECT = 0x1
BODY_MAIN = bytes([2, 1, 2, 2, 4])   # Sys +0..+4 in the fight step body_main


def symbols(path):
    out = {}
    for line in open(path):
        parts = line.split()
        if len(parts) >= 4 and not line.startswith('#'):
            out[parts[0]] = int(parts[2], 0)
    return out


class Road:
    def __init__(self, g, sym):
        self.g, self.sleep = g, sym['SystemSleep']
        self.scene, self.since = None, 0

    def sys(self, n=5):
        return self.g.read(self.g.sys, n)

    def step(self, word):
        self.g.play(word)

    def until(self, done, limit, what, press=None):
        for _ in range(limit):
            if done():
                return
            b = self.sys(4)
            name = scene_name(b)
            if name != self.scene:
                self.scene, self.since = name, self.g.frame
            self.step(press(self) if press else 0)
        expect(False, 'no %s within %d frames' % (what, limit))


def main_road_press(road):
    return press_for(road.scene, road.g.frame, road.since)


def play(game, image, sym, work, frames):
    g = Game(game, image, work, 'reset', frames)
    road = Road(g, sym)
    try:
        road.until(lambda: road.sys() == BODY_MAIN, frames - 400, 'fight body', main_road_press)
        for _ in range(20):  # into the fight proper
            road.step(0)
        expect(road.sys() == BODY_MAIN, 'the fight body left before the reset')

        # SELECT held, START pressed: the soft reset.
        road.step(SELECT)
        road.step(SELECT | START)
        b = road.sys(49)
        sleep = struct.unpack('<I', g.read(road.sleep, 4))[0]
        expect(b[0] == 1 and b[48] == 64 and b[39] == 5,
               'after the reset Sys +0 %d, +48 %d, +39 %d' % (b[0], b[48], b[39]))
        expect(0 < sleep <= 30, 'SystemSleep after the reset is %d' % sleep)
        road.step(0)
        later = struct.unpack('<I', g.read(road.sleep, 4))[0]
        expect(later < sleep, 'SystemSleep does not count down (%d, then %d)' % (sleep, later))
        road.scene = None
        road.until(lambda: scene_name(road.sys(4)) == 'title', 2000, 'title after the reset', main_road_press)
    finally:
        out = g.end()
    holes = [l for l in out.splitlines() if ' hole ' in l and
             any(n in l for n in ('set_dicname', 'CS_Pause', 'CS_SoftReset'))]
    expect(not holes, 'holes of the pause: %s' % holes)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('game')
    ap.add_argument('image')
    ap.add_argument('map')
    ap.add_argument('work')
    ap.add_argument('--frames', type=int, default=6000)
    a = ap.parse_args()
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    try:
        play(a.game, a.image, symbols(a.map), a.work, a.frames)
    except (Failure, EOFError) as e:
        print('FAIL %s' % (e if isinstance(e, Failure) else 'the game ended early'))
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
