#!/usr/bin/env python3
"""A network match's result screen and the tournament board drawn from the synthetic disc.

    net_match_tournament_run.py --program TEST_MODULE --disc IMAGE --work DIR

runs the module's "net_match_tournament" scenario in DIR with PORT_BOOT_SHOTS at the result
screen (frame 40) and the board (frame 100). For each shot it reads the pieces the scenario
prints and checks that the boxes of the pieces it names hold colours other than the background:
on the result screen the side marker (11), the win and lose marks (13, 14), the prompt line's
piece (15) and both rematch cursors (27); on the board the eight name plates (141-148), the
block letters (119, 120), the entry numbers (108-115), the lose mark (66), layout 0's background
(149), the medal (133), the headline (116), the main-tournament label (137), the user's frame
(58) and the time left (43). The run's holes must name none of the screens' routines.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_pieces_run import checked_run  # noqa: E402

SHOTS = {40: [11, 13, 14, 15, 27],
         100: list(range(141, 149)) + [119, 120] + list(range(108, 116)) + [66, 149, 133, 116, 137, 58, 43]}
OWN_ROUTINES = re.compile(r"^(tk_plate_re|tk_side_vs|tk_WinLose_re|tk_disp_user03|tk_cursor_re|tk_status_mv|"
                          r"tk_st_cur_mv|tk_tournament_mv|tk_block_mv|tk_number_mv|tk_lose_mv|tk_dummy_mv|"
                          r"tk_medal_mv|tk_tor_|rest_time_move|tk_mask_mv_00|tk_eff_mv_003300D0|tk_string_mv$|"
                          r"tk_cursor_mv$)")


def main():
    failed, pieces, _ = checked_run("net_match_tournament", SHOTS, OWN_ROUTINES, "match and tournament screens")
    if failed is None:
        return 1
    cursors = [p for p in pieces.get(40, []) if p[0] == 27]
    if len(cursors) != 2:
        print("result screen: %d rematch cursors shown, not 2" % len(cursors))
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
