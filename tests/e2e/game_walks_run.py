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
                 the clock, every frame's prompt timed. Each line, and each figure the pack's entry
                 in plugin-status.json holds as it is rewritten during the crawl, names a rate within
                 a fifth of the one the same run lived over the stretch it names (its "over N s", up
                 to the moment it was made, a frame in progress then counted as ending there), never
                 the full-speed frames before the crawl; the entry is rewritten while the crawl
                 lasts, and after the quit it holds the closing figures, within a fifth of the last
                 seconds lived. Nothing is compared with a fixed
                 rate or time: a busy machine lives a slower crawl and the figures name it.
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
# The line gives the span's rate, its time and (past 3 s) its slowest 3 s, then its shares; the
# pack's status entry keeps the words before the shares.
WORDS = (r"the game ran at (?P<rate>(?:less than )?[\d.]+) frames a second with this pack on "
         r"\(over (?P<over>[\d.]+) s(?P<when> so far|, since ended| until the run ended)"
         r"(?:; (?:less than )?[\d.]+ at its slowest 3 s)?")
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


# The paced fight's time on the clock, and how far a named rate may be from the one the same run
# lived over the stretch it names: a fifth.
PACED_SECONDS = 14
SHARE = 0.2


# How far the test's clock may be from the game's at a stretch's start: the prompts of a busy
# machine come late, and the game's watch counts in tenths of a second.
SLACK = 0.3


def lived_over(prompts, ends, over):
    """The rates the run lived over the OVER seconds a figure names, as the game's watch counts
    them, for each moment in ENDS (the clocks at which the figure may have been made): frame to
    frame, from a frame that ended about OVER seconds before that moment (within SLACK) to the
    last that ended by it, or, when the frame in progress then is longer than those frames were,
    to that moment with the frame counted as ending there. PROMPTS are (clock, frame) with frame - 1 just ended; [] when no
    such stretch holds a frame."""
    first, last = ends
    steps = int((last - first) / 0.02)
    moments = [first + (last - first) * n / max(steps, 1) for n in range(steps + 1)] + \
        [t for t, _ in prompts if first < t < last]
    rates = []
    for end in moments:
        done = [i for i, (t, _) in enumerate(prompts) if t <= end]
        if not done:
            continue
        k = done[-1]
        begin = end - over
        starts = [i for i in range(k) if begin - SLACK <= prompts[i][0] <= begin + SLACK]
        before = [i for i in range(k + 1) if prompts[i][0] <= begin]
        for j in set(starts + before[-1:]):
            (start_t, start_f), (end_t, end_f) = prompts[j], prompts[k]
            if end <= start_t:
                continue
            if end_f > start_f and end_t > start_t and end - end_t <= (end_t - start_t) / (end_f - start_f):
                rates.append((end_f - start_f) / (end_t - start_t))
            else:
                rates.append((end_f + 1 - start_f) / (end - start_t))
    return rates


def ended_within(prompts, end, over):
    """Frames a second ended in the OVER seconds before END, less the slack at their start: what a
    bound ("less than 0.66") is held to."""
    frames = [f for t, f in prompts if end - over + SLACK < t <= end]
    return (max(frames) - min(frames)) / over if len(frames) > 1 else 0


def agrees(named_text, lived, bound_lived=None):
    """Whether a named rate agrees with one of the rates LIVED over its stretch, within a fifth; a
    bound, with the frames ended within it (BOUND_LIVED)."""
    named, less = rate_of(named_text)
    if less:
        return (bound_lived or 0) <= named * (1 + SHARE)
    if not lived:
        return named < 1
    return any(abs(named - r) <= r * SHARE for r in lived)


def lived_text(lived):
    return "no frame" if not lived else "/".join("%.2f" % r for r in sorted(lived))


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


# How far a span's time as a figure gives it ("over 3.6 s") may be from the clock's since the span
# began: the tenth it is printed to, and the watch's tenths.
OVER_SLACK = 0.15


