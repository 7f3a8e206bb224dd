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
                 the clock, every frame's end timed at its press. Each line, each figure the pack's
                 entry in plugin-status.json holds as it is rewritten during the crawl, and the
                 closing figures after the quit name the frames their rate counts, from the span's
                 first slow frame to its last; each rate is the one those frames ran at by the test's
                 clock, within the figure's rounding, and its time theirs, however the load moves
                 the crawl's end against the quit. The entry is rewritten while the crawl lasts; the
                 closing figures say the crawl went on "until the run ended" only when it did.
                 Nothing is compared with a fixed rate or time: a busy machine lives a slower crawl
                 and the figures name it.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import threading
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
# The line gives the span's rate, its time, the frames the rate counts and (past 3 s) its slowest
# 3 s with their time and frames, then its shares; the pack's status entry keeps the words before
# the shares.
WORDS = (r"the game ran at (?P<rate>(?:less than )?[\d.]+) frames a second with this pack on "
         r"\(over (?P<over>[\d.]+) s(?P<when> so far|, since ended| until the run ended)"
         r", (?:frames (?P<first>\d+) to (?P<last>\d+)|frame (?P<one>\d+))"
         r"(?:; (?P<w_rate>[\d.]+) at its slowest (?P<w_over>[\d.]+) s"
         r", (?:frames (?P<w_first>\d+) to (?P<w_last>\d+)|frame (?P<w_one>\d+)))?")
SLOW_LINE = (r"^\[rules\] %s: (?P<words>%s); rule code (?P<rule>\d+) %% and the game's walks over lists it made "
             r"(?P<walk>\d+) %% of the time\)$" % (PACK, WORDS))
STATUS_WORDS = "^" + WORDS + r"\)$"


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


def rate_of(text):
    """A named rate and whether it is a bound ("less than 0.1")."""
    less = text.startswith("less than ")
    return float(text[len("less than "):] if less else text), less


def case_slow_frames(game, image, rules_dir, work, rules="walk_crawl.wasm", split=False):
    g = start(game, image, rules_dir, work, rules)
    fight = {"at": None}

    def named(scene):
        lines = list(re.finditer(SLOW_LINE, open(g.log_path, errors="replace").read(), re.M))
        if scene == "fight" and fight["at"] is None:
            fight["at"] = g.frame
        if not split:
            return bool(lines)
        # The split's shares are read over a span of frames, not the first seconds of one frame on
        # a busy machine (whose walk may hold them all): a line whose span holds 4 frames or more by
        # its own figures, 4 frames into the fight. A busy machine waits for the line said again.
        if not lines or fight["at"] is None or g.frame < fight["at"] + 4:
            return False
        rate, _ = rate_of(lines[-1]["rate"])
        return rate * float(lines[-1]["over"]) >= 4

    fight_at, frame = play_to_fight(g, SLOW_FRAMES, named)
    log = end_after_a_frame(g, fight_at)
    expect(fight_at is not None, "the run ended before the fight", log)
    lines = list(re.finditer(SLOW_LINE, log, re.M))
    m = lines[-1] if split and lines else lines[0] if lines else None
    expect(m, "no line named the slow frames in %d frames of the fight" % (frame - fight_at), log)
    rate, _ = rate_of(m["rate"])
    # Both by the line's own making: it names a rate under its bar, for a pack whose share of the
    # span is most of it.
    expect(rate < 30 and int(m["rule"]) + int(m["walk"]) > 50, "the line's figures: %s" % m.group(0), log)
    if split:
        # Neither share alone would be named; rule code stays under its own bound (a stop).
        expect(5 <= int(m["rule"]) < 40 and int(m["walk"]) >= 10, "the split's figures: %s" % m.group(0), log)
    expect(g.proc.returncode == 0, "exit %s, not 0: the slow frames are named, the run goes on" % g.proc.returncode, log)
    words = expect_status(work, log)
    return "named %d frames into the fight: %s; at the end: %s" % (frame - fight_at, status_words(m), words)


# The paced fight's time on the clock.
PACED_SECONDS = 14


# How far the test's clock may be from the game's at each end of a stretch: the game's watch sees
# a frame end at its next look, the test at the prompt it reads, and a busy machine makes either
# late.
SLACK = 0.1
def frames_of(m, part=""):
    """The first and the last frame a figure's rate counts (PART "w_": its slowest 3 s's)."""
    if m[part + "one"]:
        return int(m[part + "one"]), int(m[part + "one"])
    return int(m[part + "first"]), int(m[part + "last"])


def half_unit(text):
    """Half the last printed digit of a figure: the rounding it is printed with."""
    figure = text[len("less than "):] if text.startswith("less than ") else text
    return 0.5 * 10 ** -(len(figure) - figure.index(".") - 1) if "." in figure else 0.5


