#!/usr/bin/env python3
"""The host's set-up of the picture, reached through a game table slot, runs only where the game
sets up: a gameplay pack whose start code plants the set-up routine and each of its kin in every
cell of every game handler table of its type, and in every port binding of a game routine of its
type, makes the game's own calls reach them; the host refuses each such call, names the pack on
standard error and in its entry of plugin-status.json, and the game's own set-up stays the only
one.

    setup_planted_run.py GAME MODULE IMAGE RULES_DIR REGISTRY MAP WORKDIR

MODULE is the built game module (vexa.wasm), whose function table gives the routines' slots and
types; REGISTRY is port/data/data_symbols.txt (the tables and their cells' signatures), MAP the
built layout (generated/data_symbols.map: the tables' addresses and sizes). setup_planter.wasm
(RULES_DIR) is each pack's rule module, its plan written here. Run under Xvfb: the road is played,
windowed, on the GPU path (and for the GPU start on the software path too), until the host has
refused the planted routine and the game has gone on for AFTER frames (no wall-clock bound: the
run waits for the line, up to FRAMES frames).

The kin are every set-up or teardown routine of the renderer that keeps a slot in the table (the
module's "host-import" back end's start, and the VIDEO settings' change, which the quit shares);
the run fails when one of them has no slot any more, or when another such routine gains one.

The VIDEO page's routine (cs_option_02) with the page at its leaving step, which saves the
settings, is planted too: by start code in the screen move table, which the game calls after each
frame's scene, the pack's hook bringing the page's state there in the fight; and called by the
hook itself. No press of the player's is behind either: the host refuses the change and names the
pack; the settings are neither changed nor saved (a harness run's save, when taken, says it saves
nothing).
"""
import json
import os
import re
import shutil
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
sys.path.insert(0, HERE)
import check_function_table  # noqa: E402
from split_module_c import leb, wasm_sections  # noqa: E402
from main_road_run import Game, press_for, scene_name  # noqa: E402
from pad_pipe_run import Failure  # noqa: E402
from rules_fight_run import PACK, write_pack  # noqa: E402

PLAN_MARKER, PLAN_FILLER, PLAN_WORDS = 0x5E7A0003, 0x5E7A5E7A, 1200  # as setup_planter.c has them
HOOK_MARKER = 0x5E7A0004
# The VIDEO page's rows: what the hook does (as setup_planter.c reads it), whether start code
# plants the page routine, and how the refusal's line says it was reached.
PAGE_ROUTINE = "cs_option_02"
PAGE_SENDS = 3  # render scale 3, the filters native: the boot's own is scale 1
PAGE_ROWS = [
    ("planted", 1, True, "out of its place, through a game function pointer", "through a game function pointer it had changed"),
    ("rule call", 2, False, "from the pack's own rule call", "from its own rule call"),
]
# The kin: the routine's name in the module's table, the words of its refusal's line. The tables of
# the GPU start's type are called from the select screen on (near frame 660), those of the video
# settings' type in the fight (near frame 2,500).
# A pack of its own plants each (the GPU start's, in the select screen's tables, holds the road
# there). The change of the video settings is tried on the GPU path alone, the one whose picture
# it sets up.
KIN = [
    ("host_import_init", "the graphics set-up", (True, False)),
    ("host_video_settings", "the change of the video settings", (True,)),
]
# A game routine of each kin's type whose port bindings the game calls on the road (the players'
# set-up as a game starts, the colour set-up before the fight): setup_planter.wasm points every
# binding of it at the kin, a second way in besides the tables (one pack plants both). A binding
# is a word pair of the module's data holding the routine's slot twice (the call's binding and the
# real routine), found in the built module's data segments.
BINDING_VICTIMS = {"host_import_init": "Player_work_init", "host_video_settings": "Pl_color_set"}
FRAMES = 6000  # the most a run plays without the refusals' lines
AFTER = 300
# Routines of the renderer's set-up and teardown a slot must not reach unguarded: a table entry
# whose name has one of these words is one of the kin above, or the test fails.
SET_UP_WORDS = re.compile(r"(?:^|::)(?:host_import_init|host_video_settings|software_init|port_gpu_enable|"
                          r"port_hal_(?:init|shutdown|set_renderer)|\w*(?:gpu|renderer|video|window)_"
                          r"(?:init|start|shutdown|setup|open|close)\w*)\(")
