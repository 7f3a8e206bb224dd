#!/usr/bin/env python3
"""A gameplay pack's rule module in a real fight: the arcade road on the synthetic disc over the
pad pipe (main_road_run.py's presses: player 1 walks in and punches the CPU in the first fight),
with the pack's rules.wasm from RULES_DIR, every fight frame's vitality of both players read from
their records.

    rules_fight_run.py GAME IMAGE RULES_DIR WORKDIR CASE

CASE:
  fixed       fixed_damage.wasm makes every hit start from FIXED_DAMAGE: each hit player 2 takes is
              that amount after the game's own vitality and guard scaling, in at least MIN_HITS
              hits; the same presses without the pack land hits of the game's own amounts, some
              of which the rule's scaling cannot give; the boot line names the rules with their
              two hooks, and no hole names the dispatch
  divide      divide_damage.wasm divides by zero in its attack calculation: the run ends at the
              first hit with the trap's line and exit 134, leaves one report folder, and the save
              folder's system.sav is byte for byte what it was before the run
  start_trap  start_trap.wasm traps in its start code: the pack is refused and the fight's hits
              take the same amounts as without it
"""
import json
import os
import re
import shutil
import struct
import sys

from main_road_run import Game, press_for, scene_name
from pad_pipe_run import Failure


def expect(cond, what, log=None):
    if not cond:
        raise Failure(what + ("\n--- the run's log, its end:\n" + log[-3000:] if log is not None else ""))

PACK = "rules-fight"
FIXED_DAMAGE = 1230   # as tests/module/plugins/rules/fixed_damage.c sets it
MIN_HITS = 3
FRAMES = 9000         # the first fight is reached near frame 2,500
PLW_SIZE = 1488
VITALITY, VITALITY_MAX, REACTION = 324, 328, 391
GUARDING = 255
TRAP_EXIT = 134