def misread(count, over, rate):
    """None when COUNT frames over the seconds OVER, as printed, rounded as RATE is printed, read as
    RATE ("less than X": under X); else what they read."""
    read = count / float(over)
    if rate.startswith("less than "):
        return None if read < float(rate[len("less than "):]) else "%.4f" % read
    text = "%.*f" % (len(rate) - rate.index(".") - 1 if "." in rate else 0, read)
    return None if text == rate else text


def stretch_rates(ends, first, last, made):
    """The rates the stretch of frames FIRST to LAST gives, frame to frame from the end of the
    frame before FIRST (ENDS: frame -> the clock it ended at): (lowest, highest), as the game
    counts them from its own clock, within SLACK of the test's at each end. The stretch ends at
    LAST's end, or, when LAST was counted in progress (it had not ended by MADE, when the figure was
    made, or it ended later than the game's stretch did), somewhere in it: from longer than the
    frames before it took on average up to its end. None for a figure whose frames do not match
    the run's (the frame before FIRST never ended, or LAST had not begun when it was made)."""
    start = ends.get(first - 1)
    if start is None or (last > first and ends.get(last - 1) is None):
        return None
    n = last - first + 1
    done = ends.get(last)
    ended = done if done is not None and done <= made else made
    if last > first and ends[last - 1] > made + SLACK:
        return None
    low = n / (ended - start + 2 * SLACK)
    highs = []
    if done is not None and done <= made:
        highs.append(n / max(done - start - 2 * SLACK, 1e-3))
    if last > first:
        highs.append((n - 1) / max(ends[last - 1] - start - 2 * SLACK, 1e-3))
    return low, max(highs) if highs else None


def hold_figure(what, m, ends, made, log, part=""):
    """Holds a figure (PART "w_": its slowest 3 s) to the frames it names: those frames over the
    seconds it names read as its rate, rounded as printed; its rate is the one that stretch gives
    by the test's clock, within the figure's rounding; a bound ("less than 0.1") is no less than
    its one frame's rate; its seconds are the stretch's, from the end of the frame before the first
    to the last's end, or into the last when it was counted in progress."""
    first, last = frames_of(m, part)
    rate_text, over_text = m[part + "rate"], m[part + "over"]
    read = misread(last - first + 1, over_text, rate_text)
    expect(read is None, "%s names frames %d to %d over %s s, which read %s, not %s: %s"
           % (what, first, last, over_text, read, rate_text, m.group(0)), log)
    rates = stretch_rates(ends, first, last, made)
    expect(rates, "%s names frames %d to %d, which the run had not ended so: %s" % (what, first, last, m.group(0)), log)
    low, high = rates
    named, less = rate_of(rate_text)
    half = half_unit(rate_text)
    if less:
        expect(named + half >= low, "%s names %s over frames %d to %d, which ran at %.3f at the least: %s"
               % (what, rate_text, first, last, low, m.group(0)), log)
    else:
        expect(high is not None and low - half <= named <= high + half,
               "%s names %s frames a second over frames %d to %d, which ran at %.3f to %.3f: %s"
               % (what, rate_text, first, last, low, high or 0, m.group(0)), log)
    start, over = ends[first - 1], float(over_text)
    earliest = ends[last - 1] if last > first else start
    latest = ends[last] if last in ends and ends[last] <= made else made
    slack = 2 * SLACK + half_unit(over_text)
    expect(earliest - start - slack <= over <= latest - start + slack,
           "%s names %s s for frames %d to %d, which ran from %.2f s to %.2f s: %s"
           % (what, over_text, first, last, earliest - start, latest - start, m.group(0)), log)
    # The slowest 3 s: frames that took no more than 3 s, within the span's.
    if part:
        span_first, span_last = frames_of(m)
        expect(over <= 3 + half_unit(over_text) and span_first <= first and last <= span_last,
               "%s names its slowest 3 s as frames %d to %d over %s s: %s" % (what, first, last, over_text, m.group(0)),
               log)
    elif m["w_rate"]:
        hold_figure(what + "'s slowest 3 s", m, ends, made, log, "w_")
    return "%s over %d-%d (%.2f-%.2f)" % (rate_text, first, last, low, high or 0)


class Watch(threading.Thread):
    """Reads the run's log and the pack's status every 20 ms: each slow line and each figure the
    status took, with the clock it was first seen at and the clock of the look before."""

    def __init__(self, log_path, status_path):
        super().__init__(daemon=True)
        self.log_path, self.status_path = log_path, status_path
        # (match, clock, the clock of the look before): it was made between the two.
        self.said, self.noted = [], []
        self.looked = time.monotonic()
        self.stop = threading.Event()

    def look(self):
        now, before = time.monotonic(), self.looked
        self.looked = now
        try:
            log = open(self.log_path, errors="replace").read()
        except OSError:
            log = ""
        for m in list(re.finditer(SLOW_LINE, log, re.M))[len(self.said):]:
            self.said.append((m, now, before))
        m = re.match(STATUS_WORDS, status_reason(self.status_path) or "")
        if m and (not self.noted or self.noted[-1][0].group(0) != m.group(0)):
            self.noted.append((m, now, before))

    def run(self):
        while not self.stop.wait(0.02):
            self.look()


