#!/usr/bin/env python3
"""Every stage of the synthetic disc drawn as the fight draws it.

    synth_stage.py --program TEST_MODULE --map DATA_SYMBOLS_MAP --work DIR

Runs the disc's writers (tools/make_synth_disc.py) on the build's symbol map, lays the stage
writer's table bytes and the two scene entries stg_bin_eng names into a layout, and runs the
module's "synth_stage_draw" scenario for stages 0x00-0x0a: the models and the texture load, every
object is created with the stage's model set and shown (but the objects that hide themselves in
their first three frames), and the stage layer covers a good part of the frame in colours other
than the clear.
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
import make_synth_stage  # noqa: E402
from hole_lines import index_holes  # noqa: E402

FREE_MODELS, FREE_TEXTURES = 0x500000, 0x670000
WRITERS = ("stages", "stage 0x05")
# Stage -> (works, shown) after three frames where they differ from (records, records): stage
# 0x00's vehicle makes five children; on 0x08 both bolts wait hidden for the flash and the
# four-frame blinker is hidden on its third frame; in the first round 28 objects of 0x07 wait
# hidden for the third round's event; on 0x02 both vehicles make a body and two wheels and both
# appearing objects wait hidden; on 0x04 the vehicle makes two wheels and the creator four figures
# in place of itself, and the later rounds' scenery and the object of the first pass wait hidden;
# on 0x06 the carrier makes three parts, the vessel two and kind 6 one; on 0x05 the approaching
# object makes 52 works and neither it nor its gliding piece shows itself before the arrival.
AFTER_THREE_FRAMES = {0x00: (5, 0), 0x02: (6, -2), 0x04: (5, -3), 0x05: (52, -2), 0x06: (6, 0), 0x07: (0, -28),
                      0x08: (0, -3)}
# Long enough for three flashes and events, the vehicle's first drift and the blinker's turns;
# stage 0x05 runs longer, through its approach and the whole arrival sequence.
RUN_FRAMES = 1200
RUN_FRAMES_OF = {0x05: 3600}
# A hole named after a routine or table of any stage 0x00-0x09.
OWN_ROUTINES = re.compile(r"^(st0[0-9]_|st0[06] )")
# Stage -> the rounds already fought it also runs with (0x04 changes its look after the first
# round, 0x07 plays its event from the third).
RUN_ROUNDS = {0x04: (1,), 0x07: (2, 3)}


def writer_records(disc, writers):
    """Layout records (kind 1) of the data-block bytes the writers wrote."""
    out = b""
    for start, end, owner, _ in disc.ranges:
        if owner in writers:
            for address, payload in disc.data.items():
                if start <= address < end:
                    out += struct.pack("<III", 1, address, len(payload)) + payload
    return out


def layout(disc):
    out = writer_records(disc, WRITERS)
    for offset, entry in ((FREE_MODELS, make_synth_stage.MODEL_ENTRY), (FREE_TEXTURES, make_synth_stage.TEXTURE_ENTRY)):
        payload = disc.entries[(2, entry)]
        out += struct.pack("<III", 0, offset, len(payload)) + payload
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--map", required=True)
    ap.add_argument("--work", required=True)
    args = ap.parse_args()
    os.makedirs(args.work, exist_ok=True)
    disc = make_synth_disc.run_writers(args.map)
    path = os.path.join(args.work, "stage.layout")
    with open(path, "wb") as f:
        f.write(layout(disc))
    models = len(make_synth_stage.MODELS)
    trees = make_synth_stage.TREES
    failures = []
    for stage in range(make_synth_stage.STAGES):
        env = dict(os.environ, PORT_HEADLESS="1", PORT_NO_DIALOG="1")
        run = subprocess.run([args.program, "synth_stage_draw", str(stage), path], capture_output=True, text=True,
                             env=env, timeout=120)
        out = run.stdout
        problems = []
        if run.returncode != 0:
            problems.append("exit %d: %s" % (run.returncode, run.stderr[-400:]))
        if "load_tex_stage 0" not in out:
            problems.append("the models did not load")
        want_lists = "lists textures 1 materials %d clays %d trees %d" % (models, models, trees)
        if want_lists not in out:
            problems.append("lists: %r" % re.findall(r"^lists .*$", out, re.M))
        m = re.search(r"^works (\d+) shown (\d+) model_work (\d+) count (\d+)$", out, re.M)
        count = len(make_synth_stage.objects(stage)[0]) // 8
        more, fewer = AFTER_THREE_FRAMES.get(stage, (0, 0))
        works = count + more
        shown = works + fewer
        if not m or [int(g) for g in m.groups()] != [works, shown, works, count]:
            problems.append("works: %r" % (m.group(0) if m else None))
        d = re.search(r"^drawn (\d+)$", out, re.M)
        if not d or int(d.group(1)) < 20000:
            problems.append("drawn: %r" % (d.group(0) if d else None))
        if problems:
            failures.append("stage %02x: %s\n%s" % (stage, "; ".join(problems), out))
    env = dict(os.environ, PORT_HEADLESS="1", PORT_NO_DIALOG="1")
    runs = [(stage, 0) for stage in sorted(make_synth_stage.STAGE_KINDS)]
    runs += [(stage, rounds) for stage, more in sorted(RUN_ROUNDS.items()) for rounds in more]
    for stage, rounds in runs:
        frames = RUN_FRAMES_OF.get(stage, RUN_FRAMES)
        run = subprocess.run([args.program, "synth_stage_run", str(stage), path, str(frames), str(rounds)],
                             capture_output=True, text=True, env=env, timeout=120)
        out = run.stdout
        ours = [h for h in re.findall(r"^hole (.*)$", out, re.M) if OWN_ROUTINES.match(h)] + index_holes(out)
        if run.returncode != 0 or "ran %d frames" % frames not in out or ours:
            failures.append("stage %02x run (rounds %d): exit %d, holes %r\n%s%s"
                            % (stage, rounds, run.returncode, ours, out, run.stderr[-400:]))
    if failures:
        print("\n".join(failures))
        return 1
    print("all %d stages drawn, %d runs" % (make_synth_stage.STAGES, len(runs)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
