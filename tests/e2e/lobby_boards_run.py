#!/usr/bin/env python3
"""The lobby boards' builders drawn from the synthetic disc.

    lobby_boards_run.py --program TEST_MODULE --disc IMAGE --work DIR

writes the banner fixture of tools/make_lobby_boards_data.py into DIR and runs the module's
"lobby_boards" scenario there with PORT_BOOT_SHOTS at the tournament board (frame 40), the
versus room with both banner banks loaded (100, 119, 120, 130, 179 and 180), the rank change
(216) and the download bar at three steps of four (340). For each shot it checks that the boxes of the pieces it names
hold colours other than the background: on the board the eight name plates (141-148), the block
letters (119, 120), the entry numbers (108-115), the lose mark (66), layout 0's background (149),
the medal (133), the headline (116), the main-tournament label (137) and the user's frame (58);
in the room its picture (17) and still (161); the old and new rank marks (113, 114); the bar
(40) and its number (41). In the room's shots the banner's wall must show the strip's picture in
both its colours and the banner's text must show over it in the font's colour of banner colour
0, moved left by a pixel a frame between the two shots, and hidden behind the wall's nearer last
tile. The banner's icon must show, row by row, the colours of the fixture's pictures 0 and 1 in
its two tiles until the room's 60th frame (119), pictures 2 and 3 from then on (120-179) and 0
and 1 again after 60 more (180). The
banner's banks must both be loaded with the line record's defaults (180 and 1), the bar must
end full, and the run's holes must name none of the lobby boards' functions.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import make_font_data  # noqa: E402
import make_lobby_boards_data  # noqa: E402
import make_text_input_data  # noqa: E402
import net_pieces_run  # noqa: E402

SHOTS = {40: list(range(141, 149)) + [119, 120] + list(range(108, 116)) + [66, 149, 133, 116, 137, 58],
         100: [17, 161], 119: [], 120: [], 130: [17, 161], 179: [], 180: [], 216: [113, 114], 340: [40, 41]}
ROOM_SHOTS = (100, 130)
# The icon's two tiles (pictures 2f and 2f + 1 of its frame f) and, by shot, the frame it shows:
# it starts on frame 0 with the room (frame 61) and turns every 60 frames.
ICON_TILES = ((32, 370), (64, 370))
ICON_FRAMES = {100: 0, 119: 0, 120: 1, 130: 1, 179: 1, 180: 0}
# The wall's tiles under the text, x 96-576, drawn 16 above their line at 386-418.
WALL = (96, 370, 576, 402)
# The banner's text scrolls in from x 576 on its line at y 390, drawn from y 373, 27 rows high.
TEXT = (96, 373, 640, 400)
# The wall's last tile, nearer than the text: the text runs in behind it.
LAST_TILE = (576, 373, 608, 400)
OWN_ROUTINES = re.compile(r"^(tk_eff_mv_0[0-4]$|tk_string_mv_0|tk_cursor_mv_0|tk_tournament_entrance|"
                          r"tk_tournament_gallery|tk_tournament_lobby|tk_dcon_|tk_machiai_set|tk_taskbar_disp|"
                          r"tk_rank_set|nwSetEff_(AutoFight|AutoSelectMark|OrvaneInfomation|ConnectChar|RankUpDown)|"
                          r"nw(Init|Add|SetMax|Erase)_ProgressBar|nwSet_ModelDefaultPos|set_tournament|"
                          r"tournament_uv|Set_disp_tour_info|Set_DispPrivateStatus|net_vs_room_(obj|set|obj_init)$|"
                          r"data_(init|set)_1line|netvorqsprpltset)")


def work_rgb(colour):
    """A sprite palette's colour (blue in the low bits) as the shot shows it."""
    return net_pieces_run.rgb((colour & 0x83E0) | (colour & 0x1F) << 10 | (colour >> 10) & 0x1F)


def check_icon(work):
    """The icon's pictures, row by row, in the shots around its turns; whether a check failed."""
    failed = False
    for frame, icon in sorted(ICON_FRAMES.items()):
        shot = net_pieces_run.shot_at(work, frame)
        if shot is None:
            print("no shot of frame %d" % frame)
            return True
        for h, (x, y) in enumerate(ICON_TILES):
            picture = 2 * icon + h
            n = sum(len(net_pieces_run.colour_columns(
                shot, (x, y + row, x + 32, y + row + 1),
                work_rgb(make_lobby_boards_data.icon_colour_at(picture, row)).__eq__)) for row in range(32))
            print("frame %d icon tile %d: %d of 1024 pixels of picture %d" % (frame, h, n, picture))
            if n < 1000:
                failed = True
    return failed


def check_banner(work):
    """The banner's wall and text in the room's shots; whether a check failed."""
    failed = False
    text = {}
    # Banner colour 0 is the font's palette 0: its letters and their tint.
    font = make_font_data.palette(make_text_input_data.BANNER_COLOURS[0])
    letters = {net_pieces_run.rgb(font[1]), net_pieces_run.rgb(font[3])}
    for frame in ROOM_SHOTS:
        shot = net_pieces_run.shot_at(work, frame)
        if shot is None:
            print("no shot of frame %d" % frame)
            return True
        for colour in make_lobby_boards_data.strip_colours():
            grey = net_pieces_run.rgb(colour)
            n = len(net_pieces_run.colour_columns(shot, WALL, grey.__eq__))
            print("frame %d banner wall: %d pixels of %s" % (frame, n, grey))
            if n == 0:
                failed = True
        text[frame] = net_pieces_run.colour_columns(shot, TEXT, letters.__contains__)
        print("frame %d banner text: %d pixels of the font's colours from x %s" %
              (frame, len(text[frame]), min(text[frame], default=None)))
        if not text[frame]:
            failed = True
        behind = net_pieces_run.colour_columns(shot, LAST_TILE, letters.__contains__)
        if behind:
            print("frame %d: %d pixels of the banner's text over the wall's last tile" % (frame, len(behind)))
            failed = True
    first, second = ROOM_SHOTS
    if text[first] and text[second]:
        moved = min(text[first]) - min(text[second])
        if abs(moved - (second - first)) > 1:
            print("the banner's text moved %d pixels in %d frames, not one a frame" % (moved, second - first))
            failed = True
    return failed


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
    failed = check_banner(a.work) or failed
    failed = check_icon(a.work) or failed
    if "bar 100.000" not in lines:
        print("the bar did not end full: %s" % [line for line in lines if line.startswith("bar ")])
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
