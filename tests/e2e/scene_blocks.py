#!/usr/bin/env python3
"""Scene loading on blocks written by tools/make_scene_block.py.

    scene_blocks.py --program TEST_MODULE --work DIR

Writes the layout, runs the module's "scene_block_load" scenario for a standard scene and for the
demo scenes that place member, face and select pictures, and checks the lists, the hierarchy
trees (make_ahi.py's forest) and which picture each texture entry received.
"""
import argparse
import os
import re
import subprocess
import sys

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import make_scene_block  # noqa: E402

CONV = "conv=1,2,3,4,5,6,7,8"
TEAMS = ["p1.1325=2", "p1.1316=1", "p1.1317=0", "p2.1325=3", "p2.1316=2", "p2.1317=1", "p2.1318=0"]

# (name, type, settings, {entry: word, or ("as", other entry) for a shared destination})
CASES = [
    ("standard", 10, [], {}),
    ("dm00 faces by +1324, 9 counting as 6", 3, ["sys.259=1", "p1.1240=1", "p1.1324=4", "p2.1240=1", "p2.1324=9"],
     {1: 0xB004, 2: 0xB006}),
    ("dm00 outside the modes: face 6", 3, ["p1.1240=1", "p1.1324=2"], {1: 0xB006, 2: 0xB006}),
    ("dm01 select faces", 4, ["p1.1308=2", "p1.1309=0", "p1.1310=1"],
     {1: 0xC002, 2: 0xC000, 3: 0xC001, 4: 0xC000, 5: 0xC000, 6: 0xC000}),
    ("dm02 teams of two and three", 5, TEAMS,
     {1: 0xA010, 2: 0xA000, 3: ("as", 2), 4: 0xA050, 5: 0xA040, 6: 0xA030}),
    ("dm04 the teams' third pictures", 1, TEAMS,
     {1: 0xA012, 2: 0xA002, 3: ("as", 2), 4: 0xA052, 5: 0xA042, 6: 0xA032}),
    ("dm06 the winning team from its first member", 8,
     ["sys.273=1", "p2.1325=3", "p2.1316=2", "p2.1317=1", "p2.1318=0", "p2.1326=1"],
     {1: 0xA041, 2: 0xA031, 3: 0xA051}),
    ("dm20 pictures 3 and the leader's 0", 23, ["p1.1325=2"], {1: 0xA003, 2: 0xA013, 3: ("as", 2), 4: 0xA000}),
    ("dm29 in team order", 32, ["p1.1325=2", "p1.1316=1", "p1.1317=0"], {1: 0xA010, 2: 0xA000, 3: ("as", 2)}),
    ("dm30 player 1 first", 33, ["sys.259=1"], {1: 0xA002, 2: 0xA032}),
    ("dm30 player 2 first", 33, [], {1: 0xA032, 2: 0xA002}),
    ("dc13 from the result", 49, ["sys.45=1", "sys.259=1"], {1: 0xA031}),
    ("dc13 turned over", 49, ["sys.45=1", "sys.259=1", "sys.264=1"], {1: 0xA001}),
]

TREES = ["tree 0 nodes 3",
         "node 0 0 id 10 child 1 sibling -1 mesh -1 at 1 2 3",
         "node 0 1 id 11 child -1 sibling 2 mesh 0 at 0 4 0",
         "node 0 2 id 12 child -1 sibling -1 mesh -1 at 5 0 0",
         "tree 1 nodes 1",
         "node 1 0 id 13 child -1 sibling -1 mesh -1 at 0 0 -2"]


def check(name, out, want):
    problems = []
    if "load_set 0" not in out:
        problems.append("load_set did not answer 0")
    if "lists textures 8 materials 2 clays 1 hierarchies 4 trees 2 scissor 0" not in out:
        problems.append("lists: %r" % re.findall(r"^lists .*$", out, re.M))
    if "clay 0 triangles 1" not in out:
        problems.append("no clay of one triangle")
    for line in TREES:
        if line not in out.splitlines():
            problems.append("missing %r" % line)
    entries = {}
    for m in re.finditer(r"^entry (\d) offset 0x([0-9a-f]+) word 0x([0-9a-f]+)$", out, re.M):
        entries[int(m.group(1))] = (int(m.group(2), 16), int(m.group(3), 16))
    for e in range(1, 8):
        own = 0x2000 + 0x100 * e
        w = want.get(e, 0)
        if isinstance(w, tuple):
            expected = (0x2000 + 0x100 * w[1], want[w[1]])
        else:
            expected = (own, w)
        if entries.get(e) != expected:
            problems.append("entry %d: %s, expected offset 0x%x word 0x%x" % (e, entries.get(e), *expected))
    return ["%s: %s" % (name, p) for p in problems]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--work", required=True)
    a = ap.parse_args()
    os.makedirs(a.work, exist_ok=True)
    layout = os.path.join(a.work, "scene.layout")
    make_scene_block.main(["make_scene_block.py", layout])
    env = {k: os.environ[k] for k in ("PATH", "HOME") if k in os.environ}
    env["PORT_HEADLESS"] = "1"
    problems = []
    for name, type_, settings, want in CASES:
        run = subprocess.run([a.program, "scene_block_load", str(type_), layout, CONV] + settings, env=env,
                             capture_output=True, text=True, timeout=120)
        problems += check(name, run.stdout, want)
    os.remove(layout)
    if problems:
        print("\n".join(problems))
        return 1
    print("%d scene-block cases agree" % len(CASES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
