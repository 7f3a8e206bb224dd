#!/usr/bin/env python3
"""A handle-name entry typed with the pad on the synthetic disc's software keyboard.

    text_entry_run.py --program TEST_MODULE --disc IMAGE --work DIR

runs the module's "text_entry" scenario in DIR with PORT_BOOT_SHOTS at frames 20 (the keyboard
as it opens, the cursor on key 4) and 60 (the cursor moved down onto a kana key). In both shots
the boxes of the keyboard's panel, its page mark and its cursor must hold colours other than the
background. The entry must end confirmed with the three kana typed (two presses of one key, one
of its right neighbour) in the screen's buffer, every object of the entry gone, and the holes of
the text entry must be exactly the absent services the script reached, in order.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_pieces_run import check_boxes, run_scenario, scenario_args  # noqa: E402

SHOT_FRAMES = (20, 60)
TYPED = "82 ab 82 ab 82 ad"
EXPECTED_HOLES = ["apiask_28_OpenDic", "apiask_19_Henkan", "apiask_37_FirstHenkanToKata", "apiask_21_NextKouho",
                  "apiask_24_AllKakutei"]
OWN = re.compile(r"^(api|usbkbdm_|SetResult_|getPS2KbData|roman_makedisp|trans_roman|kb_|skb_|cmd_|csr_|"
                 r"kata_kouho_set|inp_mode|kanainp|ko_moji|ten_moji|maru_moji|bunsetu_len)")


def main():
    a = scenario_args()
    run = run_scenario(a.program, a.disc, a.work, "text_entry", SHOT_FRAMES)
    pieces, background, holes, result, text = {}, None, [], None, None
    for line in run.stdout.splitlines():
        m = re.match(r"^piece (\d+) (\w+) part (-?\d+) at (\S+) (\S+) scale (\S+) (\S+)$", line)
        if m:
            pieces.setdefault(int(m.group(1)), []).append((int(m.group(3)),) + tuple(float(v) for v in m.groups()[3:]))
        m = re.match(r"^background (\d+) (\d+) (\d+)$", line)
        if m:
            background = tuple(int(v) for v in m.groups())
        m = re.match(r"^result (-?\d+) act (\d+) pieces (\d+)$", line)
        if m:
            result = tuple(int(v) for v in m.groups())
        if line.startswith("text"):
            text = line[4:].strip()
        if line.startswith("hole "):
            holes.append(line[5:])
    if background is None or run.returncode != 0:
        print("scenario failed (exit %d):\n%s%s" % (run.returncode, run.stdout[-3000:], run.stderr[-3000:]))
        return 1
    shots = {f: sorted({p[0] for p in pieces.get(f, [])}) for f in SHOT_FRAMES}
    failed = False
    for f in SHOT_FRAMES:
        if len(pieces.get(f, [])) != 3:
            print("frame %d: %d keyboard pieces printed, not 3" % (f, len(pieces.get(f, []))))
            failed = True
    boxes = check_boxes(a.work, shots, pieces, background)
    if boxes is None:
        return 1
    failed = failed or boxes
    print("result %s text %s" % (result, text))
    if result is None or result[0] != 1 or result[1] != 0 or result[2] != 0:
        print("the entry did not end confirmed with its objects gone")
        failed = True
    if text != TYPED:
        print("the screen's buffer holds %r, not %r" % (text, TYPED))
        failed = True
    own = [h for h in holes if OWN.match(h)]
    print("holes: %s" % holes)
    if own != EXPECTED_HOLES:
        print("holes of the text entry %s, not %s" % (own, EXPECTED_HOLES))
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
