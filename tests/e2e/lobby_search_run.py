#!/usr/bin/env python3
"""The lobby's search screen and chat drawn from the synthetic disc.

    lobby_search_run.py --program TEST_MODULE --disc IMAGE --work DIR

runs the module's "lobby_search" scenario in DIR with PORT_BOOT_SHOTS at the search screen with
the pick item chosen (frame 2), the friend list open on row 1 (21) and the chat (720). It checks
that the boxes of the search screen's pictures (18, 162) and the chosen item's text piece (27),
then of the friend list's row marker (59), hold colours other than the background; that each of
the chat's ten rows, from y 103 every 18.2, holds drawn pixels from x 40 on; that the script ran
to its end with the picked friend's id in SEARCH_ID and the save run; that the network file read
back holds friends 0, 2 and 3 and not the deleted friend 1; and that the run's holes name none
of the screens' or the chat's routines while the absent lobby's task bar check is among them.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_pieces_run import check_boxes, odd_pixels, read_ppm, run_scenario, scenario_args  # noqa: E402

CHAT_SHOT = 720
SHOTS = {2: [18, 162, 27], 21: [18, 162, 59], CHAT_SHOT: []}
OWN_ROUTINES = re.compile(r"^(search_|message_|SearchResult|Input_User|Check_InputLever_0032DF60|Move_SaveDataEdit|"
                          r"chat_|line_up|Set_ChatMessageColor|tk_eff_mv[789])")
FRIENDS = ["FRND00", "FRND02", "FRND03"]


def main():
    a = scenario_args()
    run = run_scenario(a.program, a.disc, a.work, "lobby_search", SHOTS)
    pieces, background, holes, friends, summary = {}, None, [], [], None
    for line in run.stdout.splitlines():
        m = re.match(r"^piece (\d+) part (-?\d+) at (\S+) (\S+) scale (\S+) (\S+)$", line)
        if m:
            pieces.setdefault(int(m.group(1)), []).append((int(m.group(2)),) + tuple(float(v) for v in m.groups()[2:]))
        m = re.match(r"^background (\d+) (\d+) (\d+)$", line)
        if m:
            background = tuple(int(v) for v in m.groups())
        m = re.match(r"^friend \d+ (\S+) ", line)
        if m:
            friends.append(m.group(1))
        if line.startswith("script steps "):
            summary = line
        if line.startswith("hole "):
            holes.append(line[5:])
    if background is None or run.returncode != 0:
        print("scenario failed (exit %d):\n%s%s" % (run.returncode, run.stdout[-3000:], run.stderr[-3000:]))
        return 1
    failed = check_boxes(a.work, SHOTS, pieces, background)
    if failed is None:
        return 1
    shot = read_ppm(os.path.join(a.work, "shot_%04d.ppm" % CHAT_SHOT))
    for row in range(10):
        y = 103 + 18.2 * row
        n = odd_pixels(shot, (40, y - 2, 400, y + 14), background)
        print("chat row %d at y %.1f: %d drawn pixels" % (row, y, n))
        if n == 0:
            failed = True
    print(summary)
    if summary is None or not summary.startswith("script steps 10, save ran, sub-step 0, id FRND01, id_ok 1"):
        print("the search screen's script did not end as planned")
        failed = True
    if friends != FRIENDS:
        print("network file friends %s, not %s" % (friends, FRIENDS))
        failed = True
    own = [h for h in holes if OWN_ROUTINES.match(h)]
    if own:
        print("holes of the search screen and chat: %s" % own)
        failed = True
    if "Task_bar_ck" not in holes:
        print("the absent lobby's task bar check was not reported: %s" % holes)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
