#!/usr/bin/env python3
"""Runs one soak scenario in the test module and in the module built as the game's, and requires
the same closing line from both (its hash chains both players' state of every frame); a soak
and the scripted rounds must also have 0 violations. When the lines differ, both are run again
printing every frame's hash ("hashes"), and the first frame they part at is named with the
words that differ there.

    soak_both_modules.py TEST_PROGRAM PRODUCT_PROGRAM SCENARIO ARGS...
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soak_twice  # noqa: E402


def run(cmd):
    env = dict(os.environ, PORT_HEADLESS="1", PORT_NO_DIALOG="1")
    return subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=900)


# Scenarios that print every frame's hash for "hashes" and a frame's words for "dump=FRAME".
TRACED = ("character_soak", "character_script")


def summary(cmd):
    # The soak and the scripted rounds must be clean; the CPU rounds are compared whole, the moves
    # they find still waiting included, since their count and state must be the same in both
    # builds too.
    return soak_twice.summary(cmd, ("soak: seed ", "rounds: ", "scripted rounds: "), clean=cmd[1] in TRACED,
                              who="soak_both_modules", timeout=900)


def frame_hashes(cmd):
    return [l for l in run(cmd + ["hashes"]).stdout.splitlines() if l.startswith("frame ")]


def words(cmd, frame):
    """The hashed words of both players at that frame: {"SIDE +OFFSET": value}."""
    lines = [l.split() for l in run(cmd + ["dump=%s" % frame]).stdout.splitlines() if l.startswith("word ")]
    return {"%s %s" % (l[1], l[2]): l[3] for l in lines}


def parting(one, other, args):
    """Where the two modules' runs of the scenario part: the first frame and its differing words."""
    message = ""
    if args[0] in TRACED:
        a, b = frame_hashes([one] + args), frame_hashes([other] + args)
        parted = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
        message += "\n  first at %s against %s" % (a[parted] if parted < len(a) else "the end",
                                                   b[parted] if parted < len(b) else "the end")
        if parted < min(len(a), len(b)):
            frame = a[parted].split()[1]
            x, y = words([one] + args, frame), words([other] + args, frame)
            for key in sorted(k for k in x if x[k] != y.get(k))[:40]:
                message += "\n  side %s: test %s, product %s" % (key, x[key], y.get(key))
    return message


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    test, product, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    first, second = summary([test] + args), summary([product] + args)
    if first == second:
        print("both modules: %s" % first)
        return
    sys.exit("soak_both_modules: the modules differ:\n  test:    %s\n  product: %s%s"
             % (first, second, parting(test, product, args)))


if __name__ == "__main__":
    main()