def write_pack(folder, rules):
    """The pack "rules-fight" with RULES as its rules.wasm (None: no pack at all); returns the ids
    to turn on."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    enabled = []
    if rules:
        root = os.path.join(folder, PACK)
        os.makedirs(root)
        shutil.copyfile(rules, os.path.join(root, "rules.wasm"))
        manifest = {"format": 1, "game": "QXPT-90417", "id": PACK, "name": "Rules fight", "version": "1.0",
                    "kind": "gameplay", "gameplay": {"rules": "rules.wasm"}}
        with open(os.path.join(root, "plugin.json"), "w") as f:
            json.dump(manifest, f)
        enabled.append(PACK)
    return enabled


def fight(game, image, work, tag, rules, frames=FRAMES, hits_wanted=None):
    """Plays the road to and through the first fight; returns the hits player 2 took as
    (frame, vitality before, amount, maximum, reaction number before), the run's log and its exit
    status. Stops after HITS_WANTED hits, when the first fight is over, or when the run ends."""
    plugins = os.path.join(work, tag + "-plugins")
    packs = write_pack(plugins, rules)
    g = Game(game, image, work, tag, frames, extra_env={"PORT_PLUGIN_DIR": plugins}, packs=packs)
    hits, trace = [], []
    scene, since, last = None, 0, None
    try:
        while True:
            name = scene_name(g.read(g.sys, 4))
            if name != scene:
                trace.append(name)
                scene, since = name, g.frame
            fights = trace.count("fight")
            if fights > 1 or (fights == 1 and scene != "fight" and hits):
                break
            if scene == "fight":
                p2 = g.read(g.players + PLW_SIZE, PLW_SIZE)
                vit = struct.unpack_from("<h", p2, VITALITY)[0]
                top = struct.unpack_from("<h", p2, VITALITY_MAX)[0]
                reaction = p2[REACTION]
                # Only once the round has set the fighters up: the maximum stays as it was.
                if last is not None and top > 0 and top == last[2] and vit < last[0]:
                    hits.append((g.frame, last[0], last[0] - vit, top, last[1]))
                    if hits_wanted and len(hits) >= hits_wanted:
                        break
                last = (vit, reaction, top)
            else:
                last = None
            g.play(press_for(scene, g.frame, since, trace.count("fight")))
    except (EOFError, BrokenPipeError):
        pass
    log = g.end()
    return hits, log, g.proc.returncode


def after_hook(amount, vit, top, reaction, guard_chip):
    """The damage a hit of AMOUNT (dm_buff after the rule's hook) takes from a defender of
    vitality VIT and maximum TOP: the game's scaling after the hook. GUARD_CHIP: the attack's
    record lets a guarded hit through (byte 18 non-zero)."""
    if top * 3 // 20 >= vit:
        amount = amount * 3 // 4
    elif top * 3 // 10 >= vit:
        amount = amount * 9 // 10
    if 0 < amount <= 100:
        amount = 100
    if reaction == GUARDING:
        if not guard_chip:
            return 0
        amount = 100 if 0 < amount < 808 else amount // 8
    return amount


def rule_amounts(vit, top, reaction):
    """Every amount the fixed rule can take from this defender."""
    return {after_hook(FIXED_DAMAGE, vit, top, reaction, chip) for chip in (False, True)}


def no_dispatch_holes(log):
    for hole in ("port_rules_call", "pw_call", "port_rules_call_slot"):
        expect(not re.search(r"hole %s\b" % hole, log), "a hole names " + hole)


def case_fixed(game, image, rules_dir, work):
    plain, plain_log, _ = fight(game, image, work, "plain", None)
    expect(len(plain) >= MIN_HITS, "without the pack only %d hits landed" % len(plain), plain_log)
    foreign = [h for h in plain if h[2] not in rule_amounts(h[1], h[3], h[4])]
    expect(foreign, "every hit of the game's own took an amount the rule could give: %r" % plain)
    hits, log, _ = fight(game, image, work, "fixed", os.path.join(rules_dir, "fixed_damage.wasm"))
    expect(re.search(r"^\[boot\] gameplay plugin %s, rules rules.wasm \(2 hooks\), 0 data patches$" % PACK, log, re.M),
           "the boot line of the pack's two hooks", log)
    no_dispatch_holes(log)
    expect(len(hits) >= MIN_HITS, "with the rule only %d hits landed" % len(hits), log)
    for frame, vit, amount, top, reaction in hits:
        # The knock-out hit may take less when the defender has less vitality than the amount.
        wanted = rule_amounts(vit, top, reaction)
        expect(amount in wanted, "frame %d: the hit took %d from %d/%d, not one of %r" % (frame, amount, vit, top,
                                                                                         sorted(wanted)))
    exact = [h for h in hits if h[2] == FIXED_DAMAGE]
    expect(len(exact) >= MIN_HITS, "only %d hits took the rule's %d unscaled: %r" % (len(exact), FIXED_DAMAGE, hits))
    print("hits without the pack %r, with it %r" % ([h[2] for h in plain], [h[2] for h in hits]))


def case_divide(game, image, rules_dir, work):
    # A first run without the pack leaves the save folder the trapping run starts from.
    _, first_log, _ = fight(game, image, work, "divide", None, hits_wanted=1)
    save = os.path.join(work, "divide-save")
    system = os.path.join(save, "system.sav")
    expect(os.path.exists(system), "the first run left no system.sav", first_log)
    before = open(system, "rb").read()
    shutil.rmtree(os.path.join(save, "reports"), ignore_errors=True)
    hits, log, status = fight(game, image, work, "divide", os.path.join(rules_dir, "divide_damage.wasm"))
    expect(status == TRAP_EXIT, "exit %s, not %d" % (status, TRAP_EXIT), log)
    expect(not hits, "hits landed after the trap: %r" % hits)
    expect(re.search(r"^\[rules\] %s: trap: integer divide by zero \(hook atck_calc, function atck_calc\)$" % PACK, log, re.M), "the trap's line",
           log)
    reports = os.listdir(os.path.join(save, "reports")) if os.path.isdir(os.path.join(save, "reports")) else []
    expect(len(reports) == 1, "report folders %r" % reports)
    expect(open(system, "rb").read() == before, "system.sav changed")


def case_start_trap(game, image, rules_dir, work):
    plain, plain_log, _ = fight(game, image, work, "plain", None)
    hits, log, _ = fight(game, image, work, "start_trap", os.path.join(rules_dir, "start_trap.wasm"))
    expect(re.search(r"^plugins: %s refused: start code trapped: integer divide by zero \(function __wasm_call_ctors\)$" % PACK, log, re.M),
           "the refusal line", log)
    expect(len(plain) >= MIN_HITS, "only %d hits landed" % len(plain), plain_log)
    expect([h[1:] for h in hits] == [h[1:] for h in plain],
           "the hits differ from the run without the pack: %r against %r" % (hits, plain))


def main():
    game, image, rules_dir, work = map(os.path.abspath, sys.argv[1:5])
    case = sys.argv[5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        {"fixed": case_fixed, "divide": case_divide, "start_trap": case_start_trap}[case](game, image, rules_dir,
                                                                                        work)
    except Failure as e:
        print("FAIL %s: %s" % (case, e))
        return 1
    print("ok " + case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
