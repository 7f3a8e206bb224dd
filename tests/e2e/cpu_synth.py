#!/usr/bin/env python3
"""A CPU fight's reading on the synthetic disc.

    cpu_synth.py --program TEST_MODULE --map DATA_SYMBOLS_MAP --work DIR

Runs the disc's writers (tools/make_synth_disc.py) on the build's symbol map, lays the CPU
writer's data-block bytes and each character's CPU file (the archive entry em_tbl_tbl names) into
a layout, and runs the module's "cpu_synth_read" scenario for every character: player 2 has its
script loaded and reading done (+1168 = +1169 = 1), its current word is a word of its level
script, no script error is recorded and no hole names a routine of the reader.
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

WRITER = "CPU scripts"
FRAMES = 30
# Holes that may name these routines: the reader's own, its walkers and operations.
OWN = re.compile(r"^(enemy_|em_read|em_taiki|em_atack|em_yoke|em_eye|next_read|if_read|sw_read|es_read|"
                 r"param[12]_read|no_read|em_level|em_init_yu|em_move$|em_move_exit|em_atck_read|sw_case|sw_end)")


# Tables whose cells are operations, tests, actions and resets of the later CPU areas.
TABLE = re.compile(r"^(em_read_tbl__1649|em_read_tbl__2169|em_read[0-3]_tbl__\d+|em_read60_tbl|"
                   r"em_reada1_tbl__1201|em_sp_ck_jmp)$")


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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--map", required=True)
    ap.add_argument("--work", required=True)
    args = ap.parse_args()
    os.makedirs(args.work, exist_ok=True)
    disc = make_synth_disc.run_writers(args.map)
    failures = []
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
        # A hole named after a table is a cell of a later CPU area (actions, resets, tests).
        ours = [h for h in re.findall(r"^hole (.*)$", out, re.M) if OWN.match(h) and not TABLE.search(h)]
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
    if failures:
        print("\n".join(failures))
        return 1
    print("all %d characters read their CPU scripts" % make_synth_cpu.CHARACTERS)
    return 0


if __name__ == "__main__":
    sys.exit(main())
