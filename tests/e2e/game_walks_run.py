#!/usr/bin/env python3
"""Packs that slow the game's own code, on the arcade road of the synthetic disc (main_road_run.py's
presses over the pad pipe); each plants its lists at its first push-apart of the first fight.

    game_walks_run.py GAME IMAGE RULES_DIR WORKDIR CASE

CASE:
  long_hit_list  hitck_crawl.wasm puts 7,000 made-up hit-check works in front of the game's chain,
                 whose hit checks would then walk 49 M pairs a frame outside any rule call. The
                 game's walk judges the list as a rule call's does: the run ends in the frame of the
                 plant, exit 134, with the pack's line naming the walk, and a report.
  slow_frames    walk_crawl.wasm makes work lists of made-up works, none longer than the pool, whose
                 steps run the game's Work_move over each other: about 600 M steps of the game's own
                 a frame. The run goes on; within three seconds of such frames a line names the pack and
                 how slow the frames ran, and plugin-status.json keeps the words on the pack's entry.
  split_cost     split_crawl.wasm splits its cost: its rule code runs the game's walks itself for about
                 a sixth of the frames' time (under rule code's own bound) and the game walks the lists it
                 planted for most of the rest. Named as slow_frames is, with both shares in the line.
  paced_strong,  walk_crawl.wasm, and walk_crawl_light.wasm with a third of its steps, in a run paced
  paced_light    as the player's is (59.94 frames a second): the fight is played for PACED_SECONDS of
                 the clock, its frames counted against the clock from the first slow one. Each line
                 names a rate within half again of the rate the fight ran at from there to the line,
                 never the full-speed frames before the crawl, and the pack's entry keeps the last.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import time

from main_road_run import Game, press_for, scene_name
from pad_pipe_run import Failure
from rules_fight_run import PACK, TRAP_EXIT, expect, write_pack

FRAMES = 4000  # the first fight is reached near frame 2,500
# Frames of the fight the long list's run may still show: the plant is made in the first fight frame.
LONG_LIST_FRAMES = 5
# Frames of the fight the slow frames' run may take to be named: three seconds of them at under 30
# a second are fewer.
SLOW_FRAMES = 120
LONG_LIST_LINE = (r"^\[rules\] %s: trap: the game's pshl_pshl_check met a list of more than 32 works, which only "
                  r"rule code makes$" % PACK)
# The line gives the span's rate, its time and (past 3 s) its slowest 3 s, then its shares; the
# pack's status entry keeps the words before the shares.
SLOW_LINE = (r"^\[rules\] %s: (?P<words>the game ran at (?P<rate>[\d.]+) frames a second with this pack on "
             r"\(over [\d.]+ s(?: so far|, since ended)(?:; [\d.]+ at its slowest 3 s)?); rule code (?P<rule>\d+) %% and "
             r"the game's walks over lists it made (?P<walk>\d+) %% of the time\)$" % PACK)


def play_to_fight(g, fight_frames, until):
    """Plays the road into the first fight and FIGHT_FRAMES frames of it, or until UNTIL(SCENE) holds
    (SCENE: the last frame's) or the run ends; returns the frame the fight began at (None before it)
    and the frame reached."""
    trace, scene, since, fight_at = [], None, 0, None
    try:
        while not until(scene):
            name = scene_name(g.read(g.sys, 4))
            if name != scene:
                trace.append(name)
                scene, since = name, g.frame
            if scene == "fight" and fight_at is None:
                fight_at = g.frame
            if fight_at is not None and g.frame > fight_at + fight_frames:
                break
            g.play(press_for(scene, g.frame, since, trace.count("fight")))
    except (EOFError, BrokenPipeError):
        pass
    return fight_at, g.frame


def start(game, image, rules_dir, work, rules, paced=False):
    plugins = os.path.join(work, "plugins")
    packs = write_pack(plugins, os.path.join(rules_dir, rules))
    env = {"PORT_PLUGIN_DIR": plugins}
    if paced:
        env["PORT_NO_PACE"] = "0"
    return Game(game, image, work, "run", FRAMES, extra_env=env, packs=packs)


def case_long_hit_list(game, image, rules_dir, work):
    g = start(game, image, rules_dir, work, "hitck_crawl.wasm")
    fight_at, frame = play_to_fight(g, LONG_LIST_FRAMES, lambda scene: False)
    # The pipe closes when the game stops; its report may still be on its way to the disc.
    ended = False
    if fight_at is not None and frame <= fight_at + LONG_LIST_FRAMES:
        try:
            g.proc.wait(timeout=60)
            ended = True
        except subprocess.TimeoutExpired:
            pass
    log = g.end()
    expect(fight_at is not None, "the run ended before the fight", log)
    expect(frame <= fight_at + LONG_LIST_FRAMES and ended, "the run went on %d frames into the fight after the plant"
           % LONG_LIST_FRAMES, log)
    expect(g.proc.returncode == TRAP_EXIT, "exit %s, not %d" % (g.proc.returncode, TRAP_EXIT), log)
    expect(re.search(LONG_LIST_LINE, log, re.M), "the line naming the pack and the walk", log)
    reports = os.path.join(work, "run-save", "reports")
    expect(os.path.isdir(reports) and len(os.listdir(reports)) == 1, "one report folder", log)
    return "the run ended %d frames into the fight" % (frame - fight_at)


def end_after_a_frame(g, fight_at):
    """Plays one frame more, since the pack's entry is written on the game's thread at the end of a
    walk, and ends the run; returns its log."""
    try:
        g.play(press_for("fight", g.frame, fight_at or 0, 1))
    except (EOFError, BrokenPipeError):
        pass
    return g.end()


def case_slow_frames(game, image, rules_dir, work, rules="walk_crawl.wasm", split=False):
    g = start(game, image, rules_dir, work, rules)
    named = lambda scene: re.search(SLOW_LINE, open(g.log_path, errors="replace").read(), re.M)
    fight_at, frame = play_to_fight(g, SLOW_FRAMES, named)
    log = end_after_a_frame(g, fight_at)
    expect(fight_at is not None, "the run ended before the fight", log)
    m = re.search(SLOW_LINE, log, re.M)
    expect(m, "no line named the slow frames in %d frames of the fight" % (frame - fight_at), log)
    expect(float(m["rate"]) < 30 and int(m["rule"]) + int(m["walk"]) > 50, "the line's figures: %s" % m.group(0), log)
    if split:
        # Neither share alone would be named; rule code stays under its own bound (a stop).
        expect(5 <= int(m["rule"]) < 40 and int(m["walk"]) >= 10, "the split's figures: %s" % m.group(0), log)
    expect(g.proc.returncode == 0, "exit %s, not 0: the slow frames are named, the run goes on" % g.proc.returncode, log)
    expect_status(work, m, log)
    return "named %d frames into the fight: %s" % (frame - fight_at, status_words(m))


# The paced fight's time on the clock, and how far a named rate may be from the one the fight ran at.
PACED_SECONDS = 6
RATE_FACTOR = 1.5
# A frame that takes this long is a slow one: twice a paced frame and more.
SLOW_FRAME_S = 2 / 59.94


def case_paced(game, image, rules_dir, work, rules):
    g = start(game, image, rules_dir, work, rules, paced=True)
    # The clock at the fight's start; (clock, frame) as the first slow frame began, and at the last
    # frame's prompt.
    at = {"fight": None, "crawl": None, "prompt": None}
    said = []  # (line, frames and seconds of the crawl when the line was seen)

    def step(scene):
        now = time.monotonic()
        if scene == "fight" and at["fight"] is None:
            at["fight"] = now
        if at["fight"] is not None:
            if at["crawl"] is None and at["prompt"] and now - at["prompt"][0] > SLOW_FRAME_S:
                at["crawl"] = at["prompt"]
            if at["crawl"]:
                lines = list(re.finditer(SLOW_LINE, open(g.log_path, errors="replace").read(), re.M))
                for m in lines[len(said):]:
                    said.append((m, g.frame - at["crawl"][1], now - at["crawl"][0]))
            if now - at["fight"] > PACED_SECONDS:
                return True
        at["prompt"] = (now, g.frame)
        return False

    fight_at, _ = play_to_fight(g, FRAMES, step)
    log = end_after_a_frame(g, fight_at)
    expect(fight_at is not None, "the run ended before the fight", log)
    expect(g.proc.returncode == 0, "exit %s, not 0: the slow frames are named, the run goes on" % g.proc.returncode, log)
    expect(at["crawl"], "no frame of the fight took %.0f ms" % (SLOW_FRAME_S * 1000), log)
    expect(said, "no line named the slow frames in %d s of the fight" % PACED_SECONDS, log)
    for m, frames, seconds in said:
        lived = frames / seconds
        named = float(m["rate"])
        expect(lived / RATE_FACTOR <= named <= lived * RATE_FACTOR,
               "the line names %s frames a second; the fight ran %d frames in %.1f s (%.1f a second): %s"
               % (m["rate"], frames, seconds, lived, m.group(0)), log)
    expect_status(work, said[-1][0], log)
    return "; ".join("%s (the fight ran %.1f a second)" % (status_words(m), f / s) for m, f, s in said)


def status_words(m):
    return m["words"] + ")"


def expect_status(work, m, log):
    """The pack's entry in plugin-status.json holds the words of the line M."""
    status = json.load(open(os.path.join(work, "run-save", "plugin-status.json")))
    entries = [e for e in status["packs"] if e["id"] == PACK]
    expect(entries == [{"id": PACK, "state": "loaded", "reason": status_words(m)}], "the pack's entry %r" % status, log)


def main():
    game, image, rules_dir, work = map(os.path.abspath, sys.argv[1:5])
    case = sys.argv[5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        said = {"long_hit_list": case_long_hit_list, "slow_frames": case_slow_frames,
                "split_cost": lambda *a: case_slow_frames(*a, rules="split_crawl.wasm", split=True),
                "paced_strong": lambda *a: case_paced(*a, "walk_crawl.wasm"),
                "paced_light": lambda *a: case_paced(*a, "walk_crawl_light.wasm")}[case](
                    game, image, rules_dir, work)
    except Failure as e:
        print("FAIL %s: %s" % (case, e))
        return 1
    print("ok %s: %s" % (case, said))
    return 0


if __name__ == "__main__":
    sys.exit(main())
