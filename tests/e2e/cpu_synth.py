#!/usr/bin/env python3
"""A CPU fight's reading on the synthetic disc.

    cpu_synth.py --program TEST_MODULE --map DATA_SYMBOLS_MAP --work DIR

Runs the disc's writers (tools/make_synth_disc.py) on the build's symbol map, lays the CPU
writer's data-block bytes and each character's CPU file (the archive entry em_tbl_tbl names) into
a layout, and runs the module's "cpu_synth_read" scenario for every character: player 2 has its
script loaded and reading done (+1168 = +1169 = 1), its current word is a word of its level
script, no script error is recorded and no hole names a routine of the reader.

Then the "cpu_synth_fight" scenario plays FIGHT_FRAMES frames for every character, its moves
played out by the scenario's stand-in for the player routines, and the trace shows: at least three
instruction words and two action selections, every selection inside its table's filled cells, the
routine bytes changing and x moving, each wait (0x0000 n) and timed walk (0x0103 n) of a level
script lasting n frames, no script error for player 2 and no hole naming a routine of the script
reader, its operations, actions or resets, the decision checks or the difficulty; and every frame
player 2 plays at the difficulty's level (+477 = SYSTEM_WORK +258 = nando_point >> 3) with its
script level the larger of the clock's and the vitality's rule.

Each attack script ends with a special-move word (0x0400, special number 0): every frame whose
current word it is runs the special (routine bytes 1 0 7, action 4/0, reading on) or is the frame
in which it ended, back in neutral, right after one that ran it; a character whose check refuses
special 0 goes on to the next word in the same frame. The walk back before it must end, and at
least half the characters must start their special.
"""
import argparse
import os
import re
import struct
import subprocess
import sys

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import make_synth_disc  # noqa: E402
import make_synth_cpu  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synth_stage  # noqa: E402
from hole_lines import index_holes  # noqa: E402

WRITER = "CPU scripts"
FRAMES = 30
FIGHT_FRAMES = 600
# Filled cells by action family (families 2 and 4-7 have no kinds).
KINDS = {0: 14, 1: 11, 2: 1, 3: 4, 4: 1, 5: 1, 6: 1, 7: 1}
# The routines of the reader, its operations, actions and resets.
MOVES = re.compile(r"^(read[0-3][0-9a-f]+|em_move\w*|em_reset\d|em_read_tbl__(1649|1654|2169)|em_move[13]_tbl__\d+|"
                   r"em_read[0-3]_tbl__\d+)$")
TRACE = re.compile(r"^f (\d+) rtn (\d+) (\d+) (\d+) (\d+) x (-?\d+) word 0x([0-9a-f]+) act (\d+) (\d+) done (\d+) "
                   r"timer (-?\d+) stance (\d+) err (\d+) (\d+)$", re.M)
# Holes that may name these routines: the reader's own, its walkers and operations, the decision
# checks and the difficulty.
OWN = re.compile(r"^(enemy_|em_read|em_taiki|em_atack|em_yoke|em_eye|next_read|if_read|sw_read|es_read|"
                 r"param[12]_read|no_read|em_level|em_init_yu|em_move$|em_move_exit|em_atck_read|sw_case|sw_end|"
                 r"em_(guard|catch|jatck|delta|mv2|rate_sub|super|yoke|eye)|yoke_|eye_|target_dist|kakuritu_sub|"
                 r"oni_|nando_|\w+_nando$|difficulty option|em[0-9a-f]{2}_special|em_sp_ck_jmp|em_mv8_jmp|"
                 r"em2f_)")
LEVELS = re.compile(r"^n (\d+) level (\d+) script (\d+) sys (\d+) points (-?\d+) time (-?\d+) vitality (-?\d+)$", re.M)


def script_level(time, vitality):
    by_time = 0 if time >= 80 else 1 if time >= 60 else 2 if time >= 40 else 3
    by_vitality = 0 if vitality > 11199 else 1 if vitality >= 7200 else 2 if vitality >= 3200 else 3
    return max(by_time, by_vitality)