TYPE_LETTER = {"void": "v", "float": "f", "double": "F", "int64_t": "I", "uint64_t": "I"}


def expect(cond, what, log=None):
    if not cond:
        raise Failure(what + ("\n--- the run's log, its end:\n" + log[-4000:] if log is not None else ""))


def wasm_type(signature):
    """The rule engine's type text ("i:i") of a table's C++ cell signature ("int32_t(PLW*)")."""
    m = re.match(r"^(.*?)\((.*)\)$", signature)
    expect(m, "a table signature %r" % signature)

    def letter(t):
        t = t.strip()
        return "i" if t.endswith("*") else TYPE_LETTER.get(t, "i")
    params = "".join(letter(p) for p in m.group(2).split(",") if p.strip())
    return "%s:%s" % (params, letter(m.group(1)))


def tables_by_type(registry, layout):
    """{type: [(address, cells), ...]} of every handler table of the registry."""
    where = {}
    for line in open(layout).read().splitlines():
        parts = line.split()
        if len(parts) >= 4 and parts[1] == "table":
            where[parts[0]] = (int(parts[2], 16), int(parts[3]) // 4)
    out = {}
    for line in open(registry).read().splitlines():
        parts = line.split()
        if len(parts) >= 4 and parts[0] == "table":
            expect(parts[1] in where, "table %s is not in the layout" % parts[1])
            out.setdefault(wasm_type(parts[3]), []).append(where[parts[1]])
    return out


def kin_slots(module):
    """{kin name: (slot, type)} from the module's table; fails on a set-up routine not among them."""
    names, slots, _, _, types = check_function_table.read_module(module)
    found = {}
    for slot, f in slots:
        name = names.get(f) or ""
        if not SET_UP_WORDS.search(name):
            continue
        kin = [k for k, _, _ in KIN if re.search(r"(?:^|::)%s\(" % k, name)]
        expect(kin, "slot %d: %s sets the renderer up or down and is no kin this test plants" % (slot, name))
        found[kin[0]] = (slot, types.get(f))
    for k, _, _ in KIN:
        expect(k in found, "%s has no slot in the built module's table any more" % k)
    by_name = {names.get(f): (slot, types.get(f)) for slot, f in slots}
    for k, victim in BINDING_VICTIMS.items():
        expect(victim in by_name, "%s has no slot in the built module's table" % victim)
        expect(by_name[victim][1] == found[k][1], "%s (%s) is not of %s's type (%s)"
               % (victim, by_name[victim][1], k, found[k][1]))
    return found, by_name


def bindings_of(module, slot):
    """The module addresses of the word pairs of the module's data that hold SLOT twice."""
    data = open(module, "rb").read()
    pair, out = struct.pack("<II", slot, slot), []
    for sid, start, end in wasm_sections(data):
        if sid != 11:
            continue
        count, p = leb(data, start)
        for _ in range(count):
            flags, p = leb(data, p)
            expect(flags == 0 and data[p] == 0x41, "a data segment of another kind (%d)" % flags)
            offset, p = leb(data, p + 1)  # i32.const, non-negative here: below 2^31
            expect(data[p] == 0x0B, "a data segment's offset is not a constant")
            size, p = leb(data, p + 1)
            at = data.find(pair, p, p + size)
            while at >= 0:
                if (at - p) % 4 == 0:
                    out.append(offset + at - p)
                at = data.find(pair, at + 4, p + size)
            p += size
    return out


def planter(rules_dir, rows, hook=(0,) * 5):
    """setup_planter.wasm with its plan: ROWS of (word, [(address, cells)...]), and the hook's."""
    data = open(os.path.join(rules_dir, "setup_planter.wasm"), "rb").read()
    hook_plan = struct.pack("<6I", HOOK_MARKER, 0, 0, 0, 0, 0)
    expect(data.count(hook_plan) == 1, "setup_planter.wasm holds its hook's plan %d times" % data.count(hook_plan))
    data = data.replace(hook_plan, struct.pack("<6I", HOOK_MARKER, *hook))
    plan = struct.pack("<I", PLAN_MARKER) + struct.pack("<I", PLAN_FILLER) * (PLAN_WORDS - 1)
    expect(data.count(plan) == 1, "setup_planter.wasm holds its plan %d times" % data.count(plan))
    words = [PLAN_MARKER] + [w for slot, cells in rows for a, n in cells for w in (a, n, slot)] + [0]
    expect(len(words) <= PLAN_WORDS, "%d words: more than the plan holds" % len(words))
    words += [PLAN_FILLER] * (PLAN_WORDS - len(words))
    return data.replace(plan, struct.pack("<%dI" % len(words), *words))


def status_entry(save):
    with open(os.path.join(save, "plugin-status.json")) as f:
        packs = json.load(f)["packs"]
    mine = [p for p in packs if p.get("id") == PACK]
    expect(len(mine) == 1, "plugin-status.json has %d entries of %s: %r" % (len(mine), PACK, packs))
    return mine[0]


def play(game, image, work, tag, rules, env, refusals):
    """Plays the road with the pack until every line of REFUSALS and AFTER frames more (or FRAMES,
    or the run's end); returns the run's log and the frames played after the last line."""
    plugins = os.path.join(work, tag + "-plugins")
    packs = write_pack(plugins, rules)
    g = Game(game, image, work, tag, FRAMES, extra_env=dict(env, PORT_PLUGIN_DIR=plugins), packs=packs)
    scene, since, fights, refused_at = None, 0, 0, None
    try:
        while refused_at is None or g.frame < refused_at + AFTER:
            name = scene_name(g.read(g.sys, 4))
            if name != scene:
                scene, since = name, g.frame
                fights += name == "fight"
            g.play(press_for(scene, g.frame, since, fights))
            if refused_at is None:
                text = open(g.log_path, errors="replace").read()
                if all(r in text for r in refusals):
                    refused_at = g.frame
    except (EOFError, BrokenPipeError):
        pass
    log = g.end()
    return log, (g.frame - refused_at if refused_at is not None else 0)


def run_row(game, image, work, kin, words, rules, gpu):
    tag = "%s-%s" % (kin, "gpu" if gpu else "cpu")
    env = {k: os.environ[k] for k in ("DISPLAY", "XAUTHORITY") if k in os.environ}
    env.update({"PORT_HEADLESS": "0", "SDL_AUDIODRIVER": "dummy"})
    env.update({"PORT_GPU": "1"} if gpu else {})
    what = "%s planted (%s path)" % (kin, "GPU" if gpu else "software")
    refusals = ["[rules] %s: %s refused: it was reached out of its place, through a game function pointer" % (PACK, words)]
    log, after = play(game, image, work, tag, rules, env, refusals)
    expect(re.search(r"^\[boot\] gameplay plugin %s, rules rules\.wasm" % PACK, log, re.M), what + ": no pack", log)
    for refusal in refusals:
        expect(log.count(refusal) == 1, "%s: %r %d times" % (what, refusal, log.count(refusal)), log)
    expect(after >= AFTER, "%s: the run ended %d frames after the refusals" % (what, after), log)
    expect("No graphics driver" not in log, what + ": a line says the graphics driver is missing", log)
    # The GPU start's window, once; a harness run on the software path opens none.
    windows = len(re.findall(r"^\[video\] window \d+x\d+", log, re.M))
    expect(windows == (1 if gpu else 0), "%s: %d window lines" % (what, windows), log)
    expect(not re.search(r"^\[host\] quit", log, re.M), what + ": the run quit", log)
    if gpu:
        # The game's own start, once, on the driver.
        starts = re.findall(r"^\[hal-host\] sdl3-gpu \(opengl\) 640x448 scale 1\.00$", log, re.M)
        expect(len(starts) == 1, "%s: the game's own GPU start %d times" % (what, len(starts)), log)
        expect(re.search(r"^\[gpu\] host-import \(host import\) 640x448 scale 1\.00", log, re.M),
               what + ": the module did not take the GPU path", log)
        scales = re.findall(r"^\[video\] render scale ", log, re.M)
        expect(len(scales) <= 1, "%s: the video settings applied %d times" % (what, len(scales)), log)
    entry = status_entry(os.path.join(work, tag + "-save"))
    expect(entry["state"] == "loaded" and "through a game function pointer it had changed" in entry["reason"],
           "%s: the pack's status entry %r" % (what, entry), log)
    print("%s: %s; status %s: %s" % (what, "; ".join(refusals), entry["state"], entry["reason"]))


def layout_addresses(layout, names):
    """{name: address} of data symbols in the built layout."""
    out = {}
    for line in open(layout).read().splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[0] in names:
            out[parts[0]] = int(parts[2], 16)
    expect(set(out) == set(names), "the layout lacks %s" % sorted(set(names) - set(out)))
    return out


def run_page_row(game, image, work, rules_dir, layout, slot, row):
    """The VIDEO page's routine at its leaving step, planted or called by rule code, on the GPU path."""
    tag, hook, planted, how, status = row
    where = layout_addresses(layout, ("Sys", "ScreenWork", "screen_move_jmp__148", "port_video_menu_word"))
    # The screen move's hold cell (4), which the hook switches on.
    plan = [(slot, [(where["screen_move_jmp__148"] + 16, 1)])] if planted else []
    rules = os.path.join(work, "page-%s.wasm" % tag.replace(" ", "-"))
    with open(rules, "wb") as f:
        f.write(planter(rules_dir, plan, (hook, where["Sys"], where["ScreenWork"], where["port_video_menu_word"],
                                          PAGE_SENDS)))
    env = {k: os.environ[k] for k in ("DISPLAY", "XAUTHORITY") if k in os.environ}
    env.update({"PORT_HEADLESS": "0", "SDL_AUDIODRIVER": "dummy", "PORT_GPU": "1"})
    what = "the VIDEO page's save (%s)" % tag
    refusal = "[rules] %s: the change of the video settings refused: it was reached %s" % (PACK, how)
    name = "page-" + tag.replace(" ", "-")
    log, after = play(game, image, work, name, rules, env, [refusal])
    expect(log.count(refusal) == 1, "%s: %r %d times" % (what, refusal, log.count(refusal)), log)
    expect(after >= AFTER, "%s: the run ended %d frames after the refusal" % (what, after), log)
    # A harness run saves nothing, and says so, when a save is taken.
    expect("[host] saved render_scale" not in log and "VIDEO settings not saved" not in log,
           what + ": the settings were saved", log)
    scales = re.findall(r"^\[video\] render scale ", log, re.M)
    expect(len(scales) <= 1, "%s: the video settings applied %d times" % (what, len(scales)), log)
    expect(not re.search(r"^\[host\] quit", log, re.M), what + ": the run quit", log)
    entry = status_entry(os.path.join(work, name + "-save"))
    expect(entry["state"] == "loaded" and status in entry["reason"], "%s: the pack's status entry %r" % (what, entry), log)
    print("%s: %s; status %s: %s" % (what, refusal, entry["state"], entry["reason"]))


def main():
    game, module, image, rules_dir, registry, layout, work = map(os.path.abspath, sys.argv[1:8])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    tables = tables_by_type(registry, layout)
    slots, by_name = kin_slots(module)
    try:
        for kin, words, paths in KIN:
            slot, type_ = slots[kin]
            expect(tables.get(type_), "no game table has cells of %s's type %s" % (kin, type_))
            victim = BINDING_VICTIMS[kin]
            bindings = bindings_of(module, by_name[victim][0])
            expect(bindings, "the module's data holds no binding of %s" % victim)
            print("%s: slot %d (%s) planted in %d tables and %d bindings of %s"
                  % (kin, slot, type_, len(tables[type_]), len(bindings), victim))
            rules = os.path.join(work, kin + ".wasm")
            with open(rules, "wb") as f:
                f.write(planter(rules_dir, [(slot, tables[type_] + [(a, 1) for a in bindings])]))
            for gpu in paths:
                run_row(game, image, work, kin, words, rules, gpu)
        expect(PAGE_ROUTINE in by_name, "%s has no slot in the built module's table" % PAGE_ROUTINE)
        for row in PAGE_ROWS:
            run_page_row(game, image, work, rules_dir, layout, by_name[PAGE_ROUTINE][0], row)
    except Failure as e:
        print("FAIL: %s" % e)
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
