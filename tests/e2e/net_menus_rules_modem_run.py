#!/usr/bin/env python3
"""The lobby menus, the rules screen, the invitation and the modem settings drawn from the
synthetic disc.

    net_menus_rules_modem_run.py --program TEST_MODULE --disc IMAGE --work DIR

runs the module's "net_menus_rules_modem" scenario in DIR with PORT_BOOT_SHOTS at each screen.
For each shot it reads the pieces the scenario prints and checks that the boxes of the pieces it
names hold colours other than the background: the information menu's text piece (148), its three
news tabs (141-143) and cursor (26); the ranking detail's text piece (151) and detail cursor (27);
the download menu's text piece (153) and way-out cursor (26); the rules screen's page picture of
regulation 2's first page (46), its pages frame (6) and title mark (39); the terms' two pictures
(5, 34), the list frame (4) and the agreement cursor (26); the invitation's text piece (156) and
button cursor (56); the modem settings' two still pictures (22, 23), the main cursor (26), the
sub-menu cursor of item 1 (29) and the two value pictures (31, 32). It also checks the cursors
that must stay hidden (the ranking list cursor 56, the download item cursor 152) and that the
run's holes name none of these screens' routines, only the absent page formatter.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_pieces_run import checked_run  # noqa: E402

SHOTS = {30: [148, 141, 142, 143, 26], 70: [151, 27], 110: [153, 26], 150: [46, 6, 39], 200: [5, 34, 4, 26],
         240: [156, 56], 290: [22, 23, 26, 29, 31, 32]}
HIDDEN = {70: [56], 110: [152], 150: [1, 2, 33]}
OWN_ROUTINES = re.compile(r"^(tk_eff_mv_00331D70|tk_eff_mv1_00331ED0|tk_eff_mv3_00331FA0|tk_eff_mv_003327E0|"
                          r"tk_eff_mv3_00332FE0|tk_eff_mv_00333AF0|tk_eff_mv3_00333B80|tk_eff0_mv_003410A0|"
                          r"tk_eff1_mv|tk_eff2_mv|tk_eff_waku|tk_eff_mv_00340DD0|tk_eff3_mv|"
                          r"tk_eff_cursor1_mv_003412B0|tk_eff_mv_003423B0|tk_eff_mv3_00342560|tk_eff_mv_00343330|"
                          r"tk_eff_mv1_00343340|tk_eff_cursor|tk_eff_dummy|tk_eff_set|tk_eff_change)$")


def main():
    failed, pieces, holes = checked_run("net_menus_rules_modem", SHOTS, OWN_ROUTINES,
                                        "menus, rules, invitation and modem screens")
    if failed is None:
        return 1
    for frame, parts in HIDDEN.items():
        shown = [p for p in pieces.get(frame, []) if p[0] in parts]
        if shown:
            print("frame %d: pieces shown that should be hidden: %s" % (frame, shown))
            failed = True
    others = [h for h in holes if h != "nwDispStr_Html"]
    if others:
        print("holes other than the page formatter: %s" % others)
        failed = True
    if "nwDispStr_Html" not in holes:
        print("the page formatter was never reached")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