def level_problems(out):
    """Every frame the CPU plays at the difficulty's level, and its script level follows the clock
    and its vitality."""
    rows = [tuple(int(v) for v in m) for m in LEVELS.findall(out)]
    if len(rows) != FIGHT_FRAMES:
        return ["%d level lines" % len(rows)]
    problems = []
    for f, level, script, sys_level, points, time, vitality in rows:
        if not (level == sys_level == points >> 3 and 0 <= points <= 255):
            problems.append("frame %d: level %d, SYSTEM_WORK +258 %d, points %d" % (f, level, sys_level, points))
        if script != script_level(time, vitality):
            problems.append("frame %d: script level %d at time %d, vitality %d" % (f, script, time, vitality))
    if len({r[2] for r in rows}) != 4:
        problems.append("script levels %r" % sorted({r[2] for r in rows}))
    return problems[:5]


def layout(disc, character):
    out = synth_stage.writer_records(disc, WRITER)
    entries = struct.unpack_from("<48H", disc.data[disc.address("em_tbl_tbl")])
    cpu = disc.entries[(2, entries[character])]
    return out + struct.pack("<III", 2, 0, len(cpu)) + cpu, cpu


def level_words(cpu):
    """Words of the level scripts (their instruction words and operands)."""
    table = struct.unpack_from("<I", cpu, 0)[0]
    words = set()
    for level in range(4):
        at = table + struct.unpack_from("<I", cpu, table + 4 * level)[0]
        for k in range(1, 16):
            words.add(struct.unpack_from("<H", cpu, at + 2 * k)[0])
    return words


def timed_runs(frames, word, family, kind):
    """Lengths of the actions (family, kind) that start in a frame whose current word is `word`:
    the frames from that one through the one in which the action ends."""
    runs = []
    i = 0
    while i < len(frames):
        f = frames[i]
        if f["word"] == word and (f["act"], f["kind"]) == (family, kind) and f["done"] == 1 and \
                (i == 0 or frames[i - 1]["done"] == 0):
            j = i
            while j < len(frames) and frames[j]["done"] == 1 and (frames[j]["act"], frames[j]["kind"]) == (family, kind):
                j += 1
            if j < len(frames):
                runs.append(j - i + 1 if frames[j]["done"] == 0 else None)
            i = j
        i += 1
    return runs


SPECIAL_WORD = 0x0400
MIN_SPECIAL_STARTERS = make_synth_cpu.CHARACTERS // 2


def running_special(f):
    return (f["phase"], f["r0"], f["mode"], f["act"], f["kind"], f["done"]) == (1, 0, 7, 4, 0, 1)


def special_problems(frames):
    """The special word's frames (see the module docstring); (problems, whether it ran)."""
    problems = []
    ran = False
    for i, f in enumerate(frames):
        if f["word"] != SPECIAL_WORD:
            continue
        if running_special(f):
            ran = True
        elif not (i > 0 and running_special(frames[i - 1]) and f["done"] == 0 and
                  (f["phase"], f["r0"], f["mode"]) == (1, 0, 0)):
            problems.append("frame %d: special word with rtn %d %d %d act %d %d done %d" % (
                f["f"], f["phase"], f["r0"], f["mode"], f["act"], f["kind"], f["done"]))
    walk_back = [f for f in frames if f["word"] == 0x0104]
    if walk_back and all(f["word"] == 0x0104 for f in frames[frames.index(walk_back[0]):]):
        problems.append("the walk back from frame %d never ends" % walk_back[0]["f"])
    return problems[:5], ran


def trace_frames(out):
    return [dict(zip(("f", "phase", "r0", "mode", "step", "x", "word", "act", "kind", "done", "timer", "stance",
                      "e0", "e1"), (int(v, 16) if k == 6 else int(v) for k, v in enumerate(m))))
            for m in TRACE.findall(out)]


