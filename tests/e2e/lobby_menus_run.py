#!/usr/bin/env python3
"""The lobby's menus run by name on the synthetic disc.

    lobby_menus_run.py --program TEST_MODULE --disc IMAGE --work DIR

runs the module's "lobby_menus" scenario in DIR with PORT_BOOT_SHOTS on one frame of each menu:
the database menu (frame 12: its picture 150 and cursor 26), the ranking table (312: picture
182), the lobby top with invitations (612: pictures 147 and 179, the invitation picture 146 and
the cursor 26), the handle selection with its question panels sliding in (940: 62 and 171), the
handle entry (1212: picture 178 and the mask 28 is not there, the user has a handle) and the
download list (1512: picture 183 and the mask 28 over its third row). Each named piece's box must
hold colours other than the background. The menus must end as scripted (the database menu on its
download item 1, the ranking table left with -2, the lobby top on item 1, the held handle used
with 0, the edited handle registered with 1 and "VEXA" in USER_HANDLE), the download must be
stored as sent and the replay save screen must have answered 1 (saved), and no hole may name a
routine of the menus besides the lobby's requests.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_pieces_run import check_boxes, run_scenario, scenario_args  # noqa: E402

SHOTS = {12: [150, 26], 312: [182], 612: [147, 179, 146, 26], 940: [62, 171], 1212: [178], 1512: [183, 28]}
OWN_ROUTINES = re.compile(r"^(nwSetMenu_\w+|Set_DownLoadChar|Calc_DownloadChecksum|download_data_set|trading_data_set|"
                          r"nwSetChar_Invitation|nwInit_UserProfile)$")
RESULTS = {"nwSetMenu_DataBase": 1, "nwSetMenu_DbRanking": -2, "nwSetMenu_LobbyTop": 1,
           "nwSetMenu_SelectHandleName": 0, "nwSetMenu_InputHandleName": 1}


def main():
    a = scenario_args()
    run = run_scenario(a.program, a.disc, a.work, "lobby_menus", SHOTS)
    out = run.stdout
    pieces, background, holes = {}, None, []
    for line in out.splitlines():
        m = re.match(r"^piece (\d+) part (-?\d+) at (\S+) (\S+) scale (\S+) (\S+)$", line)
        if m:
            pieces.setdefault(int(m.group(1)), []).append((int(m.group(2)),) + tuple(float(v) for v in m.groups()[2:]))
        m = re.match(r"^background (\d+) (\d+) (\d+)$", line)
        if m:
            background = tuple(int(v) for v in m.groups())
        if line.startswith("hole "):
            holes.append(line[5:])
    if background is None or run.returncode != 0:
        print("scenario failed (exit %d):\n%s%s" % (run.returncode, out[-3000:], run.stderr[-3000:]))
        return 1
    failed = check_boxes(a.work, SHOTS, pieces, background)
    if failed is None:
        return 1
    for menu, want in RESULTS.items():
        m = re.search(r"^menu %s result (-?\d+)" % menu, out, re.M)
        if not m or int(m.group(1)) != want:
            print("%s ended with %s, not %d" % (menu, m.group(1) if m else "nothing", want))
            failed = True
    if not re.search(r"^download stored as sent, replay save screen answered 1 ", out, re.M):
        print("the download was not stored as a saved replay")
        failed = True
    if not re.search(r"^handle VEXA$", out, re.M):
        print("the registered handle is not VEXA")
        failed = True
    own = [h for h in holes if OWN_ROUTINES.match(h)]
    if own:
        print("holes of the lobby menus: %s" % own)
        failed = True
    print("holes: %s" % holes)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
