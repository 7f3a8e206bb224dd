#!/usr/bin/env python3
"""The lobby boards' builders drawn from the synthetic disc.

    lobby_boards_run.py --program TEST_MODULE --disc IMAGE --work DIR

writes the banner fixture of tools/make_lobby_boards_data.py into DIR and runs the module's
"lobby_boards" scenario there with PORT_BOOT_SHOTS at the tournament board (frame 40), the
versus room with both banner banks loaded (100), the rank change (156) and the download bar at
three steps of four (280). For each shot it checks that the boxes of the pieces it names hold
colours other than the background: on the board the eight name plates (141-148), the block
letters (119, 120), the entry numbers (108-115), the lose mark (66), layout 0's background (149),
the medal (133), the headline (116), the main-tournament label (137) and the user's frame (58);
in the room its picture (17) and still (161); the old and new rank marks (113, 114); the bar
(40) and its number (41). The banner's banks must both be loaded with the line record's
defaults (180 and 1), the bar must end full, and the run's holes must name none of the lobby
boards' functions.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import make_lobby_boards_data  # noqa: E402
import net_pieces_run  # noqa: E402

SHOTS = {40: list(range(141, 149)) + [119, 120] + list(range(108, 116)) + [66, 149, 133, 116, 137, 58],
         100: [17, 161], 156: [113, 114], 280: [40, 41]}
OWN_ROUTINES = re.compile(r"^(tk_eff_mv_0[0-4]$|tk_string_mv_0|tk_cursor_mv_0|tk_tournament_entrance|"
                          r"tk_tournament_gallery|tk_tournament_lobby|tk_dcon_|tk_machiai_set|tk_taskbar_disp|"
                          r"tk_rank_set|nwSetEff_(AutoFight|AutoSelectMark|OrvaneInfomation|ConnectChar|RankUpDown)|"
                          r"nw(Init|Add|SetMax|Erase)_ProgressBar|nwSet_ModelDefaultPos|set_tournament|"
                          r"tournament_uv|Set_disp_tour_info|Set_DispPrivateStatus|net_vs_room_(obj|set|obj_init)$|"
                          r"data_(init|set)_1line|netvorqsprpltset)")


def main():
    a = net_pieces_run.scenario_args()
    os.makedirs(a.work, exist_ok=True)
    fixture = os.path.join(os.path.abspath(a.work), "banner.bin")
    with open(fixture, "wb") as f:
        f.write(make_lobby_boards_data.banner_fixture())
    lines = []
    failed, _, _ = net_pieces_run.checked_run("lobby_boards", SHOTS, OWN_ROUTINES, "lobby boards",
                                              extra=[fixture], output=lines)
    if failed is None:
        return 1
    banner = [line for line in lines if line.startswith("banner ")]
    if banner != ["banner banks 3 current 0 records 180 1 180 1"]:
        print("banner after two loads: %s" % banner)
        failed = True
    if "bar 100.000" not in lines:
        print("the bar did not end full: %s" % [line for line in lines if line.startswith("bar ")])
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