def fight_problems(out):
    frames = trace_frames(out)
    problems = []
    if len(frames) != FIGHT_FRAMES:
        return ["%d frames traced" % len(frames)]
    words = {f["word"] for f in frames}
    selections = {(f["act"], f["kind"]) for f in frames}
    if len(words) < 3:
        problems.append("words %r" % sorted(words))
    if len(selections) < 2:
        problems.append("selections %r" % sorted(selections))
    outside = [s for s in selections if s[0] not in KINDS or s[1] >= KINDS[s[0]]]
    if outside:
        problems.append("selections outside the tables %r" % outside)
    if len({(f["phase"], f["r0"], f["mode"], f["step"]) for f in frames}) < 2:
        problems.append("routine bytes never change")
    if len({f["x"] for f in frames}) < 2:
        problems.append("x never moves")
    # The script level follows the clock and vitality, so a wait is that of one of the four level
    # scripts (LEVEL_WAIT + level); the timed walk is the same in all.
    waits = {make_synth_cpu.LEVEL_WAIT + level for level in range(4)}
    for word, kind, ns in ((0x0000, 0, waits), (0x0103, 3, {make_synth_cpu.LEVEL_WALK})):
        runs = timed_runs(frames, word, 1 if word else 0, kind)
        if not runs or any(r not in ns for r in runs):
            problems.append("0x%04x %r lasted %r frames" % (word, sorted(ns), runs))
    if any(f["e1"] != 0 for f in frames):
        problems.append("script error %d" % next(f["e1"] for f in frames if f["e1"] != 0))
    holes = [h for h in re.findall(r"^hole (.*)$", out, re.M) if MOVES.match(h) or OWN.match(h)] + index_holes(out)
    if holes:
        problems.append("holes %r" % holes)
    problems += special_problems(frames)[0]
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--map", required=True)
    ap.add_argument("--work", required=True)
    args = ap.parse_args()
    os.makedirs(args.work, exist_ok=True)
    disc = make_synth_disc.run_writers(args.map)
    failures = []
    started_special = 0
    env = dict(os.environ, PORT_HEADLESS="1", PORT_NO_DIALOG="1")
    for character in range(make_synth_cpu.CHARACTERS):
        data, cpu = layout(disc, character)
        path = os.path.join(args.work, "cpu.layout")
        with open(path, "wb") as f:
            f.write(data)
        run = subprocess.run([args.program, "cpu_synth_read", str(character), path, str(FRAMES)],
                             capture_output=True, text=True, env=env, timeout=120)
        out = run.stdout
        m = re.search(r"^loaded (\d+) reading (\d+) stance (\d+) word 0x([0-9a-f]+) .* err (\d+) (\d+)$", out, re.M)
        ours = [h for h in re.findall(r"^hole (.*)$", out, re.M) if OWN.match(h)] + index_holes(out)
        problems = []
        if run.returncode != 0 or not m:
            problems.append("exit %d: %s" % (run.returncode, run.stderr[-400:]))
        else:
            loaded, reading, _, word, e0, e1 = m.groups()
            if (loaded, reading) != ("1", "1"):
                problems.append("loaded %s reading %s" % (loaded, reading))
            if int(word, 16) not in level_words(cpu):
                problems.append("word 0x%s is not in a level script" % word)
            if (e0, e1) != ("0", "0"):
                problems.append("errors %s %s" % (e0, e1))
        if ours:
            problems.append("holes %r" % ours)
        if problems:
            failures.append("character %02x: %s\n%s" % (character, "; ".join(problems), out))
        run = subprocess.run([args.program, "cpu_synth_fight", str(character), path, str(FIGHT_FRAMES)],
                             capture_output=True, text=True, env=env, timeout=120)
        problems = ["exit %d: %s" % (run.returncode, run.stderr[-400:])] if run.returncode != 0 else []
        problems += fight_problems(run.stdout) + level_problems(run.stdout)
        started_special += special_problems(trace_frames(run.stdout))[1]
        if problems:
            failures.append("character %02x fight: %s\n%s" % (character, "; ".join(problems), run.stdout[-3000:]))
    if started_special < MIN_SPECIAL_STARTERS:
        failures.append("only %d characters started their special" % started_special)
    if failures:
        print("\n".join(failures))
        return 1
    print("all %d characters read their CPU scripts and move by them; %d start their special" %
          (make_synth_cpu.CHARACTERS, started_special))
    return 0


if __name__ == "__main__":
    sys.exit(main())
