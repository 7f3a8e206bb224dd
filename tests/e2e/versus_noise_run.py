#!/usr/bin/env python3
"""A versus fight entered from the select screen does not depend on the block's noise, as
unwritten_noise_run.py finds for the main road (whose first fight is the arcade's, entered from
its select screen): the data symbols no writer of the synthetic disc writes are given other noise
through a pack, and the road into the versus fight and the fight itself must take the same scenes
at the same frames, go the same way and show the same picture every flip as on the plain disc.

    versus_noise_run.py GAME IMAGE DATA_SYMBOLS_MAP REGISTRY_MAP WORK [--frames N]

The road: the main road's presses through the attract cycle and the title, the mode list's cursor
down to versus and its two confirms (the entry, its play style), both players' confirms on the
select screen, then the fight, in which player 1 walks in and punches and player 2 stands, to its
end or the run's last frame.
"""
import argparse
import os
import shutil
import sys

import main_road_run as road
from fighter_round_disc import patch_pack
from pad_pipe_run import Failure, expect
from unwritten_noise_run import other_noise, picture_changes

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import synth_registry  # noqa: E402

DOWN = 0x40
VERSUS = 2          # the mode list's entry, and the game mode it starts (Sys +70)
MODE_LIST = b"\x03\x03"  # Sys +0/+1 while the mode select's list takes input
SETTLE = 40         # frames on the list before its first press, and between the confirms
STEP = 16           # frames between the cursor's steps


class Versus(road.Game):
    def play2(self, first, second):
        """One frame with player 1 holding FIRST and player 2 SECOND."""
        self.inp.write("p %x %x\n" % (first, second))
        self.inp.flush()
        self.frame = int(self.line().split()[1])


def presses(scene, s, t, frame, since, chosen):
    """(player 1's word, player 2's word, whether the cursor is on versus) for this frame."""
    if scene == "mode select":
        if t <= SETTLE or not (chosen or s[:2] == MODE_LIST):
            return 0, 0, chosen
        chosen = chosen or s[70] == VERSUS
        if not chosen:
            return (DOWN if t % STEP == 0 else 0), 0, chosen
        return (road.CROSS if t % SETTLE == 0 else 0), 0, chosen
    if scene == "select":
        word = road.press_for(scene, frame, since)
        return word, word, chosen
    return road.press_for(scene, frame, since, stand_from=0), 0, chosen


def play(game, image, work, frames, noise):
    """The versus road, with NOISE records in a pack when given; returns the scene changes
    ((frame, None, scene)), the fight's log and each flip's picture digest ({flip: digest})."""
    tag = "noise" if noise else "plain"
    env = {"PORT_BOOT_PICTURE_HASH": os.path.join(work, tag + ".pictures")}
    packs = []
    if noise:
        folder = os.path.join(work, "plugins")
        shutil.rmtree(folder, ignore_errors=True)
        patch_pack(folder, "other-noise", "Other noise", noise)
        env["PORT_PLUGIN_DIR"] = folder
        packs = ["other-noise"]
    g = Versus(game, image, work, tag, frames, extra_env=env, packs=packs)
    log = road.FightLog()
    trace, scene, since, chosen, mode = [], None, 0, False, None
    try:
        while True:
            s = g.read(g.sys, 71)
            name = road.scene_name(s[:4])
            if name != scene:
                if scene == "fight":
                    break
                if name == "fight":
                    log.begin()
                    mode = s[70]
                trace.append((g.frame, None, name))
                scene, since = name, g.frame
            if scene == "fight":
                log.frame(g)
            first, second, chosen = presses(scene, s, g.frame - since, g.frame, since, chosen)
            g.play2(first, second)
    except (EOFError, BrokenPipeError):
        pass
    g.end()
    expect(mode == VERSUS, "the %s run's fight is of game mode %r, not versus" % (tag, mode))
    digests = {}
    with open(env["PORT_BOOT_PICTURE_HASH"]) as f:
        for line in f:
            flip, _, digest = line.strip().partition(",")
            digests[int(flip)] = digest
    return trace, log, digests


def main():
    ap = argparse.ArgumentParser()
    for name in ("game", "image", "symbols", "registry", "work"):
        ap.add_argument(name)
    ap.add_argument("--frames", type=int, default=4000)
    a = ap.parse_args()
    game, image, work = map(os.path.abspath, (a.game, a.image, a.work))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    symbols = synth_registry.read_map(a.symbols)
    names = synth_registry.unwritten_symbols(symbols, a.registry)
    noise = [(symbols[n][1], other_noise(n, symbols[n][2])) for n in names]
    print("%d data symbols without a writer given other noise" % len(names))
    try:
        expect(names, "the registry map names a writer for every data symbol: nothing to vary")
        trace, log, pictures = play(game, image, work, a.frames, [])
        expect(log.fights and log.fights[0]["hits"][0], "player 1 landed no hit in the plain run's fight")
        trace2, log2, pictures2 = play(game, image, work, a.frames, noise)
        expect([(f, s) for f, _, s in trace2] == [(f, s) for f, _, s in trace],
               "with other noise the road took the scenes %r, not %r" % (trace2, trace))
        expect(log2.lines() == log.lines(), "with other noise the fight went otherwise:\n%s\nnot\n%s"
               % ("\n".join(log2.lines()), "\n".join(log.lines())))
        changes = picture_changes(trace, pictures, pictures2)
        expect(not changes, "with other noise the pictures of %d flips differ: %s"
               % (sum(b - a + 1 for a, b, _ in changes),
                  "; ".join("flips %d-%d (%s)" % c for c in changes[:12])))
    except Failure as e:
        print("FAIL %s" % e)
        return 1
    print("\n".join("%d %s" % (f, scene) for f, _, scene in trace))
    print("\n".join(log.lines()))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