def figures_made(prompts, watch):
    """Each figure "so far" of the lines and the status, with the clocks between which it was made:
    a line's between the look that saw it and the one before; the status's from the frame before
    it was written (the game's thread writes it at the end of a frame, which may have lasted
    seconds), narrowed to when its span had lasted its "over N s", the span's start read from all
    its figures (a span's figures share their start: their "over" only grows)."""
    seen = [("a line", m, clock, before, before) for m, clock, before in watch.said if m["when"] == " so far"]
    for m, clock, before in watch.noted:
        if m["when"] == " so far":
            earlier = [t for t, _ in prompts if t <= before][-2:]
            seen.append(("the status", m, clock, before, earlier[0] if earlier else before))
    seen.sort(key=lambda f: f[2])
    spans, last_over = [], None
    for f in seen:
        over = float(f[1]["over"])
        if last_over is None or over < last_over - OVER_SLACK:
            spans.append([])
        spans[-1].append(f)
        last_over = over
    made = []
    for span in spans:
        # The span began within each figure's window less its time.
        lo = max(first - float(m["over"]) - OVER_SLACK for _, m, _, _, first in span)
        hi = min(clock - float(m["over"]) + OVER_SLACK for _, m, clock, _, _ in span)
        for what, m, clock, before, first in span:
            over = float(m["over"])
            ends = (max(first, lo + over), min(clock, hi + over))
            made.append((what, m, ends if ends[0] <= ends[1] else (first, clock)))
    return made


def case_paced(game, image, rules_dir, work, rules):
    g = start(game, image, rules_dir, work, rules, paced=True)
    watch = Watch(g.log_path, os.path.join(work, "run-save", "plugin-status.json"))
    watch.start()
    at = {"fight": None}
    prompts = []  # (clock, frame) at each prompt of the fight

    def step(scene):
        now = time.monotonic()
        # Every prompt of the run: a busy machine's frames may be slow before the fight too.
        prompts.append((now, g.frame))
        if scene == "fight" and at["fight"] is None:
            at["fight"] = now
        if at["fight"] is None:
            return False
        return now - at["fight"] > PACED_SECONDS

    fight_at, _ = play_to_fight(g, FRAMES, step)
    # One frame more, its prompt timed, and the quit.
    try:
        g.play(press_for("fight", g.frame, fight_at or 0, 1))
        prompts.append((time.monotonic(), g.frame))
    except (EOFError, BrokenPipeError):
        pass
    quit_at = time.monotonic()
    log = g.end()
    ended_at = time.monotonic()
    if watch.is_alive():
        watch.stop.set()
        watch.join()
    with open(os.path.join(work, "timeline.txt"), "w") as out:
        # The run's own record, for a failure's reader: each prompt, line and status by the clock.
        events = [(t, "prompt %d" % f) for t, f in prompts if t >= (at["fight"] or 0) - 5] + \
            [(t, "line " + m.group(0)) for m, t, _ in watch.said] + [(t, "status " + m.group(0)) for m, t, _ in watch.noted]
        for t, what in sorted(events):
            out.write("%.3f %s\n" % (t - (at["fight"] or 0), what))
    expect(fight_at is not None, "the run ended before the fight", log)
    expect(g.proc.returncode == 0, "exit %s, not 0: the slow frames are named, the run goes on" % g.proc.returncode, log)
    expect(watch.said, "no line named the slow frames in %d s of the fight" % PACED_SECONDS, log)
    told = []
    for what, m, ends in figures_made(prompts, watch):
        lived = lived_over(prompts, ends, float(m["over"]))
        expect(agrees(m["rate"], lived, ended_within(prompts, ends[1], float(m["over"]))), "%s names %s frames a second; the run lived %s a second over those %s s: %s"
               % (what, m["rate"], lived_text(lived), m["over"], m.group(0)), log)
        told.append("%s (lived %s)" % (m["rate"], lived_text(lived)))
    # The status follows the crawl: rewritten after the first line while it lasts.
    first_line = watch.said[0][1]
    expect(any(clock > first_line + 0.5 and m["when"] == " so far" for m, clock, _ in watch.noted),
           "the status was not rewritten after the first line: %s" % [m.group(0) for m, _, _ in watch.noted], log)
    # After the quit: the closing figures, against the last seconds the run lived.
    words = expect_status(work, log)
    m = re.match(STATUS_WORDS, words)
    expect(m["when"] in (" until the run ended", ", since ended"), "the closing figures: %s" % words, log)
    if m["when"] == " until the run ended":
        # The run ended between the quit and its exit.
        lived = lived_over(prompts, (quit_at, ended_at), float(m["over"]))
        expect(agrees(m["rate"], lived, ended_within(prompts, quit_at, float(m["over"]))), "the closing figures name %s; the run lived %s over their %s s: %s"
               % (m["rate"], lived_text(lived), m["over"], words), log)
    return "lines and statuses %s; closing: %s" % (", ".join(told), words)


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
