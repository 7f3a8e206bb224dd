#!/usr/bin/env python3
"""A pack that slows the game's own code: hitck_crawl.wasm puts 7,000 made-up hit-check works in
front of the game's chain at its first push-apart of the first fight, and the game's hit checks
would then walk 49 M pairs a frame outside any rule call. The game's walk judges the list as a rule
call's does: the run ends in the frame of the plant, exit 134, with the pack's line naming the walk,
and a report. The arcade road is main_road_run.py's presses over the pad pipe.

    game_walks_run.py GAME IMAGE RULES_DIR WORKDIR
"""
import os
import re
import shutil
import sys

from main_road_run import Game, press_for, scene_name
from pad_pipe_run import Failure
from rules_fight_run import PACK, TRAP_EXIT, expect, write_pack

FRAMES = 4000  # the first fight is reached near frame 2,500
# Frames of the fight the run may still show: the plant is made in the first fight frame.
FIGHT_FRAMES_AFTER = 5
LINE = (r"^\[rules\] %s: trap: the game's pshl_pshl_check met a list of more than 32 works, which only rule code "
        r"makes$" % PACK)


def main():
    game, image, rules_dir, work = map(os.path.abspath, sys.argv[1:5])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        plugins = os.path.join(work, "plugins")
        packs = write_pack(plugins, os.path.join(rules_dir, "hitck_crawl.wasm"))
        g = Game(game, image, work, "crawl", FRAMES, extra_env={"PORT_PLUGIN_DIR": plugins}, packs=packs)
        trace, scene, since, fight_at = [], None, 0, None
        try:
            while True:
                name = scene_name(g.read(g.sys, 4))
                if name != scene:
                    trace.append(name)
                    scene, since = name, g.frame
                if scene == "fight" and fight_at is None:
                    fight_at = g.frame
                if fight_at is not None and g.frame > fight_at + FIGHT_FRAMES_AFTER:
                    g.end()
                    raise Failure("the run went on %d frames into the fight after the plant" % FIGHT_FRAMES_AFTER)
                g.play(press_for(scene, g.frame, since, trace.count("fight")))
        except (EOFError, BrokenPipeError):
            pass
        log = g.end()
        expect(fight_at is not None, "the run ended before the fight: scenes %r" % trace, log)
        expect(g.proc.returncode == TRAP_EXIT, "exit %s, not %d" % (g.proc.returncode, TRAP_EXIT), log)
        expect(re.search(LINE, log, re.M), "the line naming the pack and the walk", log)
        reports = os.path.join(work, "crawl-save", "reports")
        expect(os.path.isdir(reports) and len(os.listdir(reports)) == 1, "one report folder", log)
    except Failure as e:
        print("FAIL %s" % e)
        return 1
    print("ok: the run ended %d frames into the fight" % (g.frame - fight_at))
    return 0


if __name__ == "__main__":
    sys.exit(main())
