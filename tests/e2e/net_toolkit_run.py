#!/usr/bin/env python3
"""The network menu's models, the background and dialog 39 drawn from the synthetic disc.

    net_toolkit_run.py --program TEST_MODULE --disc IMAGE --work DIR

runs the module's "net_toolkit" scenario in DIR with PORT_BOOT_SHOTS at frame 30 (the frame
pieces open), 69 (the dialog's window on its 30th frame) and 70 (its 31st). It checks that the
boxes of the menu models (the base, the four frame pieces, the three plates and the labels) and
of the background picture hold colours other than the background's at frame 30; that the boxes
of dialog 39's lines hold only the background at frame 69 and other colours at frame 70; that
the window opened on its 31st frame; and that the run's holes name none of the building blocks.
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_pieces_run import check_boxes, odd_pixels, read_ppm, run_scenario  # noqa: E402

SHOTS = {30: [0, 1, 2, 3, 4, 16, 17, 18, 19, 10], 69: [], 70: []}
GLYPH_WIDTH = 12.0  # a byte of text; a line's glyphs stand from 17 pixels above its y to 7 below
OWN_ROUTINES = re.compile(r"^(tk_bg_set|net_item00_set|tk_eff_change2|tk_sw_|tk_pad_bit_ck|tk_lever_ck|"
                          r"tk_ns_lever_ck|tk_disp_dialog|tk_save_dialog_set|tk_erase_ID_dialog|tk_erase_dialog|"
                          r"nwSetEff_FreeDialog|nwSetEff_ChatExplain|dialog_flag_set|menu_model_set|"
                          r"net_menu_mv0[0-5]$)")


def line_pixels(work, frame, lines, background):
    shot = read_ppm(os.path.join(work, "shot_%04d.ppm" % frame))
    counts = []
    for x, y, n in lines:
        box = (x, y - 17.0, x + GLYPH_WIDTH * n, y + 7.0)
        counts.append(odd_pixels(shot, box, background))
    return counts


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--disc", required=True)
    ap.add_argument("--work", required=True)
    a = ap.parse_args()
    run = run_scenario(a.program, a.disc, a.work, "net_toolkit", SHOTS)
    pieces, lines, background, holes, opened = {}, [], None, [], None
    for line in run.stdout.splitlines():
        m = re.match(r"^piece (\d+) part (-?\d+) at (\S+) (\S+) scale (\S+) (\S+)$", line)
        if m:
            pieces.setdefault(int(m.group(1)), []).append((int(m.group(2)),) + tuple(float(v) for v in m.groups()[2:]))
        m = re.match(r"^line \d+ at (\S+) (\S+) length (\d+)$", line)
        if m:
            lines.append((float(m.group(1)), float(m.group(2)), int(m.group(3))))
        m = re.match(r"^background (\d+) (\d+) (\d+)$", line)
        if m:
            background = tuple(int(v) for v in m.groups())
        m = re.match(r"^window open on its frame (\d+)$", line)
        if m:
            opened = int(m.group(1))
        if line.startswith("hole "):
            holes.append(line[5:])
    if background is None or run.returncode != 0:
        print("scenario failed (exit %d):\n%s%s" % (run.returncode, run.stdout[-3000:], run.stderr[-3000:]))
        return 1
    failed = check_boxes(a.work, {30: SHOTS[30]}, pieces, background)
    if failed is None:
        return 1
    if opened != 31:
        print("the window opened on its frame %s, not 31" % opened)
        failed = True
    if not lines:
        print("no lines of dialog 39")
        return 1
    before, after = line_pixels(a.work, 69, lines, background), line_pixels(a.work, 70, lines, background)
    print("dialog lines %s: %s pixels of text before, %s after" % (lines, before, after))
    if any(before) or not all(after):
        failed = True
    own = [h for h in holes if OWN_ROUTINES.match(h)]
    if own:
        print("holes of the building blocks: %s" % own)
        failed = True
    print("holes: %s" % holes)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
