#!/usr/bin/env python3
"""The network screens' shared pieces drawn from the synthetic disc.

    net_pieces_run.py --program TEST_MODULE --disc IMAGE --work DIR

runs the module's "net_shared_pieces" scenario in DIR with PORT_BOOT_SHOTS at the manager
window's opening (frame 46), the window open with its cursor (95), the task bar in (112) and
the dialogs open (162). For each shot it reads the pieces the scenario prints (part, place and
scale) and checks that the boxes of the pieces it names hold colours other than the background:
the window (part 37) in both of its shots, its cursor (27) once it is open, the task panel (11)
and the dialog windows (8). The run's holes must name none of the shared pieces' routines.
"""
import argparse
import os
import re
import subprocess
import sys

SHOTS = {46: [37], 95: [37, 27], 112: [11], 162: [8]}
PIECE_HALF = (20.0, 12.0)  # the disc's pieces are 40 x 24 quads
OWN_ROUTINES = re.compile(r"^(tk_eff|tk_bright_sub|tk_kettei_sub|netInit_Cursor|tk_manager_mv|tk_herecome_mv|"
                          r"tk_message_mv|tk_ms_cursor|tk_mmenu_mv|cm_1line_|tk_dialog_mv0[0-4]$)")


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    parts = data.split(b"\n", 3)
    w, h = (int(v) for v in parts[1].split())
    return w, h, parts[3]


def odd_pixels(shot, box, background):
    w, h, pixels = shot
    x0, y0, x1, y1 = (int(round(v)) for v in box)
    n = 0
    for y in range(max(0, y0), min(h, y1)):
        for x in range(max(0, x0), min(w, x1)):
            p = pixels[3 * (y * w + x):3 * (y * w + x) + 3]
            if tuple(p) != background:
                n += 1
    return n


def shot_at(work, frame):
    """The shot of `frame` in `work`, or None when the run wrote none."""
    path = os.path.join(work, "shot_%04d.ppm" % frame)
    return read_ppm(path) if os.path.exists(path) else None


def rgb(colour):
    """A 1-5-5-5 colour (red in the low bits) as the software path writes it into a shot."""
    return ((colour & 0x1F) << 3, ((colour >> 5) & 0x1F) << 3, ((colour >> 10) & 0x1F) << 3)


def colour_columns(shot, box, wanted):
    """The x of every pixel inside `box` (x0, y0, x1, y1) whose colour (r, g, b) `wanted` takes."""
    w, h, pixels = shot
    x0, y0, x1, y1 = (int(round(v)) for v in box)
    found = []
    for y in range(max(0, y0), min(h, y1)):
        for x in range(max(0, x0), min(w, x1)):
            if wanted(tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])):
                found.append(x)
    return found


def run_scenario(program, disc, work, name, shots, extra=()):
    """Runs scenario `name` (with the arguments `extra`) in `work` with PORT_BOOT_SHOTS at `shots`;
    gives the finished run."""
    os.makedirs(work, exist_ok=True)
    for f in os.listdir(work):
        if f.startswith("shot_"):
            os.remove(os.path.join(work, f))
    env = {k: os.environ[k] for k in ("PATH", "HOME") if k in os.environ}
    env.update(PORT_HEADLESS="1", PORT_NO_DIALOG="1", PORT_DISC_IMAGE=os.path.abspath(disc),
               PORT_BOOT_SHOTS=",".join(str(s) for s in shots))
    return subprocess.run([os.path.abspath(program), name] + list(extra), env=env, cwd=work, capture_output=True, text=True,
                          timeout=600)


def check_boxes(work, shots, pieces, background):
    """For each shot and part named, the shown pieces' boxes must hold other colours than the
    background; gives None when a shot is missing, else whether any check failed."""
    failed = False
    for frame, parts in shots.items():
        path = os.path.join(work, "shot_%04d.ppm" % frame)
        if not os.path.exists(path):
            print("no shot of frame %d" % frame)
            return None
        shot = read_ppm(path)
        for part in parts:
            found = [p for p in pieces.get(frame, []) if p[0] == part]
            if not found:
                print("frame %d: no shown piece of part %d" % (frame, part))
                failed = True
                continue
            for p in found:
                x, y, sx, sy = p[1:5]
                hx, hy = PIECE_HALF[0] * max(abs(sx), 0.1), PIECE_HALF[1] * max(abs(sy), 0.1)
                # The net camera sees about a unit a pixel, y up, the centre at (320, 224).
                box = (320 + x - hx, 224 - y - hy, 320 + x + hx, 224 - y + hy)
                n = odd_pixels(shot, box, background)
                print("frame %d part %d box %s: %d pixels of piece colour" % (frame, part,
                                                                              [round(v) for v in box], n))
                if n == 0:
                    failed = True
    return failed


def scenario_args():
    """--program TEST_MODULE --disc IMAGE --work DIR, as every runner of a pieces scenario takes."""
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--disc", required=True)
    ap.add_argument("--work", required=True)
    return ap.parse_args()


def checked_run(name, shots, own_routines, what, extra=(), output=None):
    """Runs scenario `name` (with the arguments `extra`) with shots, reads the pieces it prints
    (part, place, scale), checks their boxes and that no hole names one of `own_routines`; gives
    (failed, pieces, holes), failed None when the run or a shot is missing. The run's printed
    lines go into the list `output` when one is given."""
    a = scenario_args()
    run = run_scenario(a.program, a.disc, a.work, name, shots, extra)
    if output is not None:
        output.extend(run.stdout.splitlines())
    pieces, background, holes = {}, None, []
    for line in run.stdout.splitlines():
        m = re.match(r"^piece (\d+) part (-?\d+) at (\S+) (\S+) scale (\S+) (\S+)$", line)
        if m:
            pieces.setdefault(int(m.group(1)), []).append((int(m.group(2)),) + tuple(float(v) for v in m.groups()[2:]))
        m = re.match(r"^background (\d+) (\d+) (\d+)$", line)
        if m:
            background = tuple(int(v) for v in m.groups())
        if line.startswith("hole "):
            holes.append(line[5:])
    if background is None or run.returncode != 0:
        print("scenario failed (exit %d):\n%s%s" % (run.returncode, run.stdout[-3000:], run.stderr[-3000:]))
        return None, pieces, holes
    failed = check_boxes(a.work, shots, pieces, background)
    if failed is None:
        return None, pieces, holes
    own = [h for h in holes if own_routines.match(h)]
    if own:
        print("holes of the %s: %s" % (what, own))
        failed = True
    print("holes: %s" % holes)
    return failed, pieces, holes


def main():
    failed, _, _ = checked_run("net_shared_pieces", SHOTS, OWN_ROUTINES, "shared pieces")
    return 1 if failed is None or failed else 0


if __name__ == "__main__":
    sys.exit(main())
