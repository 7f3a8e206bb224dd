#!/usr/bin/env python3
"""The lobby screens' pieces drawn from the synthetic disc.

    net_lobby_pieces_run.py --program TEST_MODULE --disc IMAGE --work DIR

runs the module's "net_lobby_pieces" scenario in DIR with PORT_BOOT_SHOTS at the room list
(frame 30), the board in (90), the rank-up emblem at its key 2 (170), the play-time clock fully
shown (245) and the automatic-match panels in on their 32nd frame (451). For each shot it reads
the pieces the scenario prints and checks that the boxes of the pieces it names hold colours
other than the background: the room cursor (56), page marker (61), shown masks (60) and sign
(26); the two board pieces (54, 169) and the board's cursor (184); the rank-up emblem (107) at
key 2; the clock (43); the two panels (55, 170) and their cursor (27). The menu handlers must
have been called once a frame for each object that names them, the rank presentation must have ended, and the run's holes must name none of
the lobby pieces' routines.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_pieces_run import check_boxes, run_scenario, scenario_args  # noqa: E402

HANDLER_CALLS = {0: 40, 1: 160, 2: 120, 3: 120, 4: 0, 5: 0}
SHOTS = {30: [56, 61, 60, 26], 90: [54, 169, 184], 170: [107], 245: [43], 451: [55, 170, 27]}
OWN_ROUTINES = re.compile(r"^(net_menu_mv|net_vs_room|tk_eff_mv_0032B0B0|tk_bar_mv|tk_eff_moji|tk_eff_mv_003126B0|"
                          r"tk_eff_mv1|tk_eff_mv_00329FF0|tk_eff_mv7|tk_eff_mv8|tk_rank_mark|tk_rankup_eff|"
                          r"dm09_00_move|tk_eff_invitaion|net_time_move|tk_dialog_mv0[234]_)")


def main():
    a = scenario_args()
    run = run_scenario(a.program, a.disc, a.work, "net_lobby_pieces", SHOTS)
    pieces, background, holes, handlers, left = {}, None, [], {}, None
    for line in run.stdout.splitlines():
        m = re.match(r"^piece (\d+) part (-?\d+) at (\S+) (\S+) scale (\S+) (\S+) key (-?\d+)$", line)
        if m:
            pieces.setdefault(int(m.group(1)), []).append((int(m.group(2)),) + tuple(float(v) for v in m.groups()[2:6])
                                                          + (int(m.group(7)),))
        m = re.match(r"^background (\d+) (\d+) (\d+)$", line)
        if m:
            background = tuple(int(v) for v in m.groups())
        m = re.match(r"^handler (\d) calls (\d+)$", line)
        if m:
            handlers[int(m.group(1))] = int(m.group(2))
        m = re.match(r"^rank pieces left (-?\d+)", line)
        if m:
            left = int(m.group(1))
        if line.startswith("hole "):
            holes.append(line[5:])
    if background is None or run.returncode != 0:
        print("scenario failed (exit %d):\n%s%s" % (run.returncode, run.stdout[-3000:], run.stderr[-3000:]))
        return 1
    failed = check_boxes(a.work, SHOTS, pieces, background)
    if failed is None:
        return 1
    for frame, found in pieces.items():
        for p in found:
            if p[0] == 107 and frame == 170 and p[5] != 2:
                print("frame %d: the emblem is at key %d" % (frame, p[5]))
                failed = True
    # The eleven menu objects carry handlers 0 (one), 1 (four), 2 and 3 (three each) and live for
    # the first 40 frames.
    if handlers != HANDLER_CALLS:
        print("menu handlers' calls %s, not %s" % (handlers, HANDLER_CALLS))
        failed = True
    if left != 0:
        print("rank presentation pieces left: %s" % left)
        failed = True
    own = [h for h in holes if OWN_ROUTINES.match(h)]
    if own:
        print("holes of the lobby pieces: %s" % own)
        failed = True
    print("holes: %s" % holes)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
