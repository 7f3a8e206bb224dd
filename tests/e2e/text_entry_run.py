#!/usr/bin/env python3
"""A handle-name entry typed with the pad on the synthetic disc's software keyboard.

    text_entry_run.py --program TEST_MODULE --disc IMAGE --work DIR

runs the module's "text_entry" scenario in DIR with PORT_BOOT_SHOTS at frames 20 (the keyboard
as it opens, the cursor on key 4), 32, 33, 64 and 65 (the empty line's cursor at the end of its
first shown, its first hidden, its last hidden and its next shown call), 140 (the cursor moved
down onto a kana key, two kana composed) and 185 (the kana converted and committed). In the
keyboard shots the boxes of the keyboard's panel, its page mark and its cursor must hold colours
other than the background. In the input line's box the font's colours must show what the line
holds: the cursor's colour in its cell exactly while it is shown (32 calls shown, 32 hidden),
no colour of the composition or the committed text before typing, the composition's colour
once two kana are composed and the committed text's once they are committed. The entry must
end confirmed with the three kana typed (two presses of one key, one of its right neighbour) in
the screen's buffer, every object of the entry gone, and the holes of the text entry must be
exactly the absent services the script reached, in order.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import make_font_data  # noqa: E402
from net_pieces_run import check_boxes, colour_columns, rgb, run_scenario, scenario_args, shot_at  # noqa: E402

SHOT_FRAMES = (20, 32, 33, 64, 65, 140, 185)
KEYBOARD_SHOTS = (20, 140)
CURSOR_SHOWN = {32: True, 33: False, 64: False, 65: True}
# The line's font palettes: the committed text, the composition and the cursor.
COMMITTED, COMPOSITION, CURSOR = 18, 19, 2
COLUMN, WINDOW_BYTES, CURSOR_WIDTH = 12, 30, 6
# A line at y is drawn from y - 17, 22 rows of the font at its scale of 1.2.
GLYPH_TOP, GLYPH_HEIGHT = 17, 27
TYPED = "82 ab 82 ab 82 ad"
EXPECTED_HOLES = ["apiask_28_OpenDic", "apiask_19_Henkan", "apiask_37_FirstHenkanToKata", "apiask_21_NextKouho",
                  "apiask_24_AllKakutei"]
OWN = re.compile(r"^(api|usbkbdm_|SetResult_|getPS2KbData|roman_makedisp|trans_roman|kb_|skb_|cmd_|csr_|"
                 r"kata_kouho_set|inp_mode|kanainp|ko_moji|ten_moji|maru_moji|bunsetu_len)")


def hue_of(palette):
    """A test for pixels of a font palette's text colour as the scaled, filtered font draws it:
    its strongest channel at least twice each other one."""
    colour = rgb(make_font_data.palette(palette)[1])
    strongest = colour.index(max(colour))

    def of_hue(pixel):
        others = [v for k, v in enumerate(pixel) if k != strongest]
        return pixel[strongest] >= 60 and all(pixel[strongest] >= 2 * v for v in others)
    return of_hue


def check_line(work, lines):
    """The input line's shots against what the line holds; whether a check failed."""
    failed = False
    for frame in sorted(lines):
        x, y, composed, committed = lines[frame]
        shot = shot_at(work, frame)
        if shot is None:
            print("no shot of frame %d" % frame)
            return True
        top, bottom = y - GLYPH_TOP, y - GLYPH_TOP + GLYPH_HEIGHT
        # The cursor stands after the line's bytes; the committed text is looked for left of it
        # (the cursor's colour is of its hue too), the composition, of a hue of its own, anywhere.
        cursor_x = x + COLUMN * (composed + committed)
        found = {"composition": len(colour_columns(shot, (x, top, x + COLUMN * WINDOW_BYTES, bottom),
                                                   hue_of(COMPOSITION))),
                 "committed text": len(colour_columns(shot, (x, top, cursor_x, bottom), hue_of(COMMITTED)))}
        print("frame %d line at %d %d: %s" % (frame, x, y, found))
        for what, n in found.items():
            held = composed if what == "composition" else committed
            if (n > 0) != (held > 0):
                print("frame %d: %d pixels of the %s's colour in the line, which holds %d bytes of it" %
                      (frame, n, what, held))
                failed = True
        if frame in CURSOR_SHOWN:
            cell = (cursor_x, top, cursor_x + CURSOR_WIDTH, bottom)
            n = len(colour_columns(shot, cell, hue_of(CURSOR)))
            print("frame %d cursor cell %s: %d pixels of its colour" % (frame, [round(v) for v in cell], n))
            if (n > 0) != CURSOR_SHOWN[frame]:
                print("frame %d: the cursor is %s, not %s" % (frame, "shown" if n else "hidden",
                                                            "shown" if CURSOR_SHOWN[frame] else "hidden"))
                failed = True
    return failed


def main():
    a = scenario_args()
    run = run_scenario(a.program, a.disc, a.work, "text_entry", SHOT_FRAMES)
    pieces, background, holes, result, text, lines = {}, None, [], None, None, {}
    for line in run.stdout.splitlines():
        m = re.match(r"^line (\d+) at (-?\d+) (-?\d+) in (\d+) base (\d+)$", line)
        if m:
            lines[int(m.group(1))] = tuple(int(v) for v in m.groups()[1:])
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
    shots = {f: sorted({p[0] for p in pieces.get(f, [])}) for f in KEYBOARD_SHOTS}
    failed = False
    for f in SHOT_FRAMES:
        if len(pieces.get(f, [])) != 3:
            print("frame %d: %d keyboard pieces printed, not 3" % (f, len(pieces.get(f, []))))
            failed = True
        if f not in lines:
            print("frame %d: no input line printed" % f)
            failed = True
    boxes = check_boxes(a.work, shots, pieces, background)
    if boxes is None:
        return 1
    failed = check_line(a.work, lines) or failed or boxes
    if lines.get(140, (0, 0, 0, 0))[2:] != (4, 0) or lines.get(185, (0, 0, 0, 0))[2:] != (0, 6):
        print("the line holds %s at frame 140 and %s at 185, not 4 bytes composed, then 6 committed" %
              (lines.get(140), lines.get(185)))
        failed = True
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