def case_paced(game, image, rules_dir, work, rules):
    g = start(game, image, rules_dir, work, rules, paced=True)
    watch = Watch(g.log_path, os.path.join(work, "run-save", "plugin-status.json"))
    watch.start()
    at = {"fight": None}
    # Each frame's end by the clock, as the game counts its frames: frame F is counted as the game
    # takes the press its prompt asks for (its own work runs after that, up to the next prompt).
    # Timed as the press is sent.
    ends = {}
    play = g.play

    def timed_play(word=0):
        ends[g.frame] = time.monotonic()
        play(word)
    g.play = timed_play

    def step(scene):
        now = time.monotonic()
        if scene == "fight" and at["fight"] is None:
            at["fight"] = now
        if at["fight"] is None:
            return False
        return now - at["fight"] > PACED_SECONDS

    fight_at, _ = play_to_fight(g, FRAMES, step)
    # One frame more, its prompt timed, and the quit.
    try:
        g.play(press_for("fight", g.frame, fight_at or 0, 1))
    except (EOFError, BrokenPipeError):
        pass
    quit_at = time.monotonic()
    log = g.end()
    ended_at = time.monotonic()
    if watch.is_alive():
        watch.stop.set()
        watch.join()
    with open(os.path.join(work, "timeline.txt"), "w") as out:
        # The run's own record, for a failure's reader: each frame's end, line and status by the clock.
        events = [(t, "frame %d ended" % f) for f, t in ends.items() if t >= (at["fight"] or 0) - 5] + \
            [(t, "line " + m.group(0)) for m, t, _ in watch.said] + [(t, "status " + m.group(0)) for m, t, _ in watch.noted]
        for t, what in sorted(events):
            out.write("%.3f %s\n" % (t - (at["fight"] or 0), what))
    expect(fight_at is not None, "the run ended before the fight", log)
    expect(g.proc.returncode == 0, "exit %s, not 0: the slow frames are named, the run goes on" % g.proc.returncode, log)
    expect(watch.said, "no line named the slow frames in %d s of the fight" % PACED_SECONDS, log)
    told = []
    # Each line and status while the span lasts, made by the clock it was seen at.
    for what, figures in (("a line", watch.said), ("the status", watch.noted)):
        for m, clock, _ in figures:
            if m["when"] == " so far":
                told.append(hold_figure(what, m, ends, clock, log))
    # The status follows the crawl: rewritten after the first line while it lasts.
    first_line = watch.said[0][1]
    expect(any(clock > first_line + 0.5 and m["when"] == " so far" for m, clock, _ in watch.noted),
           "the status was not rewritten after the first line: %s" % [m.group(0) for m, _, _ in watch.noted], log)
    # After the quit: the closing figures, held to the frames they name as every figure is, and
    # saying whether the crawl went on to the run's end.
    words = expect_status(work, log)
    m = re.match(STATUS_WORDS, words)
    expect(m["when"] in (" until the run ended", ", since ended"), "the closing figures: %s" % words, log)
    closing = hold_figure("the closing figures", m, ends, ended_at, log)
    last = frames_of(m)[1]
    # Frames that ended after the named ones, a while before the quit: a full-speed tenth of them
    # (3 frames) tells a crawl over before the run ended.
    after = [f for f, t in ends.items() if f > last and t < quit_at - 0.5]
    if m["when"] == " until the run ended":
        expect(len(after) < 3, "the closing figures say the crawl went on until the run ended, but frames %s ended after "
               "it, more than 0.5 s before the quit: %s" % (after[:8], words), log)
    else:
        expect(any(f > last for f in ends), "the closing figures say the crawl had ended, but no frame ended after "
               "frame %d: %s" % (last, words), log)
    return "lines and statuses %s; closing: %s (%s)" % (", ".join(told), words, closing)


def status_words(m):
    return m["words"] + ")"


def status_reason(path):
    """The pack's entry's reason in the status file, or None."""
    try:
        status = json.load(open(path))
    except (OSError, ValueError):
        return None
    entries = [e for e in status.get("packs", []) if e.get("id") == PACK]
    return entries[0].get("reason") if entries else None


def expect_status(work, log):
    """The pack's entry in plugin-status.json: loaded, with the slow frames' words; returns them."""
    status = json.load(open(os.path.join(work, "run-save", "plugin-status.json")))
    entries = [e for e in status["packs"] if e["id"] == PACK]
    expect(len(entries) == 1 and entries[0]["state"] == "loaded" and re.match(STATUS_WORDS, entries[0]["reason"]),
           "the pack's entry %r" % status, log)
    return entries[0]["reason"]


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
