#!/usr/bin/env python3
"""Boot shots on the OpenGL path in a window hold the frame (run it under Xvfb):

    gpu_window_boot_shots.py GAME DISC_IMAGE WORK

runs GAME on the synthetic disc with PORT_BOOT_SHOTS at SHOTS twice: on the software path, and on
the OpenGL path (Mesa's software GL) in a window, not headless, where nothing but a shot reads the
frame back. Each OpenGL shot must show a picture (not all black) and agree with the software
path's within the tolerance the OpenGL comparisons use (main_road_run's). At render scale 2,
whose frame cannot be read back into the framebuffer, the run says so once and writes no shot
(no black picture). Exit 0 when all holds.
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from main_road_run import GL_SHARE, GL_TOLERANCE, differing, read_ppm  # noqa: E402
from pad_pipe_run import Failure, expect  # noqa: E402

SHOTS = (12, 24)


def run(game, disc, work, gpu, scale=None):
    os.makedirs(work)
    env = {k: os.environ[k] for k in ("PATH", "HOME", "DISPLAY", "XAUTHORITY") if k in os.environ}
    env.update(PORT_DISC_IMAGE=disc, PORT_SAVE_DIR=os.path.join(work, "save"), PORT_BOOT_PAST_TITLE="1",
               PORT_BOOT_FRAMES=str(max(SHOTS) + 2), PORT_NO_PACE="1", PORT_NO_DIALOG="1",
               PORT_BOOT_SHOTS=",".join(str(f) for f in SHOTS), HOME=work, XDG_CONFIG_HOME=work, XDG_DATA_HOME=work)
    if gpu:
        # One rasteriser thread, so that Mesa does not take every core from the tests beside it.
        env.update(PORT_GPU="1", LIBGL_ALWAYS_SOFTWARE="1", LP_NUM_THREADS="1")
    else:
        env.update(PORT_HEADLESS="1")
    if scale:
        env.update(PORT_GPU_SCALE=scale)
    r = subprocess.run([game], env=env, cwd=work, capture_output=True, text=True, timeout=240)
    return r.stderr


def lit_share(path):
    w, h, px = read_ppm(path)
    return sum(1 for i in range(0, len(px), 3) if px[i] or px[i + 1] or px[i + 2]) / (w * h)


def main():
    game, disc, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    soft, gl = os.path.join(work, "soft"), os.path.join(work, "gl")
    try:
        run(game, disc, soft, False)
        err = run(game, disc, gl, True)
        expect("[gpu] host-import (host import) 640x448 scale 1.00" in err.splitlines(),
               "the OpenGL path did not start in a window:\n" + err[-3000:])
        for frame in SHOTS:
            name = "shot_%04d.ppm" % frame
            for folder in (soft, gl):
                expect(os.path.exists(os.path.join(folder, name)), "no %s in %s:\n%s" % (name, folder, err[-3000:]))
            lit = lit_share(os.path.join(gl, name))
            expect(lit >= 0.05, "the OpenGL %s is black (%.2f %% of its pixels lit)" % (name, 100 * lit))
            share = differing(os.path.join(soft, name), os.path.join(gl, name), GL_TOLERANCE)
            print("%s: %.2f %% lit, %.2f %% of pixels differ from the software path's" % (name, 100 * lit, 100 * share))
            expect(share <= GL_SHARE, "the OpenGL %s differs from the software path's in %.2f %% of its pixels"
                   % (name, 100 * share))
        err = run(game, disc, os.path.join(work, "scaled"), True, "2")
        said = [line for line in err.splitlines() if line.startswith("[boot] PORT_BOOT_SHOTS:")]
        expect(said == ["[boot] PORT_BOOT_SHOTS: the GPU path at render scale 2.00 cannot read its frame back; "
                        "shots need PORT_GPU_SCALE=1 or the software path, none is written"],
               "at render scale 2 the run said %s:\n%s" % (said, err[-3000:]))
        written = [f for f in os.listdir(os.path.join(work, "scaled")) if f.startswith("shot_")]
        expect(not written, "at render scale 2 the run wrote %s" % written)
    except Failure as e:
        print("FAIL %s" % e)
        return 1
    shutil.rmtree(work, ignore_errors=True)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
