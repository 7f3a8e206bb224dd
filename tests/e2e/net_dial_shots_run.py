#!/usr/bin/env python3
"""The dial-up's dialog drawn from the synthetic disc.

    net_dial_shots_run.py --program TEST_MODULE --disc IMAGE --work DIR

runs the module's "net_dial_shots" scenario in DIR with PORT_BOOT_SHOTS at frame 40, once dialog
24's window has opened and its connection mark shows, and at frame 150, while the status polls
for a connection that never comes. The box of the dialog's window (part 8) must hold colours other than the
background in both shots, and the box of its connection mark (part 2 of the second model,
printed as 1002) in the first. The cancel held from frame 200 must hand the dial-up
over with code 237, and no hole may name a routine of the connection layer or the dialogs.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_pieces_run import checked_run  # noqa: E402

SHOTS = {40: [8, 1002], 150: [8]}
OWN_ROUTINES = re.compile(r"^(dialing_|internet_|disconnect|tcp_init|Set_PPPModemError|Set_Interface_Type|Ave_|"
                          r"tk_disp_dialog|tk_dialog_mv0|tk_erase_dialog|dialog_flag_set)")


def main():
    failed, _, _ = checked_run("net_dial_shots", SHOTS, OWN_ROUTINES, "dial-up and its dialog")
    if failed is None:
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
